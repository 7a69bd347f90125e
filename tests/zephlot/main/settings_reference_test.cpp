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
#include "tests/zephlot/main/settings_values.hpp"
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
using settings_values::integer_text;
using settings_values::real_text;
using settings_values::Setting;

// inidef runs first because current_settings reads the live variables at the moment of the call,
// so the order of these two lines decides that start values are what gets compared. UNKNOWN
// collects the keywords whose value cannot be told.
std::map<std::string, Setting> table_settings(std::vector<std::string> &unknown) {
  zephlot::inidef();
  return settings_values::current_settings(unknown);
}

// ---- What the reference says.

struct Row {
  // Compared letter by letter with Setting::type, so the cell must hold exactly a form such as
  // "real list", without backticks.
  std::string type;
  std::string start;  // as written, one item
  // Counted from 1, for the messages.
  int line = 0;
};

// Returns a string of its own, so the result outlives the reused buffer of cells_of and the
// temporary substr of items_of.
std::string trim(std::string_view s) { return std::string(support::trim(s)); }

// "| a | b |" gives {"a", "b"}. The split knows no quoting: a bar between backticks also ends a
// cell, so a default or description cannot contain one.
std::vector<std::string> cells_of(const std::string &line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) cells.push_back(trim(cell));
  // Blanks after the closing bar come out as one more, empty cell; dropping it keeps the count of
  // cells right.
  if (!cells.empty() && cells.back().empty()) cells.pop_back();
  return cells;
}

// The texts between backticks of CELL, with the words between them.
struct Items {
  std::vector<std::string> quoted;
  std::vector<std::string> between;  // between[k] precedes quoted[k + 1]
};
// "`A` to `B`" gives quoted {"A", "B"} and between {"to"}. Words before the first item and after
// the last are dropped, and a backtick without a partner ends the scan.
Items items_of(const std::string &cell) {
  Items it;
  std::size_t pos = 0;
  // npos means that no item is closed yet; it keeps the words before the first item out of
  // BETWEEN, whose index would otherwise shift by one.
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
  // Walks back over the trailing digits only, so "XFT1LW12" splits into "XFT1LW" and 12 and the
  // inner 1 stays in the stem. The cast matters because isdigit is undefined for a negative char.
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
      // The start of the family is the keyword pushed last, so a family may also follow other
      // keywords in the same cell.
      const auto [first_stem, first] = stem_and_number(keys.back());
      // Refuses a change of stem, a start without a number (-1) and a range that does not grow,
      // such as `XLWPV3` to `XLWPV3`.
      if (stem != first_stem || first < 0 || last <= first) {
        why = "the family " + keys.back() + " to " + it.quoted[k] + " is not one stem with increasing numbers";
        return std::nullopt;
      }
      // Starts one past FIRST, which is already in the list: `XLWPV1` to `XLWPV3` adds XLWPV2 and
      // XLWPV3.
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
  // Only the exact heading row opens a table, and the first line that does not start with a bar
  // closes it; tables under other headings are passed over.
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
    // The rule under the heading is recognised only when its dashes follow the bar directly.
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
    // The count is that of the expanded keywords: `XLWPV1` to `XLWPV3` takes one default or three,
    // not two.
    if (starts.size() != 1 && starts.size() != keys->size()) {
      problems.push_back(where + "give one default, or one per keyword (" + std::to_string(keys->size()) +
                         "), for " + keys->front());
      continue;
    }
    if (trim(cells[3]).empty()) problems.push_back(where + keys->front() + " has no description");
    for (std::size_t k = 0; k < keys->size(); ++k) {
      const std::string &key = (*keys)[k];
      // The first row of a keyword stays; a repeat, even within one cell, is reported with the
      // line of the first.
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
  // These words can stand for the value of a numeric type too, so they must pass before the number
  // reader would mark them with "?".
  if (s == "empty" || s == "none" || s == "blank") return s;
  const bool integers = type == "integer" || type == "integer list";
  const bool reals = type == "real" || type == "real list";
  if (!integers && !reals) return s;
  auto number = [&](const std::string &item) -> std::string {
    const std::string t = trim(item);
    char *end = nullptr;
    if (integers) {
      const long v = std::strtol(t.c_str(), &end, 10);
      // The whole item must be used up: "2x" becomes "?2x", which no numeric value of the table
      // equals, so it surfaces as a difference. The empty test is separate because strtol stops at
      // the end of an empty string as well.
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
    // Ready to paste into the reference, with the description still to be written.
    const std::string row_form = "| `" + key + "` | " + s.type + " | `" + s.start + "` | ... |";
    const auto it = rows.find(key);
    if (it == rows.end()) {
      out.push_back(key + ": not in docs/settings.md; its row would read " + row_form);
      continue;
    }
    const Row &r = it->second;
    const std::string where = " (docs/settings.md line " + std::to_string(r.line) + ")";
    // The start value is compared only when the types agree, since it is read by the table's type.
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

// A file that cannot be opened gives an empty string, which the test below checks for.
std::string reference_text() {
  std::ifstream in(std::string(ZEPH_SOURCE_DIR) + "/docs/settings.md");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// ADD_FAILURE lets the test run on, so all differences show in one run. The ASSERT on the text
// stops it, as an unreadable file would otherwise yield one failure per keyword.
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
  // One line per planted fault. The exact count also shows that the unaltered rows pass through
  // the parser and normalised without a difference.
  ASSERT_EQ(found.size(), 4u) << ::testing::PrintToString(found);
  // The colon belongs to the match, so a longer keyword beginning with KEY does not count.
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
  // Three from the expanded family and two from the list.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows.at("XLWPV2").start, "0.");
  // The second keyword takes the second default, not the first.
  EXPECT_EQ(rows.at("NFT1ITVXMN").start, "1");
}

}  // namespace
