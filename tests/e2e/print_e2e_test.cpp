// The PRINT directive in whole runs: settings, files, group catalogue, and
// the listings of one group (limits, DIM, PROC, TIME, VAL into FICVAL,
// MNMX), on a small file whose values are known at every index.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"

using e2e::E2E;

namespace {

namespace fx = fixtures;
using Lines = std::vector<std::string>;

const std::string kStars = " " + std::string(78, '*');
const std::string kDots = " " + std::string(78, '.');

std::string sp(int n) { return std::string(n, ' '); }

// Value of the group FLD at mass point (I, J) and time index T: I + 10 J +
// 100 T, so that the indices can be read off the value.
double indexed(const fx::Point &p) { return (p.x / 1.e4 + 0.5) + 10. * (p.y / 1.e4 + 0.5) + 100. * p.t / 3600.; }

// A file of 6 x 5 x 4 points (halo included): FLD (I + 10 J + 100 T) with a
// long comment, T20 of twenty times, and the default groups.
fx::ModelDescription small_file(const std::string &base = "run1") {
  fx::ModelDescription d;
  d.base = base;
  d.nimax = 4;
  d.njmax = 3;
  d.nkmax = 2;
  d.groups = fx::default_groups();
  d.groups.push_back(fx::cart_group(
      "FLD", {fx::Process{"FIELD", "UNITS", "A COMMENT THAT GOES ON PAST THE COLUMN", 1, indexed}}));
  std::vector<double> times;
  for (int t = 1; t <= 20; ++t) times.push_back(600. * t);
  d.groups.push_back(fx::cart_group("T20", {fx::Process{"T", "U", "C", 1, indexed}}, times));
  fx::write_model_file(d);
  return d;
}

// The COUNT lines that follow the first line equal to LINE (fewer when the
// output ends first; none when LINE is not there).
Lines after(const e2e::Run &run, const std::string &line, std::size_t count) {
  const auto at = std::find(run.lines.begin(), run.lines.end(), line);
  if (at == run.lines.end()) {
    ADD_FAILURE() << "no line [" << line << "]";
    return {};
  }
  const auto from = at + 1;
  return Lines(from, from + static_cast<long>(std::min<std::size_t>(count, run.lines.end() - from)));
}

std::size_t count(const e2e::Run &run, const std::string &text) { return e2e::lines_with(run.lines, text).size(); }

Lines file_lines(const std::filesystem::path &path) { return fx::lines_of(fx::slurp(path.string())); }

const std::string kHeader = "  ******** GROUP: FLD              ******* TYPE: CART ******* ";

TEST_F(E2E, PrintNamListsTheSettingsRowByRow) {
  const e2e::Run run = e2e::run_zephlot(
      "XISOLEV=1.,2.,3.,4.,5.,9999.\n"
      "NIINF=2 NISUP=7 LMNMXLOC=T\n"
      "PRINT NAM\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(count(run, " NIINF:   2      NISUP:   7      NJINF:"), 1u);
  const Lines rows = after(run, " NIDEBCOU:   0   NJDEBCOU:   0   NLANGLE:  0     NLMAX:   0", 1);
  EXPECT_EQ(rows, (Lines{" XIDEBCOU: -999. XJDEBCOU: -999. XHMIN:    0.    XHMAX:    0."}));
  // Five contour levels: four on the line of XISOREF, the fifth below.
  const Lines levels = after(run, " NIMNMX: -1      XISOMIN:     0.000   XISOMAX:     0.000   XDIAINT:     0.000", 2);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0], sp(17) + "XISOREF:     0.000   XISOLEV:     1.000        2.000        3.000        4.000");
  EXPECT_EQ(levels[1], "     5.000");
  EXPECT_EQ(count(run, " LMINMAX:F       LDATFILE:T      LMNMXLOC:T"), 1u);
  EXPECT_EQ(count(run, " LFT1STYLUSER:F  LFTSTYLUSER:F   LTITFTUSER:F"), 1u);
  EXPECT_EQ(count(run, kDots), 5u);
  EXPECT_EQ(count(run, "XPV(ou FT ou PVKT)MIN_"), 0u) << "no curve bounds given";
}

