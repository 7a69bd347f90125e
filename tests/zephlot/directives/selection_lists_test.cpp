// The selection lists of a plot request: processes, times, model levels,
// level values and N indices, as lists, ranges, prefixed values and "all"
// keywords; the limits of the tables and the lists that cannot be used.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/directives/directive_error.hpp"
#include "zephlot/directives/request_decoding.hpp"
#include "zephlot/directives/resolvk.hpp"
#include "zephlot/directives/resolvn.hpp"
#include "zephlot/directives/resolvp.hpp"
#include "zephlot/directives/resolvt.hpp"
#include "zephlot/directives/resolvz.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

namespace rc = modd_resolvcar;
using Parser = void (*)(std::string_view, int, int);

// Runs PARSER on PART for the token TOKEN of part J (the column handed over
// as the decoding does: + 1 for four-character tokens, + 2 for "_SV3_").
std::vector<std::string> parse(Parser parser, const std::string &part, const std::string &token, int j = 1) {
  // The column lands two characters before the closing underscore of the token, whatever the
  // token's length. "_P_" found at offset 2 gives 2 + 1 + 3 - 3 = 3, its own 1-based position;
  // "_PR_" at offset 2 gives 4; "_SV3_" at offset 3 gives 6. TOKEN must occur in PART, as a failed
  // find is not checked here.
  const int column = static_cast<int>(part.find(token)) + 1 + static_cast<int>(token.size()) - 3;
  return fixtures::output_of([&] { parser(part, column, j); });
}

// Subscripts run from 1, entry first and part second. Only the counted entries are read, so values
// left beyond the count by a longer earlier list do not show.
std::vector<int> processes(int j) {
  std::vector<int> v;
  for (int i = 1; i <= rc::NBPROCDIA(j); ++i) v.push_back(rc::NPROCDIA(i, j));
  return v;
}
std::vector<int> n_indices(int j) {
  std::vector<int> v;
  for (int i = 1; i <= rc::NBNDIA(j); ++i) v.push_back(rc::NNDIA(i, j));
  return v;
}
std::vector<float> level_values(int j) {
  std::vector<float> v;
  for (int i = 1; i <= rc::NBLVLZDIA(j); ++i) v.push_back(rc::XLVLZDIA(i, j));
  return v;
}
// Shares the count NBLVLZDIA with level_values, so both vectors have the same length and entry i
// of one belongs to entry i of the other.
std::vector<int> level_indices(int j) {
  std::vector<int> v;
  for (int i = 1; i <= rc::NBLVLZDIA(j); ++i) v.push_back(rc::NLVLZDIA(i, j));
  return v;
}
// Levels and times of N column N.
std::vector<int> levels(int j, int n) {
  std::vector<int> v;
  for (int i = 1; i <= rc::NBLVLKDIA(j, n); ++i) v.push_back(rc::NLVLKDIA(i, j, n));
  return v;
}
// Seconds and time indices are parallel tables under the one count NBTIMEDIA; time_indices below
// reads the other half of the same entries.
std::vector<float> seconds(int j, int n) {
  std::vector<float> v;
  for (int i = 1; i <= rc::NBTIMEDIA(j, n); ++i) v.push_back(rc::XTIMEDIA(i, j, n));
  return v;
}
std::vector<int> time_indices(int j, int n) {
  std::vector<int> v;
  for (int i = 1; i <= rc::NBTIMEDIA(j, n); ++i) v.push_back(rc::NTIMEDIA(i, j, n));
  return v;
}

// Every N column of part J holds what column 1 holds.
void expect_same_in_every_column(int j) {
  // Column 1 is the reference, so a caller still has to check its contents. A failed ASSERT leaves
  // this helper only, and the calling test goes on.
  for (int n = 2; n <= rc::kNColumns; ++n) {
    ASSERT_EQ(levels(j, n), levels(j, 1)) << "column " << n;
    ASSERT_EQ(seconds(j, n), seconds(j, 1)) << "column " << n;
    ASSERT_EQ(time_indices(j, n), time_indices(j, 1)) << "column " << n;
    ASSERT_EQ(rc::LTIMEDIALL(j, n), rc::LTIMEDIALL(j, 1));
    ASSERT_EQ(rc::LVLKDIALL(j, n), rc::LVLKDIALL(j, 1));
    ASSERT_EQ(rc::LTINCRDIA(j, n), rc::LTINCRDIA(j, 1));
    ASSERT_EQ(rc::LKINCRDIA(j, n), rc::LKINCRDIA(j, 1));
  }
}

