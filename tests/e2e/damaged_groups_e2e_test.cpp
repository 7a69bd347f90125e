// Whole runs on model files whose groups were damaged as another tool or a
// cut file could leave them: one ".DIM" word changed (no column of times,
// an extent of 0, a sub-domain outside the grid or at odds with the
// extents), times or dates that are not finite or beyond an integer,
// positions that are not finite. Each such group is refused with its
// message when it is loaded, before any picture reads it (a spectrum drawn
// as a field, whose bounds are wave numbers, by its section), and the
// session goes on to the next request and QUIT.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/every_kind.hpp"
#include "fixtures/model_fixture.hpp"

using e2e::E2E;

namespace {

// The fixture of the reproducers: a group of every kind.
void write_run1() { fixtures::write_model_file(fixtures::model_of_every_kind("run1")); }

// Changes the data words of record NAME of BASE.zdx (the words after its
// grid indicator and comment).
void damage(const std::string &base, const std::string &name, const std::function<void(fixtures::Words &)> &change) {
  fixtures::Records records = fixtures::read_zdx_records(base + ".zdx");
  bool found = false;
  for (auto &[n, w] : records) {
    if (n != name) continue;
    const auto head = static_cast<std::ptrdiff_t>(2 + w[1]);
    fixtures::Words data(w.begin() + head, w.end());
    change(data);
    w.erase(w.begin() + head, w.end());
    w.insert(w.end(), data.begin(), data.end());
    found = true;
  }
  ASSERT_TRUE(found) << name;
  fixtures::write_zdx_file(base + ".zdx", records);
}

// Word K (from 1) of a record of integers, or of reals.
auto integer(int k, int v) {
  return [=](fixtures::Words &w) { w.at(static_cast<std::size_t>(k - 1)) = fixtures::int_word(v); };
}
auto real(int k, double v) {
  return [=](fixtures::Words &w) { w.at(static_cast<std::size_t>(k - 1)) = fixtures::real_word(v); };
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The box of the 3-D mask, inside the tracers' domain.
const std::string kBox = "XXL=10000. XXH=60000. XYL=10000. XYH=50000. XZL=0. XZH=3000.\n";

struct Case {
  const char *what, *record;
  std::function<void(fixtures::Words &)> change;
  std::string request, message;
};

// Runs the request on the damaged file, then a valid request: the group is
// refused with the message and draws nothing, the next request draws its
// picture and QUIT is reached. The run has little memory: some of these
// groups once asked for all there is.
void expect_refused(const Case &c) {
  SCOPED_TRACE(c.what);
  write_run1();
  damage("run1", c.record, c.change);
  const e2e::Run run = e2e::run_in_little_memory("_FILE1_'run1'\nLDATFILE=F\n" + c.request + "\nUM_K_2_T_3600\nQUIT\n", {}, 30);
  EXPECT_EQ(run.status, 0) << run.output << run.error;
  EXPECT_FALSE(e2e::lines_with(run.lines, c.message).empty()) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << "the next request alone draws";
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
  for (const auto &j : run.journals) std::filesystem::remove(j);
  std::filesystem::remove("gmeta");
}

// INTRAJT is word 19 of a 34-word ".DIM", word 10 of a 25-word one.
std::vector<Case> without_times() {
  const std::string message = "DONNE UNE DIMENSION NULLE : INTRAJT=0";
  return {
      {"mask totals", "TH___Z1.DIM", integer(19, 0), "TH___Z1_MASKSUM_", message},
      {"spectrum", "SPECX.DIM", integer(19, 0), "SPECX_SPO__T_3600", message},
      {"point series", "PTHM.DIM", integer(19, 0), "PTHM_FT_", message},
      {"station section", "STATIONS.DIM", integer(10, 0), "STATIONS_PVT__N_1_P_1", message},
      {"column curves", "COLUMN.DIM", integer(19, 0), "COLUMN_PVKT__P_3_K_2,3", message},
      {"tracers of the 3-D mask", "LGXM.DIM", integer(19, 0), kBox + "LMASK3D=T", message},
  };
}

TEST_F(E2E, AGroupWithoutAColumnOfTimesIsRefused) {
  for (const Case &c : without_times()) expect_refused(c);
}

// II, IJ, IK, IT, IN are words 4 to 8 of the ".DIM".
std::vector<Case> nought_extents() {
  return {
      {"station levels", "STATIONS.DIM", integer(6, 0), "STATIONS_PVT__N_1_P_1", "DIMENSION NULLE : IK=0"},
      {"spectrum wave numbers", "SPECX.DIM", integer(4, 0), "SPECX_SPO__T_3600", "DIMENSION NULLE : II=0"},
      {"balloon levels", "DRIFT.DIM", integer(6, 0), "DRIFT_PVT__K_1,2", "DIMENSION NULLE : IK=0"},
      {"aircraft levels", "AIRCRAFT.DIM", integer(6, 0), "AIRCRAFT_PVT__K_1,2", "DIMENSION NULLE : IK=0"},
      {"sounding stations", "RSOUND.DIM", integer(8, 0), "RSOUND_FT_", "DIMENSION NULLE : IN=0"},
      {"point series rows", "PTHM.DIM", integer(5, 0), "PTHM_FT_", "DIMENSION NULLE : IJ=0"},
      {"tracer times", "LGXM.DIM", integer(7, 0), kBox + "LMASK3D=T", "DIMENSION NULLE : IT=0"},
  };
}

TEST_F(E2E, AGroupWithAnExtentOfNoughtIsRefused) {
  for (const Case &c : nought_extents()) expect_refused(c);
}

// NIL, NJL, NKL, NIH, NJH, NKH are words 10 to 15 of a 34-word ".DIM"; the
// fixture's grid has 10 x 8 x 8 points with its halo.
std::vector<Case> sub_domains_off_the_grid() {
  return {
      {"column beyond the grid", "COLUMN.DIM", [](fixtures::Words &w) { w[9] = w[12] = 50; },
       "COLUMN_PVT__P_3_T_3600_TO_10800", "SOUS-DOMAINE DU GROUPE COLUMN EN I (NIL=          50 NIH=          50) SORT DE LA GRILLE"},
      {"column far beyond the grid", "COLUMN.DIM", [](fixtures::Words &w) { w[9] = w[12] = 1000000; },
       "COLUMN_PVT__P_3_T_3600_TO_10800", "SORT DE LA GRILLE (1 A          10)"},
      {"column levels above the top", "COLUMN.DIM", integer(12, 5), "COLUMN_PVT__P_3_T_3600_TO_10800",
       "EN K (NKL=           5 NKH=           8) SORT DE LA GRILLE"},
      {"column levels fewer than its values", "COLUMN.DIM", integer(15, 4), "COLUMN_PVT__P_3_T_3600_TO_10800",
       "EN K (NKL=           1 NKH=           4) NE COUVRE PAS SES IK=           8 POINTS"},
      {"levels near the largest integer", "THM.DIM", [](fixtures::Words &w) { w[11] = w[14] = 2147483000; },
       "THM_K_2_T_3600", "SORT DE LA GRILLE (1 A           8)"},
      {"spectrum image from far below", "SPEC2D.DIM", integer(10, -2000000000), "LSPSECT=T\nSPEC2D_K_2_T_3600",
       "SOUS-DOMAINE DU GROUPE SPEC2D EN I (NIL= -2000000000"},
      // Wave numbers along K may outnumber the levels, but a spectrum drawn
      // as a field is placed at the levels' heights.
      {"spectrum image levels above the top", "SPEC2D.DIM", [](fixtures::Words &w) { w[11] = w[14] = 20; },
       "LSPSECT=T\nSPEC2D_K_1_T_3600", "SUBSPXY : niveaux K de          20 a          20 hors des           8 niveaux"},
      // The bounds of a spectrum hold wave numbers: drawn as a field along a
      // section, the section refuses bounds beyond the grid, which no
      // longer size the field first.
      {"spectrum section beyond the grid", "SPEC2D.DIM", integer(13, 2000000000),
       "LSPSECT=T\nNIDEBCOU=2 NJDEBCOU=2 NLANGLE=30 NLMAX=5\nSPEC2D_CV__T_3600",
       "domaine du champ charge hors de la grille : I de           1 a  2000000000"},
  };
}

TEST_F(E2E, AGroupWhoseSubDomainIsNotOnTheGridIsRefused) {
  for (const Case &c : sub_domains_off_the_grid()) expect_refused(c);
}

// A time (".TRAJT") or a date (".DATIM") that is not finite or beyond an
// integer number of seconds.
std::vector<Case> times_and_dates() {
  return {
      {"series time NaN", "PTHM.TRAJT", real(2, kNaN), "PTHM_FT_", "LE TEMPS              NaN (INDICE           2) DU GROUPE PTHM"},
      {"series time 1e36", "PTHM.TRAJT", real(1, 1e36), "PTHM_FT_", "N'EST PAS UN NOMBRE DE SECONDES"},
      {"field date Inf", "THM.DATIM", real(3, kInf), "THM_K_2_T_3600", "LA DATE DU TEMPS           1 (VALEUR           3) DU GROUPE THM VAUT         Infinity"},
      {"field date 1e30", "THM.DATIM", real(20, 1e30), "THM_K_2_T_3600", "LA DATE DU TEMPS           2 (VALEUR           4)"},
      {"spectrum date NaN", "SPECX.DATIM", real(16, kNaN), "SPECX_SPO__T_3600", "N'EST PAS UN NOMBRE ENTIER"},
  };
}

TEST_F(E2E, AGroupWhoseTimesOrDatesCannotBeDrawnIsRefused) {
  for (const Case &c : times_and_dates()) expect_refused(c);
}

// A position (".TRAJX", ".TRAJY", ".TRAJZ") that is not finite: the time
// section of a balloon whose height was infinite drew on a degenerate axis
// without end of labels (17 MB of metafile for two pictures).
std::vector<Case> positions() {
  const std::string message = "N'EST PAS UN NOMBRE FINI. GROUPE NON CHARGE";
  return {
      {"balloon height Inf", "DRIFT.TRAJZ", real(6, kInf), "DRIFT_PVT_", "DE L'ENREGISTREMENT .TRAJZ DU GROUPE DRIFT"},
      {"balloon height NaN", "DRIFT.TRAJZ", real(2, kNaN), "DRIFT_ZT_", message},
      {"station x NaN", "STATIONS.TRAJX", real(1, kNaN), "STATIONS_PVT_", message},
      {"aircraft y -Inf", "AIRCRAFT.TRAJY", real(3, -kInf), "AIRCRAFT_XY_", message},
  };
}

TEST_F(E2E, AGroupWhosePositionsAreNotFiniteIsRefused) {
  for (const Case &c : positions()) expect_refused(c);
}

// The time sections of a mask, station and balloon group one of whose
// times is far too large or not finite used to draw their hour axis
// without end.
std::vector<Case> endless_times() {
  const std::string message = "N'EST PAS UN NOMBRE DE SECONDES";
  return {
      {"mask", "TH___Z1.TRAJT", real(3, 1e30), "TH___Z1_PVT_", message},
      {"stations", "STATIONS.TRAJT", real(2, 1e36), "STATIONS_PVT_", message},
      {"balloon", "DRIFT.TRAJT", real(3, kInf), "DRIFT_PVT_", message},
  };
}

TEST_F(E2E, ATimeSectionOfAGroupWithAnEndlessTimeIsRefused) {
  for (const Case &c : endless_times()) expect_refused(c);
}

// A length of the group list (MENU_BUDGET.DIM) that is not the list's:
// checked against the list's record before anything is allocated for it
// (536871376 used to end the session in an allocation failure, with
// nothing on standard output and the metafile unfinished). The list is
// ignored at the attachment and refused by PRINT GROUP, each with its
// message; the groups are still found by their own records and drawn.
TEST_F(E2E, AGroupListLengthThatIsNotTheListsIsRefused) {
  for (const int length : {536871376, 100000000, 2147483647, -16, 0x7fffffff - 15}) {
    SCOPED_TRACE(length);
    write_run1();
    damage("run1", "MENU_BUDGET.DIM", integer(1, length));
    const e2e::Run run = e2e::run_in_little_memory("_FILE1_'run1'\nLDATFILE=F\nTHM_K_2_T_3600\nPRINT GROUP\nQUIT\n", {}, 30);
    EXPECT_EQ(run.status, 0) << run.output << run.error;
    const auto ignored = e2e::lines_with(
        run.lines, " caracteres, ce n'est pas la longueur de la liste des groupes MENU_BUDGET : liste ignoree");
    ASSERT_EQ(ignored.size(), 1u) << run.output;
    EXPECT_EQ(ignored.front().rfind(" -> le fichier run1 : MENU_BUDGET.DIM annonce", 0), 0u) << ignored.front();
    EXPECT_NE(ignored.front().find(std::to_string(length) + " caracteres"), std::string::npos) << ignored.front();
    EXPECT_EQ(e2e::lines_with(run.lines, " PRINT GROUP : MENU_BUDGET.DIM annonce").size(), 1u);
    EXPECT_EQ(e2e::lines_with(run.lines, " QUIT").size(), 1u);
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << "the group is drawn";
    EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    for (const auto &j : run.journals) std::filesystem::remove(j);
    std::filesystem::remove("gmeta");
  }
}

// Every damaged group above, each on a copy of the fixture of its own
// attached before its request: the lines of the session that attach them
// and ask for them (files 1 to the number of cases).
std::string damaged_files_session(const std::vector<Case> &all) {
  write_run1();
  std::string input;
  for (std::size_t k = 1; k <= all.size(); ++k) {
    const std::string base = "d" + std::to_string(k);
    std::filesystem::copy_file("run1.zdx", base + ".zdx");
    std::filesystem::copy_file("run1.des", base + ".des");
    damage(base, all[k - 1].record, all[k - 1].change);
    input += "_FILE" + std::to_string(k) + "_'" + base + "'\n" + all[k - 1].request + "\n";
  }
  return input;
}

std::vector<Case> every_damaged_group() {
  std::vector<Case> all;
  for (auto cases : {without_times, nought_extents, sub_domains_off_the_grid, times_and_dates, positions, endless_times})
    for (Case &c : cases()) all.push_back(std::move(c));
  return all;
}

// One refusal each: at the loading, or of the spectrum drawn as a field.
std::size_t refusals(const e2e::Run &run) {
  return e2e::lines_with(run.lines, ". GROUPE NON CHARGE").size() +
         e2e::lines_with(run.lines, "; coupe non calculee").size() +
         e2e::lines_with(run.lines, " ; pas de trace en champ").size();
}

// Every reproducer above in one session, each on a file of its own
// attached before it: the session goes on from one to the next to QUIT.
TEST_F(E2E, OneSessionOfEveryDamagedGroupReachesQuit) {
  const std::vector<Case> all = every_damaged_group();
  const std::string input = "LDATFILE=F\n" + damaged_files_session(all) + "_FILE" + std::to_string(all.size() + 1) +
                            "_'run1'\nUM_K_2_T_3600\nQUIT\n";
  const e2e::Run run = e2e::run_in_little_memory(input, {}, 120);
  EXPECT_EQ(run.status, 0) << run.output << run.error;
  for (const Case &c : all) EXPECT_FALSE(e2e::lines_with(run.lines, c.message).empty()) << c.what;
  EXPECT_EQ(refusals(run), all.size());
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << "the last request alone draws";
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
}

// The values a user types that once ended a session inside a graphics
// package or took all the memory, then every damaged group, in one session
// that reaches QUIT: axis formats the package cannot read, a time offset
// beyond any time axis, a user viewport it cannot take, a line style beyond
// an integer, negative line widths, a line of 3 MB.
TEST_F(E2E, OneSessionOfTypedAndDamagedReproducersReachesQuit) {
  const std::vector<Case> all = every_damaged_group();
  fixtures::ModelDescription typed;
  typed.base = "tv";
  typed.nimax = 12, typed.njmax = 10, typed.nkmax = 6;
  for (fixtures::Group &g : fixtures::time_series_groups()) typed.groups.push_back(std::move(g));
  fixtures::write_model_file(typed);
  const std::string input =
      "LDATFILE=F\n" + damaged_files_session(all) + "_FILE" + std::to_string(all.size() + 1) + "_'tv'\n" +
      "NIDEBCOU=2 NJDEBCOU=2 NLMAX=8 NLANGLE=30 PROFILE=4\n"
      "LFMTAXEY=T LFMTAXEX=T\nCFMTAXEY='XYZ'\nCFMTAXEX='F99.9'\nPTHM_FT_\n"
      "XFT_ADTIM1=2e38\nPTHM_FT_\nXFT_ADTIM1=0.\n"
      "LVPTPVUSER=T XVPTPVL=0.9 XVPTPVR=0.1\nXSTYLPV2=1e20 XLWPV1=-2. XLWPH1=-1.\nTHM_PV__T_3600_ON_THM_PV__T_7200\n"
      "!" + std::string(3 << 20, 'c') + "\nQUIT\n";
  const e2e::Run run = e2e::run_in_little_memory(input, {}, 120);
  EXPECT_EQ(run.status, 0) << run.output << run.error;
  EXPECT_EQ(refusals(run), all.size());
  for (const std::string &said :
       {std::string("  CFMTAXEY=XYZ refuse : format d'etiquettes illisible pour les axes"),
        std::string("  CFMTAXEX=F99.9 refuse : format d'etiquettes illisible pour les axes"),
        std::string(" ; courbes non tracees"),
        std::string(" refuses (0. <= L < R <= 1. et 0. <= B < T <= 1.) ; cadre par defaut"),
        std::string(" refuse : style de trait de 1 a 10 (0. : style par defaut) ; XSTYLPV2 reste"),
        std::string("XLWPV1=  -"), std::string("XLWPH1=  -"),
        " !" + std::string(79, 'c')})
    EXPECT_FALSE(e2e::lines_with(run.lines, said).empty()) << said << "\n" << run.output;
  EXPECT_TRUE(e2e::lines_with(run.lines, "GKS ERROR").empty()) << run.output;
  EXPECT_EQ(run.error.find("runtime error"), std::string::npos) << run.error;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2) << "the curve and the profiles" << run.output;
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
}

}  // namespace