TEST_F(E2E, PrintNitvVptcurAndDircurNeedNoFile) {
  const e2e::Run run = e2e::run_zephlot(
      "PRINT DIRCUR NAM\n"
      "PRINT NITV\n"
      "NCHPCITVXMJ=3\n"
      "PRINT NITV\n"
      "PRINT VPTCUR\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(after(run, " CH Projection cartographique _K_  _Z_  _PR_  _TK_  _EV_", 1),
            (Lines{" NCHPCITVXMJ: 1  NCHPCITVXMN:NISUP-NIINF  NCHPCITVYMJ: 1  NCHPCITVYMN:NJSUP-NJINF "}));
  EXPECT_EQ(count(run, " NCHPCITVXMJ:   3  NCHPCITVXMN:   0  NCHPCITVYMJ:   0  NCHPCITVYMN:   0"), 1u);
  EXPECT_EQ(after(run, " CH Cartesien   _K_  _Z_  _PR_  _TK_", 2),
            (Lines{kDots, " NCHITVXMJ:   5  NCHITVXMN:   1  NCHITVYMJ:   4  NCHITVYMN:   1"}));
  EXPECT_EQ(after(run, "  **Limites, en coord. normalisees, de la fenetre du dernier graphique**", 1),
            (Lines{"  Non initialisees. Besoin de generer le dessin dont vous voulez les limites "}));
  // DIRCUR is served alone: the previous plot request, still blank.
  EXPECT_EQ(count(run, " " + sp(2400)), 1u);
  EXPECT_EQ(count(run, " NIINF:"), 0u);
}

TEST_F(E2E, PrintFileAndGroupNameTheCurrentFileAndItsGroups) {
  small_file("run1");
  small_file("run2");
  const e2e::Run run = e2e::run_zephlot(
      "PRINT FILE\n"
      "_FILE12_'run1'\n"
      "_FILE3_'run2'\n"
      "PRINT FILE\n"
      "_FILE12_ _FILE3_\n"
      "PRINT GROUP FILE\n"
      "_FILE3_\n"
      "PRINT GROUP\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(count(run, "  Vous devez ouvrir le fichier pour lequel vous demandez l'information avec _file1_..."), 1u);
  EXPECT_EQ(count(run, "  CURRENT FILE(S): _FILE3_run2" + sp(24)), 1u);
  EXPECT_EQ(after(run, "  CURRENT FILE(S): _FILE12_run1" + sp(24), 1), (Lines{sp(17) + ": _FILE3_run2" + sp(24)}));
  // FILE comes first wherever it is written: one catalogue only, the last.
  EXPECT_EQ(count(run, "GROUPS"), 1u);
  EXPECT_EQ(after(run, " ************************************ GROUPS ************************************", 4),
            (Lines{" THM            UM             VM             PABSM          RVM            ",
                   " ACPRR          TH___Z1        STATIONS       SPECU          DRIFT          ",
                   " AIRCRAFT       RSOUND         TKE1           TKE2           TKE3           ",
                   " FLD            T20            "}));
}

TEST_F(E2E, PrintDimProcAndTimeListAGroup) {
  small_file();
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\n"
      "PRINT FLD DIM PROC\n"
      "PRINT TH___Z1 DIM\n"
      "PRINT T20 TIME\n"
      "PRINT STATIONS PROC\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(after(run, kHeader, 12),
            (Lines{kStars,
                   " NIMAX=   4    NJMAX=   3    NKMAX=   2    JPHEXT= 1     JPVEXT= 1",
                   " NIL=   1    NIH=   6    NJL=   1    NJH=   5    NKL=   1    NKH=   4",
                   " LICP=F                  LJCP=F                  LKCP=F",
                   " (   6,   5,   4,   3,1, 1) (   3,1) ( 1) ( 1) ( 1) (1) (16,   3)",
                   kStars,
                   " g      *       TITRE       *       UNITE        *          COMMENT.",
                   kStars,
                   " 1PROC1 * FIELD             * UNITS              * A COMMENT THAT GOES ON PAS",
                   sp(8) + "* " + sp(17) + " * " + sp(18) + " * " + "T THE COLUMN" + sp(14),
                   kStars,
                   "  DIRECTIVE ? "}));
  // A MASK group: the mask extents and the mask names.
  const Lines mask = after(run, "  ******** GROUP: TH___Z1          ******* TYPE: MASK ******* ", 9);
  ASSERT_EQ(mask.size(), 9u);
  EXPECT_EQ(mask[4], " (   1,   1,   4,   3,2, 3) (   3,1) ( 3) ( 3) ( 3) (3) (16,   3)");
  EXPECT_EQ(mask[5], " (   6,   5,1,   3, 2,1)");
  EXPECT_EQ(mask[6], kStars);
  EXPECT_EQ(mask[7], " MASK1   *MASK2   *");
  EXPECT_EQ(mask[8], kStars);
  // Twenty times: the first eight and the last eight.
  EXPECT_EQ(after(run, "  ******** GROUP: T20              ******* TYPE: CART ******* ", 9),
            (Lines{kStars,
                   " TIME1   *TIME2   *TIME3   *TIME4   *TIME5   *TIME6   *TIME7   *TIME8   *", kStars,
                   "     600.*   1200.*   1800.*   2400.*   3000.*   3600.*   4200.*   4800.*", kStars,
                   " TIME13  *TIME14  *TIME15  *TIME16  *TIME17  *TIME18  *TIME19  *TIME20  *", kStars,
                   "    7800.*   8400.*   9000.*   9600.*  10200.*  10800.*  11400.*  12000.*", kStars}));
  // Two stations: the processes under the line of each.
  EXPECT_EQ(after(run, "  ++++++++ SSOL N:    2", 1), (Lines{kStars}));
  EXPECT_EQ(count(run, "  ++++++++ SSOL N:    1"), 1u);
  EXPECT_EQ(count(run, " 2PROC2 * UM "), 2u);
}

