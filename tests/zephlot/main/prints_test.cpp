// PRINT and the coordinate conversions on their edge cases, in process:
// index limits past the group or badly written, a window of missing values
// only, more named points than a line holds, no current file, conversions
// outside the grid and without a grid.
#include "zephlot/main/prints.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../data/loading_fixture.hpp"
#include "model_files/modd_dim1.hpp"
#include "zephlot/main/conv_tables.hpp"
#include "zephlot/main/inidef.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

namespace fx = fixtures;
namespace al = modd_alloc_fordiachro;
namespace rc = modd_resolvcar;
using Lines = std::vector<std::string>;
using loading::has_line;
using loading::joined;

class PrintTest : public loading::LoadingTest {
 protected:
  void SetUp() override {
    LoadingTest::SetUp();
    zephlot::inidef();
    fx::ModelDescription d;
    d.base = "run1";
    d.nimax = 4;
    d.njmax = 3;
    d.nkmax = 2;
    d.groups = {fx::cart_group("C", {loading::constant_process("CONST", 1, 5.)}),
                fx::cart_group("F", {loading::process("FIELD", 1, [](const fx::Point &p) { return p.x / 1000.; })})};
    attach(d);
  }

  Lines print(const std::string &directive) {
    al::LPBREAD = false;
    Lines out = fx::output_of([&] { zephlot::prints(directive); });
    EXPECT_FALSE(al::LPBREAD) << directive;
    EXPECT_FALSE(al::XVAR.allocated()) << directive << ": the group is freed";
    return out;
  }
};

TEST_F(PrintTest, LimitsAreCutToTheGroupOrRefused) {
  struct Case {
    const char *directive;
    const char *message;  // empty: none expected
    bool listed;          // values listed
  };
  const Case cases[] = {
      {"PRINT F (1:6,1:5,1:4,1:3,1:1,1:1)", "", true},
      {"PRINT F (0:99,-3:2,9,7:8,4,2)", " ** print : limites ramenees aux dimensions du groupe ", true},
      {"PRINT F (9:12)", " ** print : limites ramenees aux dimensions du groupe ", true},
      {"PRINT F (5:2)", "", true},  // levels listed, one block without columns
      {"PRINT F (1:2,,3)", " ** print : limites illisibles : (1:2,,3)", false},
      {"PRINT F (1:2:3)", " ** print : limites illisibles : (1:2:3)", false},
      {"PRINT F (A:2)", " ** print : limites illisibles : (A:2)", false},
      {"PRINT F (1,2,3,4,5,6,7)", " ** print : limites illisibles : (1,2,3,4,5,6,7)", false},
      {"PRINT F (1:2,", "", false},  // no closing parenthesis: no limits
      {"PRINT F (1:1,1:1,1:1,1:1,1:1,1:1,1:1,1:1)", " ** print : limites illisibles", false},
      {"PRINT F (1:10000,1:10000,1:10000,1:10000,1:10000,1)", " ** print : limites trop longues", false},
      {"PRINT F )1:2(", "", true},  // nothing between: the first point
      {"PRINT F ()", " ** print Limites du domaine demande en impression ", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.directive);
    const Lines out = print(c.directive);
    SCOPED_TRACE(joined(out));
    if (*c.message) EXPECT_TRUE(has_line(out, c.message));
    else EXPECT_FALSE(has_line(out, " ** print : "));
    EXPECT_EQ(has_line(out, " INDICE K= "), c.listed);
  }
  // I 9 to 12 is cut to 6 to 6: one block holding I = 6 only.
  const Lines out = print("PRINT F (9:12)");
  EXPECT_TRUE(has_line(out, " J   I->       6"));
  EXPECT_FALSE(has_line(out, " J   I->       6       "));
  // I 5 down to 2: one block, its header and rows without any column.
  const std::string stars = " " + std::string(78, '*');
  const Lines reversed = print("PRINT F (5:2,2:3)");
  const auto at = std::find(reversed.begin(), reversed.end(), "  INDICE K=            1");
  ASSERT_NE(at, reversed.end()) << joined(reversed);
  EXPECT_EQ(Lines(at + 1, std::min(at + 7, reversed.end())),
            (Lines{stars, " J   I-> ", stars, "   3", "   2", stars}))
      << joined(reversed);
}

TEST_F(PrintTest, AWindowOfMissingValuesOnlyHasNoExtremes) {
  modn_ncar::XSPVAL = 5.f;
  rc::LMNMXLOC = true;
  const Lines out = print("PRINT C MNMX");
  SCOPED_TRACE(joined(out));
  EXPECT_TRUE(has_line(out, " CONST            *        0.3402823E+39       *       -0.3402823E+39"));
  EXPECT_TRUE(has_line(out, std::string(40, ' ') + "           NaN"));
  // No position: the window's origin, shifted to group indices.
  EXPECT_TRUE(has_line(out, " CONST            *  (   1,   1,   1,   0, 1, 1)   *   (   1,   1,   1,   0, 1, 1)"));
}

