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
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/model_fixture.hpp"
#include "tests/e2e/e2e_util.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"

using e2e::E2E;

namespace {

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
  const fixtures::Group &g = fixtures::group_named(d, "ACPRR");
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

// The components of the wind rows or columns listed in FICVAL by the wind
// against time: for the block of COMPONENT ("UM" or "VM"), value[k][t] of
// point k and time t (from 1).
std::map<int, std::vector<double>> wind_listing(const std::string &ficval, const std::string &component) {
  std::map<int, std::vector<double>> out;
  bool in = false;
  for (const std::string &l : fixtures::lines_of(ficval)) {
    if (l.find(" " + component + "  component") != std::string::npos) {
      in = true;
      continue;
    }
    if (!in) continue;
    if (l.find("component") != std::string::npos) break;
    std::istringstream line(l);
    int k = 0;
    if (!(line >> k)) continue;
    double v = 0.;
    while (line >> v) out[k].push_back(v);
  }
  return out;
}

// A 10 x 8 grid whose wind components are straight lines across it: U grows
// by 1 per km eastwards, V by 1 per km northwards, U on the u points, V on
// the v points, at two times. A grid point's own wind is then the mean of
// the two staggered values about it.
fixtures::ModelDescription straight_wind_file(bool one_level) {
  fixtures::ModelDescription d;
  d.base = "wind";
  d.nimax = 10, d.njmax = 8, d.nkmax = 4;
  fixtures::Process u{"UM", "m/s", "WIND COMPONENT ALONG X", 2, [](const fixtures::Point &p) { return p.x / 1000.; }};
  fixtures::Process v{"VM", "m/s", "WIND COMPONENT ALONG Y", 3, [](const fixtures::Point &p) { return p.y / 1000.; }};
  d.groups = {fixtures::cart_group("UM", {u}, {3600., 7200.}), fixtures::cart_group("VM", {v}, {3600., 7200.})};
  if (one_level)
    for (fixtures::Group &g : d.groups) g.box.kl = g.box.kh = 2, g.kcp = true;
  return d;
}

// The winds of a time-x or time-y diagram are those of the grid points: the
// components are moved from their staggered points to the mass points, with
// the group's next column or row beyond the window.
TEST_F(E2E, TheWindOfATimeDistanceDiagramIsTakenAtTheGridPoints) {
  struct Case {
    bool one_level;
    std::string request;
  };
  const Case cases[] = {
      {false, "NIINF=2 NISUP=7 NJINF=3 NJSUP=3\nUMVM_K_3_PXT__T_3600_TO_7200\n"},
      {false, "NIINF=4 NISUP=4 NJINF=2 NJSUP=9\nUMVM_K_3_PYT__T_3600_TO_7200\n"},
      {true, "NIINF=2 NISUP=10 NJINF=3 NJSUP=3\nUMVM_PXT__T_3600_TO_7200\n"},
  };
  for (const Case &c : cases) {
    const fixtures::ModelDescription d = straight_wind_file(c.one_level);
    fixtures::write_model_file(d);
    std::filesystem::remove("FICVAL");
    const e2e::Run run = e2e::run_zephlot("_FILE1_'wind'\nLDATFILE=F\nLPRINT=T\n" + c.request + "QUIT\n");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string ficval = fixtures::slurp(run.ficval.string());
    const auto u = wind_listing(ficval, "UM"), v = wind_listing(ficval, "VM");
    const bool along_x = c.request.find("PXT") != std::string::npos;
    const int first = along_x ? (c.request.find("NIINF=4") != std::string::npos ? 4 : 2) : 2;
    ASSERT_FALSE(u.empty()) << c.request << run.output;
    for (const auto &[k, values] : u) {
      const int i = along_x ? first + k - 1 : 4, j = along_x ? 3 : first + k - 1;
      ASSERT_EQ(values.size(), 2u);
      for (double value : values) EXPECT_NEAR(value, fixtures::grid_x(d, 1, i) / 1000., 1e-3) << c.request << k;
      for (double value : v.at(k)) EXPECT_NEAR(value, fixtures::grid_y(d, 1, j) / 1000., 1e-3) << c.request << k;
    }
  }
}

// The right ends of the texts left of X_EDGE at height Y (within DY): the
// value labels of the curves of a band on its left, right-aligned.
std::vector<double> label_ends(const ctxt::Picture &p, double x_edge, double y, double dy) {
  std::vector<double> ends;
  for (const ctxt::Text &t : p.texts)
    if (t.at.x < x_edge && std::fabs(t.at.y - y) <= dy) ends.push_back(t.at.x);
  std::sort(ends.begin(), ends.end());
  return ends;
}

// With three curves a band (LFT3C), the first and the third have their
// value axis on the left: the labels of the third stand beyond those of
// the first, not over them.
TEST_F(E2E, TwoValueAxesOnOneSideOfABandStandApart) {
  fixtures::write_model_file(series_file());
  const e2e::Run run = e2e::run_zephlot(kSeries + "LFT3C=T\nPTHM_FT__ON_PUM_FT__ON_PRVM_FT_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  const auto pics = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pics.size(), 1u);
  // One band of three curves, from 0.4 to 0.55 of the frame: each row of
  // labels on its left holds two labels, the outer one ending well before
  // the inner one begins (5 characters of at least 0.006).
  for (const double y : {0.4, 0.55}) {
    const std::vector<double> ends = label_ends(pics[0], 0.12, y, 0.005);
    ASSERT_EQ(ends.size(), 2u) << y;
    EXPECT_GT(ends[1] - ends[0], 0.035) << y;
  }
}

// Requests that draw nothing say why: stations, balloons and aircraft asked
// as curves against time, a curve against time superposed on a time
// section (its frame is the section's), the columns of several levels of a
// mask group asked as a curve against time. The session goes on.
TEST_F(E2E, RequestsThatDrawNothingSayWhy) {
  fixtures::ModelDescription d;
  d.base = "run";
  for (fixtures::Group &g : fixtures::time_series_groups()) d.groups.push_back(std::move(g));
  fixtures::write_model_file(d);
  struct Case {
    std::string request, said;
  };
  const Case cases[] = {
      {"STATIONS_FT__N_1_P_1_ON_STATIONS_FT__N_2_P_1", " se tracent en _PV_, _PVT_, _PVKT_ ou _PVKT1_ ; partie non tracee"},
      {"NIDEBCOU=2 NJDEBCOU=3 NLMAX=5 NLANGLE=0 NPROFILE=2\nPTHM_FT__ON_THM_PVT__T_3600_TO_10800",
       " Courbes en fonction du temps non tracees : 1 en attente"},
      {"TH___Z1_FT_", " niveaux du groupe MASK TH___Z1 se tracent en _PV_, _PVT_ ou _PVKT_ ; partie non tracee"},
      {"DRIFT_FT_", "  oper_process : les colonnes du groupe DRST DRIFT se tracent en _PV_, _PVT_, _PVKT_, _PVKT1_, "
                    "_ZT_, _XT_, _YT_ ou _XY_ ; partie non tracee"},
      {"AIRCRAFT_FT_", "  oper_process : les colonnes du groupe RAPL AIRCRAFT se tracent en _PV_, _PVT_, _PVKT_, "
                       "_PVKT1_, _ZT_, _XT_, _YT_ ou _XY_ ; partie non tracee"},
  };
  for (const Case &c : cases) {
    const e2e::Run run = e2e::run_zephlot("_FILE1_'run'\nLDATFILE=F\n" + c.request + "\nPTHM_FT_\nQUIT\n");
    EXPECT_EQ(run.status, 0) << c.request;
    EXPECT_FALSE(e2e::lines_with(run.lines, c.said).empty()) << c.request << run.output;
    // The next request draws its curve alone.
    EXPECT_EQ(e2e::lines_with(run.lines, "  ZMIN,ZMAX ").size(), 1u) << c.request;
  }
}

// Curve bounds go by the variable's name (THM), not the group's (PTHM): a
// bound that names no curve of the request is said, for the curves in
// bands and for several variables on one frame; a bound that names the
// curve is used without a word.
TEST_F(E2E, ABoundNamedAfterNoCurveIsSaid) {
  fixtures::write_model_file(series_file());
  const std::string said = "XFTMIN_PTHM, XFTMAX_PTHM : PTHM n'est le nom d'aucune courbe de la demande (THM)";
  const e2e::Run wrong = e2e::run_zephlot(kSeries + "LMNMXUSER=T XFTMIN_PTHM=280.\nPTHM_FT_\nPTHM_FT1_\nQUIT\n");
  EXPECT_EQ(wrong.status, 0) << wrong.output;
  EXPECT_EQ(e2e::lines_with(wrong.lines, said).size(), 2u) << wrong.output;
  const e2e::Run right =
      e2e::run_zephlot(kSeries + "LMNMXUSER=T XFTMIN_THM=280. XFTMAX_THM=320.\nPTHM_FT_\nQUIT\n");
  EXPECT_TRUE(e2e::lines_with(right.lines, "n'est le nom d'aucune courbe").empty());
  EXPECT_EQ(e2e::lines_with(right.lines, "  ZMIN,ZMAX    280.00000       320.00000").size(), 1u);
}

// A time offset that leaves no drawable time axis (the times of the curve
// collapse into one in single precision, or overflow) refuses the picture
// with a message before anything is drawn, whatever the kind of curve
// against time (a coordinate of a track against time used to reach the
// package with an empty window: GKS error -113 and a frame of empty axes);
// the session goes on and draws the next curve. 1e10 s is still an axis for
// two days of curve, a day for a track.
TEST_F(E2E, ATimeOffsetThatLeavesNoTimeAxisRefusesThePicture) {
  fixtures::write_model_file(series_file());
  for (const std::string offset : {"1e30", "2e38", "3.4e38"}) {
    for (const std::string request : {"PTHM_FT_", "PTHM_FT1__ON_PUM_FT1_", "DRIFT_ZT_", "DRIFT_XT_", "DRIFT_YT_",
                                      "AIRCRAFT_XT_", "RSOUND_YT_"}) {
      const e2e::Run run = e2e::run_zephlot(kSeries + "XFT_ADTIM1=" + offset + "\n" + request +
                                            "\nXFT_ADTIM1=0.\nPTHM_FT_\nQUIT\n");
      EXPECT_EQ(run.status, 0) << offset << request << run.output;
      EXPECT_EQ(e2e::lines_with(run.lines, " ; courbes non tracees").size(), 1u) << offset << request;
      EXPECT_TRUE(e2e::lines_with(run.lines, "GKS ERROR").empty()) << offset << request;
      EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << offset << request;
    }
  }
  const e2e::Run run = e2e::run_zephlot(kSeries + "XFT_ADTIM1=1e10\nPTHM_FT_\nXFT_ADTIM1=86400.\nDRIFT_XT_\nQUIT\n");
  EXPECT_TRUE(e2e::lines_with(run.lines, " ; courbes non tracees").empty()) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2);
}

// A time section of a MASK, SSOL or DRST group one of whose times is far
// too large or not a number is a picture that ends: its hour axis visits a
// bounded number of marks. The session goes on to QUIT.
TEST_F(E2E, ATimeSectionOfTimesFarTooLargeEnds) {
  for (const double bad : {1.e18, 1.e30, std::nan(""), HUGE_VAL}) {
    fixtures::ModelDescription d;
    d.base = "bad";
    for (fixtures::Group &g : d.groups)
      if (g.name == "STATIONS" || g.name == "TH___Z1" || g.name == "DRIFT") g.times = {3600., 7200., bad};
    fixtures::write_model_file(d);
    const e2e::Run run = e2e::run_zephlot(
        "_FILE1_'bad'\nLDATFILE=F\nSTATIONS_PVT__N_1_P_1\nTH___Z1_PVT_\nDRIFT_PVT__K_1,2_P_1\nQUIT\n", {}, 30);
    EXPECT_EQ(run.status, 0) << bad;
    EXPECT_EQ(e2e::lines_with(run.lines, " QUIT").size(), 1u) << bad;
    if (!run.gmeta.empty()) {
      EXPECT_TRUE(e2e::metafile_complete(run.gmeta)) << bad;
      EXPECT_LT(std::filesystem::file_size(run.gmeta), 2000000u) << bad;
    }
  }
}

}  // namespace
