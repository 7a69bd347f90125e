#include "zephlot/plots/profiles/tsound_fordiachro.hpp"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "model_files/modd_dim1.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/values_file.hpp"
#include "zephlot/graphics/fleche.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/plots/profiles/sounding_background.hpp"
#include "zephlot/plots/profiles/thermo.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_rsisocol.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace pt = modd_pt_for_ch_fordiachro;
namespace tit = modd_tit;
namespace rs = modd_rsisocol;
using support::format;
using support::trim;
using support::trim_right;

constexpr float kTopPressure = 100.f;      // hPa: the curves and winds stop above
constexpr float kDewPointFloor = -40.f;    // Celsius: the dew-point curve stops at
constexpr float kSingleStaff = 22.5f;      // x of the wind staff of one chart
constexpr float kSeriesStaffs = -14.4f, kSeriesWidth = 36.9f;
constexpr float kThinning = 0.8992041f;

// The private copies of one sounding, in the units of the chart once
// converted.
struct Column {
  std::vector<float> p, t, q, u, v;
  int levels = 0;
};

bool blank(std::string_view s) { return trim(s).empty(); }
std::string f80(float x) { return format("(F8.0)", {x}); }
std::string left_f80(float x) { return std::string(trim(f80(x))); }
std::string number_text(int n) {
  return std::string(trim(format(n < 10 ? "(I1)" : n < 100 ? "(I2)" : "(I3)", {n})));
}

bool cart() { return trim(modd_type_and_lh::CTYPE) == "CART"; }
bool rspl() { return trim(modd_type_and_lh::CTYPE) == "RSPL"; }

void colour_all(int c) {
  gset_line_colr_ind(c);
  gset_text_colr_ind(c);
  gset_marker_colr_ind(c);
  gset_fill_colr_ind(c);
}

void set_colours() {
  int wkid = 1;
  auto rep = [&](int index, float r, float g, float b) { gscr_(&wkid, &index, &r, &g, &b); };
  if (rc::LINVWB) rep(1, 0.f, 0.f, 0.f), rep(0, 1.f, 1.f, 1.f);
  else rep(0, 0.f, 0.f, 0.f), rep(1, 1.f, 1.f, 1.f);
  rep(2, 1.f, 0.f, 0.f);
  rep(3, 0.f, 1.f, 0.f);
  rep(62, 1.f, 0.625f, 0.f);
}

void echo_arguments(const Column &c, int knn, const std::string &header, std::string_view htexte, bool omixrat,
                    bool odoframe, bool osampleuv) {
  say({" ********** TSOUND_FORDIACHRO"});
  if (rc::NVERBIA >= 1) {
    const char *names[] = {" PRES", " PTEMP", " PQV", " PU", " PV"};
    const std::vector<float> *cols[] = {&c.p, &c.t, &c.q, &c.u, &c.v};
    for (int n = 0; n < 5; ++n) {
      std::vector<support::Item> line{names[n]};
      for (int k = 0; k < std::min<int>(knn, static_cast<int>(cols[n]->size())); ++k) line.emplace_back((*cols[n])[k]);
      say(line);
    }
  }
  say({" HEADER", header, "LEN ", static_cast<int>(header.size()), " LEN_TRIM ",
       static_cast<int>(trim_right(header).size())});
  say({" HTEXTE ", htexte});
  say({" OMIXRAT ", omixrat});
  say({" ODOFRAME ", odoframe});
  say({" OSAMPLEUV ", osampleuv});
}

// Bottom title 1 (the resolved header) and the position under the chart.
void bottom_title(std::string &header, std::string_view htexte) {
  gset_text_colr_ind(1);
  gset_line_colr_ind(1);
  gset_fill_colr_ind(1);
  set_frame_mapping();
  const float xt = or_default(tit::XPOSTITB1, 0.002f), yt = or_default(tit::XYPOSTITB1, 0.005f);
  std::string first(header.substr(0, std::min<std::size_t>(100, header.size())));
  first.resize(100, ' ');
  resolv_tit("CTITB1", first);
  first.resize(100, ' ');
  header.replace(0, std::min<std::size_t>(100, header.size()), first.substr(0, std::min<std::size_t>(100, header.size())));
  if (!blank(header))
    c_plchhq(xt, yt, std::string(trim_right(header)).c_str(), or_default(tit::XSZTITB1, 0.007f), 0.f, -1.f);
  set_chart_mapping();
  gset_clip_ind(GIND_NO_CLIP);
  c_plchhq(22.8f, -1.0f, std::string(trim_right(htexte)).c_str(), 0.01f, 0.f, 1.f);
}

