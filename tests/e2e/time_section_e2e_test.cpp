// Whole runs of the time sections on fixture files of several times: the
// time-height section of a scalar (contoured and in colour) and of a wind
// at a point of a section, the time-x and time-y diagrams of a row and a
// column (scalars and winds), the per-level series, the wind at a model column against time coloured by a third
// field with its values listed in FICVAL (checked against the fixture's
// formula), the wind direction, more times than the plane tables hold
// refused with the prompt back, and an abandoned request that leaves no
// layer behind.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"

using e2e::E2E;

namespace {

using Lines = std::vector<std::string>;

std::vector<double> hourly(int n) {
  std::vector<double> t;
  for (int k = 1; k <= n; ++k) t.push_back(3600. * k);
  return t;
}

// A 10 x 8 x 4 conformal file "run1": THM, UM and VM of six hourly times,
// and COLUMN, the model column at (5, 4) of the wind UM, VM and THM.
fixtures::ModelDescription write_run1(int column_times = 6) {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = 10, d.njmax = 8, d.nkmax = 4;
  for (fixtures::Group &g : d.groups)
    if (g.name == "THM" || g.name == "UM" || g.name == "VM") g.times = hourly(6);
  fixtures::Group column = fixtures::cart_group(
      "COLUMN", {fixtures::u_process(), fixtures::v_process(), fixtures::theta_process()}, hourly(column_times));
  column.box.il = column.box.ih = 5;
  column.box.jl = column.box.jh = 4;
  d.groups.push_back(column);
  fixtures::write_model_file(d);
  return d;
}

const char *kSection = "NIDEBCOU=2\nNJDEBCOU=3\nNLMAX=8\nNLANGLE=0\nNPROFILE=4\n";

// Lines of failure of a drawing.
Lines failures(const e2e::Run &run) {
  Lines f;
  for (const std::string &l : run.lines)
    if (l.find("abandonne") != std::string::npos || l.find("non trace") != std::string::npos ||
        l.find("impossible") != std::string::npos)
      f.push_back(l);
  return f;
}

TEST_F(E2E, TimeSectionsOfAScalarAndOfAWindAreDrawnInEachPlane) {
  write_run1();
  const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'run1'\n") + kSection +
                                        "THM_PVT__T_3600_TO_21600\n"
                                        "LCOLAREA=T\n"
                                        "THM_PVT__T_3600_TO_21600\n"
                                        "LCOLAREA=F\n"
                                        "UMVM_PVT__T_3600_TO_21600\n"
                                        "DIRUMVM_PVT__T_3600_TO_21600\n"
                                        "NIINF=2\nNISUP=11\nNJINF=4\nNJSUP=4\n"
                                        "THM_K_3_PXT__T_3600_TO_21600\n"
                                        "UMVM_K_3_PXT__T_3600_TO_21600\n"
                                        "LXABSC=T\n"
                                        "THM_K_3_PXT__T_3600_TO_21600\n"
                                        "LXABSC=F\n"
                                        "NIINF=5\nNISUP=5\nNJINF=2\nNJSUP=9\n"
                                        "THM_K_3_PYT__T_3600_TO_21600\n"
                                        "DIRUMVM_K_3_PYT__T_3600_TO_21600\n"
                                        "QUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(failures(run).empty()) << failures(run).front();
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 9) << run.output;
}

