// Whole runs of DRST and RAPL groups: the track of a drifting balloon in
// the plane and against time (with the map under it), the same for an
// aircraft, the time-by-level tables as time sections (a level the balloon
// lacks said and left out), and a track of one point drawn in a window
// around it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "fixtures/model_fixture.hpp"
#include "tests/e2e/e2e_util.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"

using e2e::E2E;

namespace {

const std::string kStart = "_FILE1_'st'\nLDATFILE=F\n";

fixtures::ModelDescription stations_file() {
  fixtures::ModelDescription d;
  d.base = "st";
  return d;
}

TEST_F(E2E, ABalloonTrackIsDrawnInThePlaneAndAgainstTimeOverTheMap) {
  const fixtures::ModelDescription d = stations_file();
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nLCONT=T\nDRIFT_XY_\nDRIFT_XT_\nAIRCRAFT_YT_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 3);
  EXPECT_TRUE(e2e::lines_with(run.lines, "Impossibilite de tracer les continents").empty());
  const auto b = e2e::ficval_blocks(fixtures::slurp(run.ficval.string()), "TRAXY  ");
  ASSERT_EQ(b.size(), 3u);
  const fixtures::Group &drift = fixtures::group_named(d, "DRIFT");
  const fixtures::Station start = drift.stations[0];
  ASSERT_EQ(b[0].points.size(), drift.times.size());
  for (std::size_t t = 0; t < drift.times.size(); ++t) {
    const double elapsed = drift.times[t] - drift.times.front();
    // The plane: x and y of the balloon drifting at 5 and 2 m/s.
    EXPECT_NEAR(b[0].points[t].first, start.x + drift.drift_u * elapsed, 1e-3);
    EXPECT_NEAR(b[0].points[t].second, start.y + drift.drift_v * elapsed, 1e-3);
    // Against time: the time and x.
    EXPECT_NEAR(b[1].points[t].first, drift.times[t], 1e-3);
    EXPECT_NEAR(b[1].points[t].second, start.x + drift.drift_u * elapsed, 1e-3);
  }
  EXPECT_NE(b[1].line_starting("TITX:").find("TIME (sec)"), std::string::npos) << b[1].line_starting("TITX:");
  EXPECT_NE(b[0].header.find("TD:   3600.s TF:  10800.s"), std::string::npos) << b[0].header;
  // The aircraft flies along x: its y stays.
  const fixtures::Group &aircraft = fixtures::group_named(d, "AIRCRAFT");
  for (const auto &[time, y] : b[2].points) EXPECT_NEAR(y, aircraft.stations[0].y, 1e-3);
}

TEST_F(E2E, TheTablesOfABalloonAreTimeSectionsOfEachProcess) {
  fixtures::write_model_file(stations_file());
  const e2e::Run run = e2e::run_zephlot(kStart + "DRIFT_PVT__K_3,1,2,4\nAIRCRAFT_PVT__K_1,2\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  // THM and PABSM of the balloon, THM and UM of the aircraft.
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 4) << run.output;
}

// A level the balloon lacks is said and left out; the others are the rows
// of the table from the lowest up, with their own values.
TEST_F(E2E, ALevelTheBalloonLacksIsSaidAndLeftOutOfItsTable) {
  const fixtures::ModelDescription d = stations_file();
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nDRIFT_PVT__K_3,1,2,7_P_1\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " oper_process : niveau            7 absent des            4 niveaux").size(), 1u)
      << run.output;
  const std::vector<std::string> f = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  const auto head = std::find_if(f.begin(), f.end(), [](const std::string &l) { return l.rfind("CV  G:DRIFT", 0) == 0; });
  ASSERT_NE(head, f.end()) << fixtures::slurp(run.ficval.string());
  ASSERT_GT(f.end() - head, 8);
  EXPECT_EQ(head[2].rfind("NBVAL en I (TIME):    3 NBVAL en K (Z)   3 ", 0), 0u) << head[2];
  const fixtures::Group &drift = fixtures::group_named(d, "DRIFT");
  for (int r = 0; r < 3; ++r) {
    std::istringstream in(head[6 + r]);
    int row = 0;
    in >> row;
    EXPECT_EQ(row, 3 - r);
    for (int t = 1; t <= 3; ++t) {
      double v = 0.;
      in >> v;
      EXPECT_NEAR(v, fixtures::group_value(d, drift, 1, 1, row, t, 1, 1), 1e-3) << "level " << row << " time " << t;
    }
  }
}

