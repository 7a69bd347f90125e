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
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_radar.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_traj3d.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace settings_values {

namespace rc = modd_resolvcar;
namespace nc = modn_ncar;
namespace pv = modd_pvt;
namespace rd = modd_radar;
namespace tj = modd_traj3d;

inline std::string real_text(float v) {
  // The shortest form that reads back as the same value, with a point.
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  std::string s(buf, end);
  if (s.find_first_of(".en") == std::string::npos) s += '.';
  return s;
}
inline std::string integer_text(long v) { return std::to_string(v); }

// A list as the reference writes it: "empty", "all v" when every element is
// v, else its values joined by ", ".
template <class T, class Text>
inline std::string list_text(const std::vector<T> &values, Text text) {
  if (values.empty()) return "empty";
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
  std::vector<T> v;
  for (int k = 1; k <= static_cast<int>(a.size()); ++k) {
    if (count >= 0 ? k > count : a(k) == static_cast<T>(rc::kListEnd)) break;
    v.push_back(a(k));
  }
  return v;
}

inline std::string real_list(const support::FArray<float, 1> &a, int count = -1) {
  return list_text(given(a, count), real_text);
}
inline std::string integer_list(const support::FArray<int, 1> &a, int count = -1) {
  return list_text(given(a, count), [](int v) { return integer_text(v); });
}
inline std::string text(const std::string &t) {
  const std::string_view s = support::trim(t);
  return s.empty() ? "blank" : "'" + std::string(s) + "'";
}

struct Expected {
  std::string type;
  std::function<std::string()> start;  // read after inidef
};

// Keywords whose rows do more than store a value (a check, a question, an
// action): what they set. A keyword that also has a plain row takes its
// type and start value from that row.
inline std::map<std::string, Expected> rows_that_do_more() {
  std::map<std::string, Expected> m;
  auto real = [](float &v) { return Expected{"real", [&v] { return real_text(v); }}; };
  auto integer = [](int &v) { return Expected{"integer", [&v] { return integer_text(v); }}; };
  auto logical = [](bool &v) { return Expected{"logical", [&v] { return std::string(v ? "T" : "F"); }}; };
  auto texts = [](std::string &v) { return Expected{"text", [&v] { return text(v); }}; };
  auto none = [](const char *type) { return Expected{type, [] { return std::string("none"); }}; };
  auto reals = [](support::FArray<float, 1> &a, int *count = nullptr) {
    return Expected{"real list", [&a, count] { return real_list(a, count ? *count : -1); }};
  };
  auto integers = [](support::FArray<int, 1> &a, int *count = nullptr) {
    return Expected{"integer list", [&a, count] { return integer_list(a, count ? *count : -1); }};
  };
  auto family = [&](const std::string &stem, auto &&...vars) {
    int n = 0;
    ((m[stem + std::to_string(++n)] = vars), ...);
  };

  m["XLWSTR"] = real(rc::XLWSTR);
  m["XSIZEL"] = real(nc::XSIZEL);
  m["XLWFTALL"] = real(rc::XLWFTALL);
  m["XLWVDEF"] = real(nc::XLWVDEF);
  m["XIRS"] = real(rc::XIRS);
  m["XJRS"] = real(rc::XJRS);
  m["NIRS"] = integer(rc::NIRS);
  m["NJRS"] = integer(rc::NJRS);
  m["LDEFCV2"] = logical(modd_defcv::LDEFCV2);
  m["LDEFCV2LL"] = logical(modd_defcv::LDEFCV2LL);
  m["LDEFCV2IND"] = logical(modd_defcv::LDEFCV2IND);
  m["LMASK3D"] = logical(modd_mask3d::LMASK3D);
  m["LFMTAXEX"] = logical(rc::LFMTAXEX);
  m["LFMTAXEY"] = logical(rc::LFMTAXEY);
  family("LBLUSER", logical(modd_hach::LBLUSER1), logical(modd_hach::LBLUSER2), logical(modd_hach::LBLUSER3),
         logical(modd_hach::LBLUSER4));
  family("NCOLUV", integer(pv::NCOLUV1), integer(pv::NCOLUV2), integer(pv::NCOLUV3), integer(pv::NCOLUV4),
         integer(pv::NCOLUV5));
  family("NFT1COL", integer(rc::NFT1COL1), integer(rc::NFT1COL2), integer(rc::NFT1COL3), integer(rc::NFT1COL4),
         integer(rc::NFT1COL5), integer(rc::NFT1COL6), integer(rc::NFT1COL7), integer(rc::NFT1COL8),
         integer(rc::NFT1COL9), integer(rc::NFT1COL10), integer(rc::NFT1COL11), integer(rc::NFT1COL12),
         integer(rc::NFT1COL13), integer(rc::NFT1COL14), integer(rc::NFT1COL15));
  family("XFT1LW", real(rc::XFT1LW1), real(rc::XFT1LW2), real(rc::XFT1LW3), real(rc::XFT1LW4), real(rc::XFT1LW5),
         real(rc::XFT1LW6), real(rc::XFT1LW7), real(rc::XFT1LW8), real(rc::XFT1LW9), real(rc::XFT1LW10),
         real(rc::XFT1LW11), real(rc::XFT1LW12), real(rc::XFT1LW13), real(rc::XFT1LW14), real(rc::XFT1LW15));
  family("XLWPV", real(rc::XLWPV1), real(rc::XLWPV2), real(rc::XLWPV3), real(rc::XLWPV4), real(rc::XLWPV5),
         real(rc::XLWPV6), real(rc::XLWPV7), real(rc::XLWPV8), real(rc::XLWPV9), real(rc::XLWPV10), real(rc::XLWPV11),
         real(rc::XLWPV12), real(rc::XLWPV13), real(rc::XLWPV14), real(rc::XLWPV15));
  family("XSTYLPV", real(rc::XSTYLPV1), real(rc::XSTYLPV2), real(rc::XSTYLPV3), real(rc::XSTYLPV4),
         real(rc::XSTYLPV5), real(rc::XSTYLPV6), real(rc::XSTYLPV7), real(rc::XSTYLPV8), real(rc::XSTYLPV9),
         real(rc::XSTYLPV10), real(rc::XSTYLPV11), real(rc::XSTYLPV12), real(rc::XSTYLPV13), real(rc::XSTYLPV14),
         real(rc::XSTYLPV15));
  family("XLWPH", real(rc::XLWPH1), real(rc::XLWPH2), real(rc::XLWPH3), real(rc::XLWPH4), real(rc::XLWPH5),
         real(rc::XLWPH6), real(rc::XLWPH7), real(rc::XLWPH8));
  family("CVARNPV", texts(rc::CVARNPV1), texts(rc::CVARNPV2), texts(rc::CVARNPV3), texts(rc::CVARNPV4),
         texts(rc::CVARNPV5), texts(rc::CVARNPV6), texts(rc::CVARNPV7), texts(rc::CVARNPV8), texts(rc::CVARNPV9),
         texts(rc::CVARNPV10), texts(rc::CVARNPV11), texts(rc::CVARNPV12), texts(rc::CVARNPV13),
         texts(rc::CVARNPV14), texts(rc::CVARNPV15));
  family("CVARNPH", texts(rc::CVARNPH1), texts(rc::CVARNPH2), texts(rc::CVARNPH3), texts(rc::CVARNPH4),
         texts(rc::CVARNPH5), texts(rc::CVARNPH6), texts(rc::CVARNPH7), texts(rc::CVARNPH8));
  family("CFT1TIT", texts(rc::CFT1TIT1), texts(rc::CFT1TIT2), texts(rc::CFT1TIT3), texts(rc::CFT1TIT4),
         texts(rc::CFT1TIT5), texts(rc::CFT1TIT6), texts(rc::CFT1TIT7), texts(rc::CFT1TIT8), texts(rc::CFT1TIT9),
         texts(rc::CFT1TIT10), texts(rc::CFT1TIT11), texts(rc::CFT1TIT12), texts(rc::CFT1TIT13),
         texts(rc::CFT1TIT14), texts(rc::CFT1TIT15));
  family("CSYMRAD", texts(rd::CSYMRAD1), texts(rd::CSYMRAD2), texts(rd::CSYMRAD3), texts(rd::CSYMRAD4));

  for (const char *k : {"XISOMIN_", "XISOMAX_", "XDIAINT_", "XISOREF_", "XPVMIN_", "XPVMAX_", "XFTMIN", "XFTMAX",
                        "XFT1MIN_", "XFT1MAX_", "XPVKTMIN", "XPVKTMAX"})
    m[k] = none("real per variable");
  m["XISOLEV_"] = none("real list per variable");
  m["VISU"] = none("word");
  m["NOVISU"] = none("word");

  m["NCOLSEGMS"] = integers(rc::NCOLSEGMS, &rc::NCOLSEGM);
  m["XISOLEV"] = reals(rc::XISOLEV);
  m["XPARCOLUV"] = reals(pv::XPARCOLUV, &pv::NBPARCOLUV);
  family("XPORTRAD", reals(rd::XPORTRAD1, &rd::NPORTRAD1), reals(rd::XPORTRAD2, &rd::NPORTRAD2),
         reals(rd::XPORTRAD3, &rd::NPORTRAD3), reals(rd::XPORTRAD4, &rd::NPORTRAD4));
  family("XLWRAD", reals(rd::XLWRAD1), reals(rd::XLWRAD2), reals(rd::XLWRAD3), reals(rd::XLWRAD4));
  m["XLONCAR"] = reals(nc::XLONCAR);
  m["XLATCAR"] = reals(nc::XLATCAR);
  m["XICAR"] = reals(nc::XICAR, &nc::NIJCAR);
  m["XJCAR"] = reals(nc::XJCAR, &nc::NIJCAR);
  m["XXPART"] = reals(tj::XXPART, &tj::NPART);
  m["XYPART"] = reals(tj::XYPART, &tj::NPART);
  m["XZPART"] = reals(tj::XZPART, &tj::NPART);
  m["XPOSNOM"] = reals(rc::XPOSNOM);
  m["XSZNOM"] = reals(rc::XSZNOM);
  m["XSZSYM"] = reals(rc::XSZSYM);
  m["ICOLNOM"] = integers(rc::ICOLNOM);
  m["ICOLSYM"] = integers(rc::ICOLSYM);
  m["NINDCOLUV"] = integers(pv::NINDCOLUV, &pv::NBCOLUV);
  m["CNOMCAR"] = Expected{"text list", [] { return rc::NOMCAR == 0 ? std::string("empty") : std::string("?"); }};
  m["CSYMCAR"] = Expected{"text list", [] { return rc::NSYMCAR == 0 ? std::string("empty") : std::string("?"); }};
  return m;
}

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
  for (const zephlot::KeywordRow &k : zephlot::keyword_table()) keywords.insert(std::string(k.keyword));
  for (const zephlot::SettingRow &row : zephlot::settings_table()) {
    if (row.keyword.empty()) continue;
    keywords.insert(std::string(row.keyword));
    const std::string key(row.keyword);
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
        break;
    }
  }
  const auto more = rows_that_do_more();
  for (const std::string &key : keywords) {
    if (out.count(key)) continue;
    const auto it = more.find(key);
    if (it == more.end()) {
      unknown.push_back(key);
      continue;
    }
    out[key] = {it->second.type, it->second.start()};
  }
  return out;
}

}  // namespace settings_values
