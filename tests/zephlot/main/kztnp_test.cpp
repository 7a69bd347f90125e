// Resolution of the selections of a part against the loaded group:
// selections of all, ranges cut to the group, times in seconds to indices,
// levels limited to the data, the refusals, and the confirmation of many
// horizontal plots with its journaled answer.
#include "zephlot/main/kztnp.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/directives/request_decoding.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace lh = modd_type_and_lh;
using Lines = std::vector<std::string>;

constexpr float kFill = -1.e-15f;

// A loaded group: NK levels, the given times, NN N indices, NP processes.
struct Group {
  std::string type = "CART";
  int nk = 12, nn = 1, np = 3;
  std::vector<float> times = {0.f, 1800.f, 3600.f, 5400.f, 7200.f};
  int nkl = 1, nkh = 12;
  // Column types: times and levels past these hold the fill value.
  int data_times = 0, data_levels = 0;
};

void load(const Group &g) {
  const int nt = static_cast<int>(g.times.size());
  al::XVAR.resize(2, 2, g.nk, nt, g.nn, g.np);
  al::XTRAJT.resize(nt, g.nn);
  al::XTRAJZ.resize(g.nk, nt, g.nn);
  for (int n = 1; n <= g.nn; ++n)
    for (int t = 1; t <= nt; ++t) {
      al::XTRAJT(t, n) = g.data_times && t > g.data_times ? kFill : g.times[static_cast<std::size_t>(t - 1)];
      for (int k = 1; k <= g.nk; ++k) al::XTRAJZ(k, t, n) = g.data_levels && k > g.data_levels ? kFill : 100.f * k;
    }
  lh::CTYPE = support::fit(g.type, 4);
  lh::NKL = g.nkl;
  lh::NKH = g.nkh;
}

// Decodes REQUEST (tokens after a group name) and resolves part 1 on G;
// without ASK no horizontal plot is requested, so no question is asked.
Lines resolve(const Group &g, const std::string &request, bool ask = false) {
  rc::CGROUPS.fill(std::string(16, ' '));
  zephlot::reset_request_state();
  std::string line = support::fit("GR" + request, 2400);
  fixtures::output_of([&] { zephlot::decode_request(line, 999); });
  load(g);
  if (!ask) rc::LCH = false;
  al::LPBREAD = false;
  return fixtures::output_of([] { zephlot::kztnp(1); });
}

std::vector<int> processes() {
  std::vector<int> v;
  for (int k = 1; k <= rc::NBPROCDIA(1); ++k) v.push_back(rc::NPROCDIA(k, 1));
  return v;
}
std::vector<int> levels(int in = 1) {
  std::vector<int> v;
  for (int k = 1; k <= rc::NBLVLKDIA(1, in); ++k) v.push_back(rc::NLVLKDIA(k, 1, in));
  return v;
}
// Times as indices: a range as first, last, step; a list as its entries.
std::vector<int> times(int in = 1) {
  std::vector<int> v;
  for (int k = 1; k <= rc::NBTIMEDIA(1, in); ++k) v.push_back(rc::NTIMEDIA(k, 1, in));
  return v;
}

std::string joined(const Lines &lines) {
  std::string t;
  for (const auto &l : lines) t += l + "\n";
  return t;
}