// The time text of sounding J of pass PASS (the text of an LRS sounding as
// the dispatcher set it).
void time_texts(int pass, int j, bool series) {
  namespace d = pt;
  if (pass == 1 && j == 1 && !series) return;
  if (cart() && d::XTIMRS.allocated() && j <= d::XTIMRS.extent(1)) {
    const float s = d::XTIMRS(j);
    rc::CTIMEC = support::fit(pass == 1 && j == 1 ? "  (" + f80(s) + "s)" : sounding_series_label(j, s, pass == 2), 16);
  } else if (rspl() && d::XTIMRS2.allocated() && j <= d::XTIMRS2.extent(1) && d::NST.allocated()) {
    const int last = std::clamp(d::NST(j), 1, static_cast<int>(d::XTIMRS2.extent(2)));
    const float first = d::XTIMRS2(j, 1), end = d::XTIMRS2(j, last);
    std::string text;
    if (pass == 2) text = left_f80(first);
    else if (j == 1) text = "  (" + f80(first) + "-" + left_f80(end) + "s)";
    else text = number_text(d::NNST(j)) + " " + left_f80(first) + "-" + left_f80(end) + "s";
    rc::CTIMECS = support::fit(text, 100);
  }
}

std::string time_text_of_type() {
  if (cart()) return std::string(trim_right(rc::CTIMEC));
  if (rspl()) return std::string(trim_right(rc::CTIMECS));
  return {};
}

void chart_titles() {
  namespace ttl = modd_title;
  std::string legend(trim_right(ttl::CLEGEND2));
  legend += time_text_of_type();
  ttl::CLEGEND2 = support::fit(legend, 100);
  const gks::Mapping kept = gks::getset();
  set_frame_mapping();
  const float xt = or_default(tit::XPOSTITB2, 0.002f), yt = or_default(tit::XYPOSTITB2, 0.025f);
  resolv_tit("CTITB2", ttl::CLEGEND2);
  ttl::CLEGEND2 = support::fit(ttl::CLEGEND2, 100);
  trace({" CLEGEND2 ", ttl::CLEGEND2});
  if (!blank(ttl::CLEGEND2))
    c_plchhq(xt, yt, std::string(trim_right(ttl::CLEGEND2)).c_str(), or_default(tit::XSZTITB2, 0.007f), 0.f, -1.f);
  gks::set(kept);
  if (modn_ncar::LDATFILE) datfile_fordiachro();
}

// The top title. Unless the user places it, it stands in the strip above
// the labels of the isotherms that end at the top of the chart (and of the
// staffs of the wind picture), in a size that fits there.
void top_title() {
  std::string text(80, ' ');
  resolv_tit("CTITT1", text);
  if (!title_shown(text)) return;
  c_plchhq(or_default(tit::XPOSTITT1, 0.005f), or_default(tit::XYPOSTITT1, 0.993f), std::string(trim_right(text)).c_str(),
           or_default(tit::XSZTITT1, 0.009f), 0.f, -1.f);
}

int curve_colour(int j, int n) {
  if (n == 1) return rs::LCOLRSONE ? rs::NCOLRSONE : 1;
  if (rs::LCOLRS1ONE) {
    const int c[] = {rs::NCOLRS1ONE1, rs::NCOLRS1ONE2, rs::NCOLRS1ONE3, rs::NCOLRS1ONE4, rs::NCOLRS1ONE5};
    return j <= 5 ? c[j - 1] : 1;
  }
  switch (j) {
    case 2: return 2;
    case 3: return 7;
    case 4: return 5;
    case 5: return 4;
    case 6: return 6;
    default: return 1;
  }
}

// Draws the short dotted line from (X, Y) to (XE, YE) and number NUMBER at
// (X, YN).
void curve_number(float x, float y, float xe, float ye, float yn, int number) {
  (void)y;
  gset_linewidth(1.);
  gset_linetype(3);
  c_vector(xe, ye);
  c_sflush();
  gset_linetype(1);
  c_plchhq(x, yn, number_text(number).c_str(), 0.008f, 0.f, 0.f);
  gset_linewidth(2.);
}

