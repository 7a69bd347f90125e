// The value of every settings keyword, as text: read through the settings
// table where a row stores a value, and from the variables of the rows that
// do more. The reference test compares them with docs/settings.md after the
// start values; the request tests compare them before and after a request.
#pragma once

#include <charconv>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/farray.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/directives/keyword_table.hpp"
#include "zephlot/directives/settings_table.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_radar.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_traj3d.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace settings_values {

// Both sides of the reference test end up here, so equal floats give equal text: 0.5 gives "0.5",
// 998 gives "998.".
inline std::string real_text(float v) {
  // The shortest form that reads back as the same value, with a point.
  char buf[32];
  // to_chars without a precision picks the shortest digits and ignores the locale; 32 characters
  // are ample for a float. It writes no closing zero, hence the string is built from the end
  // pointer.
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  std::string s(buf, end);
  // Only a bare whole number gets the point. The "e" leaves exponent forms such as "1e+20" as they
  // are, and the "n" does the same for "inf" and "nan".
  if (s.find_first_of(".en") == std::string::npos) s += '.';
  return s;
}
// Takes a long so that the int variables and the strtol result of the reference test share one
// form.
inline std::string integer_text(long v) { return std::to_string(v); }

// A list as the reference writes it: "empty", "all v" when every element is
// v, else its values joined by ", ".
template <class T, class Text>
inline std::string list_text(const std::vector<T> &values, Text text) {
  if (values.empty()) return "empty";
  // A single value is written plainly, so {5} gives "5", {5, 5} gives "all 5" and {5, 1} gives "5,
  // 1". A reference that spells out "5, 5" therefore does not match; it has to say "all 5".
  bool same = values.size() > 1;
  for (const T &v : values) same = same && v == values.front();
  if (same) return "all " + text(values.front());
  std::string s;
  for (const T &v : values) s += (s.empty() ? "" : ", ") + text(v);
  return s;
}

// The values of a list up to its closing 9999. (COUNT < 0), or its first
// COUNT values.
template <class T>
inline std::vector<T> given(const support::FArray<T, 1> &a, int count = -1) {
  // The result is a copy, cut at the array's size even when COUNT is larger or the closing value
  // is absent. A COUNT of 0 gives an empty list, which list_text turns into "empty".
  std::vector<T> v;
  for (int k = 1; k <= static_cast<int>(a.size()); ++k) {
    // With a COUNT the closing value is not looked for, so a 9999. among the first COUNT elements
    // is kept as data.
    if (count >= 0 ? k > count : a(k) == static_cast<T>(modd_resolvcar::kListEnd)) break;
    v.push_back(a(k));
  }
  return v;
}

inline std::string real_list(const support::FArray<float, 1> &a, int count = -1) {
  return list_text(given(a, count), real_text);
}
// The lambda narrows the argument to int for list_text; the writing itself is left to
// integer_text.
inline std::string integer_list(const support::FArray<int, 1> &a, int count = -1) {
  return list_text(given(a, count), [](int v) { return integer_text(v); });
}
// The quotes keep a text that happens to read blank apart from the word for an empty one. Texts
// that differ only in the blanks trimmed off count as equal.
inline std::string text(const std::string &t) {
  const std::string_view s = support::trim(t);
  return s.empty() ? "blank" : "'" + std::string(s) + "'";
}

// Pairs a type name with a deferred read: the value is fetched when START is called, not when the
// entry is made.
struct Expected {
  std::string type;
  std::function<std::string()> start;  // read after inidef
};

