// Whole runs of the XY curves: a one-row or one-column window of a 3-D
// field, superposed parts on common axes, the FICVAL blocks against the
// fixture's values, the fields of one level along one line (a curve per
// time, or nothing left of a refused part), and the ordinate bounds that
// leave missing values out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "fixtures/model_fixture.hpp"
#include "tests/e2e/e2e_util.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"

using e2e::E2E;

namespace {

// The two bounds printed after TEXT on the last line that holds it.
std::pair<double, double> bounds_after(const e2e::Run &run, const std::string &text) {
  const auto lines = e2e::lines_with(run.lines, text);
  if (lines.empty()) return {NAN, NAN};
  double a = NAN, b = NAN;
  std::sscanf(lines.back().c_str() + lines.back().find(text) + text.size(), "%lf %lf", &a, &b);
  return {a, b};
}

const std::string kRow = "_FILE1_'xy'\nLDATFILE=F\nLPRINT=T\nNIINF=2\nNISUP=9\nNJINF=4\nNJSUP=4\n";

TEST_F(E2E, AOneRowWindowDrawsItsPartsAsCurvesOnCommonAxesAndListsThem) {
  fixtures::ModelDescription d;
  d.base = "xy";
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(kRow + "THM_K_5_T_3600_ON_THM_K_3_T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
  const auto b = e2e::ficval_blocks(fixtures::slurp(run.ficval.string()), "TRAXY  ");
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].header, "TRAXY  G:THM              P:THM                       TD:   3600.s TF:   3600.s");
  const fixtures::Group &g = fixtures::group_named(d, "THM");
  double lo = 1e30, hi = -1e30;
  for (int part = 0; part < 2; ++part) {
    ASSERT_EQ(b[part].points.size(), 8u);
    for (int m = 1; m <= 8; ++m) {
      const int i = m + 1;
      const auto &[x, y] = b[part].points[static_cast<std::size_t>(m - 1)];
      // The distance from the first point of the window, and the field.
      EXPECT_NEAR(x, fixtures::grid_x(d, 1, i) - fixtures::grid_x(d, 1, 2), 1e-3);
      EXPECT_NEAR(y, fixtures::group_value(d, g, i, 4, part == 0 ? 5 : 3, 1, 1, 1), 1e-3) << part << " " << m;
      lo = std::min(lo, y), hi = std::max(hi, y);
    }
  }
  // One window for both curves.
  const auto [ymin, ymax] = bounds_after(run, " TRAXY : Bornes en Y trouvees : ");
  EXPECT_NEAR(ymin, lo, 1e-3);
  EXPECT_NEAR(ymax, hi, 1e-3);
  EXPECT_EQ(e2e::lines_with(run.lines, " TRAXY : Bornes en Y trouvees : ").size(), 1u);
  // Two curves in line types 1 and 2, with their legends and style samples.
  const auto pics = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pics.size(), 1u);
  EXPECT_GT(pics[0].polylines.size(), 20u);
}

TEST_F(E2E, AnAbandonedRequestLeavesNoCurveForTheNextPicture) {
  fixtures::ModelDescription d;
  d.base = "xy";
  fixtures::write_model_file(d);
  // The second part names a group the file does not have: the request is
  // abandoned after its first curve. The next request draws its own only.
  const e2e::Run run =
      e2e::run_zephlot(kRow + "THM_K_5_T_3600_ON_NOSUCH_K_5_T_3600\nTHM_K_3_T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  // The abandoned picture is ended with the texts of its first part only;
  // the next one holds the one curve of its request.
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2);
  const auto b = e2e::ficval_blocks(fixtures::slurp(run.ficval.string()), "TRAXY  ");
  ASSERT_EQ(b.size(), 2u);
  double lo = 1e30, hi = -1e30;
  for (const auto &[x, y] : b[1].points) lo = std::min(lo, y), hi = std::max(hi, y);
  const auto [ymin, ymax] = bounds_after(run, " TRAXY : Bornes en Y trouvees : ");
  EXPECT_NEAR(ymin, lo, 1e-3) << run.output;
  EXPECT_NEAR(ymax, hi, 1e-3);
}

TEST_F(E2E, AFieldAlongASectionLineAtOneLevelIsACurveAgainstTheDistance) {
  fixtures::ModelDescription d;
  d.base = "xy";
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'xy'\nLDATFILE=F\nLPRINT=T\nLDEFCV2IND=T NIDEBCV=2 NJDEBCV=2 NIFINCV=8 NJFINCV=6\n"
      "THM_CV__K_5_T_3600_ON_THM_CV__K_3_T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
  const std::string ficval = fixtures::slurp(run.ficval.string());
  // The points of the line with their latitude and longitude.
  EXPECT_NE(ficval.find("                X                   Y                LAT                LON"), std::string::npos);
  const auto b = e2e::ficval_blocks(ficval, "TRAXY  ");
  ASSERT_EQ(b.size(), 2u);
  ASSERT_GE(b[0].points.size(), 2u);
  EXPECT_EQ(b[0].points.front().first, 0.);
  // From (2, 2) to (8, 6): 60 km by 40 km.
  EXPECT_NEAR(b[0].points.back().first, std::hypot(60000., 40000.), 1.);
  for (std::size_t m = 1; m < b[0].points.size(); ++m) EXPECT_GT(b[0].points[m].first, b[0].points[m - 1].first);
  EXPECT_EQ(e2e::lines_with(run.lines, " TRAXY : Bornes en Y trouvees : ").size(), 1u);
}