// The heading of sounding J in the colour of the titles: the top title
// over the first, and the time text of each further one in a row along
// the top of the frame.
void curve_heading(int j) {
  const gks::Mapping kept = gks::getset();
  if (j == 1) {
    Gint err = 0, colour = 1;
    ginq_text_colr_ind(&err, &colour);
    gset_line_colr_ind(1);
    gset_text_colr_ind(1);
    set_frame_mapping();
    top_title();
    gset_line_colr_ind(colour);
    gset_text_colr_ind(colour);
  } else {
    set_frame_mapping();
    const bool r = rspl();
    const float x = 0.05f + (r ? 0.24333334f : 0.12166667f) * static_cast<float>(j - 2);
    const std::string text(trim_right(r ? rc::CTIMECS : rc::CTIMEC));
    c_plchhq(x, 0.985f, text.c_str(), 0.008f, 0.f, -1.f);
  }
  gks::set(kept);
}

// The temperature curve up to the top pressure; X and Y get its end.
void temperature_curve(const Column &c, float &x, float &y) {
  for (int k = 0; k < c.levels; ++k) {
    if (c.p[k] < kTopPressure) break;
    y = chart_y(c.p[k]);
    x = chart_x(c.t[k], y);
    if (k == 0) c_frstpt(x, y);
    c_vector(x, y);
  }
  c_sflush();
}

// The dew-point curve (from the mixing ratio with OMIXRAT) down to its
// floor temperature, broken where the air holds no vapour, with a marker
// every fourth level in the colour of the curve; X and Y get its last
// point, and keep the end of the temperature curve when it has none.
void dew_point_curve(const Column &c, bool omixrat, float &x, float &y) {
  gset_marker_colr_ind(gks::line_colour());
  bool down = false;
  for (int k = 0; k < c.levels; ++k) {
    if (c.t[k] <= kDewPointFloor) break;
    y = chart_y(c.p[k]);
    const float td = omixrat ? dewp(c.q[k], c.p[k]) : c.q[k];
    x = chart_x(td, y);
    const bool wet = c.q[k] > 0.f;
    if (k == 0) {
      c_frstpt(x, y);
      down = wet;
      if (down) c_vector(x, y);
      continue;
    }
    if (!wet) {
      c_frstpt(x, y);
      down = false;
      continue;
    }
    if (down) {
      c_vector(x, y);
    } else {
      c_frstpt(x, y);
      c_vector(x, y);
      down = true;
    }
    if ((k + 1) % 4 == 0) {
      c_sflush();
      gset_marker_type(2);
      Gpoint pnt{x, y};
      Gpoint_list pts{1, &pnt};
      gpolymarker(&pts);
    }
  }
}

// The number of sounding J at the end of its curves: the sounding's
// number in an RSPL series, else J.
int sounding_number(int j) { return rspl() && pt::NNST.allocated() && j <= pt::NNST.extent(1) ? pt::NNST(j) : j; }

// The curves of sounding J of N: its heading, the temperature and, with
// ODEWPOINT, the dew point. Drawn in the colour of the sounding with
// LCOLINE; without it, the curves of the soundings after the first are
// told apart by their numbers.
void curves(const Column &c, int j, int n, bool odewpoint, bool omixrat) {
  if (modn_ncar::LCOLINE) colour_all(curve_colour(j, n));
  curve_heading(j);
  c_setusv("LW", 2000);
  const bool numbered = j >= 2 && !modn_ncar::LCOLINE;
  float x = 0.f, y = 0.f;
  temperature_curve(c, x, y);
  if (numbered) curve_number(x, y, x, y + 0.5f * j, y + 0.7f * j, sounding_number(j));
  if (odewpoint) {
    dew_point_curve(c, omixrat, x, y);
    if (numbered) curve_number(x, y, x + 1.5f, y + 0.7f * j, y + 0.5f * j, j);
  }
  c_sflush();
  if (modn_ncar::LCOLINE) colour_all(1);
  gset_linetype(1);
}