// Keywords whose rows do more than store a value (a check, a question, an
// action): what they set. A keyword that also has a plain row takes its
// type and start value from that row.
inline std::map<std::string, Expected> rows_that_do_more() {
  std::map<std::string, Expected> m;
  // V is itself a reference, so capturing it by reference reaches the module variable and stays
  // valid after this helper returns. The argument must therefore outlive the map, which a local
  // variable would not.
  auto real = [](float &v) { return Expected{"real", [&v] { return real_text(v); }}; };
  auto integer = [](int &v) { return Expected{"integer", [&v] { return integer_text(v); }}; };
  auto logical = [](bool &v) { return Expected{"logical", [&v] { return std::string(v ? "T" : "F"); }}; };
  auto texts = [](std::string &v) { return Expected{"text", [&v] { return text(v); }}; };
  // For keywords without a single value to show; the reference test lets the word "none" pass
  // unchanged.
  auto none = [](const char *type) { return Expected{type, [] { return std::string("none"); }}; };
  // COUNT is a pointer so that the length is read together with the values. It is captured by
  // copy, because the pointer itself is a local of this helper. Without it the list runs to its
  // closing value.
  auto reals = [](support::FArray<float, 1> &a, int *count = nullptr) {
    return Expected{"real list", [&a, count] { return real_list(a, count ? *count : -1); }};
  };
  auto integers = [](support::FArray<int, 1> &a, int *count = nullptr) {
    return Expected{"integer list", [&a, count] { return integer_list(a, count ? *count : -1); }};
  };
  // Numbers the entries from 1 in the order of the arguments, which the comma fold evaluates left
  // to right. A swapped or missing argument would shift the keywords onto the wrong variables.
  auto family = [&](const std::string &stem, auto &&...vars) {
    int n = 0;
    ((m[stem + std::to_string(++n)] = vars), ...);
  };

  m["XLWSTR"] = real(modd_resolvcar::XLWSTR);
  m["XSIZEL"] = real(modn_ncar::XSIZEL);
  m["XLWFTALL"] = real(modd_resolvcar::XLWFTALL);
  m["XLWVDEF"] = real(modn_ncar::XLWVDEF);
  m["NSD"] = integer(modd_resolvcar::NSD);
  m["XLWDEF"] = real(modn_ncar::XLWDEF);
  m["XLWCONT"] = real(modd_resolvcar::XLWCONT);
  m["XLWDOMAIN"] = real(modd_resolvcar::XLWDOMAIN);
  m["XLWSEGM"] = real(modd_resolvcar::XLWSEGM);
  m["XLWTRACECV"] = real(modd_memcv::XLWTRACECV);
  m["XIRS"] = real(modd_resolvcar::XIRS);
  m["XJRS"] = real(modd_resolvcar::XJRS);
  m["NIRS"] = integer(modd_resolvcar::NIRS);
  m["NJRS"] = integer(modd_resolvcar::NJRS);
  m["LDEFCV2"] = logical(modd_defcv::LDEFCV2);
  m["LDEFCV2LL"] = logical(modd_defcv::LDEFCV2LL);
  m["LDEFCV2IND"] = logical(modd_defcv::LDEFCV2IND);
  m["LMASK3D"] = logical(modd_mask3d::LMASK3D);
  m["LFMTAXEX"] = logical(modd_resolvcar::LFMTAXEX);
  m["LFMTAXEY"] = logical(modd_resolvcar::LFMTAXEY);
  family("LBLUSER", logical(modd_hach::LBLUSER1), logical(modd_hach::LBLUSER2), logical(modd_hach::LBLUSER3),
         logical(modd_hach::LBLUSER4));
  family("NCOLUV", integer(modd_pvt::NCOLUV1), integer(modd_pvt::NCOLUV2), integer(modd_pvt::NCOLUV3), integer(modd_pvt::NCOLUV4),
         integer(modd_pvt::NCOLUV5));
  // The number goes after the whole stem, so the first entry is NFT1COL1 and the last NFT1COL15.
  family("NFT1COL", integer(modd_resolvcar::NFT1COL1), integer(modd_resolvcar::NFT1COL2), integer(modd_resolvcar::NFT1COL3), integer(modd_resolvcar::NFT1COL4),
         integer(modd_resolvcar::NFT1COL5), integer(modd_resolvcar::NFT1COL6), integer(modd_resolvcar::NFT1COL7), integer(modd_resolvcar::NFT1COL8),
         integer(modd_resolvcar::NFT1COL9), integer(modd_resolvcar::NFT1COL10), integer(modd_resolvcar::NFT1COL11), integer(modd_resolvcar::NFT1COL12),
         integer(modd_resolvcar::NFT1COL13), integer(modd_resolvcar::NFT1COL14), integer(modd_resolvcar::NFT1COL15));
  family("XFT1LW", real(modd_resolvcar::XFT1LW1), real(modd_resolvcar::XFT1LW2), real(modd_resolvcar::XFT1LW3), real(modd_resolvcar::XFT1LW4), real(modd_resolvcar::XFT1LW5),
         real(modd_resolvcar::XFT1LW6), real(modd_resolvcar::XFT1LW7), real(modd_resolvcar::XFT1LW8), real(modd_resolvcar::XFT1LW9), real(modd_resolvcar::XFT1LW10),
         real(modd_resolvcar::XFT1LW11), real(modd_resolvcar::XFT1LW12), real(modd_resolvcar::XFT1LW13), real(modd_resolvcar::XFT1LW14), real(modd_resolvcar::XFT1LW15));
  family("XLWPV", real(modd_resolvcar::XLWPV1), real(modd_resolvcar::XLWPV2), real(modd_resolvcar::XLWPV3), real(modd_resolvcar::XLWPV4), real(modd_resolvcar::XLWPV5),
         real(modd_resolvcar::XLWPV6), real(modd_resolvcar::XLWPV7), real(modd_resolvcar::XLWPV8), real(modd_resolvcar::XLWPV9), real(modd_resolvcar::XLWPV10), real(modd_resolvcar::XLWPV11),
         real(modd_resolvcar::XLWPV12), real(modd_resolvcar::XLWPV13), real(modd_resolvcar::XLWPV14), real(modd_resolvcar::XLWPV15));
  family("XSTYLPV", real(modd_resolvcar::XSTYLPV1), real(modd_resolvcar::XSTYLPV2), real(modd_resolvcar::XSTYLPV3), real(modd_resolvcar::XSTYLPV4),
         real(modd_resolvcar::XSTYLPV5), real(modd_resolvcar::XSTYLPV6), real(modd_resolvcar::XSTYLPV7), real(modd_resolvcar::XSTYLPV8), real(modd_resolvcar::XSTYLPV9),
         real(modd_resolvcar::XSTYLPV10), real(modd_resolvcar::XSTYLPV11), real(modd_resolvcar::XSTYLPV12), real(modd_resolvcar::XSTYLPV13), real(modd_resolvcar::XSTYLPV14),
         real(modd_resolvcar::XSTYLPV15));
  family("XLWPH", real(modd_resolvcar::XLWPH1), real(modd_resolvcar::XLWPH2), real(modd_resolvcar::XLWPH3), real(modd_resolvcar::XLWPH4), real(modd_resolvcar::XLWPH5),
         real(modd_resolvcar::XLWPH6), real(modd_resolvcar::XLWPH7), real(modd_resolvcar::XLWPH8));
  family("CVARNPV", texts(modd_resolvcar::CVARNPV1), texts(modd_resolvcar::CVARNPV2), texts(modd_resolvcar::CVARNPV3), texts(modd_resolvcar::CVARNPV4),
         texts(modd_resolvcar::CVARNPV5), texts(modd_resolvcar::CVARNPV6), texts(modd_resolvcar::CVARNPV7), texts(modd_resolvcar::CVARNPV8), texts(modd_resolvcar::CVARNPV9),
         texts(modd_resolvcar::CVARNPV10), texts(modd_resolvcar::CVARNPV11), texts(modd_resolvcar::CVARNPV12), texts(modd_resolvcar::CVARNPV13),
         texts(modd_resolvcar::CVARNPV14), texts(modd_resolvcar::CVARNPV15));
  family("CVARNPH", texts(modd_resolvcar::CVARNPH1), texts(modd_resolvcar::CVARNPH2), texts(modd_resolvcar::CVARNPH3), texts(modd_resolvcar::CVARNPH4),
         texts(modd_resolvcar::CVARNPH5), texts(modd_resolvcar::CVARNPH6), texts(modd_resolvcar::CVARNPH7), texts(modd_resolvcar::CVARNPH8));
  family("CFT1TIT", texts(modd_resolvcar::CFT1TIT1), texts(modd_resolvcar::CFT1TIT2), texts(modd_resolvcar::CFT1TIT3), texts(modd_resolvcar::CFT1TIT4),
         texts(modd_resolvcar::CFT1TIT5), texts(modd_resolvcar::CFT1TIT6), texts(modd_resolvcar::CFT1TIT7), texts(modd_resolvcar::CFT1TIT8), texts(modd_resolvcar::CFT1TIT9),
         texts(modd_resolvcar::CFT1TIT10), texts(modd_resolvcar::CFT1TIT11), texts(modd_resolvcar::CFT1TIT12), texts(modd_resolvcar::CFT1TIT13),
         texts(modd_resolvcar::CFT1TIT14), texts(modd_resolvcar::CFT1TIT15));
  family("CSYMRAD", texts(modd_radar::CSYMRAD1), texts(modd_radar::CSYMRAD2), texts(modd_radar::CSYMRAD3), texts(modd_radar::CSYMRAD4));

  // These names go with one value per variable, so there is no single start value and the type
  // says so.
  for (const char *k : {"XISOMIN_", "XISOMAX_", "XDIAINT_", "XISOREF_", "XPVMIN_", "XPVMAX_", "XFTMIN", "XFTMAX",
                        "XFT1MIN_", "XFT1MAX_", "XPVKTMIN", "XPVKTMAX"})
    m[k] = none("real per variable");
  m["XISOLEV_"] = none("real list per variable");
  m["VISU"] = none("word");
  m["NOVISU"] = none("word");

  // The number of elements in use is kept in NCOLSEGM; elements beyond it are not shown, whatever
  // they hold.
  m["NCOLSEGMS"] = integers(modd_resolvcar::NCOLSEGMS, &modd_resolvcar::NCOLSEGM);
  // No counter is given, so the closing value alone ends this list.
  m["XISOLEV"] = reals(modd_resolvcar::XISOLEV);
  m["XPARCOLUV"] = reals(modd_pvt::XPARCOLUV, &modd_pvt::NBPARCOLUV);
  family("XPORTRAD", reals(modd_radar::XPORTRAD1, &modd_radar::NPORTRAD1), reals(modd_radar::XPORTRAD2, &modd_radar::NPORTRAD2),
         reals(modd_radar::XPORTRAD3, &modd_radar::NPORTRAD3), reals(modd_radar::XPORTRAD4, &modd_radar::NPORTRAD4));
  // Unlike the XPORTRAD lists above, these are read up to their closing value.
  family("XLWRAD", reals(modd_radar::XLWRAD1), reals(modd_radar::XLWRAD2), reals(modd_radar::XLWRAD3), reals(modd_radar::XLWRAD4));
  m["XLONCAR"] = reals(modn_ncar::XLONCAR);
  m["XLATCAR"] = reals(modn_ncar::XLATCAR);
  // XICAR and XJCAR share the counter NIJCAR, so both always show the same number of elements, or
  // "empty" together.
  m["XICAR"] = reals(modn_ncar::XICAR, &modn_ncar::NIJCAR);
  m["XJCAR"] = reals(modn_ncar::XJCAR, &modn_ncar::NIJCAR);
  // One counter, NPART, serves the three coordinate lists.
  m["XXPART"] = reals(modd_traj3d::XXPART, &modd_traj3d::NPART);
  m["XYPART"] = reals(modd_traj3d::XYPART, &modd_traj3d::NPART);
  m["XZPART"] = reals(modd_traj3d::XZPART, &modd_traj3d::NPART);
  m["XPOSNOM"] = reals(modd_resolvcar::XPOSNOM);
  m["XSZNOM"] = reals(modd_resolvcar::XSZNOM);
  m["XSZSYM"] = reals(modd_resolvcar::XSZSYM);
  m["ICOLNOM"] = integers(modd_resolvcar::ICOLNOM);
  m["ICOLSYM"] = integers(modd_resolvcar::ICOLSYM);
  m["NINDCOLUV"] = integers(modd_pvt::NINDCOLUV, &modd_pvt::NBCOLUV);
  // Only the counter is looked at: zero gives "empty" and anything else "?", whatever the texts
  // are. A change from one non-empty list to another does not show.
  m["CNOMCAR"] = Expected{"text list", [] { return modd_resolvcar::NOMCAR == 0 ? std::string("empty") : std::string("?"); }};
  m["CSYMCAR"] = Expected{"text list", [] { return modd_resolvcar::NSYMCAR == 0 ? std::string("empty") : std::string("?"); }};
  return m;
}