// A track of one point is drawn: its window runs one unit either side of
// the point (one second along time), the user's bounds are offered, and a
// circle marks the point.
TEST_F(E2E, ATrackOfOnePointIsDrawnInAWindowAroundThePoint) {
  fixtures::write_model_file(stations_file());
  const e2e::Run run = e2e::run_zephlot(kStart + "DRIFT_XT__T_3600\nDRIFT_XY__T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(e2e::lines_with(run.lines, "trajectoire d'un seul point").empty()) << run.output;
  const auto used = e2e::lines_with(run.lines, " ZMINX,ZMAXX utilisees ");
  ASSERT_EQ(used.size(), 2u) << run.output;
  double a = 0., b = 0.;
  std::sscanf(used[0].c_str() + used[0].find("utilisees") + 9, "%lf %lf", &a, &b);
  EXPECT_EQ(a, 3599.);
  EXPECT_EQ(b, 3601.);
  EXPECT_EQ(e2e::lines_with(run.lines, " Vous pouvez fournir des bornes en Y dans XVARMIN et XVARMAX").size(), 2u);
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2);
  const auto pics = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pics.size(), 2u);
  for (const ctxt::Picture &p : pics) {
    ASSERT_EQ(p.markers.size(), 1u);
    EXPECT_EQ(p.markers[0].points.size(), 1u);
  }
  // In the middle of the default viewport (0.13 to 0.9, 0.1 to 0.9).
  ASSERT_FALSE(pics[0].markers.empty() || pics[0].markers[0].points.empty());
  EXPECT_NEAR(pics[0].markers[0].points[0].x, 0.515, 0.002);
  EXPECT_NEAR(pics[0].markers[0].points[0].y, 0.5, 0.002);
}

}  // namespace

namespace {

// The strokes of the texts in the band of the bottom time title, left of
// the middle of the page.
int strokes_in_time_band(const ctxt::Picture &p) {
  int n = 0;
  for (const auto &line : p.polylines) {
    bool inside = !line.empty();
    for (const ctxt::Point &q : line) inside = inside && q.x < 0.5 && q.y > 0.036 && q.y < 0.065;
    n += inside ? 1 : 0;
  }
  return n;
}

// Over the map, the relief under a track leaves the time of the frame to
// the track: the bottom band holds the track's time title alone, as
// without the relief, and not the image's time written over it.
TEST_F(E2E, TheReliefUnderATrackWritesNoTimeOverTheTrackTime) {
  fixtures::write_model_file(stations_file());
  const e2e::Run run = e2e::run_zephlot(kStart + "LCONT=T\nDRIFT_XY__ON_ZS\nDRIFT_XY_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  const auto pics = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pics.size(), 2u);
  EXPECT_GT(strokes_in_time_band(pics[1]), 0);
  EXPECT_EQ(strokes_in_time_band(pics[0]), strokes_in_time_band(pics[1]));
}

TEST_F(E2E, ATrackEndingWithTheReliefIsDrawnOverItAndTheReliefIsNoCurve) {
  fixtures::write_model_file(stations_file());
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nDRIFT_XY__ON_ZS\nDRIFT_XY_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  // One picture each: the relief under the first track, the second alone.
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2) << run.output;
  const auto b = e2e::ficval_blocks(fixtures::slurp(run.ficval.string()), "TRAXY  ");
  EXPECT_EQ(b.size(), 2u) << "the relief part is not a curve";
  EXPECT_EQ(e2e::lines_with(run.lines, " TRAXY : Bornes en Y trouvees : ").size(), 2u);
}

}  // namespace