// The longest time label of the wind staffs of N soundings.
int longest_staff_label(int n) {
  std::size_t longest = 1;
  for (int j = 1; j <= n; ++j) {
    if (cart() && pt::XTIMRS.allocated() && j <= pt::XTIMRS.extent(1))
      longest = std::max(longest, left_f80(pt::XTIMRS(j)).size() + 1);
    else if (rspl() && pt::XTIMRS2.allocated() && j <= pt::XTIMRS2.extent(1))
      longest = std::max(longest, left_f80(pt::XTIMRS2(j, 1)).size());
  }
  return static_cast<int>(longest);
}

// The rows (chart ordinates) of the time labels of the wind staffs above
// the frame (its top at kChartTop): the lower between the frame and the
// file name of the date stamp, the upper beside the file name.
constexpr float kChartTop = 44.061f;
constexpr float kLowerLabelRow = 44.45f, kUpperLabelRow = 45.4f;
// How far a staff's label keeps from the frame and from the texts of the
// date stamp (fraction of the frame).
constexpr float kStampGap = 0.0015f;
// The function-code character of the chart's texts, the date stamp's
// among them.
constexpr char kChartCode = '?';

// The date stamp of the picture of the wind staffs, when it has one: the
// group name, which stands on the frame's top right corner elsewhere,
// stands at the height of the lower row of the labels.
std::vector<PlacedText> wind_staffs_stamp() {
  if (!modn_ncar::LDATFILE) return {};
  const gks::Mapping kept = gks::getset();
  set_chart_mapping();
  const float group_y = c_cufy(kLowerLabelRow);
  gks::set(kept);
  return datfile_texts(std::time(nullptr), group_y);
}

// The boxes of the texts of that stamp, measured as they are drawn.
std::vector<TextBox> wind_staffs_stamp_boxes() {
  const FunctionCode chart(kChartCode);
  std::vector<TextBox> boxes;
  for (const PlacedText &t : wind_staffs_stamp()) boxes.push_back(text_box(t));
  return boxes;
}

// Whether the label TEXT at (X, Y) of the chart at SIZE comes close to a
// text of the date stamp, whose boxes are STAMP.
bool meets_the_stamp(float x, float y, std::string_view text, float size, const std::vector<TextBox> &stamp) {
  const TextBox label = text_box({std::string(text), c_cufx(x), c_cufy(y), size, 0.f, -1.f});
  return std::any_of(stamp.begin(), stamp.end(), [&](const TextBox &b) { return label.meets(b, kStampGap); });
}

// Where a staff's label is drawn: its chart ordinate and its size.
struct LabelPlace {
  float y, size;
};

// A label of the lower row at X (chart) at SIZE: just above the frame. A
// text of the date stamp above it that comes down close to it (a file name
// whose letters go below its line) makes it smaller, so that it keeps
// between the frame and that text.
LabelPlace lower_row(float x, std::string_view text, float size, const std::vector<TextBox> &stamp) {
  const float line = c_cufy(kLowerLabelRow);
  const TextBox label = text_box({std::string(text), c_cufx(x), line, size, 0.f, -1.f});
  float ceiling = 1.f;
  for (const TextBox &b : stamp)
    if (0.5f * (b.bottom + b.top) > line + kStampGap && b.left < label.right + kStampGap && label.left < b.right + kStampGap)
      ceiling = std::min(ceiling, b.bottom - kStampGap);
  if (label.top <= ceiling) return {kLowerLabelRow, size};
  const float floor = c_cufy(kChartTop) + kStampGap;
  const float scale = std::clamp((ceiling - floor) / (label.top - label.bottom), 0.5f, 1.f);
  return {c_cfuy(floor + (line - label.bottom) * scale), size * scale};
}

