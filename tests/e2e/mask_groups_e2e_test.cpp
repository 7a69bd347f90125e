// Whole runs of MASK groups: the masks of a time as horizontal pictures,
// their sum over the times, the curve of their totals against the fixture's
// masks, the masks of a model one row wide as curves, the columns of a
// group of one level as one time curve per mask and process, and the
// profiles of the columns of a group of several levels.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/model_fixture.hpp"
#include "tests/e2e/e2e_util.hpp"

using e2e::E2E;

namespace {

const std::string kStart = "_FILE1_'mk'\nLDATFILE=F\n";

TEST_F(E2E, TheMasksOfATimeTheirSumAndTheCurveOfTheirTotals) {
  fixtures::ModelDescription d;
  d.base = "mk";
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nTH___Z1_MASK__T_3600\nTH___Z1_MASKCUM_\nTH___Z1_MASKSUM_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  // Two masks: a picture each for one time, for the sum, for the totals.
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 6) << run.output;
  EXPECT_TRUE(e2e::lines_with(run.lines, "PAS DE TRACE").empty());
  // The totals over the physical points of the fixture's masks, the same
  // at every time.
  const auto totals = e2e::ficval_blocks(fixtures::slurp(run.ficval.string()), "VARFCT ");
  ASSERT_EQ(totals.size(), 2u);
  for (int n = 1; n <= 2; ++n) {
    double expected = 0.;
    for (int i = 2; i <= d.nimax + 1; ++i)
      for (int j = 2; j <= d.njmax + 1; ++j)
        expected += fixtures::analytic_mask(d, n, fixtures::grid_x(d, 1, i), fixtures::grid_y(d, 1, j));
    const auto &curve = totals[static_cast<std::size_t>(n - 1)].points;
    ASSERT_EQ(curve.size(), 3u);
    for (const auto &[time, v] : curve) EXPECT_DOUBLE_EQ(v, expected) << n;
  }
}

TEST_F(E2E, TheMasksOfAModelOneRowWideAreCurves) {
  fixtures::ModelDescription d;
  d.base = "mk";
  d.njmax = 1;
  // Masks of the physical points only: one row.
  for (fixtures::Group &g : d.groups)
    if (g.name == "TH___Z1") g.box.il = 2, g.box.ih = d.nimax + 1, g.box.jl = g.box.jh = 2;
  fixtures::write_model_file(d);
  const e2e::Run run =
      e2e::run_zephlot(kStart + "NVERBIA=1\nTH___Z1_MASK__T_3600\nLCOLINE=T\nTH___Z1_MASKCUM_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 4) << run.output;
  EXPECT_TRUE(e2e::lines_with(run.lines, "PAS DE TRACE").empty());
  EXPECT_TRUE(e2e::lines_with(run.lines, "TRAMASK : fenetre hors de la grille").empty()) << run.output;
  // Each mask of each request as a curve along x.
  EXPECT_EQ(e2e::lines_with(run.lines, " TRAMASK KLOOP,NA,NB            1           8           1").size(), 4u);
}

TEST_F(E2E, TheColumnsOfAOneLevelMaskGroupAreACurvePerMaskAndProcess) {
  fixtures::ModelDescription d;
  d.base = "mk";
  fixtures::Group g = fixtures::mask_group("BU___Z1", {fixtures::budget_process(1, "ADV"), fixtures::budget_process(2, "TURB")}, 1);
  g.box.kl = g.box.kh = 2;
  g.kcp = true;
  d.groups.push_back(g);
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nBU___Z1_FT_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2) << run.output;
  const std::string ficval = fixtures::slurp(run.ficval.string());
  EXPECT_NE(ficval.find("P:MASK1 ADV"), std::string::npos) << ficval;
  EXPECT_NE(ficval.find("P:MASK1 TURB"), std::string::npos);
}

// A profile of a mask column per time, its header in FICVAL giving the time
// with its unit when the times are a list (not when they are a range).
TEST_F(E2E, TheProfileOfAMaskColumnListsItsTimeWithItsUnit) {
  fixtures::ModelDescription d;
  d.base = "mk";
  fixtures::write_model_file(d);
  const e2e::Run run =
      e2e::run_zephlot(kStart + "LPRINT=T\nTH___Z1_PV__N_1_P_1_T_3600\nTH___Z1_PV__N_1_P_1_T_3600_TO_7200\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 3) << run.output;
  std::vector<std::string> heads;
  for (const e2e::FicvalBlock &b : e2e::ficval_blocks(fixtures::slurp(run.ficval.string()), "TRAPRO  "))
    heads.push_back(b.header.substr(b.header.find("TIME =")));
  EXPECT_EQ(heads, (std::vector<std::string>{"TIME =    3600.s  (1-IKU)", "TIME =    3600.   (1-IKU)",
                                             "TIME =    7200.   (1-IKU)"}));
}

}  // namespace