TEST(Kztnp, ResolvesSelectionsAgainstTheGroup) {
  using V = std::vector<int>;
  struct Case {
    const char *request;
    V processes, times, levels;
    bool time_range;
  };
  const Case cases[] = {
      // No token: everything.
      {"", {1, 2, 3}, {1, 5, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true},
      {"_P_PROCALL_K_2", {1, 2, 3}, {1, 5, 1}, {2}, true},
      // Ranges cut to the group.
      {"_P_2_TO_9_K_2_TO_100", {2, 3}, {1, 5, 1}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true},
      {"_P_1_TO_3_BY_2_K_1_TO_10_BY_3", {1, 3}, {1, 5, 1}, {1, 4, 7, 10}, true},
      // A range past the group selects nothing.
      {"_P_4_TO_6_K_20_TO_30", {}, {1, 5, 1}, {}, true},
      {"_K_20_TO_30_BY_2", {1, 2, 3}, {1, 5, 1}, {}, true},
      // Times in seconds become indices; the step in seconds one in indices.
      {"_T_3600_TO_7200_K_2", {1, 2, 3}, {3, 5, 1}, {2}, true},
      {"_T_0_TO_7200_BY_3600_K_2", {1, 2, 3}, {1, 5, 2}, {2}, true},
      // A negative step runs downwards.
      {"_T_7200_TO_3600_BY_-1800_K_2", {1, 2, 3}, {5, 3, -1}, {2}, true},
      // A time range that starts after the last time selects nothing.
      {"_T_9000_TO_10000_K_2", {1, 2, 3}, {}, {2}, false},
      {"_T_TIME7_TO_TIME9_K_2", {1, 2, 3}, {}, {2}, false},
      // A list: an index past the group becomes the last time, so does a
      // time in seconds after the last one.
      {"_T_TIME2,TIME9_K_2", {1, 2, 3}, {2, 5}, {2}, false},
      {"_T_1000,9000_K_2", {1, 2, 3}, {2, 5}, {2}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.request);
    const Lines out = resolve(Group{}, c.request);
    EXPECT_FALSE(al::LPBREAD) << joined(out);
    EXPECT_EQ(processes(), c.processes);
    EXPECT_EQ(times(), c.times);
    EXPECT_EQ(levels(), c.levels);
    // An empty selection has the count 0, not a negative one.
    EXPECT_EQ(rc::NBPROCDIA(1), static_cast<int>(c.processes.size()));
    EXPECT_EQ(rc::NBTIMEDIA(1, 1), static_cast<int>(c.times.size()));
    EXPECT_EQ(rc::NBLVLKDIA(1, 1), static_cast<int>(c.levels.size()));
    EXPECT_EQ(rc::LTINCRDIA(1, 1), c.time_range);
    EXPECT_FALSE(rc::LPINCRDIA(1));
    EXPECT_FALSE(rc::LKINCRDIA(1, 1));
  }
  // Indices get their times in seconds, and the reverse.
  resolve(Group{}, "_T_TIME2_TO_TIME4_K_2");
  EXPECT_EQ(times(), (V{2, 4, 1}));
  EXPECT_FLOAT_EQ(rc::XTIMEDIA(1, 1, 1), 1800.f);
  EXPECT_FLOAT_EQ(rc::XTIMEDIA(2, 1, 1), 5400.f);
  resolve(Group{}, "_K_2");
  EXPECT_FLOAT_EQ(rc::XTIMEDIA(1, 1, 1), 0.f);
  EXPECT_FLOAT_EQ(rc::XTIMEDIA(2, 1, 1), 7200.f);
  // An empty selection leaves every entry 0.
  resolve(Group{}, "_P_4_TO_6");
  EXPECT_EQ(rc::NPROCDIA(1, 1), 0);
  EXPECT_EQ(rc::NPROCDIA(2, 1), 0);
}

TEST(Kztnp, LevelsStartAtTheLowestLevelOfTheField) {
  Group g;
  g.nk = 3, g.nkl = 2, g.nkh = 4;
  resolve(g, "");
  EXPECT_EQ(levels(), (std::vector<int>{2, 3, 4}));
  resolve(g, "_K_1_TO_10");
  EXPECT_EQ(levels(), (std::vector<int>{2, 3, 4}));
}

TEST(Kztnp, ColumnTypesCountTheTimesAndLevelsThatHoldData) {
  Group g;
  g.type = "DRST";
  g.nn = 2, g.nk = 6, g.nkl = 0, g.nkh = 0;
  g.times = {0.f, 600.f, 1200.f, 1800.f, 2400.f, 3000.f};
  g.data_times = 4, g.data_levels = 3;
  resolve(g, "_K_1_TO_10_N_1,2");
  EXPECT_FALSE(al::LPBREAD);
  for (int in : {1, 2}) {
    SCOPED_TRACE(in);
    EXPECT_EQ(times(in), (std::vector<int>{1, 4, 1}));
    EXPECT_FLOAT_EQ(rc::XTIMEDIA(2, 1, in), 1800.f);
    EXPECT_EQ(levels(in), (std::vector<int>{1, 2, 3}));
  }
  EXPECT_EQ(lh::NKL, 1);
  EXPECT_EQ(lh::NKH, 3);
  // No time with data: nothing is selected.
  g.data_times = 0;
  g.times.assign(6, kFill);
  resolve(g, "_N_1");
  EXPECT_FALSE(al::LPBREAD);
  EXPECT_EQ(rc::NBTIMEDIA(1, 1), 0);
}

TEST(Kztnp, RefusesSelectionsThatCannotBeResolved) {
  Group two_times;
  two_times.times = {0.f, 3600.f};
  struct Case {
    const char *request;
    Group group;
    const char *message;
  };
  const Case cases[] = {
      {"_P_2,4", Group{}, "processus           4 hors du groupe, qui en a            3"},
      {"_N_2", Group{}, "indice N           2 hors du groupe, qui en a            1"},
      {"_P_1_TO_3_BY_0", Group{}, "_P_ : pas de l'intervalle nul ou negatif"},
      {"_K_1_TO_5_BY_0", Group{}, "_K_ : pas de niveaux nul ou negatif"},
      {"_K_5_TO_1_BY_-1", Group{}, "_K_ : pas de niveaux nul ou negatif"},
      {"_T_0_TO_7200_BY_600", Group{}, "inferieur a l'intervalle des temps du groupe"},
      {"_T_0_TO_3600_BY_3600", two_times, "pas deux temps distincts"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.request);
    const Lines out = resolve(c.group, c.request);
    EXPECT_TRUE(al::LPBREAD);
    EXPECT_NE(joined(out).find(c.message), std::string::npos) << joined(out);
    EXPECT_NE(joined(out).find("VERIFIEZ ET RENTREZ A NOUVEAU VOTRE DIRECTIVE"), std::string::npos);
  }
}

TEST(Kztnp, HorizontalSectionKind) {
  struct Case {
    const char *request, *type, *kind;
  };
  const Case cases[] = {
      {"_K_2", "CART", "K"},           {"_Z_1000", "CART", "Z"},    {"_PR_850", "CART", "P"},
      {"_TK_300", "MASK", "T"},        {"_K_2_Z_1000", "CART", ""},  {"_K_2", "SSOL", "untouched"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.request + std::string(" ") + c.type);
    modn_ncar::CTYPHOR = "untouched";
    modn_para::LHORIZ = false;
    Group g;
    g.type = c.type;
    resolve(g, c.request);
    EXPECT_EQ(support::trim(modn_ncar::CTYPHOR), c.kind);
    EXPECT_EQ(modn_para::LHORIZ, std::string(c.kind) != "" && std::string(c.kind) != "untouched");
  }
}

// ---- The confirmation of more than 35 horizontal plots.

class Confirmation : public fixtures::ScratchDirTest {
 protected:
  static constexpr int kUnit = 43;
  void SetUp() override {
    fixtures::ScratchDirTest::SetUp();
    ASSERT_EQ(support::units::open_text(kUnit, "journal.txt", "REPLACE"), 0);
    rc::NDIR = kUnit;
    ::unsetenv("VARTTY");
  }
  void TearDown() override {
    rc::NDIR = -1;
    support::units::close(kUnit);
    zephlot::directive_input().reset(std::cin);
    fixtures::ScratchDirTest::TearDown();
  }
  Lines ask(const std::string &request, const std::string &answers, Group g = Group{}) {
    input_.str(answers);
    input_.clear();
    zephlot::directive_input().reset(input_);
    return resolve(g, request, true);
  }
  std::string journal() {
    support::units::flush(kUnit);
    return fixtures::slurp("journal.txt");
  }
  std::istringstream input_;
};

// 6 levels x 4 times x 2 processes.
constexpr const char *kMany = "_K_1_TO_6_P_1_TO_2_T_TIME1_TO_TIME4";

TEST_F(Confirmation, AsksBeforeMoreThan35HorizontalPlots) {
  const Lines question = {" VOUS AVEZ DEMANDE:            6 NIVEAUX *            4 TEMPS *            2 PROCESSUS = ",
                          "           48 GRAPHIQUES ", "  EN ETES VOUS SUR ???? (y/n) "};
  struct Case {
    const char *answers;
    bool goes_on;
    const char *journaled;
    const char *request = kMany;
  };
  const Case cases[] = {
      {"y\n", true, "  y\n"},          {"\n  oui  extra\n", true, "oui  extra\n"}, {"YES\n", true, "YES\n"},
      {"n\n", false, "  n\n"},         {"Yes\n", false, "Yes\n"},                  {"", false, ""},
      // The same 4 times counted downwards.
      {"y\n", true, "  y\n", "_K_1_TO_6_P_1_TO_2_T_5400_TO_0_BY_-1800"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.answers) + c.request);
    const std::size_t journal_before = journal().size();
    const Lines out = ask(c.request, c.answers);
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(Lines(out.begin(), out.begin() + 3), question);
    EXPECT_EQ(al::LPBREAD, !c.goes_on);
    EXPECT_EQ(journal().substr(journal_before), c.journaled);
    const std::string refused = "  VERIFIEZ LA SYNTAXE DE VOTRE DIRECTIVE ET RENTREZ LA A NOUVEAU";
    const bool said_refused = joined(out).find(refused) != std::string::npos;
    const bool said_no_answer = joined(out).find("Pas de reponse a la question") != std::string::npos;
    EXPECT_EQ(said_refused, !c.goes_on && *c.answers != '\0');
    EXPECT_EQ(said_no_answer, *c.answers == '\0');
  }
}

TEST_F(Confirmation, AsksNothingForFewPlotsSpectraOrNoHorizontalPlot) {
  Group spectra;
  spectra.type = "SPXY";
  EXPECT_EQ(ask("_K_1_TO_6_P_1_T_TIME1_TO_TIME4", "left\n").size(), 0u);  // 24 plots
  EXPECT_FALSE(al::LPBREAD);
  EXPECT_EQ(ask(kMany, "left\n", spectra).size(), 0u);
  EXPECT_FALSE(al::LPBREAD);
  // Nothing of the input was read.
  std::string line;
  ASSERT_TRUE(zephlot::directive_input().read_line(line));
  EXPECT_EQ(line, "left");
  EXPECT_EQ(journal(), "");
}

}  // namespace
