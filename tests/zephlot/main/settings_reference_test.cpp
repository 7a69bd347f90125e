// The settings reference docs/settings.md against the settings table: every
// keyword of the table is in the reference with its type and its start
// value (the value after inidef), and the reference holds no keyword the
// table lacks.
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/farray.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/directives/keyword_table.hpp"
#include "zephlot/directives/settings_table.hpp"
#include "zephlot/main/inidef.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_radar.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_traj3d.hpp"
#include "zephlot/records/modn_ncar.hpp"

#ifndef ZEPH_SOURCE_DIR
#error "ZEPH_SOURCE_DIR names the source tree"
#endif

namespace {
namespace rc = modd_resolvcar;
namespace nc = modn_ncar;
namespace pv = modd_pvt;
namespace rd = modd_radar;
namespace tj = modd_traj3d;

// ---- What the table says: the type of each keyword and its start value,
// written as the reference writes it.

std::string real_text(float v) {
  // The shortest form that reads back as the same value, with a point.
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  std::string s(buf, end);
  if (s.find_first_of(".en") == std::string::npos) s += '.';
  return s;
}
std::string integer_text(long v) { return std::to_string(v); }

// A list as the reference writes it: "empty", "all v" when every element is
// v, else its values joined by ", ".
template <class T, class Text>
std::string list_text(const std::vector<T> &values, Text text) {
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
std::vector<T> given(const support::FArray<T, 1> &a, int count = -1) {
  std::vector<T> v;
  for (int k = 1; k <= static_cast<int>(a.size()); ++k) {
    if (count >= 0 ? k > count : a(k) == static_cast<T>(rc::kListEnd)) break;
    v.push_back(a(k));
  }
  return v;
}

std::string real_list(const support::FArray<float, 1> &a, int count = -1) {
  return list_text(given(a, count), real_text);
}
std::string integer_list(const support::FArray<int, 1> &a, int count = -1) {
  return list_text(given(a, count), [](int v) { return integer_text(v); });
}
std::string text(const std::string &t) {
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
std::map<std::string, Expected> rows_that_do_more() {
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
// and its start value; a keyword whose row does more than store a value and
// that this test does not know is named in UNKNOWN.
std::map<std::string, Setting> table_settings(std::vector<std::string> &unknown) {
  zephlot::inidef();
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

// ---- What the reference says.

struct Row {
  std::string type;
  std::string start;  // as written, one item
  int line = 0;
};

std::string trim(std::string_view s) { return std::string(support::trim(s)); }

std::vector<std::string> cells_of(const std::string &line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) cells.push_back(trim(cell));
  if (!cells.empty() && cells.back().empty()) cells.pop_back();
  return cells;
}

// The texts between backticks of CELL, with the words between them.
struct Items {
  std::vector<std::string> quoted;
  std::vector<std::string> between;  // between[k] precedes quoted[k + 1]
};
Items items_of(const std::string &cell) {
  Items it;
  std::size_t pos = 0;
  std::size_t last_end = std::string::npos;
  while (true) {
    const std::size_t open = cell.find('`', pos);
    if (open == std::string::npos) break;
    const std::size_t close = cell.find('`', open + 1);
    if (close == std::string::npos) break;
    if (last_end != std::string::npos) it.between.push_back(trim(cell.substr(last_end, open - last_end)));
    it.quoted.push_back(cell.substr(open + 1, close - open - 1));
    last_end = close + 1;
    pos = close + 1;
  }
  return it;
}

// "ABC1" -> ("ABC", 1); the number is -1 without trailing digits.
std::pair<std::string, int> stem_and_number(const std::string &k) {
  std::size_t d = k.size();
  while (d > 0 && std::isdigit(static_cast<unsigned char>(k[d - 1]))) --d;
  if (d == k.size()) return {k, -1};
  return {k.substr(0, d), std::atoi(k.c_str() + d)};
}

// The keywords of a keyword cell: `A`, `B` lists them; `X1` to `X15` is
// the numbered family.
std::optional<std::vector<std::string>> keywords_of(const std::string &cell, std::string &why) {
  const Items it = items_of(cell);
  std::vector<std::string> keys;
  for (std::size_t k = 0; k < it.quoted.size(); ++k) {
    if (k > 0 && it.between[k - 1] == "to") {
      const auto [stem, last] = stem_and_number(it.quoted[k]);
      const auto [first_stem, first] = stem_and_number(keys.back());
      if (stem != first_stem || first < 0 || last <= first) {
        why = "the family " + keys.back() + " to " + it.quoted[k] + " is not one stem with increasing numbers";
        return std::nullopt;
      }
      for (int n = first + 1; n <= last; ++n) keys.push_back(stem + std::to_string(n));
    } else {
      keys.push_back(it.quoted[k]);
    }
  }
  return keys;
}

// The rows of the settings tables of TEXT (the tables under the heading
// row "| keyword | type | default | what it does |"), one per keyword.
// Faults of form go to PROBLEMS.
std::map<std::string, Row> reference_rows(const std::string &text, std::vector<std::string> &problems) {
  std::map<std::string, Row> rows;
  std::stringstream in(text);
  std::string line;
  int number = 0;
  bool in_table = false;
  while (std::getline(in, line)) {
    ++number;
    const std::string where = "docs/settings.md line " + std::to_string(number) + ": ";
    if (trim(line) == "| keyword | type | default | what it does |") {
      in_table = true;
      continue;
    }
    if (line.rfind('|', 0) != 0) {
      in_table = false;
      continue;
    }
    if (!in_table || line.rfind("|---", 0) == 0) continue;
    const std::vector<std::string> cells = cells_of(line);
    if (cells.size() != 4) {
      problems.push_back(where + "a settings row has 4 cells, this one " + std::to_string(cells.size()));
      continue;
    }
    std::string why;
    const auto keys = keywords_of(cells[0], why);
    if (!keys || keys->empty()) {
      problems.push_back(where + (why.empty() ? "no keyword in the first cell" : why));
      continue;
    }
    const std::vector<std::string> starts = items_of(cells[2]).quoted;
    if (starts.size() != 1 && starts.size() != keys->size()) {
      problems.push_back(where + "give one default, or one per keyword (" + std::to_string(keys->size()) +
                         "), for " + keys->front());
      continue;
    }
    if (trim(cells[3]).empty()) problems.push_back(where + keys->front() + " has no description");
    for (std::size_t k = 0; k < keys->size(); ++k) {
      const std::string &key = (*keys)[k];
      if (rows.count(key)) {
        problems.push_back(where + key + " is already on line " + std::to_string(rows[key].line));
        continue;
      }
      rows[key] = {cells[1], starts.size() == 1 ? starts[0] : starts[k], number};
    }
  }
  return rows;
}

// A default as written, read by the keyword's type, in the form the table
// side writes (so that "0.50" and "0.5" agree).
std::string normalised(const std::string &type, const std::string &written) {
  const std::string s = trim(written);
  if (s == "empty" || s == "none" || s == "blank") return s;
  const bool integers = type == "integer" || type == "integer list";
  const bool reals = type == "real" || type == "real list";
  if (!integers && !reals) return s;
  auto number = [&](const std::string &item) -> std::string {
    const std::string t = trim(item);
    char *end = nullptr;
    if (integers) {
      const long v = std::strtol(t.c_str(), &end, 10);
      return end && *end == '\0' && !t.empty() ? integer_text(v) : "?" + t;
    }
    const float v = std::strtof(t.c_str(), &end);
    return end && *end == '\0' && !t.empty() ? real_text(v) : "?" + t;
  };
  if (s.rfind("all ", 0) == 0) return "all " + number(s.substr(4));
  std::string out;
  std::stringstream in(s);
  for (std::string item; std::getline(in, item, ',');) out += (out.empty() ? "" : ", ") + number(item);
  return out;
}

// Every difference between the reference TEXT and the table SETTINGS, one
// line each, naming its keyword.
std::vector<std::string> differences(const std::string &text, const std::map<std::string, Setting> &settings) {
  std::vector<std::string> out;
  const std::map<std::string, Row> rows = reference_rows(text, out);
  for (const auto &[key, s] : settings) {
    const std::string row_form = "| `" + key + "` | " + s.type + " | `" + s.start + "` | ... |";
    const auto it = rows.find(key);
    if (it == rows.end()) {
      out.push_back(key + ": not in docs/settings.md; its row would read " + row_form);
      continue;
    }
    const Row &r = it->second;
    const std::string where = " (docs/settings.md line " + std::to_string(r.line) + ")";
    if (r.type != s.type) out.push_back(key + ": the table reads a " + s.type + ", the reference says " + r.type + where);
    else if (normalised(s.type, r.start) != s.start)
      out.push_back(key + ": starts at `" + s.start + "`, the reference says `" + r.start + "`" + where);
  }
  for (const auto &[key, r] : rows)
    if (!settings.count(key))
      out.push_back(key + ": in docs/settings.md (line " + std::to_string(r.line) +
                    ") but not a keyword of the settings table");
  return out;
}

std::string reference_text() {
  std::ifstream in(std::string(ZEPH_SOURCE_DIR) + "/docs/settings.md");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SettingsReference, EveryKeywordOfTheTableIsInTheReferenceWithItsTypeAndStartValue) {
  std::vector<std::string> unknown;
  const auto settings = table_settings(unknown);
  for (const std::string &key : unknown)
    ADD_FAILURE() << key << ": its row does more than store a value; say in rows_that_do_more of this test what "
                  << "it sets, and give it a row in docs/settings.md";
  const std::string text = reference_text();
  ASSERT_FALSE(text.empty()) << "docs/settings.md cannot be read";
  for (const std::string &d : differences(text, settings)) ADD_FAILURE() << d;
}

// A difference planted in the reference is found and named.
TEST(SettingsReference, APlantedDifferenceNamesItsKeyword) {
  std::vector<std::string> unknown;
  const auto settings = table_settings(unknown);
  const std::string header = "| keyword | type | default | what it does |\n|---|---|---|---|\n";
  std::string text = header;
  for (const auto &[key, s] : settings) {
    if (key == "NIINF") continue;                                           // left out
    const std::string type = key == "LCOLAREA" ? "integer" : s.type;        // wrong type
    const std::string start = key == "XSPVAL" ? "998." : s.start;           // wrong start value
    text += "| `" + key + "` | " + type + " | `" + start + "` | what it does |\n";
  }
  text += "| `XNOSUCHKEY` | real | `0.` | a keyword the table lacks |\n";
  const std::vector<std::string> found = differences(text, settings);
  ASSERT_EQ(found.size(), 4u) << ::testing::PrintToString(found);
  auto named = [&](const std::string &key) {
    for (const std::string &d : found)
      if (d.rfind(key + ":", 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(named("NIINF"));
  EXPECT_TRUE(named("LCOLAREA"));
  EXPECT_TRUE(named("XSPVAL"));
  EXPECT_TRUE(named("XNOSUCHKEY"));
}

// A family row stands for each of its keywords, with one start value or one
// per keyword.
TEST(SettingsReference, AFamilyRowStandsForEachOfItsKeywords) {
  std::vector<std::string> problems;
  const auto rows = reference_rows(
      "| keyword | type | default | what it does |\n|---|---|---|---|\n"
      "| `XLWPV1` to `XLWPV3` | real | `0.` | widths |\n"
      "| `NFT1ITVXMJ`, `NFT1ITVXMN` | integer | `5`, `1` | divisions |\n",
      problems);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows.at("XLWPV2").start, "0.");
  EXPECT_EQ(rows.at("NFT1ITVXMN").start, "1");
}

}  // namespace