// The time label of staff J (of N) at ZXM, the staffs ZINT apart: above
// the frame, clear of the arrows. While the labels fit between the staffs
// they stand in one row (an RSPL series alternates two rows, odd staffs
// above); labels too long for it get a smaller size, then the two rows. A
// label of the upper row that would come close to a text of the date
// stamp stands in the lower row.
void staff_label(float zxm, float zint, int j, int n, std::string_view text) {
  constexpr float kPerUnit = 0.9f / 46.1f;  // fractions of the frame per chart unit in x
  constexpr float kSize = 0.009f, kSmallest = 0.006f;
  // A character takes about 1.2 times the size, and a blank stays between
  // two labels.
  const float length = 1.2f * static_cast<float>(longest_staff_label(n) + 1);
  auto fitting = [&](int rows) { return n > 1 ? rows * zint * kPerUnit / length : kSize; };
  int rows = rspl() ? 2 : 1;
  float size = std::min(kSize, fitting(rows));
  if (size < kSmallest && rows == 1) rows = 2, size = std::min(kSize, fitting(2));
  size = std::max(size, kSmallest);
  const float x = zxm - 1.8f;
  const std::vector<TextBox> stamp = wind_staffs_stamp_boxes();
  const bool upper = rows == 2 && j % 2 == 1 && !meets_the_stamp(x, kUpperLabelRow, text, size, stamp);
  const LabelPlace at = upper ? LabelPlace{kUpperLabelRow, size} : lower_row(x, text, size, stamp);
  c_plchhq(x, at.y, std::string(text).c_str(), at.size, 0.f, -1.f);
}

// The staff of winds of sounding J (of N) of pass PASS.
void winds(const Column &c, int pass, int j, int n, bool osampleuv, float &zint) {
  trace({" AV ECHELLE"});
  int klen = 0;
  float zvref = 0.f;
  {
    const FunctionCode scale(':');
    echelle(klen, zvref);
  }
  // The staff's texts with "/"; the character in force is given back after
  // them, before the date stamp of a picture of staffs is drawn.
  const FunctionCode staff('/');
  trace({" AP ECHELLE"});
  float zxm = kSingleStaff;
  if (pass == 2) {
    // One staff per sounding from -14.4 to 22.5; a single one at -14.4.
    if (j == 1) zint = n > 1 ? kSeriesWidth / static_cast<float>(n - 1) : 0.f;
    zxm = kSeriesStaffs + static_cast<float>(j - 1) * zint;
    staff_label(zxm, zint, j, n, trim_right(rspl() ? rc::CTIMECS : rc::CTIMEC));
  } else {
    zint = 1.f;
  }
  trace({" ZXM,ZINT ", zxm, zint});
  c_line(zxm, 0.f, zxm, kChartTop);
  c_sflush();
  const float d = osampleuv ? kThinning : 0.f;
  gset_linewidth(2.);
  float ylast = 0.f;
  for (int k = 0; k < c.levels; ++k) {
    if (c.p[k] < kTopPressure) break;
    const float y = chart_y(c.p[k]);
    if (k >= 1 && osampleuv && y - ylast < d) continue;
    fleche(zxm, y, c.u[k], c.v[k], klen, zvref);
    ylast = y;
  }
}

void wind_picture_prelude(std::string_view htexte) {
  frame();
  set_chart_mapping();
  c_frstpt(-19.f, 0.f);
  c_vector(-19.f, 44.061f);
  c_vector(27.1f, 44.061f);
  c_vector(27.1f, 0.f);
  c_vector(-19.f, 0.f);
  c_sflush();
  gset_clip_ind(GIND_NO_CLIP);
  c_plchhq(-19.f, -1.f, std::string(trim_right(htexte)).c_str(), 0.01f, 0.f, -1.f);
  const gks::Mapping kept = gks::getset();
  draw_date_stamp(wind_staffs_stamp());
  set_frame_mapping();
  top_title();
  gks::set(kept);
}

// Sounding J of the module arrays into C (levels 2 to NKMAX + 1 of a CART
// column, the NST(J) levels of an RSPL one).
void load_sounding(Column &c, int j) {
  auto copy = [&](const support::FArray<float, 2> &a, std::vector<float> &to, bool by_level, int first, int count) {
    to.assign(count, 0.f);
    for (int k = 0; k < count; ++k) {
      const long lk = first + k;
      if (by_level ? (lk <= a.extent(1) && j <= a.extent(2)) : (j <= a.extent(1) && lk <= a.extent(2)))
        to[k] = by_level ? a(lk, j) : a(j, lk);
    }
  };
  if (cart()) {
    const int nk = std::min<int>(modd_dim1::NKMAX, static_cast<int>(pt::XTRS.extent(1)) - 1);
    for (auto [a, to] : {std::pair{&pt::XPRS, &c.p}, {&pt::XTRS, &c.t}, {&pt::XRVRS, &c.q}, {&pt::XURS, &c.u},
                         {&pt::XVRS, &c.v}})
      copy(*a, *to, true, 2, std::max(nk, 0));
    c.levels = std::min(c.levels, std::max(nk, 0));
  } else if (rspl()) {
    const int nl = pt::NST.allocated() && j <= pt::NST.extent(1) ? pt::NST(j) : 0;
    const int count = std::clamp(nl, 0, static_cast<int>(pt::XTRS.extent(2)));
    for (auto [a, to] : {std::pair{&pt::XPRS, &c.p}, {&pt::XTRS, &c.t}, {&pt::XRVRS, &c.q}, {&pt::XURS, &c.u},
                         {&pt::XVRS, &c.v}})
      copy(*a, *to, false, 1, count);
    c.levels = count;
  }
}