TEST_F(E2E, PrintLimitsListValuesInsideTheGroup) {
  small_file();
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\n"
      "PRINT FLD (1:3,2)\n"
      "PRINT FLD (6,1:2,1,1:2)\n"
      "PRINT FLD (4:9,5:7,1,3:3,1,1:2)\n"
      "PRINT FLD (1:2,,3)\n"
      "PRINT FLD DIM\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  const std::string asked = "  ** print Limites du domaine demande en impression  ";
  // (1:3,2): I 1 to 3 in one block, J 2 only; no time or process line.
  const Lines first = after(run, asked + "          1           3           2           2" +
                                     "           1           1           1           1           1           1"
                                     "           1           1",
                            6);
  EXPECT_EQ(first, (Lines{"  INDICE K=            1", kStars,
                          " J   I->       1               2               3", kStars,
                          "   2    0.1210000E+03  0.1220000E+03  0.1230000E+03", kStars}));
  // Two times: a line before each.
  EXPECT_EQ(count(run, "  INDICE T            1"), 1u);
  EXPECT_EQ(count(run, "  INDICE T            2"), 1u);
  EXPECT_EQ(count(run, "   2    0.2260000E+03"), 1u) << "I 6, J 2, T 2";
  // Limits past the group are cut to it, with a message: P 1 to 2 becomes
  // 1 to 1, so no process line.
  EXPECT_EQ(count(run, "  ** print : limites ramenees aux dimensions du groupe "), 1u);
  EXPECT_EQ(count(run, "  INDICES P et N "), 0u);
  EXPECT_EQ(count(run, " J   I->       4               5               6"), 1u);
  EXPECT_EQ(count(run, "   5    0.3540000E+03  0.3550000E+03  0.3560000E+03"), 1u);
  // An empty field: refused, and the next PRINT of the group is served.
  EXPECT_EQ(count(run, "  ** print : limites illisibles : (1:2,,3)"), 1u);
  EXPECT_EQ(count(run, kHeader), 1u);
}

