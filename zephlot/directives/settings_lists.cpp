// Curve bounds, time offsets and viewports, list settings and text settings.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/farray.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/per_variable_rows.hpp"
#include "zephlot/directives/resolviarray.hpp"
#include "zephlot/directives/resolvxisolev.hpp"
#include "zephlot/directives/settings_rows.hpp"
#include "zephlot/directives/settings_table.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_radar.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_traj3d.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot {
namespace {
using namespace settings_rows;
namespace rc = modd_resolvcar;
namespace nc = modn_ncar;
namespace rd = modd_radar;
namespace tj = modd_traj3d;
namespace pv = modd_pvt;

constexpr std::size_t npos = std::string_view::npos;

// The keyword written at POSITION, up to its "=" or the next blank (for
// messages).
std::string_view keyword_at(std::string_view line, int position) {
  const std::size_t from = static_cast<std::size_t>(std::max(position, 1) - 1);
  if (from >= line.size()) return {};
  const std::size_t end = line.find_first_of("= ", from);
  return line.substr(from, (end == npos ? line.size() : end) - from);
}

// Index of the "=" of the keyword of LENGTH characters at index AT: it
// follows the keyword, blanks only between them; nothing when absent.
std::optional<std::size_t> own_equal_sign(std::string_view line, std::size_t at, std::size_t length) {
  std::size_t e = at + length;
  while (e < line.size() && line[e] == ' ') ++e;
  if (e >= line.size() || line[e] != '=') return std::nullopt;
  return e;
}

// ---- Lists of reals and integers.

int last_given(const support::FArray<float, 1> &a) {
  for (int k = static_cast<int>(a.size()); k >= 1; --k)
    if (a(k) != rc::kListEnd) return k;
  return 0;
}

// Reads the list after the keyword into ARRAY (9999. behind the values
// given) and sets COUNT to the number of values given.
// A list longer than ARRAY is cut at its size: the closing 9999. is then
// not stored.
// The count of the lists that keep none.
int uncounted = 0;

template <support::FArray<float, 1> &Array, int &Count = uncounted>
bool real_list(const SettingContext &c, int position) {
  std::vector<float> scratch(std::max(Array.size(), c.line.size() / 2 + 2), rc::kListEnd);
  resolvxisolev(c.line, position, scratch);
  std::size_t given = 0;
  for (std::size_t k = scratch.size(); k >= 1; --k) {
    if (scratch[k - 1] != rc::kListEnd) {
      given = k;
      break;
    }
  }
  if (given > Array.size()) {
    say({" ", keyword_at(c.line, position), " : LISTE DE", static_cast<int>(given),
         " VALEURS ; SEULES LES", static_cast<int>(Array.size()), " PREMIERES SONT RETENUES"});
    given = Array.size();
  }
  Array.fill(rc::kListEnd);
  std::copy(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(given), Array.begin());
  Count = last_given(Array);
  return true;
}

// A list of line widths: read as above, and refused whole, the list kept
// as it was, when a width is below 0 (the package refuses such a width).
template <support::FArray<float, 1> &Array>
bool line_width_list(const SettingContext &c, int position) {
  const std::vector<float> before(Array.begin(), Array.end());
  real_list<Array>(c, position);
  const auto negative = std::find_if(Array.begin(), Array.end(), [](float w) { return w < 0.f; });
  if (negative == Array.end()) return true;
  const std::string key(keyword_at(c.line, position));
  say({" " + key + " : epaisseur", *negative, " refusee : epaisseurs de trait de 0. ou plus ; " + key +
       " reste tel qu'il etait"});
  std::copy(before.begin(), before.end(), Array.begin());
  return true;
}

template <support::FArray<int, 1> &Array, int &Count>
bool integer_list(const SettingContext &c, int position) {
  resolviarray(c.line, position, std::span<int>(Array.data(), Array.size()), Count);
  return true;
}

// ---- Curve names, FT1 curve titles, radar markers: each keyword takes the
// quoted text written right after its own "=".

constexpr std::size_t kCurveNameLength = 22;

// Length of the keyword written at AT: KEY and the digits that follow it.
// The first keyword of a numbered family is also found inside its siblings
// (CVARNPV1 in CVARNPV12) and then reads the sibling's text.
std::size_t written_key_length(std::string_view line, std::size_t at, std::size_t key_length) {
  std::size_t end = at + key_length;
  while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
  return end - at;
}

// Stores the quoted text of KEY in NAME, cut or padded to WIDTH; TRACED
// shows the name before it is replaced.
void read_quoted_text(const SettingContext &c, int position, const std::string &key, std::string &name,
                      std::size_t width, bool traced) {
  const std::string_view line = c.line;
  const auto at = static_cast<std::size_t>(position - 1);
  const auto equal = own_equal_sign(line, at, written_key_length(line, at, key.size()));
  if (!equal) {
    say({" ", key, " : SIGNE = ABSENT APRES LE MOT-CLE ; TEXTE NON MODIFIE"});
    return;
  }
  std::size_t open = *equal + 1;
  while (open < line.size() && line[open] == ' ') ++open;
  std::string_view text;
  if (open < line.size() && line[open] == '\'') {
    const std::size_t close = line.find('\'', open + 1);
    if (close == npos) {
      say({" ", key, " : APOSTROPHE FERMANTE ABSENTE ; TEXTE NON MODIFIE"});
      return;
    }
    text = line.substr(open + 1, close - open - 1);
  }
  // No quoted text, or a blank one, clears the text.
  if (!support::is_blank(text)) {
    if (traced) say({" AV read " + key + " ", name});
    name = support::fit(text, width);
  } else {
    name = std::string(width, ' ');
  }
}

// The same, and with TRACED the line that shows the name afterwards.
void quoted_text(const SettingContext &c, int position, const std::string &key, std::string &name,
                 std::size_t width, bool traced) {
  read_quoted_text(c, position, key, name, width, traced);
  // The name after the handler, whatever it did.
  if (traced) say({" " + key + " AP ", name});
}

std::string &profile_curve(int n) {
  static std::string *const names[] = {
      &rc::CVARNPV1,  &rc::CVARNPV2,  &rc::CVARNPV3,  &rc::CVARNPV4,  &rc::CVARNPV5,
      &rc::CVARNPV6,  &rc::CVARNPV7,  &rc::CVARNPV8,  &rc::CVARNPV9,  &rc::CVARNPV10,
      &rc::CVARNPV11, &rc::CVARNPV12, &rc::CVARNPV13, &rc::CVARNPV14, &rc::CVARNPV15};
  return *names[n - 1];
}
std::string &xy_curve(int n) {
  static std::string *const names[] = {&rc::CVARNPH1, &rc::CVARNPH2, &rc::CVARNPH3, &rc::CVARNPH4,
                                       &rc::CVARNPH5, &rc::CVARNPH6, &rc::CVARNPH7, &rc::CVARNPH8};
  return *names[n - 1];
}

std::string &ft1_title(int n) {
  static std::string *const titles[] = {
      &rc::CFT1TIT1,  &rc::CFT1TIT2,  &rc::CFT1TIT3,  &rc::CFT1TIT4,  &rc::CFT1TIT5,
      &rc::CFT1TIT6,  &rc::CFT1TIT7,  &rc::CFT1TIT8,  &rc::CFT1TIT9,  &rc::CFT1TIT10,
      &rc::CFT1TIT11, &rc::CFT1TIT12, &rc::CFT1TIT13, &rc::CFT1TIT14, &rc::CFT1TIT15};
  return *titles[n - 1];
}
std::string &radar_marker(int n) {
  static std::string *const markers[] = {&rd::CSYMRAD1, &rd::CSYMRAD2, &rd::CSYMRAD3,
                                         &rd::CSYMRAD4};
  return *markers[n - 1];
}

template <int N>
bool cvarnpv(const SettingContext &c, int position) {
  quoted_text(c, position, "CVARNPV" + std::to_string(N), profile_curve(N), kCurveNameLength, N == 1);
  return true;
}
template <int N>
bool cvarnph(const SettingContext &c, int position) {
  quoted_text(c, position, "CVARNPH" + std::to_string(N), xy_curve(N), kCurveNameLength, N == 1);
  return true;
}
// Titles of FT1 curves (10 characters) and markers of the radars (one
// character), given the same way.
template <int N>
bool cft1tit(const SettingContext &c, int position) {
  quoted_text(c, position, "CFT1TIT" + std::to_string(N), ft1_title(N), 10, false);
  return true;
}
template <int N>
bool csymrad(const SettingContext &c, int position) {
  quoted_text(c, position, "CSYMRAD" + std::to_string(N), radar_marker(N), 1, false);
  return true;
}

// ---- Names and markers of named points: a list of texts after the
// keyword's own "=", separated by commas, quoted or not. The list ends at
// 9999., at a value that no comma follows, at a slash or at the end of the
// line.

struct PointText {
  bool null = false;
  std::string text;
};

// The values of the list that begins at index FROM; nothing, after a
// message, when a quoted value is not closed.
std::optional<std::vector<PointText>> point_list(std::string_view line, std::size_t from, std::string_view key) {
  std::vector<PointText> items;
  std::size_t pos = from;
  const auto skip_blanks = [&] {
    while (pos < line.size() && line[pos] == ' ') ++pos;
  };
  skip_blanks();
  while (pos < line.size() && line[pos] != '/') {
    PointText item;
    const char q = line[pos];
    if (q == '\'' || q == '"') {
      ++pos;
      bool closed = false;
      while (pos < line.size()) {
        if (line[pos] == q) {
          if (pos + 1 < line.size() && line[pos + 1] == q) {  // a doubled quote stands for one
            item.text += q;
            pos += 2;
            continue;
          }
          ++pos;
          closed = true;
          break;
        }
        item.text += line[pos++];
      }
      if (!closed) {
        say({" ", key, " : GUILLEMET OU APOSTROPHE NON FERME ; LISTE NON ENREGISTREE"});
        return std::nullopt;
      }
    } else if (q == ',') {
      item.null = true;  // nothing between two commas: the start value stays
    } else {
      const std::size_t end = std::min(line.find_first_of(", /", pos), line.size());
      item.text = std::string(line.substr(pos, end - pos));
      pos = end;
      if (item.text == "9999.") break;
    }
    items.push_back(item);
    skip_blanks();
    if (pos >= line.size() || line[pos] != ',') break;
    ++pos;
    skip_blanks();
  }
  return items;
}

template <bool Names>
bool point_texts(const SettingContext &c, int position) {
  const std::string_view line = c.line;
  const std::string key = Names ? "CNOMCAR" : "CSYMCAR";
  const std::string count_name = Names ? "NOMCAR" : "NSYMCAR";
  const std::size_t width = Names ? 20 : 1;
  const std::string start = Names ? std::string(20, ' ') : std::string(".");
  support::FArray<std::string, 1> &texts = Names ? rc::CNOMCAR : rc::CSYMCAR;
  int &count = Names ? rc::NOMCAR : rc::NSYMCAR;
  const int length = static_cast<int>(line.size());

  if (!Names && tracing()) say({" *** CARESOLV  ILENC YCARIN(1:ILENC) ", length, line});
  const auto equal = own_equal_sign(line, static_cast<std::size_t>(position - 1), key.size());
  if (!equal) {
    say({" ", key, " : SIGNE = ABSENT APRES LE MOT-CLE ; LISTE NON ENREGISTREE"});
    return true;
  }
  const std::size_t from = *equal + 1;
  const auto items = point_list(line, from, key);
  if (!items) return true;

  int n = static_cast<int>(items->size());
  if (n > rc::kMaxPoints) {
    say({" ", key, " : LISTE DE", n, " VALEURS ; SEULES LES", rc::kMaxPoints, " PREMIERES SONT RETENUES"});
    n = rc::kMaxPoints;
  }
  count = n;
  texts.fill(start);
  if (tracing()) {
    say({" " + count_name + " " + key + " YCARIN(JM:ILENC)  ", count, static_cast<int>(from + 1), length});
    std::vector<support::Item> all;
    for (const std::string &t : texts) all.emplace_back(t);
    say(all);
    say({line.substr(from)});
  }
  for (int k = 1; k <= n; ++k) {
    const PointText &item = (*items)[static_cast<std::size_t>(k - 1)];
    if (!item.null) texts(k) = support::fit(item.text, width);
  }
  say({" " + count_name + " " + key + " ", count});
  std::vector<support::Item> given;
  for (int k = 1; k <= n; ++k) given.emplace_back(texts(k));
  say(given);
  return true;
}

// Read and echoed; no plot uses it.
float unused_time_offset = 0.f;

// clang-format off
const SettingRow kSettings[] = {
    // Curve bounds, time offsets and viewports.
    custom("XPVMIN_", per_variable_rows::xpvmin), custom("XPVMAX_", per_variable_rows::xpvmax),
    real("XPVMINT", rc::XPVMINT), real("XPVMAXT", rc::XPVMAXT),
    real("XFT_ADTIM1", rc::XFT_ADTIM1), real("XFT_ADTIM2", rc::XFT_ADTIM2), real("XFT_ADTIM3", rc::XFT_ADTIM3),
    real("XFT_ADTIM4", rc::XFT_ADTIM4), real("XFT_ADTIM5", rc::XFT_ADTIM5), real("XFT_ADTIM6", rc::XFT_ADTIM6),
    real("XFT_ADTIM7", rc::XFT_ADTIM7), real("XFT_ADTIM8", rc::XFT_ADTIM8),
    real("XFT1_ADTIM1", unused_time_offset), real("XFT1_ADTIM2", unused_time_offset),
    real("XFT1_ADTIM3", unused_time_offset), real("XFT1_ADTIM4", unused_time_offset),
    real("XFT1_ADTIM5", unused_time_offset), real("XFT1_ADTIM6", unused_time_offset),
    real("XFT1_ADTIM7", unused_time_offset), real("XFT1_ADTIM8", unused_time_offset),
    custom("XFTMIN", per_variable_rows::xftmin), custom("XFTMAX", per_variable_rows::xftmax),
    real("XFT1MIN", rc::XFT1MIN), real("XFT1MAX", rc::XFT1MAX),
    custom("XFT1MIN_", per_variable_rows::xft1min), custom("XFT1MAX_", per_variable_rows::xft1max),
    custom("XPVKTMIN", per_variable_rows::xpvktmin), custom("XPVKTMAX", per_variable_rows::xpvktmax),
    real("XVARMIN", rc::XVARMIN), real("XVARMAX", rc::XVARMAX), real("XZTMIN", rc::XZTMIN), real("XZTMAX", rc::XZTMAX),
    real("XVPTL", nc::XVPTL), real("XVPTR", nc::XVPTR), real("XVPTB", nc::XVPTB), real("XVPTT", nc::XVPTT),
    real("XVPTVL", nc::XVPTVL), real("XVPTVR", nc::XVPTVR), real("XVPTVB", nc::XVPTVB), real("XVPTVT", nc::XVPTVT),
    real("XVPTFT1L", rc::XVPTFT1L), real("XVPTFT1R", rc::XVPTFT1R), real("XVPTFT1B", rc::XVPTFT1B), real("XVPTFT1T", rc::XVPTFT1T),
    real("XVPTPVL", nc::XVPTPVL), real("XVPTPVR", nc::XVPTPVR), real("XVPTPVB", nc::XVPTPVB), real("XVPTPVT", nc::XVPTPVT),
    real("XVPTXYL", nc::XVPTXYL), real("XVPTXYR", nc::XVPTXYR), real("XVPTXYB", nc::XVPTXYB), real("XVPTXYT", nc::XVPTXYT),

    // Contour levels, vector classes, radar circles, named points and
    // particle start points.
    custom("XISOLEV", real_list<rc::XISOLEV>),
    custom("XPARCOLUV", real_list<pv::XPARCOLUV, pv::NBPARCOLUV>),
    custom("XISOLEV_", per_variable_rows::xisolev),
    custom("XPORTRAD1", real_list<rd::XPORTRAD1, rd::NPORTRAD1>), custom("XPORTRAD2", real_list<rd::XPORTRAD2, rd::NPORTRAD2>),
    custom("XPORTRAD3", real_list<rd::XPORTRAD3, rd::NPORTRAD3>), custom("XPORTRAD4", real_list<rd::XPORTRAD4, rd::NPORTRAD4>),
    custom("XLWRAD1", line_width_list<rd::XLWRAD1>), custom("XLWRAD2", line_width_list<rd::XLWRAD2>),
    custom("XLWRAD3", line_width_list<rd::XLWRAD3>), custom("XLWRAD4", line_width_list<rd::XLWRAD4>),
    custom("XLONCAR", real_list<nc::XLONCAR, nc::NLPCAR>), custom("XLATCAR", real_list<nc::XLATCAR, nc::NLPCAR>),
    custom("XICAR", real_list<nc::XICAR, nc::NIJCAR>), custom("XJCAR", real_list<nc::XJCAR, nc::NIJCAR>),
    custom("XXPART", real_list<tj::XXPART, tj::NPART>), custom("XYPART", real_list<tj::XYPART, tj::NPART>),
    custom("XZPART", real_list<tj::XZPART, tj::NPART>),

    // Curve names and titles, radar markers, names and markers of named
    // points.
    custom("CVARNPV1", cvarnpv<1>), custom("CVARNPV2", cvarnpv<2>), custom("CVARNPV3", cvarnpv<3>),
    custom("CVARNPV4", cvarnpv<4>), custom("CVARNPV5", cvarnpv<5>), custom("CVARNPV6", cvarnpv<6>),
    custom("CVARNPV7", cvarnpv<7>), custom("CVARNPV8", cvarnpv<8>), custom("CVARNPV9", cvarnpv<9>),
    custom("CVARNPV10", cvarnpv<10>), custom("CVARNPV11", cvarnpv<11>), custom("CVARNPV12", cvarnpv<12>),
    custom("CVARNPV13", cvarnpv<13>), custom("CVARNPV14", cvarnpv<14>), custom("CVARNPV15", cvarnpv<15>),
    custom("CVARNPH1", cvarnph<1>), custom("CVARNPH2", cvarnph<2>), custom("CVARNPH3", cvarnph<3>),
    custom("CVARNPH4", cvarnph<4>), custom("CVARNPH5", cvarnph<5>), custom("CVARNPH6", cvarnph<6>),
    custom("CVARNPH7", cvarnph<7>), custom("CVARNPH8", cvarnph<8>),
    custom("CFT1TIT1", cft1tit<1>), custom("CFT1TIT2", cft1tit<2>), custom("CFT1TIT3", cft1tit<3>),
    custom("CFT1TIT4", cft1tit<4>), custom("CFT1TIT5", cft1tit<5>), custom("CFT1TIT6", cft1tit<6>),
    custom("CFT1TIT7", cft1tit<7>), custom("CFT1TIT8", cft1tit<8>), custom("CFT1TIT9", cft1tit<9>),
    custom("CFT1TIT10", cft1tit<10>), custom("CFT1TIT11", cft1tit<11>), custom("CFT1TIT12", cft1tit<12>),
    custom("CFT1TIT13", cft1tit<13>), custom("CFT1TIT14", cft1tit<14>), custom("CFT1TIT15", cft1tit<15>),
    custom("CSYMRAD1", csymrad<1>), custom("CSYMRAD2", csymrad<2>), custom("CSYMRAD3", csymrad<3>),
    custom("CSYMRAD4", csymrad<4>),
    custom("CNOMCAR", point_texts<true>), custom("CSYMCAR", point_texts<false>),

    // Places, sizes and colours of the named points, trajectory labels,
    // vector class colours.
    custom("XPOSNOM", real_list<rc::XPOSNOM>), custom("XSZNOM", real_list<rc::XSZNOM>),
    real("NSZRTRAJ", rc::NSZRTRAJ, Echo::kFourni),
    custom("XSZSYM", real_list<rc::XSZSYM>),
    custom("ICOLNOM", integer_list<rc::ICOLNOM, rc::NCOLNOM>), custom("ICOLSYM", integer_list<rc::ICOLSYM, rc::NCOLSYM>),
    custom("NINDCOLUV", integer_list<pv::NINDCOLUV, pv::NBCOLUV>),
};
// clang-format on

}  // namespace

std::span<const SettingRow> list_settings() { return kSettings; }

}  // namespace zephlot