// The wind at the column against time: three processes colour the arrows
// by the third, and the components listed are the fixture's.
TEST_F(E2E, TheWindAtAColumnIsColouredByAThirdFieldAndItsValuesListed) {
  const fixtures::ModelDescription d = write_run1();
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\nLPRINT=T\nCOLUMN_PVT__UMVM__T_3600_TO_21600\nCOLUMN_PVT__UMVM__P_1,2_T_3600_TO_10800\nQUIT\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(failures(run).empty()) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2);
  const Lines f = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  ASSERT_GE(f.size(), 10u);
  EXPECT_EQ(f[0], "PV  G:COLUMN           P:THM                       TD-TF:   3600.-  21600.s");
  EXPECT_EQ(f[1], " (1-NBTIME,1-IKU)");
  EXPECT_EQ(f[2], "I=   5J=   4");
  EXPECT_EQ(f[3], "NBVAL en I (TIME):    6 NBVAL en K (Z)   6    iter  2");
  EXPECT_EQ(f[4], " ******************** UM  component **********************************");
  EXPECT_EQ(f[5], "  K  I->      1               2               3               4               5");
  // Rows of levels 6 down to 1; the levels below the ground and above the
  // top are missing, the others the fixture's wind.
  const fixtures::Group &column = fixtures::group_named(d, "COLUMN");
  for (int r = 0; r < 6; ++r) {
    std::istringstream in(f[7 + static_cast<std::size_t>(r)]);
    int k = 0;
    in >> k;
    EXPECT_EQ(k, 6 - r);
    for (int t = 1; t <= 5; ++t) {
      double v = 0.;
      in >> v;
      const double want = k == 1 || k == 6 ? 999. : fixtures::group_value(d, column, 1, 1, k, t, 1, 1);
      EXPECT_NEAR(v, want, 1e-5 * std::max(1., std::abs(want))) << "level " << k << " time " << t;
    }
  }
  // The V block follows the U block of the same five times.
  EXPECT_EQ(f[14], " ******************** VT  component **********************************");
}

TEST_F(E2E, MoreTimesThanThePlaneTablesHoldAreRefusedAndThePromptComesBack) {
  write_run1(4001);
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\nCOLUMN_PVT__P_3_T_3600_TO_14403600\nCOLUMN_PVT__P_3_T_3600_TO_14400000\nQUIT\n", {}, 120);
  EXPECT_EQ(run.status, 0);
  const auto at = std::find(run.lines.begin(), run.lines.end(),
                            "  Operation impossible en raison du nombre de points trop eleve sur l'axe des abscisses (temps)");
  ASSERT_NE(at, run.lines.end()) << run.output;
  ASSERT_GT(run.lines.end() - at, 7);
  EXPECT_EQ(at[1], " ( Limitation due a la dimension actuelle d'un tableau de travail du NCAR)");
  EXPECT_EQ(at[2], "  2 solutions :");
  EXPECT_EQ(at[4], "   - Introduction d'un increment temporel dans la directive ");
  EXPECT_EQ(at[5], "     (doit etre 1 multiple entier de l'increment d'enregistrement)");
  EXPECT_EQ(at[6], "     Ex :   _T_0_to_36000_by_360 ");
  EXPECT_NE(at[7].find("DIRECTIVE ?"), std::string::npos) << at[7];
  // The 4000 times are drawn: one picture.
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
}

// A request whose second part cannot be read leaves its first layer: the
// next request starts a frame of its own.
TEST_F(E2E, AnAbandonedTimeSectionLeavesNoLayerForTheNextRequest) {
  write_run1();
  const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'run1'\n") + kSection +
                                        "NVERBIA=1\n"
                                        "THM_PVT__T_3600_TO_10800_ON_NOSUCH_PVT__T_3600_TO_10800\n"
                                        "THM_PVT__T_3600_TO_10800\n"
                                        "QUIT\n");
  EXPECT_EQ(run.status, 0);
  const Lines layers = e2e::lines_with(run.lines, " ** Pvfct ICOMPT NT N1 N2 ");
  ASSERT_EQ(layers.size(), 2u) << run.output;
  std::istringstream in(layers[1].substr(layers[1].find("N2") + 2));
  int icompt = 0;
  in >> icompt;
  EXPECT_EQ(icompt, 1) << layers[1];
}