class SelectionLists : public ::testing::Test {
 protected:
  // The selection tables are global records, so each test starts from a reset. Within a test
  // nothing is reset between parses unless the test does it, and several checks below rely on what
  // the previous parse left.
  void SetUp() override { zephlot::reset_request_state(); }
};

TEST_F(SelectionLists, Processes) {
  struct Case {
    std::string part;
    std::vector<int> expected;
    bool all, range;
  };
  // A range is stored as its bounds and step, not expanded: "1_TO_9_BY_2" gives the entries 1, 9,
  // 2 with the range switch on, and without "_BY_" there are just two entries. The list ends at
  // the next keyword, such as "_K_" or "_T_".
  const std::vector<Case> cases = {
      {"UM_P_1,3,5", {1, 3, 5}, false, false},
      {"UM_P_PROC1,PROC3,PROC12", {1, 3, 12}, false, false},
      {"UM_P_PROC7", {7}, false, false},
      {"UM_P_4_K_2", {4}, false, false},
      {"UM_P_2_TO_6_T_3600", {2, 6}, false, true},
      {"UM_P_1_TO_9_BY_2_K_3", {1, 9, 2}, false, true},
      {"UM_P_PROC1_TO_PROC9", {1, 9}, false, true},
      {"UM_P_PROCALL", {}, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.part);
    // Cleared by hand because resolvp only sets it. Otherwise the switch from "PROC1_TO_PROC9"
    // would still be on for "PROCALL", which expects it off.
    rc::LPINCRDIA(1) = false;
    const auto out = parse(zephlot::resolvp, c.part, "_P_");
    EXPECT_EQ(processes(1), c.expected);
    EXPECT_EQ(rc::LPROCDIALL(1), c.all);
    EXPECT_EQ(rc::LPINCRDIA(1), c.range);
    // Traced even with NVERBIA at 0: the case, then the three results.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1], std::string("  LPROCDIALL  ") + (c.all ? "T" : "F"));
  }
  EXPECT_EQ(parse(zephlot::resolvp, "UM_P_PROCALL", "_P_")[0], "  RESOLVP PROCALL ");
  // The range switch is cleared by the resolution step (and with the
  // request state of the next directive), not by the parser.
  parse(zephlot::resolvp, "UM_P_2_TO_6", "_P_");
  // A plain value after a range: the entry is replaced but the switch set by the line above
  // survives.
  parse(zephlot::resolvp, "UM_P_2", "_P_");
  EXPECT_TRUE(rc::LPINCRDIA(1));
  zephlot::reset_request_state();
  EXPECT_FALSE(rc::LPINCRDIA(1));
}

TEST_F(SelectionLists, TimesInSecondsAndTimeIndicesInEveryColumn) {
  struct Case {
    std::string part;
    std::vector<float> seconds;
    std::vector<int> indices;
    bool all, range;
  };
  // Each entry fills both tables: a plain number goes to the seconds with index 0, a TIME element
  // goes to the indices with 0 seconds. "TIME4" thus gives {0.} and {4}. TIME takes three digits
  // (TIME117), where PROC stops at two.
  const std::vector<Case> cases = {
      {"UM_T_3600", {3600.f}, {0}, false, false},
      {"UM_T_300_TO_3600_K_2", {300.f, 3600.f}, {0, 0}, false, true},
      {"UM_T_0_TO_36000_BY_360", {0.f, 36000.f, 360.f}, {0, 0, 0}, false, true},
      {"UM_T_1.5,7200,-60", {1.5f, 7200.f, -60.f}, {0, 0, 0}, false, false},
      {"UM_T_TIME4", {0.f}, {4}, false, false},
      {"UM_T_TIME1,TIME4,TIME117", {0.f, 0.f, 0.f}, {1, 4, 117}, false, false},
      {"UM_T_TIME1_TO_TIME9", {0.f, 0.f}, {1, 9}, false, true},
      {"UM_T_TIMEALL_K_2", {}, {}, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.part);
    // Part 2 is parsed so that the count of part 1, zero since the reset, shows whether the parser
    // wrote outside its part.
    parse(zephlot::resolvt, c.part, "_T_", 2);
    EXPECT_EQ(seconds(2, 1), c.seconds);
    EXPECT_EQ(time_indices(2, 1), c.indices);
    EXPECT_EQ(rc::LTIMEDIALL(2, 1), c.all);
    EXPECT_EQ(rc::LTINCRDIA(2, 1), c.range) << "cleared at every call";
    expect_same_in_every_column(2);
    EXPECT_EQ(rc::NBTIMEDIA(1, 1), 0) << "other parts untouched";
  }
}