// The axis titles of a listing are 16 characters, blank-padded, edited
// A25: right-justified after nine blanks, as the format line
// ('TITX:',A25,' TITY:',A25,' NBVAL:',I8) writes them. So for a row, a
// section line, a balloon's position against time and a sounding's height.
TEST_F(E2E, TheListingWritesTheAxisTitlesOfSixteenCharactersInTheirA25Edit) {
  fixtures::ModelDescription d;
  d.base = "xy";
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(kRow + "THM_K_5_T_3600\nNIINF=0\nNISUP=0\nNJINF=0\nNJSUP=0\n"
                                               "LDEFCV2IND=T NIDEBCV=2 NJDEBCV=2 NIFINCV=8 NJFINCV=6\n"
                                               "THM_CV__K_5_T_3600\nDRIFT_XT_\nRSOUND_ZT_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  auto title = [](const std::string &t) { return std::string(9, ' ') + t + std::string(16 - t.size(), ' '); };
  std::vector<std::string> titles;
  for (const std::string &l : fixtures::lines_of(fixtures::slurp(run.ficval.string())))
    if (l.rfind("TITX:", 0) == 0) titles.push_back(l);
  ASSERT_EQ(titles.size(), 4u) << run.output;
  EXPECT_EQ(titles[0], "TITX:" + title("X(M)") + " TITY:" + title("K") + " NBVAL:       8");
  EXPECT_EQ(titles[1], "TITX:" + title("X(M)") + " TITY:" + title("K") + " NBVAL:       7");
  EXPECT_EQ(titles[2], "TITX:" + title("TIME (sec)") + " TITY:" + title("X") + " NBVAL:       3");
  EXPECT_EQ(titles[3], "TITX:" + title("TIME (sec)") + " TITY:" + title("Z") + " NBVAL:      10");
}

// A file with a field of one level along one row (J = 3) and one along one
// column (I = 4), the row with missing values beyond x = 50 km.
fixtures::ModelDescription line_file() {
  fixtures::ModelDescription d;
  d.base = "xy";
  fixtures::Process gap = fixtures::theta_process();
  gap.value = [](const fixtures::Point &p) { return p.x > 50000. ? 999. : fixtures::analytic_theta(p); };
  fixtures::Group row = fixtures::cart_group("ROW", {gap});
  row.box.jl = row.box.jh = 3, row.box.kl = row.box.kh = 2, row.jcp = row.kcp = true;
  fixtures::Group col = fixtures::cart_group("COL", {fixtures::theta_process()});
  col.box.il = col.box.ih = 4, col.box.kl = col.box.kh = 2, col.icp = col.kcp = true;
  d.groups.push_back(row);
  d.groups.push_back(col);
  return d;
}

TEST_F(E2E, AFieldAlongOneLineIsACurvePerTimeWithoutItsMissingValuesInTheBounds) {
  const fixtures::ModelDescription d = line_file();
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot("_FILE1_'xy'\nLDATFILE=F\nLPRINT=T\nROW_T_3600\nCOL\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  Profil horizontal // X").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " Profil horizontal // Y").size(), 2u);  // entry and default limits
  // One picture for the row, one per time for the column.
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 4);
  const auto b = e2e::ficval_blocks(fixtures::slurp(run.ficval.string()), "TRAXY  ");
  ASSERT_EQ(b.size(), 4u);
  // The row: the physical points 2 .. 9 against their x; the missing values
  // are listed as they are but stay out of the bounds.
  const fixtures::Group &row = fixtures::group_named(d, "ROW");
  ASSERT_EQ(b[0].points.size(), 8u);
  double lo = 1e30, hi = -1e30;
  for (int m = 1; m <= 8; ++m) {
    const auto &[x, y] = b[0].points[static_cast<std::size_t>(m - 1)];
    EXPECT_NEAR(x, fixtures::grid_x(d, 1, m + 1), 1e-3);
    EXPECT_NEAR(y, fixtures::group_value(d, row, m + 1, 1, 1, 1, 1, 1), 1e-3);
    if (y != 999.) lo = std::min(lo, y), hi = std::max(hi, y);
  }
  const auto first = e2e::lines_with(run.lines, " TRAXY : Bornes en Y trouvees : ");
  ASSERT_FALSE(first.empty());
  double ymin = 0., ymax = 0.;
  std::sscanf(first[0].c_str() + first[0].find(':', 9) + 1, "%lf %lf", &ymin, &ymax);
  EXPECT_NEAR(ymin, lo, 1e-3) << first[0];
  EXPECT_NEAR(ymax, hi, 1e-3);
  // The column: the physical rows 2 .. 7 against their y, at each time.
  EXPECT_EQ(b[1].points.size(), 6u);
  EXPECT_NEAR(b[1].points[0].first, fixtures::grid_y(d, 1, 2), 1e-3);
  EXPECT_NE(b[3].header.find("TD:  10800.s"), std::string::npos) << b[3].header;
}

TEST_F(E2E, LimitsThatLeaveNoPointOfTheLineRefuseThePartAndTheSessionGoesOn) {
  fixtures::write_model_file(line_file());
  const e2e::Run run =
      e2e::run_zephlot("_FILE1_'xy'\nLDATFILE=F\nL2DBX=T\nNIDEBCOU=40\nNLMAX=5\nROW_T_3600\nL2DBX=F\nROW_T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "profil horizontal sans point entre les limites choisies").size(), 1u)
      << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
}

}  // namespace