// The values of a time-height section listed at the section point are the
// fixture's; the wind direction there is listed as its blocks of
// directions and, with LPRINTXY, the times and heights of the plane.
TEST_F(E2E, TheTimeHeightListingsHoldTheFixturesValuesAtThePoint) {
  const fixtures::ModelDescription d = write_run1();
  const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'run1'\n") + kSection +
                                        "LPRINT=T\n"
                                        "THM_PVT__T_3600_TO_21600\n"
                                        "LPRINTXY=T\n"
                                        "DIRUMVM_PVT__T_3600_TO_21600\n"
                                        "QUIT\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(failures(run).empty()) << run.output;
  const Lines f = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  ASSERT_GE(f.size(), 12u);
  EXPECT_EQ(f[0], "CV  G:THM              P:THM                      ");
  EXPECT_EQ(f[2], "NBVAL en I (TIME):    6 NBVAL en K (Z)   6    iter  2");
  EXPECT_EQ(f[4], "  K  I->      1               2               3               4               5");
  const fixtures::Group &thm = fixtures::group_named(d, "THM");
  for (int r = 0; r < 6; ++r) {
    std::istringstream in(f[6 + static_cast<std::size_t>(r)]);
    int k = 0;
    in >> k;
    EXPECT_EQ(k, 6 - r);
    for (int t = 1; t <= 5; ++t) {
      double v = 0.;
      in >> v;
      const double want = k == 1 || k == 6 ? 999. : fixtures::group_value(d, thm, 5, 3, k, t, 1, 1);
      EXPECT_NEAR(v, want, 1e-3) << "level " << k << " time " << t;
    }
  }
  // The direction: its header, then blocks of five times of directions
  // between 0 and 360 (999 where the wind is missing).
  const auto pv = std::find_if(f.begin(), f.end(), [](const std::string &l) { return l.rfind("PV  G:DIRUMVM", 0) == 0; });
  ASSERT_NE(pv, f.end());
  EXPECT_EQ(*pv, "PV  G:DIRUMVM          P:VM                        TD-TF:   3600.-  21600.s");
  EXPECT_EQ(pv[2], "nidebcou   2 njdebcou   3 nlmax    8 nlangle   0 profile=   4");
  EXPECT_EQ(pv[3], "NBVAL en I (TIME):    6 NBVAL en K (Z)   6    iter  2");
  EXPECT_EQ(pv[4], " *******************************************************************************");
  for (int r = 0; r < 6; ++r) {
    std::istringstream in(pv[7 + r]);
    int k = 0;
    in >> k;
    for (double v; in >> v;) EXPECT_TRUE((v >= 0. && v <= 360.) || v == 999.) << pv[7 + r];
  }
  // The coordinates of the plane: six times, six levels.
  const auto xy = std::find(f.begin(), f.end(), "    I       TIME          K         Z");
  ASSERT_NE(xy, f.end());
  EXPECT_NE(xy[2].find("0.36000000E+04"), std::string::npos) << xy[2];
  EXPECT_NE(xy[7].find("0.21600000E+05"), std::string::npos) << xy[7];
}

// Against pressure: the default range from the pressures of the column at
// every time, or the user's given top-down in hPa.
TEST_F(E2E, ATimeHeightSectionAgainstPressureTakesItsRangeFromTheColumnOrTheUser) {
  write_run1();
  const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'run1'\n") + kSection +
                                        "LPRESY=T\nTHM_PVT__T_3600_TO_21600\n"
                                        "XHMIN=1000 XHMAX=700\nTHM_PVT__T_3600_TO_21600\nQUIT\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(failures(run).empty()) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2);
  const Lines ranges = e2e::lines_with(run.lines, " LPRESY,XHMIN,XHMAX ");
  ASSERT_EQ(ranges.size(), 2u) << run.output;
  std::istringstream first(ranges[0].substr(ranges[0].find(" T ") + 3));
  double bottom = 0., top = 0.;
  first >> bottom >> top;
  EXPECT_GT(bottom, top) << "the larger pressure at the bottom";
  EXPECT_GT(bottom, 80000.);
  EXPECT_EQ(ranges[1], "  LPRESY,XHMIN,XHMAX  T   100000.00       70000.000    ");
  EXPECT_EQ(e2e::lines_with(run.lines, " ** pvfct size(xpresm,1,2)").size(), 1u) << "computed once";
}

