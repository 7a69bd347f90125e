// Whole runs of the curves per level of station groups whose table holds a
// value without meaning (the special value XSPVAL, or 1.E36) at one level
// and time: the value axis of the curves spans the other values only.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"
#include "zephlot/records/modn_ncar.hpp"

using e2e::E2E;

namespace {

bool same_point(const fixtures::Point &a, const fixtures::Point &b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.t == b.t && a.n == b.n;
}

// The file "st" whose group NAME holds BAD at level 1 and time 2 of its
// first station, process 1.
fixtures::ModelDescription stations_with(const std::string &name, double bad) {
  fixtures::ModelDescription d;
  d.base = "st";
  for (fixtures::Group &g : d.groups) {
    if (g.name != name) continue;
    const fixtures::Point at = fixtures::group_point(d, g, 1, 1, 1, 2, 1, 1);
    const fixtures::FieldFunction value = g.processes[0].value;
    g.processes[0].value = [=](const fixtures::Point &p) { return same_point(p, at) ? bad : value(p); };
  }
  fixtures::write_model_file(d);
  return d;
}

TEST_F(E2E, TheValueAxisOfTheCurvesOfAStationLeavesOutValuesWithoutMeaning) {
  struct Case {
    const char *group, *request;
  };
  const Case cases[] = {{"STATIONS", "STATIONS_PVKT__N_1_P_1_K_1,2"}, {"DRIFT", "DRIFT_PVKT__K_1,2_P_1"}};
  for (const Case &c : cases) {
    const std::pair<const char *, double> values[] = {{"XSPVAL", modn_ncar::XSPVAL}, {"1.E36", 1.e36}};
    for (const auto &[what, bad] : values) {
      SCOPED_TRACE(std::string(c.group) + " holding " + what);
      const fixtures::ModelDescription d = stations_with(c.group, bad);
      const fixtures::Group &g = fixtures::group_named(d, c.group);
      // The other values of the two levels over the three times.
      double lo = 1.e30, hi = -1.e30;
      for (int k = 1; k <= 2; ++k)
        for (int t = 1; t <= 3; ++t) {
          if (k == 1 && t == 2) continue;
          const double v = fixtures::group_value(d, g, 1, 1, k, t, 1, 1);
          lo = std::min(lo, v), hi = std::max(hi, v);
        }
      const e2e::Run run = e2e::run_zephlot("_FILE1_'st'\nLDATFILE=F\n" + std::string(c.request) + "\nQUIT\n");
      EXPECT_EQ(run.status, 0) << run.output;
      EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
      const auto bounds = e2e::lines_with(run.lines, " ZMIN,ZMAX ");
      ASSERT_EQ(bounds.size(), 2u) << run.output;
      for (const std::string &l : bounds) {
        float zmin = 0.f, zmax = 0.f;
        ASSERT_EQ(std::sscanf(l.c_str(), " ZMIN,ZMAX %f %f", &zmin, &zmax), 2) << l;
        // The extremes widened outward to whole numbers.
        EXPECT_LE(zmin, lo) << l;
        EXPECT_GE(zmin, lo - 2.) << l;
        EXPECT_GE(zmax, hi) << l;
        EXPECT_LE(zmax, hi + 2.) << l;
      }
    }
  }
}

}  // namespace
