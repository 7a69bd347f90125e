/*
 * Composes and draws the texts around a picture, and fits the plot window to the loaded field. For
 * the left titles, the date stamp and the operation text, one function builds a list of PlacedText
 * and a thin wrapper draws it, so the places can be known without drawing. Input comes from the
 * shared records; resolv_times writes the dates and legends back there, and resolv_nijinf_nijsup
 * the window and the plot mode. Positions reach PLCHHQ as user coordinates: draw_date_stamp maps
 * them to the frame itself, while resolv_tity, factimp and placed_text draw in the mapping in
 * force.
 */
#include "zephlot/graphics/frame_texts.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "model_files/modd_conf.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_parameters.hpp"
#include "model_files/modd_time.hpp"
#include "model_files/modd_time1.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/integer_part.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_expr.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_para.hpp"

namespace zephlot {
namespace tit = modd_tit;
namespace rc = modd_resolvcar;
namespace lh = modd_type_and_lh;

namespace {

void draw(const std::vector<PlacedText> &texts) {
  for (const PlacedText &t : texts) c_plchhq(t.x, t.y, t.text.c_str(), t.size, t.angle, t.centring);
}

// ---------------------------------------------------------------------------
// Date legends

constexpr std::size_t kLegendLength = 110;
constexpr std::size_t kLegend2Length = 100;

const char *const kDatesModCur =
    "('DATE MOD. ',I4,2('/',I2),1X,A10,3X,                      'DATE CUR. ',I4,2('/',I2),1X,A10)";
const char *const kDatesExpSeg =
    "('DATE EXP.. ',I4,2('/',I2),1X,A10,3X,                      'DATE SEG. ',I4,2('/',I2),1X,A10)";
// The two dates with their gaps fill columns 1 to 69 and the projection ends at column 95, short
// of columns 104 to 108, where resolv_times puts the kept label back.
const char *const kDatesExpSegProj =
    "('DATE EXP.. ',I4,2('/',I2),1X,A10,3X,                      'DATE SEG. ',I4,2('/',I2),1X,A10,3X,A26)";
// 2 + 29 + 79 columns make exactly the 110 of kLegendLength.
const char *const kProjectionOnly = "(2X,A29,79X)";

// A value written as an integer that has no integer part (not finite, or
// beyond an int) is written as one that no field of a date can hold: it
// shows as asterisks.
constexpr int kNoInteger = std::numeric_limits<int>::max();

// Reads four consecutive rows of column K: year, month, day and seconds, so FIRST = 5 takes rows 5
// to 8. The seconds stay a float because time_text does its own check and conversion.
model_files::date_time date_of(const support::FArray<float, 2> &d, int first, int k) {
  auto field = [&](int j) { return support::int_part_or(d(j, k), kNoInteger); };
  return {field(first), field(first + 1), field(first + 2), d(first + 3, k)};
}

std::string two_dates(const char *format, const model_files::date_time &a, const model_files::date_time &b) {
  return support::format(format, {a.year, a.month, a.day, time_text(a.time), b.year, b.month, b.day, time_text(b.time)});
}

// ---------------------------------------------------------------------------
// Left titles

constexpr int kMaxTitleLines = 9;
constexpr float kLineStep = 0.016f;

// Holds addresses, not values, so that each call sees the titles, positions and sizes as they are
// at that moment although the table is built once.
struct LeftSlot {
  std::string_view name;
  std::string *text;
  bool *turned;
  float *x, *y, *size;
};

// Gives null for a name that is not in the table; tity_lines then returns no lines.
const LeftSlot *left_slot(std::string_view name) {
  static const LeftSlot slots[] = {
      {"CTITYT", &tit::CTITYT, &rc::L90TITYT, &tit::XPOSTITYT, &tit::XYPOSTITYT, &tit::XSZTITYT},
      {"CTITYM", &tit::CTITYM, &rc::L90TITYM, &tit::XPOSTITYM, &tit::XYPOSTITYM, &tit::XSZTITYM},
      {"CTITYB", &tit::CTITYB, &rc::L90TITYB, &tit::XPOSTITYB, &tit::XYPOSTITYB, &tit::XSZTITYB},
  };
  const std::string_view n = support::trim_right(name);
  for (const LeftSlot &s : slots)
    if (s.name == n) return &s;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Operation text

constexpr std::size_t kJoinedLength = 500;
constexpr std::size_t kShownLength = 100;

// Copies TEXT into JOINED from position POS (1-based), within its length.
void put(std::string &joined, std::size_t pos, std::string_view text) {
  // Never lengthens JOINED: what would pass its end is dropped. POS must be at least 1.
  for (std::size_t i = 0; i < text.size() && pos - 1 + i < joined.size(); ++i) joined[pos - 1 + i] = text[i];
}

// Has its own limit, kMaxExpressionParts, apart from the kMaxParts of has_expression, and gives an
// empty text beyond it.
std::string expression_factor(int part) {
  if (part < 1 || part > modd_expr::kMaxExpressionParts) return {};
  return modd_expr::CMULTDIV(part);
}

bool has_expression(int part) {
  return part >= 1 && part <= modd_expr::kMaxParts && modd_expr::NMULTDIV(part) != 0;
}

// ---------------------------------------------------------------------------
// Window bounds

// A lower bound: 0 or outside LO..HI gives LO (the first physical point
// when the field starts on the halo).
int fitted_lower(int given, int lo, int hi) {
  // With JPHEXT = 1 and a field over 1..50, a request of 0 or 70 gives 2, while an explicit 1 is
  // in range and keeps the halo point.
  return given == 0 || given < lo || given > hi ? (lo == 1 ? modd_parameters::JPHEXT + 1 : lo) : given;
}
// An upper bound: 0 or outside LO..HI gives HI, or the last physical point
// of the NMAX of the grid when it comes first.
int fitted_upper(int given, int lo, int hi, int nmax) {
  // With JPHEXT = 1, NMAX = 48 and a field over 1..50, a request of 0 gives min(50, 49) = 49. A
  // field that ends earlier, at 30, gives 30.
  return given == 0 || given < lo || given > hi ? std::min(hi, modd_parameters::JPHEXT + nmax) : given;
}

// A bound of 0 means no request, so it is filled in silently; messages appear only for a bound
// that was given.
void lower_bound(int &bound, int lo, int hi, const char *asked, const char *changed) {
  const int given = bound;
  if (given != 0) say({asked, given, lo, hi});
  bound = fitted_lower(given, lo, hi);
  if (given != 0 && bound != given) say({changed, bound});
}

void upper_bound(int &bound, int lo, int hi, int nmax, const char *asked, const char *changed) {
  const int given = bound;
  if (given != 0) say({asked, given, lo, hi});
  bound = fitted_upper(given, lo, hi, nmax);
  if (given != 0 && bound != given) say({changed, bound});
}

// Bounds can cross even when each is valid alone, or after one was replaced: a lower 0 that became
// 2 with an upper of 1 ends as 1..2.
void ordered(int &lo, int &hi, const char *lo_name, const char *hi_name) {
  if (lo <= hi) return;
  say({std::string(" ") + lo_name + " > " + hi_name + " : bornes echangees", lo, hi});
  std::swap(lo, hi);
}

}  // namespace

// ---------------------------------------------------------------------------

std::string time_text(float seconds) {
  // The widths add up to the 10 characters that the A10 fields of the legends expect. 45296 s
  // gives 12, 34 and 56, written " 12H34M56S".
  const char *format = "(I3,'H',I2,'M',I2,'S')";
  // Converting a float that has no int value is undefined in C++, so this test must come before
  // the cast.
  if (!support::has_int_part(seconds)) return support::format(format, {kNoInteger, kNoInteger, kNoInteger});
  const int s = static_cast<int>(seconds);
  return support::format(format, {s / 3600, (s % 3600) / 60, (s % 3600) % 60});
}

void resolv_times(int k) {
  namespace ttl = modd_title;
  const auto &d = modd_alloc_fordiachro::XDATIME;
  // Four dates of four rows each need 16 rows. The test comes before any assignment, so a refused
  // K leaves dates and legends as they were.
  if (!d.allocated() || d.extent(1) < 16 || k < 1 || k > d.extent(2)) {
    say({" resolv_times : pas de dates pour le temps ", k, " du groupe charge"});
    return;
  }
  modd_time::TDTEXP = date_of(d, 1, k);
  modd_time::TDTSEG = date_of(d, 5, k);
  modd_time1::TDTMOD = date_of(d, 9, k);
  modd_time1::TDTCUR = date_of(d, 13, k);

  // For "PG" storage CLEGEND2 stays blank, and a CART or MASK legend can hold only the projection,
  // without dates.
  const bool pg = support::trim_right(modd_conf::CSTORAGE_TYPE) == "PG";
  ttl::CLEGEND2.assign(kLegend2Length, ' ');
  if (!pg)
    ttl::CLEGEND2 = support::fit(two_dates(kDatesModCur, modd_time1::TDTMOD, modd_time1::TDTCUR), kLegend2Length);

  // Brought to full length first, since substr throws when its start lies past the end of a
  // shorter string.
  ttl::CLEGEND = support::fit(ttl::CLEGEND, kLegendLength);
  const std::string wind_label = ttl::CLEGEND.substr(103, 5);
  ttl::CLEGEND.assign(kLegendLength, ' ');
  const std::string type(support::trim_right(lh::CTYPE));
  if (type != "CART" && type != "MASK") {
    ttl::CLEGEND = support::fit(two_dates(kDatesExpSeg, modd_time::TDTEXP, modd_time::TDTSEG), kLegendLength);
  } else {
    // The sign of XRPK plays no part. Above 1, without LCARTESIAN, neither word is set and the
    // legend stays blank apart from the kept label.
    const float rpk = std::abs(modd_grid::XRPK);
    const char *word = nullptr;   // with the dates
    const char *alone = nullptr;  // one-level files
    if (modd_conf::LCARTESIAN) word = "CARTESIEN";
    else if (rpk == 0.f) word = "MERCATOR", alone = "PROJECTION MERCATOR";
    else if (rpk == 1.f) word = "STEREOG. POLAIRE", alone = "PROJ. STEREOGRAPHIQUE POLAIRE";
    else if (rpk < 1.f) word = "LAMBERT", alone = "PROJECTION LAMBERT";
    if (!pg && word) {
      const auto &a = modd_time::TDTEXP, &b = modd_time::TDTSEG;
      ttl::CLEGEND = support::fit(support::format(kDatesExpSegProj, {a.year, a.month, a.day, time_text(a.time), b.year, b.month,
                                                                b.day, time_text(b.time), support::fit(word, 29)}),
                             kLegendLength);
    } else if (pg && alone && !modd_conf::LCARTESIAN) {
      ttl::CLEGEND = support::fit(support::format(kProjectionOnly, {support::fit(alone, 29)}), kLegendLength);
    }
  }
  ttl::CLEGEND.replace(103, 5, wind_label);
}

std::vector<PlacedText> tity_lines(std::string_view slot_name, float xl, float xr, float xb, float xt,
                                   std::string_view caller_text) {
  (void)xr;
  const LeftSlot *slot = left_slot(slot_name);
  if (!slot) return {};
  std::string text(caller_text);
  // The slot's content can blank the caller's text, leave it alone (a default word) or replace it,
  // cut or padded to 40 characters.
  if (!tit::LTITDEF) {
    const std::string &content = *slot->text;
    if (blank_title_word(content)) text.assign(text.size(), ' ');
    else if (!default_title_word(content)) text = support::fit(content, 40);
  }
  const std::string body(support::trim(text));

  std::vector<std::string> lines;
  std::size_t start = 0;
  // Empty pieces are kept as lines: "A;;B" gives three, the middle one holding its place. A blank
  // text gives one empty line.
  while (true) {
    const std::size_t semi = body.find(';', start);
    lines.push_back(body.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  if (static_cast<int>(lines.size()) > kMaxTitleLines) {
    say({" ", slot->name, " : plus de ", kMaxTitleLines, " lignes, les suivantes ne sont pas tracees"});
    lines.resize(kMaxTitleLines);
  }
  // Counted after the cut to nine, so the places below are worked out for the lines that remain.
  const int n = static_cast<int>(lines.size());

  const bool turned = *slot->turned;
  float x = turned ? xl - 0.03f : xl - 0.12f;
  // Only the computed place is held at the left edge of the frame; a nonzero position from the
  // slot is taken as given.
  if (x < 0.f) x = 0.f;
  if (*slot->x != 0.f) x = *slot->x;
  const float size = *slot->size != 0.f ? *slot->size : 0.008f;
  std::vector<PlacedText> placed;
  for (int p = 1; p <= n; ++p) {
    float y = 0.f;
    if (slot->name == "CTITYT") {
      // The first line lies two steps below the top: with XT = 0.9 the lines are at 0.868, 0.852
      // and so on.
      y = xt - static_cast<float>(p + 1) * kLineStep;
    } else if (slot->name == "CTITYM") {
      // K counts steps up from mid-height: a single line gives 0, three lines give 0, -1 and -2,
      // nine lines run from 3 to -5.
      const int k = n == 1 ? 0 : (n - n / 2) - (p + 1);
      y = (xb + xt) / 2.f + static_cast<float>(k) * kLineStep;
    } else {
      // Built upwards, so that the last line sits at XB: of three lines the first is at XB +
      // 0.032.
      y = xb + static_cast<float>(n - p) * kLineStep;
    }
    if (*slot->y != 0.f) y = *slot->y;
    // In PLCHHQ a centring of 0 puts the middle of the text at the point, -1 its left end.
    placed.push_back({lines[static_cast<std::size_t>(p - 1)], x, y, size, turned ? 90.f : 0.f, turned ? 0.f : -1.f});
  }
  return placed;
}

void resolv_tity(std::string_view slot, float xl, float xr, float xb, float xt, std::string_view text) {
  say({xl, xt, xr, xb});
  draw(tity_lines(slot, xl, xr, xb, xt, text));
}

// Measures the text as set horizontally, since the angle of T is not used, and expects its
// position in fractions of the frame.
TextBox text_box(const PlacedText &t) {
  int extent = 0;
  c_pcgeti("TE", &extent);
  c_pcseti("TE", 1);
  // An angle of 360 degrees measures the text without drawing it; its
  // distances to the edges of the box, in fractions of the frame, are the
  // same at any point, here the middle of the frame in the mapping in
  // force.
  c_plchhq(c_cfux(0.5f), c_cfuy(0.5f), t.text.c_str(), t.size, 360.f, t.centring);
  // These distances belong to the last text measured, so they are read before any other PLCHHQ
  // call.
  float dl = 0.f, dr = 0.f, db = 0.f, dt = 0.f;
  c_pcgetr("DL", &dl);
  c_pcgetr("DR", &dr);
  c_pcgetr("DB", &db);
  c_pcgetr("DT", &dt);
  c_pcseti("TE", extent);
  return {t.x - dl, t.x + dr, t.y - db, t.y + dt};
}

std::vector<PlacedText> datfile_texts(std::time_t now, float group_y) {
  namespace fd = modd_files_diachro;
  std::tm t{};
  localtime_r(&now, &t);
  // tm_mon counts from 0 and tm_year from 1900: a tm_year of 124 gives 2024, written as 24.
  const std::string date = support::format("(I2.2,'/',I2.2,'/',I2.2)", {t.tm_mday, t.tm_mon + 1, (t.tm_year + 1900) % 100});
  const std::string time = support::format("(I2.2,'H',I2.2,'M',I2.2)", {t.tm_hour, t.tm_min, t.tm_sec});
  std::vector<PlacedText> texts{{date, 0.80f, 0.99f, 0.008f, 0.f, -1.f}, {time, 0.99f, 0.99f, 0.008f, 0.f, 1.f}};
  const int n = std::min(fd::NBFILES, fd::kMaxFiles);
  for (int i = 1; i <= n; ++i) {
    // Only the first entry that carries the current file number is named.
    if (fd::NUMFILES(i) != fd::NUMFILECUR) continue;
    texts.push_back({std::string(support::trim(fd::CFILEDIAS(i))), 0.80f, 0.97f, 0.008f, 0.f, -1.f});
    break;
  }
  const auto &xvar = modd_alloc_fordiachro::XVAR;
  if ((xvar.allocated() && xvar.extent(6) > 1) || support::trim_right(lh::CTYPE) == "MASK")
    texts.push_back({std::string(support::trim(rc::CGROUP)), 0.99f, group_y, 0.008f, 0.f, 1.f});
  return texts;
}

void draw_date_stamp(const std::vector<PlacedText> &texts) {
  const gks::Mapping kept = gks::getset();
  // The mapping is saved before c_set replaces it with one whose user coordinates are fractions of
  // the frame, then put back for the caller's later drawing.
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  draw(texts);
  gks::set(kept);
}

void datfile_fordiachro() { draw_date_stamp(datfile_texts(std::time(nullptr))); }

std::vector<PlacedText> factimp_texts() {
  const int parts = std::clamp(rc::NSUPERDIA, 0, rc::kMaxParts);
  if (rc::NVERBIA > 4 && parts > 0) {
    std::vector<support::Item> items{"FACTIMP ", parts};
    for (int i = 1; i <= parts; ++i) items.emplace_back(rc::CFACT(i));
    items.emplace_back(static_cast<int>(support::len_trim(rc::CFACT(1))));
    say(items);
  }
  std::vector<PlacedText> texts;
  if (parts == 1) {
    if (rc::NOPE(1) != 0) {
      const std::string &dir = modd_memcv::CDIRCUR;
      // NPARG and NPARD are 1-based and inclusive, held within the directive: 5 and 9 give
      // substr(4, 5). An empty range adds no text.
      const int first = std::max(rc::NPARG, 1);
      const int last = std::min(rc::NPARD, static_cast<int>(dir.size()));
      if (last >= first) texts.push_back({dir.substr(first - 1, last - first + 1), 0.99f, 0.032f, 0.01f, 0.f, 1.f});
      // The operation text already holds the lower right corner, so the factor goes to the upper
      // left; without an operation it takes the lower right itself.
      if (has_expression(1)) texts.push_back({support::fit(expression_factor(1), 6), 0.002f, 0.93f, 0.007f, 0.f, -1.f});
    } else if (has_expression(1)) {
      texts.push_back({support::fit(expression_factor(1), 6), 0.99f, 0.032f, 0.01f, 0.f, 1.f});
    }
    return texts;
  }

  std::string joined(kJoinedLength, ' ');
  std::size_t q = 0, last_length = 0;
  for (int i = 1; i <= parts; ++i) {
    // A part without an operation is skipped together with its expression factor.
    if (rc::NOPE(i) == 0) continue;
    const std::string_view fact = support::trim_right(rc::CFACT(i));
    if (!fact.empty()) {
      // Q is the length so far plus 3, which leaves two blanks between parts: after 10 characters
      // the next text starts at 13.
      const std::size_t at = q == 0 ? 1 : q;
      if (at != 1 && rc::NVERBIA > 4) say({"FACTIMP ", i, static_cast<int>(fact.size()), static_cast<int>(q), fact});
      put(joined, at, fact);
      q = support::len_trim(joined) + 3;
      last_length = fact.size();
    }
    if (has_expression(i)) {
      const std::string factor = expression_factor(i);
      const std::string_view f = support::trim_right(factor);
      if (!f.empty()) {
        // Q - 2 is the column right after the last character, so a factor follows its text without
        // a gap.
        put(joined, q == 0 ? 1 : q - 2, f);
        q = support::len_trim(joined) + 3;
        last_length = f.size();
      }
    }
  }
  // Takes off the step added after the last text, so that Q is now the length used; it stays 0
  // when nothing was joined.
  if (q > 3) q -= 3;
  if (tracing()) {
    float v[8];
    int mode;
    c_getset(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &mode);
    say({" ZVL,ZVR,ZVB,ZVT,ZWL,ZWR,ZWB,ZWT ", v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
  }
  if (q < 1) return texts;
  const std::string type(support::trim_right(lh::CTYPE));
  if (type == "MASK") {
    if (q > kShownLength) {
      // The dots take columns 97 to 100, so the shown text ends exactly at kShownLength.
      put(joined, 97, "....");
      q = kShownLength;
    }
    texts.push_back({joined.substr(0, q), 0.002f, 0.93f, 0.007f, 0.f, -1.f});
  } else if (rc::LVARNPVUSER) {
    texts.push_back({joined.substr(0, q), 0.02f, 0.935f, 0.007f, 0.f, -1.f});
  } else {
    if (q > kShownLength) {
      // Cut after the last closing parenthesis of the last text shown, or
      // before that text.
      const std::size_t from = kShownLength > last_length ? kShownLength - last_length : 1;
      std::size_t p = 0;
      for (std::size_t i = std::max<std::size_t>(from, 1); i <= kShownLength; ++i)
        if (joined[i - 1] == ')') {
          p = i;
          break;
        }
      if (p != 0) {
        // A parenthesis at column 82 puts the dots at 84 to 86 and ends the text there; one at
        // column 100 lets it reach 104.
        put(joined, p + 2, "...");
        q = p + 4;
      } else {
        // Without a parenthesis the dots overwrite from column 101 - last_length: for 30
        // characters, 71 to 73.
        const std::size_t start = kShownLength + 1 > last_length ? kShownLength + 1 - last_length : 1;
        put(joined, start, "...");
        q = start + 2;
      }
    }
    texts.push_back({joined.substr(0, q), 0.002f, 0.93f, 0.007f, 0.f, -1.f});
  }
  return texts;
}

void factimp() { draw(factimp_texts()); }

HorizontalWindow fitted_horizontal_window() {
  namespace d1 = modd_dim1;
  HorizontalWindow w{fitted_lower(d1::NIINF, lh::NIL, lh::NIH), fitted_upper(d1::NISUP, lh::NIL, lh::NIH, d1::NIMAX),
               fitted_lower(d1::NJINF, lh::NJL, lh::NJH), fitted_upper(d1::NJSUP, lh::NJL, lh::NJH, d1::NJMAX)};
  if (w.niinf > w.nisup) std::swap(w.niinf, w.nisup);
  if (w.njinf > w.njsup) std::swap(w.njinf, w.njsup);
  return w;
}

void resolv_nijinf_nijsup() {
  namespace d1 = modd_dim1;
  trace({" **resolv_ni... LCH LCV LCHXY LFT LPVKT ", rc::LCH, rc::LCV, rc::LCHXY, rc::LFT, rc::LPVKT});
  // Tested first, so a cross-section wins over the horizontal flags. It takes the whole extent,
  // halo included; with none of the three flags set the window is left alone.
  if (rc::LCV) {
    modn_para::LHORIZ = false;
    modn_para::LVERTI = true;
    d1::NIINF = lh::NIL;
    d1::NJINF = lh::NJL;
    d1::NISUP = lh::NIH;
    d1::NJSUP = lh::NJH;
  } else if (rc::LCH || rc::LCHXY) {
    lower_bound(d1::NIINF, lh::NIL, lh::NIH, " NIINF DEMANDE NIL NIH ", " NIINF MODIFIE ");
    lower_bound(d1::NJINF, lh::NJL, lh::NJH, " NJINF DEMANDE NJL NJH ", " NJINF MODIFIE ");
    upper_bound(d1::NISUP, lh::NIL, lh::NIH, d1::NIMAX, " NISUP DEMANDE NIL NIH ", " NISUP MODIFIE ");
    upper_bound(d1::NJSUP, lh::NJL, lh::NJH, d1::NJMAX, " NJSUP DEMANDE NJL NJH ", " NJSUP MODIFIE ");
    // Must follow the fitting, which can itself make the bounds cross.
    ordered(d1::NIINF, d1::NISUP, "NIINF", "NISUP");
    ordered(d1::NJINF, d1::NJSUP, "NJINF", "NJSUP");
  }
  trace({" **resolv_nii.. NIINF,NISUP,NJINF,NJSUP,NIL,NIH,NJL,NJH,NKL,NKH ", d1::NIINF, d1::NISUP, d1::NJINF, d1::NJSUP,
         lh::NIL, lh::NIH, lh::NJL, lh::NJH, lh::NKL, lh::NKH});
}

void placed_text(std::vector<PlacedText> &texts, float x, float y, std::string_view s, float size, float angle,
                 float centring) {
  const std::string t(support::trim_right(s));
  if (t.empty()) return;
  texts.push_back({t, x, y, size, angle, centring});
  c_plchhq(x, y, t.c_str(), size, angle, centring);
}

}  // namespace zephlot