// The resolved form of Expected, with the value already taken as text; later changes of the
// variables do not reach it.
struct Setting {
  std::string type;
  std::string start;
};

// Every keyword of the scan table and of the settings table, with its type
// and its current value; a keyword whose row does more than store a value
// and that is not known here is named in UNKNOWN.
inline std::map<std::string, Setting> current_settings(std::vector<std::string> &unknown) {
  std::map<std::string, Setting> out;
  std::set<std::string> keywords;
  // The scan table is merged in so that a keyword without a settings row is not overlooked. The
  // set removes duplicates and puts UNKNOWN in sorted order.
  for (const zephlot::KeywordRow &k : zephlot::keyword_table()) keywords.insert(std::string(k.keyword));
  for (const zephlot::SettingRow &row : zephlot::settings_table()) {
    // A row without a keyword has nothing to be listed under.
    if (row.keyword.empty()) continue;
    keywords.insert(std::string(row.keyword));
    const std::string key(row.keyword);
    // The reader decides which pointer of the row is followed, so that pointer must be set. If a
    // keyword has several plain rows, the last one stays.
    switch (row.reader) {
      case zephlot::Reader::kInteger:
        out[key] = {"integer", integer_text(*row.integer)};
        break;
      case zephlot::Reader::kReal:
        out[key] = {"real", real_text(*row.real)};
        break;
      case zephlot::Reader::kLogical:
        out[key] = {"logical", *row.logical ? "T" : "F"};
        break;
      case zephlot::Reader::kNone:
        // No value is stored by such a row; the keyword stays in KEYWORDS and is settled in the
        // second pass.
        break;
    }
  }
  const auto more = rows_that_do_more();
  for (const std::string &key : keywords) {
    // Gives the plain row precedence, also when the same keyword has a kNone row or an entry in
    // MORE.
    if (out.count(key)) continue;
    const auto it = more.find(key);
    if (it == more.end()) {
      // Left out of the result as well, so the caller must look at UNKNOWN to notice the gap.
      unknown.push_back(key);
      continue;
    }
    // Here the deferred read takes place, and only for the keywords that need it.
    out[key] = {it->second.type, it->second.start()};
  }
  return out;
}

}  // namespace settings_values