TEST_F(PrintTest, EveryNamedPointIsListed) {
  modn_ncar::NLPCAR = 8;
  for (int k = 1; k <= 8; ++k) {
    modn_ncar::XLATCAR(k) = 40.f + k;
    modn_ncar::XLONCAR(k) = 1.f * k;
  }
  modn_ncar::NIJCAR = 0;
  const Lines out = print("PRINT NAM");
  SCOPED_TRACE(joined(out));
  EXPECT_TRUE(has_line(out, " NLPCAR:  8      XLATCAR:  41.00  42.00  43.00  44.00  45.00  46.00"));
  EXPECT_TRUE(has_line(out, std::string(17, ' ') + "XLATCAR:  47.00  48.00"));
  EXPECT_TRUE(has_line(out, std::string(17, ' ') + "XLONCAR:   1.00   2.00   3.00   4.00   5.00   6.00"));
  EXPECT_TRUE(has_line(out, std::string(17, ' ') + "XLONCAR:   7.00   8.00"));
  EXPECT_FALSE(has_line(out, "NIJCAR"));
}

TEST_F(PrintTest, CurveBoundsArePairedByPositionOrListedApart) {
  const std::string name = "THM" + std::string(97, ' ');
  rc::CFTMN = {name, "UM" + std::string(98, ' ')};
  rc::XFTMN = {280.f, -5.f};
  rc::CFTMX = {"VM" + std::string(98, ' '), name};
  rc::XFTMX = {300.f, 20.f};
  rc::NBFTMN = rc::NBFTMX = 2;
  Lines out = print("PRINT NAM");
  EXPECT_TRUE(has_line(out, " THM" + std::string(22, ' ') + "* 0.28000000E+03" + std::string(10, ' ') + "* 0.30000000E+03"))
      << joined(out);
  EXPECT_TRUE(has_line(out, " UM" + std::string(23, ' ') + "*-0.50000000E+01" + std::string(10, ' ') + "* 0.20000000E+02"))
      << joined(out);
  rc::NBFTMX = 1;
  out = print("PRINT NAM");
  EXPECT_TRUE(has_line(out, std::string(11, ' ') + "PROC" + std::string(11, ' ') + "*  XPV(ou FT ou PVKT)MAX_ "));
  EXPECT_TRUE(has_line(out, " VM" + std::string(23, ' ') + "* 0.30000000E+03")) << joined(out);
  rc::NBFTMN = 0;
  out = print("PRINT NAM");
  EXPECT_FALSE(has_line(out, "XPV(ou FT ou PVKT)"));
}

TEST_F(PrintTest, ACurrentFileNumberWithoutSlotNamesNoFile) {
  modd_files_diachro::NUMFILECUR = 7;
  for (const char *d : {"PRINT FILE", "PRINT GROUP", "PRINT F DIM"}) {
    SCOPED_TRACE(d);
    const Lines out = print(d);
    EXPECT_TRUE(has_line(out, " Vous devez ouvrir le fichier pour lequel vous demandez l'information avec _file1_..."));
    EXPECT_FALSE(has_line(out, "CURRENT FILE"));
  }
}

TEST_F(PrintTest, ConversionsStayInsideTheGrid) {
  al::LPBREAD = false;
  Lines out = fx::output_of([] { zephlot::convij2xy("CONVIJ2XY=-1,2,7,2,3,6,6,5,1,1,9999."); });
  SCOPED_TRACE(joined(out));
  EXPECT_FALSE(al::LPBREAD);
  EXPECT_EQ(loading::has_line(out, " CONVIJ2XY : point hors de la grille"), true);
  // Two points inside (6,5 and 1,1), four grid positions each.
  int rows = 0;
  for (const std::string &l : out) rows += l.rfind("  1 et 4 ", 0) == 0 || l.rfind("  5       ", 0) == 0;
  EXPECT_EQ(rows, 4);

  out = fx::output_of([] { zephlot::convallij2ll("CONVALLIJ2LL=0,-5,12,9999."); });
  EXPECT_FALSE(al::LPBREAD);
  EXPECT_TRUE(has_line(out, " CONVALLIJ2LL : position de grille           0 hors de 1 a 7 ; ignoree"));
  EXPECT_TRUE(has_line(out, " CONVALLIJ2LL : position de grille          12 hors de 1 a 7 ; ignoree"));

  // Far outside the domain: the last index of each table.
  out = fx::output_of([] { zephlot::convxy2ij("CONVXY2IJ=10.,-60.,9999."); });
  EXPECT_TRUE(has_line(out, "  *  6.00 *  5.00")) << joined(out);

  // Without a grid in memory nothing is converted.
  modd_dim1::NIMAX = 0;
  for (auto call : {+[] { zephlot::convij2xy("CONVIJ2XY=1,1,9999."); },
                    +[] { zephlot::convallij2ll("CONVALLIJ2LL"); },
                    +[] { zephlot::convxy2ij("CONVXY2IJ=44.,5.,9999."); }}) {
    al::LPBREAD = false;
    out = fx::output_of(call);
    EXPECT_TRUE(al::LPBREAD);
    EXPECT_TRUE(has_line(out, " Le fichier courant n'a pas de grille horizontale : aucune conversion possible"));
    EXPECT_FALSE(has_line(out, "GRILLE"));
  }
}

}  // namespace