// The first line written in a run replaces what FICVAL held; the blocks of
// the run follow one another.
TEST_F(E2E, PrintValRewritesFicvalFromItsFirstLineAndAppendsItsBlocks) {
  small_file();
  std::ofstream("FICVAL") << " left by an earlier run\n";
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\n"
      "PRINT FLD VAL\n"
      "PRINT FLD VAL\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  // The first writer of the run attaches the file and says so, once.
  EXPECT_EQ(count(run, "  exit from FMLOOK with IRESP:         -54"), 1u);
  EXPECT_EQ(count(run, " Les valeurs seront mises dans le fichier FICVAL "), 1u);

  ASSERT_FALSE(run.ficval.empty());
  const Lines f = file_lines(run.ficval);
  // 3 times x 4 levels x (3 + 5 rows) per block, and nothing of the
  // earlier run.
  const std::size_t block = 3 * (1 + 4 * (1 + 3 + 5));
  ASSERT_EQ(f.size(), 2 * block);
  const Lines head = {" 6eme indice=   1 5eme indice=   1 Time JLOOPT and val    1      3600.",
                      " K=        1",
                      kStars,
                      " I->     1             2             3             4             5             6",
                      kStars,
                      "   5  0.15100E+03 0.15200E+03 0.15300E+03 0.15400E+03 0.15500E+03 0.15600E+03",
                      "   4  0.14100E+03 0.14200E+03 0.14300E+03 0.14400E+03 0.14500E+03 0.14600E+03"};
  for (std::size_t b : {std::size_t{0}, block}) {
    SCOPED_TRACE(b);
    EXPECT_EQ(Lines(f.begin() + static_cast<long>(b), f.begin() + static_cast<long>(b + head.size())), head);
  }
  EXPECT_EQ(f[2 * 37], " 6eme indice=   1 5eme indice=   1 Time JLOOPT and val    3     10800.");
  EXPECT_EQ(f[block - 1], "   1  0.31100E+03 0.31200E+03 0.31300E+03 0.31400E+03 0.31500E+03 0.31600E+03");
}

// The end of a run closes FICVAL when a writer attached it; in a run where
// none did, the look-up of the end says so in its two lines, last.
TEST_F(E2E, TheEndOfARunLooksFicvalUpAndSaysWhenItWasNeverAttached) {
  small_file();
  const Lines lookup = {"  exit from FMLOOK with IRESP:         -54", "    | HFILEM = FICVAL"};
  for (const char *input : {"QUIT\n", "_FILE1_'run1'\nPRINT FLD MNMX\nQUIT\n"}) {
    SCOPED_TRACE(input);
    const e2e::Run run = e2e::run_zephlot(input);
    EXPECT_EQ(run.status, 0);
    ASSERT_GE(run.lines.size(), 3u);
    EXPECT_EQ(Lines(run.lines.end() - 3, run.lines.end()), (Lines{" QUIT", lookup[0], lookup[1]}));
  }
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\nPRINT FLD VAL\nQUIT\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines.back(), " QUIT");
  EXPECT_EQ(count(run, lookup[0]), 1u) << "only the first writer's look-up";
}

TEST_F(E2E, PrintMnmxGivesExtremesMeanAndPositions) {
  small_file();
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\n"
      "PRINT FLD MNMX\n"
      "LMNMXLOC=T\n"
      "PRINT FLD MINMAX\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  // Window: I 2 to 5, J 2 to 4, K 2 to 3, every time; minimum 2 + 20 + 100
  // at (2,2,2,1), maximum 5 + 40 + 300 first at (5,4,2,3), mean 3.5 + 30 + 200.
  const std::string values = " FIELD            *       " + sp(1) + "0.1220000E+03       *        0.3450000E+03";
  EXPECT_EQ(after(run, kHeader, 5),
            (Lines{kStars, "       PROC       *           MINVAL           *           MAXVAL",
                   sp(46) + "MOY", kStars, values}));
  EXPECT_EQ(count(run, sp(40) + " 0.2335000E+03"), 2u);
  EXPECT_EQ(count(run, "  Expression des indices par / a (1,1,1,1,1,1) de la matrice consideree"), 1u);
  EXPECT_EQ(after(run, sp(40) + " 0.2335000E+03", 1).size(), 1u);
  EXPECT_EQ(count(run, " FIELD            *  (   2,   2,   2,   1, 1, 1)   *   (   5,   4,   2,   3, 1, 1)"), 1u);
}

TEST_F(E2E, AGroupThatCannotBeReadLeavesNoFailureBehind) {
  small_file();
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\n"
      "PRINT NOPE DIM\n"
      "PRINT FLD DIM\n"
      "PRINT FLD\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(count(run, " PB AVEC LE NOM DU GROUPE ou DU PARAMETRE : NOPE"), 1u);
  EXPECT_EQ(count(run, " VERIFIEZ ET RENTREZ A NOUVEAU VOTRE DIRECTIVE "), 1u);
  EXPECT_EQ(count(run, kHeader), 1u);
  // A bare group name lists nothing and reads nothing.
  EXPECT_EQ(count(run, "  VERIF_GROUP HGROUP FLD "), 1u);
}

}  // namespace