// At a model column: the wind profile of each time (the switches of a
// profile put back after each), and its levels' curves.
TEST_F(E2E, AtAModelColumnTheWindProfileOfEachTimeAndTheCurvesOfItsLevels) {
  write_run1();
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\nCOLUMN_PV__UMVM__T_3600_TO_7200\nCOLUMN_PVKT__P_3_K_2,3_T_3600_TO_21600\n"
      "COLUMN_PV__UMVM__T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(failures(run).empty()) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "- Attention ARTIFICE  CORRECT pour sortie Profil vent, cas LUMVMPV=T ").size(), 3u);
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 4) << run.output;
}

// A part of a per-level superposition that asks for more than one level is
// refused with its six lines; the other part is drawn on its own, whether
// the refused part comes first or last, at a model column, at a section
// point and at a station. The frame of _PVKT1_, laid out part by part, is
// not drawn without one of them, which is said.
TEST_F(E2E, ARefusedPartOfAPerLevelSuperpositionLeavesTheOtherDrawn) {
  write_run1();
  const e2e::Run run = e2e::run_zephlot(
      std::string("_FILE1_'run1'\nLDATFILE=F\nLPRINT=T\n") + kSection +
      "COLUMN_PVKT__P_3_K_2,3_T_3600_TO_10800_ON_COLUMN_PVKT__P_3_K_4_T_3600_TO_10800\n"
      "COLUMN_PVKT__P_3_K_4_T_3600_TO_10800_ON_COLUMN_PVKT__P_3_K_2,3_T_3600_TO_10800\n"
      "THM_PVKT__K_2,4_T_3600_TO_21600_ON_THM_PVKT__K_2_T_3600_TO_21600\n"
      "THM_PVKT1__K_2,4_T_3600_TO_21600_ON_THM_PVKT1__K_3_T_3600_TO_21600\n"
      "STATIONS_PVKT__N_1_P_1_K_1,2_ON_STATIONS_PVKT__N_1_P_1_K_3\n"
      "QUIT\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(failures(run).empty()) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " *** MODIFIEZ VOTRE DIRECTIVE *** ").size(), 5u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " _PVKT_ (_PVKT1_)  SUPERPOSITIONS : ").size(), 2u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " Nb de stations demandees :            1").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " varfct : partie            1 refusee : ").size(), 1u) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 4) << run.output;
  std::vector<int> levels;
  for (const e2e::FicvalBlock &b : e2e::ficval_blocks(fixtures::slurp(run.ficval.string()), "VARFCT PVKT"))
    levels.push_back(std::stoi(b.header.substr(b.header.find("K:") + 2)));
  EXPECT_EQ(levels, (std::vector<int>{4, 4, 2, 3, 3}));
}

// One curve per level: _PVKT_ sends each listed level's series of the
// column at the section point to the time curves (their values those of
// the fixture there), _PVKT1_ the levels of its part on one frame.
TEST_F(E2E, PerLevelSeriesGiveOneCurvePerLevel) {
  const fixtures::ModelDescription d = write_run1();
  const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'run1'\n") + kSection +
                                        "LPRINT=T\n"
                                        "THM_PVKT__K_2,3,5_T_3600_TO_21600\n"
                                        "THM_PVKT1__K_2,4_T_3600_TO_21600\n"
                                        "QUIT\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(failures(run).empty()) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2);
  const Lines f = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  std::vector<int> levels;
  const fixtures::Group &thm = fixtures::group_named(d, "THM");
  for (std::size_t n = 0; n < f.size(); ++n) {
    if (f[n].rfind("VARFCT PVKT", 0) != 0) continue;
    const int k = std::stoi(f[n].substr(f[n].find("K:") + 2));
    levels.push_back(k);
    // Six rows of time and value after the six header lines; the section
    // point 4 from (2, 3) along the row is the mass point (5, 3).
    for (int t = 1; t <= 6; ++t) {
      std::istringstream in(f[n + 5 + static_cast<std::size_t>(t)]);
      int row = 0;
      double time = 0., v = 0.;
      in >> row >> time >> v;
      EXPECT_EQ(row, t);
      EXPECT_DOUBLE_EQ(time, 3600. * t);
      EXPECT_NEAR(v, fixtures::group_value(d, thm, 5, 3, k, t, 1, 1), 1e-3) << "level " << k << " time " << t;
    }
  }
  EXPECT_EQ(levels, (std::vector<int>{2, 3, 5, 2, 4}));
}

// The series of a field of one level at a section point is its one row,
// whatever the number of its level.
TEST_F(E2E, ThePerLevelSeriesOfAFieldOfOneLevelIsItsRow) {
  const fixtures::ModelDescription d = write_run1();
  const e2e::Run run =
      e2e::run_zephlot(std::string("_FILE1_'run1'\n") + kSection + "LPRINT=T\nACPRR_PVKT__T_3600_TO_10800\nQUIT\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(failures(run).empty()) << run.output;
  EXPECT_TRUE(e2e::lines_with(run.lines, " hors des ").empty()) << run.output;
  const Lines f = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  ASSERT_GE(f.size(), 9u);
  EXPECT_EQ(f[0].rfind("VARFCT PVKT  G:ACPRR", 0), 0u) << f[0];
  const fixtures::Group &rain = fixtures::group_named(d, "ACPRR");
  for (int t = 1; t <= 3; ++t) {
    std::istringstream in(f[5 + static_cast<std::size_t>(t)]);
    int row = 0;
    double time = 0., v = 0.;
    in >> row >> time >> v;
    EXPECT_NEAR(v, fixtures::group_value(d, rain, 5, 3, 1, t, 1, 1), 1e-4) << "time " << t;
  }
}

}  // namespace

namespace {

// The station group of run1 over four hourly times.
fixtures::ModelDescription write_stations() {
  fixtures::ModelDescription d;
  d.base = "st";
  for (fixtures::Group &g : d.groups)
    if (g.name == "STATIONS") g.times = hourly(4);
  fixtures::write_model_file(d);
  return d;
}

// The time-height section of each station: its selected levels in
// increasing height as the rows, each at the height of its level, the
// values those of the fixture.
TEST_F(E2E, TheTimeSectionOfEachStationHasItsLevelsAtTheirHeights) {
  const fixtures::ModelDescription d = write_stations();
  const fixtures::Group &st = fixtures::group_named(d, "STATIONS");
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'st'\nLDATFILE=F\nLPRINT=T\nLPRINTXY=T\nSTATIONS_PVT__N_1,2_P_1_K_3,1,2_T_3600_TO_14400\nQUIT\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(failures(run).empty()) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2) << run.output;
  const Lines f = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  std::vector<std::size_t> heads;
  for (std::size_t i = 0; i < f.size(); ++i)
    if (f[i].rfind("CV  G:STATIONS", 0) == 0) heads.push_back(i);
  ASSERT_EQ(heads.size(), 2u) << fixtures::slurp(run.ficval.string());
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE("station " + std::to_string(n));
    const std::size_t h = heads[static_cast<std::size_t>(n - 1)];
    ASSERT_GT(f.size(), h + 9);
    EXPECT_EQ(f[h + 2].rfind("NBVAL en I (TIME):    4 NBVAL en K (Z)   3 ", 0), 0u) << f[h + 2];
    // The rows from the top down: the levels 3, 2, 1.
    for (int r = 0; r < 3; ++r) {
      std::istringstream in(f[h + 6 + static_cast<std::size_t>(r)]);
      int k = 0;
      in >> k;
      EXPECT_EQ(k, 3 - r);
      for (int t = 1; t <= 4; ++t) {
        double v = 0.;
        in >> v;
        EXPECT_NEAR(v, fixtures::group_value(d, st, 1, 1, k, t, n, 1), 1e-3) << "level " << k << " time " << t;
      }
    }
    // The plane's coordinates: the rows at the heights of the levels.
    const auto xy = std::find(f.begin() + static_cast<long>(h), f.end(), "    I       TIME          K         Z");
    ASSERT_NE(xy, f.end());
    std::vector<double> heights;
    for (auto l = xy + 2; l != f.end() && l->find("*") == std::string::npos; ++l) {
      std::istringstream in(*l);
      double i = 0., time = 0., z = 0.;
      int k = 0;
      if (in >> i >> time >> k >> z) {
        EXPECT_EQ(k, static_cast<int>(heights.size()) + 1) << *l;
        heights.push_back(z);
      }
    }
    ASSERT_EQ(heights.size(), 3u);
    for (std::size_t j = 0; j < heights.size(); ++j) EXPECT_NEAR(heights[j], st.levels[j], 1e-3) << j;
  }
}