void listing_dates(int unit) {
  if (rc::LPRDAT) values_file_dates(unit, " XPRDAT non alloue : les dates ne sont pas ecrites dans FICVAL");
}

// The values block of sounding J of the module arrays, in their units.
void values_listing(int j) {
  const bool c = cart(), r = rspl();
  if (!c && !r) return;
  const int unit = values_file_unit();
  if (unit < 0) return;
  const auto &t = pt::XTRS;
  if (!t.allocated()) return;
  auto value = [&](const support::FArray<float, 2> &a, long k) {
    return c ? (k <= a.extent(1) && j <= a.extent(2) ? a(k, j) : 0.f)
             : (j <= a.extent(1) && k <= a.extent(2) ? a(j, k) : 0.f);
  };
  const char *row = "(5X,I4,' * ',F7.2,' * ',F7.0,' * ',E15.8,' * ',  F7.2,' * ',F7.2)";
  long nl = 0;
  if (c) {
    const std::string group(trim(rc::CGROUP));
    const bool m_names = group == "UM" || group == "VM" || group == "THM" || group == "PABSM" || group == "RVM";
    const char *label = m_names ? "THM-PABSM-RVM-UM-VM" : "THT-PABST-RVT-UT-VT";
    const float time = pt::XTIMRS.allocated() && j <= pt::XTIMRS.extent(1) ? pt::XTIMRS(j) : 0.f;
    nl = t.extent(1);
    support::write_formatted(unit, "('RS  ','G:',A19,25X,' T:',F8.0,'s','   (1-IKU)')", {label, time});
    support::write_formatted(unit, "(A19,20X,A4,6X,'NBVAL ',I5)", {label, modd_type_and_lh::CTYPE, static_cast<int>(nl)});
    if (rc::XIRS != -999.f) support::write_formatted(unit, "('xirs',F10.5,' xjrs',F10.5)", {rc::XIRS, rc::XJRS});
    else support::write_formatted(unit, "('nirs',I5,' njrs',I5,' (grille 1)')", {rc::NIRS, rc::NJRS});
    support::write_formatted(unit, "(1X,78(1H*))", {});
    listing_dates(unit);
    if (trim_right(rc::CGROUP).ends_with('M'))
      support::write_formatted(unit, "(5X,'K',4X,'*  THM_RS *  PABSM  *',7X,'RVM',7X,'*    UM   *    VM')", {});
    else
      support::write_formatted(unit, "(5X,'K',4X,'*  THT_RS *  PABST  *',7X,'RVT',7X,'*    UT   *    VT')", {});
    support::write_formatted(unit, "(1X,78(1H*))", {});
  } else {
    const float time = pt::XTIMRS2.allocated() && j <= pt::XTIMRS2.extent(1) ? pt::XTIMRS2(j, 1) : 0.f;
    nl = t.extent(2);
    support::write_formatted(unit, "('RS  ','G:',A16,28X,' T:',F8.0,'s','   (1-IK)')", {rc::CGROUP, time});
    support::write_formatted(unit, "('NBVAL ',I5)", {static_cast<int>(nl)});
    support::write_formatted(unit, "(1X,78(1H*))", {});
    support::write_formatted(unit, "(5X,'K',4X,'*  THT_RS *  PABST  *',7X,'RVT',7X,      '*    UT   *    VT')", {});
    support::write_formatted(unit, "(1X,78(1H*))", {});
  }
  for (long k = nl; k >= 1; --k) {
    const char *first = c ? "('(IKU)',I4,' * ',F7.2,' * ',F7.0,' * ',E15.8,' * ',  F7.2,' * ',F7.2)"
                          : "('(IK) ',I4,' * ',F7.2,' * ',F7.0,' * ',E15.8,' * ',  F7.2,' * ',F7.2)";
    support::write_formatted(unit, k == nl ? first : row,
                             {static_cast<int>(k), value(pt::XTRS, k), value(pt::XPRS, k), value(pt::XRVRS, k),
                              value(pt::XURS, k), value(pt::XVRS, k)});
  }
  support::write_formatted(unit, "(1X,78(1H*))", {});
}