TEST_F(SelectionLists, ModelLevelsInEveryColumn) {
  parse(zephlot::resolvk, "UM_K_2_TO_10_BY_2_N_1", "_K_");
  EXPECT_EQ(levels(1, 1), (std::vector<int>{2, 10, 2}));
  EXPECT_TRUE(rc::LKINCRDIA(1, 1));
  expect_same_in_every_column(1);
  // The helper only compares columns with each other; this pins the actual contents of a column
  // far from the first.
  EXPECT_EQ(levels(1, 100), (std::vector<int>{2, 10, 2}));

  // The shorter list replaces the three entries of the range, so the count must drop to 2 while
  // the switch remains.
  parse(zephlot::resolvk, "UM_K_LVLK3,LVLK12", "_K_");
  EXPECT_EQ(levels(1, 100), (std::vector<int>{3, 12}));
  EXPECT_TRUE(rc::LKINCRDIA(1, 1)) << "the range switch stays for the resolution step";
  parse(zephlot::resolvk, "UM_K_LVLKALL", "_K_");
  EXPECT_TRUE(rc::LVLKDIALL(1, 100));
  EXPECT_EQ(rc::NBLVLKDIA(1, 100), 0);
}

TEST_F(SelectionLists, NIndices) {
  parse(zephlot::resolvn, "UM_N_1_TO_5", "_N_");
  EXPECT_EQ(n_indices(1), (std::vector<int>{1, 5}));
  EXPECT_TRUE(rc::LNINCRDIA(1));
  // The N and process parsers have separate range switches; setting one must not turn on the
  // other.
  EXPECT_FALSE(rc::LPINCRDIA(1));
  parse(zephlot::resolvn, "UM_N_N2,N14", "_N_");
  EXPECT_EQ(n_indices(1), (std::vector<int>{2, 14}));
  // The "all" keyword is kept as a flag with an empty list, so a count of zero does not by itself
  // mean that nothing was selected.
  parse(zephlot::resolvn, "UM_N_NALL", "_N_");
  EXPECT_TRUE(rc::LNDIALL(1));
  EXPECT_TRUE(n_indices(1).empty());
}

TEST_F(SelectionLists, LevelValuesAndLevelIndices) {
  auto out = parse(zephlot::resolvz, "TH_PR_850,500", "_PR_");
  EXPECT_EQ(level_values(1), (std::vector<float>{850.f, 500.f}));
  EXPECT_EQ(out[0], "  RESOLVZ ") << "always traced";
  parse(zephlot::resolvz, "UM_Z_LVLZ3", "_Z_");
  EXPECT_EQ(level_indices(1), (std::vector<int>{3}));
  // A LVLZ element takes an entry in both tables, its index in one and 0 in the other, like the
  // TIME elements.
  EXPECT_EQ(level_values(1), (std::vector<float>{0.f}));
  parse(zephlot::resolvz, "UM_Z_1000_TO_5000_BY_500_T_3600", "_Z_");
  EXPECT_EQ(level_values(1), (std::vector<float>{1000.f, 5000.f, 500.f}));
  EXPECT_TRUE(rc::LZINCRDIA(1));
  // The token itself holds a digit. The column of 6 puts the closing underscore at 8, so reading
  // starts at "0.25" and the 3 of "_SV3_" is not taken for a value.
  parse(zephlot::resolvz, "SVT_SV3_0.25,0.5", "_SV3_");
  EXPECT_EQ(level_values(1), (std::vector<float>{0.25f, 0.5f}));
  EXPECT_FALSE(rc::LZINCRDIA(1)) << "cleared at every call";
}