// One time curve per level of a station with _PVKT_ (the station's values),
// those of its part with _PVKT1_; a level the station lacks is said and
// gives no curve; _PVKT_ superposed with several levels is refused with its
// six lines and draws nothing.
TEST_F(E2E, TheLevelsOfAStationGiveOneTimeCurveEach) {
  const fixtures::ModelDescription d = write_stations();
  const fixtures::Group &st = fixtures::group_named(d, "STATIONS");
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'st'\nLDATFILE=F\nLPRINT=T\n"
      "STATIONS_PVKT__N_2_P_2_K_3,1_T_3600_TO_14400\n"
      "STATIONS_PVKT1__N_1_P_1_K_2_T_3600_TO_14400\n"
      "STATIONS_PVKT__N_1_P_1_K_9,2_T_3600_TO_14400\n"
      "STATIONS_PVKT__N_1,2_K_1_T_3600_TO_14400_ON_STATIONS_PVKT__N_2_T_3600_TO_14400\n"
      "QUIT\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(failures(run).empty()) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 3) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " oper_process : niveau ").size(), 1u) << run.output;
  EXPECT_TRUE(e2e::lines_with(run.lines, " hors des ").empty()) << run.output;
  // Each part of the superposition is refused: two stations, two processes.
  EXPECT_EQ(e2e::lines_with(run.lines, " _PVKT_  SUPERPOSITIONS : ").size(), 2u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " Nb de stations demandees : ").size(), 2u) << run.output;
  const Lines f = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  std::vector<int> levels;
  const int station[] = {2, 2, 1, 1}, process[] = {2, 2, 1, 1};
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i].rfind("VARFCT PVKT", 0) != 0) continue;
    const int k = std::stoi(f[i].substr(f[i].find("K:") + 2));
    const std::size_t c = levels.size();
    levels.push_back(k);
    ASSERT_LT(c, 4u);
    for (int t = 1; t <= 4; ++t) {
      std::istringstream in(f[i + 4 + static_cast<std::size_t>(t)]);
      int row = 0;
      double time = 0., v = 0.;
      in >> row >> time >> v;
      EXPECT_EQ(row, t);
      EXPECT_DOUBLE_EQ(time, 3600. * t);
      EXPECT_NEAR(v, fixtures::group_value(d, st, 1, 1, k, t, station[c], process[c]), 1e-3)
          << "level " << k << " time " << t;
    }
  }
  // The levels of a station in increasing height.
  EXPECT_EQ(levels, (std::vector<int>{1, 3, 2, 2}));
}

}  // namespace