void to_chart_units(Column &c, bool omixrat) {
  for (int k = 0; k < c.levels; ++k) {
    c.p[k] *= 0.01f;
    c.t[k] -= 273.16f;
    c.q[k] = omixrat ? c.q[k] * 1000.f : c.q[k] - 273.16f;
  }
}

int sounding_count() {
  if (!rc::LRS1) return 1;
  if (cart()) return pt::XTRS.allocated() ? static_cast<int>(pt::XTRS.extent(2)) : 0;
  if (rspl()) return pt::XTRS.allocated() ? static_cast<int>(pt::XTRS.extent(1)) : 0;
  return 1;
}

}  // namespace

std::string sounding_series_label(int j, float seconds, bool pass2) {
  if (pass2) return left_f80(seconds) + "s";
  return number_text(j) + " " + left_f80(seconds) + "s";
}

void tsound_fordiachro(std::span<const float> pres, std::span<const float> ptemp, std::span<const float> pqv,
                       std::span<const float> pu, std::span<const float> pv, int knn, std::string &header,
                       std::string_view htexte, bool odewpoint, bool omixrat, bool odoframe, bool osampleuv,
                       int ksounding) {
  int flags[13];
  for (int &f : flags) f = 1;
  gsasf_(flags);
  set_colours();
  char kept_fc[2] = {0, 0};
  c_pcgetc("FC", kept_fc, 2);
  const char code[2] = {kChartCode, 0};
  c_pcsetc("FC", code);

  Column c;
  c.p.assign(pres.begin(), pres.end());
  c.t.assign(ptemp.begin(), ptemp.end());
  c.q.assign(pqv.begin(), pqv.end());
  c.u.assign(pu.begin(), pu.end());
  c.v.assign(pv.begin(), pv.end());
  echo_arguments(c, knn, header, htexte, omixrat, odoframe, osampleuv);

  if (knn > kMaxSoundingLevels) {
    say({" Emagram TSOUND_FORDIACHRO... data overflows available arrays!"});
    say({" KNN=", knn, " when maximum allowed size is ", kMaxSoundingLevels, ", return"});
    modd_alloc_fordiachro::LPBREAD = true;
    c_pcsetc("FC", static_cast<const char *>(kept_fc));
    return;
  }
  // Never more levels than the columns hold.
  c.levels = std::max(0, std::min({knn, static_cast<int>(c.p.size()), static_cast<int>(c.t.size()),
                                   static_cast<int>(c.q.size()), static_cast<int>(c.u.size()),
                                   static_cast<int>(c.v.size())}));
  const bool ldata = knn >= 1;
  const bool lwind = ldata && !rc::LNOUVRS;

  sounding_background();
  bottom_title(header, htexte);

  const bool series = rc::LRS1;
  const int n = sounding_count();
  const int passes = series && (cart() || rspl()) ? 2 : 1;
  float zint = 1.f;
  for (int pass = 1; pass <= passes; ++pass) {
    for (int j = 1; j <= n; ++j) {
      time_texts(pass, j, series);
      if (pass == 1 && j == 1) chart_titles();
      if (ldata) {
        if (series) {
          c.levels = knn;
          load_sounding(c, j);
        }
        if (pass == 1 && rc::LPRINT) values_listing(series ? j : ksounding);
        if (pass == 1 || series) to_chart_units(c, omixrat);
        if (pass == 1) curves(c, j, n, odewpoint, omixrat);
      }
      if (lwind && (!series || pass == 2 || j == 1)) winds(c, pass, j, n, osampleuv, zint);
      gset_linewidth(1.);
      if (odoframe) frame();
    }
    if (pass == 1 && passes == 2) wind_picture_prelude(htexte);
  }
  trace({" AV RETURN"});
  c_pcsetc("FC", static_cast<const char *>(kept_fc));
}

}  // namespace zephlot