TEST_F(SelectionLists, ListsLongerThanTheirTableAreCutWithAMessage) {
  // Builds N comma-separated values. The modulo keeps them to two digits, so only the number of
  // values is put to the test, not their width; value 100 is written as 0.
  auto numbers = [](int n) {
    std::string s = "1";
    for (int i = 2; i <= n; ++i) s += "," + std::to_string(i % 100);
    return s;
  };
  // 103 times fit the table of 120.
  auto out = parse(zephlot::resolvt, "UM_T_" + numbers(103), "_T_");
  EXPECT_EQ(rc::NBTIMEDIA(1, 1), 103);
  EXPECT_EQ(rc::NBTIMEDIA(1, 100), 103);
  out = parse(zephlot::resolvt, "UM_T_" + numbers(125), "_T_");
  EXPECT_EQ(rc::NBTIMEDIA(1, 100), 120);
  // Entry 120 was written as 120 % 100 = 20. Finding it last shows that the head of the list is
  // kept and the five values after it are dropped.
  EXPECT_EQ(rc::XTIMEDIA(120, 1, 100), 20.f);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0], "  *PB 125 valeurs apres _T_ : seules les 120 premieres sont retenues");
  // Model levels: 160.
  out = parse(zephlot::resolvk, "UM_K_" + numbers(165), "_K_");
  EXPECT_EQ(rc::NBLVLKDIA(1, 100), 160);
  EXPECT_EQ(out[0], "  *PB 165 valeurs apres _K_ : seules les 160 premieres sont retenues");
  // "_X_" is a made-up token: the parsers are told where the list starts by the column alone. Each
  // fills its own table, so the three counts can be checked after the loop.
  for (Parser p : {zephlot::resolvp, zephlot::resolvn, zephlot::resolvz}) {
    parse(p, "UM_X_" + numbers(130), "_X_");
  }
  EXPECT_EQ(rc::NBPROCDIA(1), 120);
  EXPECT_EQ(rc::NBNDIA(1), 120);
  EXPECT_EQ(rc::NBLVLZDIA(1), 120);
}

TEST_F(SelectionLists, ListsThatCannotBeUsedDropTheDirective) {
  struct Case {
    Parser parser;
    std::string part, token;
    std::vector<std::string> messages;
  };
  // The messages are compared whole and in order. A ten-character time gives two lines, the first
  // from resolvt alone. A decimal is refused for model levels though times accept 1.5, and once
  // the first element has its prefix the following ones need it too, as "PROC1,3" shows.
  const std::vector<Case> cases = {
      {zephlot::resolvt, "UM_T_1234567890", "_T_",
       {"  PB ecriture temps ", "  *PB valeur de plus de 9 caracteres apres _T_ : 1234567890 ; directive ignoree"}},
      {zephlot::resolvk, "UM_K_A", "_K_", {"  *PB valeur non numerique apres _K_ : A ; directive ignoree"}},
      {zephlot::resolvk, "UM_K_2.5", "_K_", {"  *PB valeur non numerique apres _K_ : 2.5 ; directive ignoree"}},
      {zephlot::resolvp, "UM_P__K_2", "_P_", {"  *PB liste vide apres _P_ ; directive ignoree"}},
      {zephlot::resolvp, "UM_P_", "_P_", {"  *PB liste vide apres _P_ ; directive ignoree"}},
      {zephlot::resolvp, "UM_P_1,3_TO_5", "_P_",
       {"  *PB liste melangeant , et _TO_ apres _P_ : 1,3_TO_5 ; directive ignoree"}},
      {zephlot::resolvp, "UM_P_1,,3", "_P_",
       {"  *PB valeur absente dans la liste de _P_ : 1,,3 ; directive ignoree"}},
      {zephlot::resolvp, "UM_P_PROC123", "_P_",
       {"  *PB element PROC123 incorrect apres _P_ (1 ou 2 chiffres attendus apres PROC) ; directive ignoree"}},
      {zephlot::resolvp, "UM_P_PROC1,3", "_P_",
       {"  *PB element 3 incorrect apres _P_ (1 ou 2 chiffres attendus apres PROC) ; directive ignoree"}},
      {zephlot::resolvt, "UM_T_TIMEX", "_T_",
       {"  *PB element TIMEX incorrect apres _T_ (un entier attendu apres TIME) ; directive ignoree"}},
      {zephlot::resolvz, "TH_TK_ABC", "_TK_", {"  *PB valeur non numerique apres _TK_ : ABC ; directive ignoree"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.part);
    std::vector<std::string> out;
    bool dropped = false;
    // Same column as in parse, written shorter: for "_TK_" at offset 2, 2 + 4 - 2 = 4.
    const int column = static_cast<int>(c.part.find(c.token)) + static_cast<int>(c.token.size()) - 2;
    // The exception is caught inside the captured call. Were it to leave the lambda, output_of
    // would not return and the messages printed before the throw could not be compared.
    out = fixtures::output_of([&] {
      try {
        c.parser(c.part, column, 1);
      } catch (const zephlot::DirectiveDropped &) {
        dropped = true;
      }
    });
    // Checked apart from the messages, since a parser that printed its complaint and then returned
    // normally would let the directive go on.
    EXPECT_TRUE(dropped);
    EXPECT_EQ(out, c.messages);
  }
}

}  // namespace
