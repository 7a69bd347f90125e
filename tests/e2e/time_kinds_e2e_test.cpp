// Whole runs of the curves against time and the time sections on small
// fixture files: the values a curve at a point of a section takes, the
// order of a reversed time range, the winds of the time-x and time-y
// diagrams at the mass points, the requests that draw nothing and say why,
// the user bounds that name no curve, and the time offsets that leave no
// drawable time axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/model_fixture.hpp"
#include "tests/e2e/e2e_util.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"

using e2e::E2E;

namespace {

const fixtures::Group &group(const fixtures::ModelDescription &d, const std::string &name) {
  for (const fixtures::Group &g : d.groups)
    if (g.name == name) return g;
  throw std::runtime_error("no group " + name);
}

// The (time, value) pairs of the curve blocks of FICVAL, block after block.
std::vector<std::vector<std::pair<double, double>>> curve_blocks(const std::string &ficval) {
  std::vector<std::vector<std::pair<double, double>>> out;
  for (const std::string &l : fixtures::lines_of(ficval)) {
    if (l.rfind("VARFCT ", 0) == 0) {
      out.emplace_back();
      continue;
    }
    int j = 0;
    double t = 0., v = 0.;
    if (!out.empty() && std::sscanf(l.c_str(), "%d %lf %lf", &j, &t, &v) == 3) out.back().emplace_back(t, v);
  }
  return out;
}

// The first curve of a session at a point of a section reads the point
// itself at every time, as the later ones do: the section is cut from the
// whole field, not from the window the field was copied from before the
// section was known.
TEST_F(E2E, TheFirstCurveAtAPointOfASectionTakesThePointsOwnValues) {
  fixtures::ModelDescription d;
  d.base = "run";
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run'\nLDATFILE=F\nNIDEBCOU=2 NJDEBCOU=3 NLANGLE=0 NLMAX=5 NPROFILE=2\nLPRINT=T\n"
      "ACPRR_FT_\nACPRR_FT_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  const auto b = curve_blocks(fixtures::slurp(run.ficval.string()));
  ASSERT_EQ(b.size(), 2u);
  const fixtures::Group &g = group(d, "ACPRR");
  ASSERT_EQ(b[0].size(), g.times.size());
  // Point 2 of the section from (2, 3) along x is the grid point (3, 3).
  for (std::size_t t = 0; t < b[0].size(); ++t) {
    EXPECT_NEAR(b[0][t].second, fixtures::group_value(d, g, 3, 3, 1, static_cast<int>(t) + 1, 1, 1), 5e-5) << t;
    EXPECT_EQ(b[0][t], b[1][t]) << t;
  }
}

// A file of point series: PTHM every 3 hours over two days.
fixtures::ModelDescription series_file() {
  fixtures::ModelDescription d;
  d.base = "ts";
  for (fixtures::Group &g : fixtures::time_series_groups()) d.groups.push_back(std::move(g));
  return d;
}
const std::string kSeries = "_FILE1_'ts'\nLDATFILE=F\n";

// The polylines of PICTURE of N points that run across most of the frame
// (a curve over its whole time window), their points sorted along x.
std::vector<std::vector<ctxt::Point>> curves_across(const ctxt::Picture &picture, std::size_t n) {
  std::vector<std::vector<ctxt::Point>> out;
  for (std::vector<ctxt::Point> line : picture.polylines) {
    if (line.size() != n) continue;
    std::sort(line.begin(), line.end(), [](const ctxt::Point &a, const ctxt::Point &b) { return a.x < b.x; });
    if (line.back().x - line.front().x > 0.7) out.push_back(line);
  }
  return out;
}

// A time range asked backwards lists its times in that order and draws
// the same curve as the range asked forwards.
TEST_F(E2E, ATimeRangeAskedBackwardsDrawsTheWholeCurve) {
  fixtures::write_model_file(series_file());
  const e2e::Run run = e2e::run_zephlot(kSeries +
                                        "LPRINT=T\nPTHM_FT__T_172800_TO_10800_BY_-10800\n"
                                        "PTHM_FT__T_10800_TO_172800_BY_10800\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  const auto b = curve_blocks(fixtures::slurp(run.ficval.string()));
  ASSERT_EQ(b.size(), 2u);
  ASSERT_EQ(b[0].size(), 16u);
  EXPECT_EQ(b[0].front().first, 172800.);
  EXPECT_EQ(b[0].back().first, 10800.);
  const auto pics = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pics.size(), 2u);
  const auto backwards = curves_across(pics[0], 16), forwards = curves_across(pics[1], 16);
  ASSERT_EQ(forwards.size(), 1u);
  ASSERT_EQ(backwards.size(), 1u);
  for (std::size_t k = 0; k < 16; ++k) {
    EXPECT_NEAR(backwards[0][k].x, forwards[0][k].x, 1e-4) << k;
    EXPECT_NEAR(backwards[0][k].y, forwards[0][k].y, 1e-4) << k;
  }
}

}  // namespace
