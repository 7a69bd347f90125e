// Map, colour and style integers, title sizes, line widths, the mask box and
// vectors, the sounding point by latitude and longitude and the X11 window
// switch, through the interpreter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/metafile.hpp"
#include "fixtures/model_fixture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "fixtures/xvfb.hpp"
#include "model_files/fatal_stop.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/mode_gridproj.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "tests/zephlot/directives/interpret.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/directives/caresolv.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/gerhnd.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/main/convlo2up.hpp"
#include "zephlot/main/extract_and_open_files.hpp"
#include "zephlot/main/install_program_routines.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_rsisocol.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

using directives_test::interpret;
using directives_test::fourni;
using directives_test::valeur;

using support::free_form;
namespace rc = modd_resolvcar;


const std::string kNoValue = free_form({" ABSENCE DE VALEUR. VERIFIEZ ET RENTREZ LA A NOUVEAU "});

TEST(Styles, EchoesInHandlerOrder) {
  struct Case {
    std::string line;
    std::vector<std::string> echoes;
  };
  const std::vector<Case> cases = {
      {"PROFILE=3", {fourni("PROFILE", 3)}},
      {"NIRS=12 NJRS=20", {fourni("NIRS", 12), fourni("NJRS", 20)}},
      // Without digits: the conditional echo is left out, the plain one shows
      // the sentinel.
      {"NIRS=", {kNoValue}},
      {"NCOLISONE3=", {kNoValue, fourni("NCOLISONE3", 999999999)}},
      // A wind colour is a colour index of the metafile: the sentinel, a
      // negative index or one beyond 255 is refused and the colour kept.
      {"NCOLUV3=",
       {kNoValue, free_form({" NCOLUV3=", 999999999, " refuse : indice de couleur de 0 a 255 ; NCOLUV3 reste", 1})}},
      {"NCOLUV1=-1 NCOLUV2=256 NCOLUV4=0",
       {free_form({" NCOLUV1=", -1, " refuse : indice de couleur de 0 a 255 ; NCOLUV1 reste", 1}),
        free_form({" NCOLUV2=", 256, " refuse : indice de couleur de 0 a 255 ; NCOLUV2 reste", 1}),
        fourni("NCOLUV4", 0)}},
      // The significant digits of the contour labels: -9 to 9, what a label
      // of a single-precision value can hold; beyond, refused and kept (the
      // contouring package spent minutes and more on counts of millions).
      {"NSD=4", {fourni("NSD", 4)}},
      {"NSD=-9", {fourni("NSD", -9)}},
      {"NSD=10", {free_form({" NSD=", 10, " refuse : chiffres significatifs de -9 a 9 (0 : 6 chiffres) ; NSD reste", -9})}},
      {"NSD=-10", {free_form({" NSD=", -10, " refuse : chiffres significatifs de -9 a 9 (0 : 6 chiffres) ; NSD reste", -9})}},
      // More than the 8 digits of an integer: the reader says so, and its
      // sentinel is refused.
      {"NSD=2147483647",
       {"  PB AVEC LA VALEUR FOURNIE  =2147483647 VERIFIEZ LA ET RENTREZ LA A NOUVEAU (8 chiffres MAXIMUM)",
        free_form({" NSD=", 999999999, " refuse : chiffres significatifs de -9 a 9 (0 : 6 chiffres) ; NSD reste", -9})}},
      {"NSD=-2147483648",
       {"  PB AVEC LA VALEUR FOURNIE  -2147483648 VERIFIEZ LA ET RENTREZ LA A NOUVEAU (8 chiffres MAXIMUM)",
        free_form({" NSD=", 999999999, " refuse : chiffres significatifs de -9 a 9 (0 : 6 chiffres) ; NSD reste", -9})}},
      {"NSD=0", {fourni("NSD", 0)}},
      {"NVERBIA=0 NCOLZERO=4 NIGRNC=5 NDOMAINT=3 NIFDC=2",
       {fourni("NIFDC", 2), fourni("NDOMAINT", 3), fourni("NIGRNC", 5), fourni("NCOLZERO", 4), fourni("NVERBIA", 0)}},
      {"NCOLRSONE=6 NCOLRS1ONE2=5 NCOLISONE4=3 NCOLUV5=2",
       {fourni("NCOLUV5", 2), fourni("NCOLISONE4", 3), fourni("NCOLRS1ONE2", 5), fourni("NCOLRSONE", 6)}},
      {"NPHSTY2=3 NPHCOL8=4 NFT1COL3=2 NFT1STY15=7",
       {fourni("NFT1STY1", 7), fourni("NFT1STY15", 7), fourni("NFT1COL3", 2), fourni("NPHCOL8", 4),
        fourni("NPHSTY2", 3)}},
      // Numbered siblings: keyword 1 is found inside 10 to 15 and takes
      // their value, both echoed.
      {"NFT1COL12=4", {fourni("NFT1COL1", 4), fourni("NFT1COL12", 4)}},
      {"NFT1STY12=2 NFT1STY1=5", {fourni("NFT1STY1", 2), fourni("NFT1STY12", 2)}},
      {"XLWPV10=4.", {valeur("XLWPV1", 4.f), valeur("XLWPV10", 4.f)}},
      {"XSTYLPV10=2.", {valeur("XSTYLPV1", 2.f), valeur("XSTYLPV10", 2.f)}},
      {"XFT1LW12=1.5", {fourni("XFT1LW1", 1.5f), fourni("XFT1LW12", 1.5f)}},
      {"XFT1LW2=1. XFT1LW1=3.", {fourni("XFT1LW1", 3.f), fourni("XFT1LW2", 1.f)}},
      // Titles.
      {"XPOSTITT1=0.1 XSZTITT1=0.02", {valeur("XSZTITT1", 0.02f), valeur("XPOSTITT1", 0.1f)}},
      {"XYPOSTITT1=0.9 XPOSTITT1=0.1", {valeur("XPOSTITT1", 0.1f), valeur("XYPOSTITT1", 0.9f)}},
      {"XSIZEL=0.015", {valeur("XSIZEL", 0.015f)}},
      {"XSZVARNPVBOT=0.01 XYPOSTITVAR8=0.2 XSZTITVAR8=0.012 XSZTITXR=0.03",
       {valeur("XSZTITXR", 0.03f), valeur("XSZTITVAR8", 0.012f), valeur("XYPOSTITVAR8", 0.2f),
        valeur("XSZVARNPVBOT", 0.01f)}},
      // Line widths: "XLW" needs its "=".
      {"XLW=2.5", {valeur("XLW", 2.5f)}},
      {"XLW =2.5", {valeur("XLW", 2.5f)}},
      {"XLW1=3.", {valeur("XLW1", 3.f)}},
      {"XLW=1. XLWV=2. XLWFTALL=3.", {valeur("XLWFTALL", 3.f), valeur("XLWV", 2.f), valeur("XLW", 1.f)}},
      {"XLWCONT=1. XLWTRACECV=2. XLWPH3=1.5 XLWDEF=2. XLWVDEF=1.",
       {valeur("XLWTRACECV", 2.f), valeur("XLWVDEF", 1.f), valeur("XLWDEF", 2.f), valeur("XLWCONT", 1.f),
        valeur("XLWPH3", 1.5f)}},
      // The line widths that the vector and streamline packages take must
      // be positive: 0 and below are refused, the width kept.
      {"XLWVDEF=0. XLWSTR=-2.",
       {free_form({" XLWSTR=", -2.f, " refuse : epaisseur de trait superieure a 0. ; XLWSTR reste", 1.f}),
        free_form({" XLWVDEF=", 0.f, " refuse : epaisseur de trait superieure a 0. ; XLWVDEF reste", 1.f})}},
      // Profile and XY-curve widths reach the package as typed: below 0 is
      // refused (0 is the width by curve number of profiles, the thinnest
      // line of XY curves), the width kept.
      {"XLWPV2=-1. XLWPH8=-0.5 XLWPV3=0.",
       {free_form({" XLWPV2=", -1.f, " refuse : epaisseur de trait de 0. ou plus ; XLWPV2 reste", 0.f}),
        valeur("XLWPV3", 0.f),
        free_form({" XLWPH8=", -0.5f, " refuse : epaisseur de trait de 0. ou plus ; XLWPH8 reste", 2.f})}},
      // So do the widths of isolines, map outlines, section traces, the box
      // and the polylines: below 0 is refused, the width given above kept
      // (they used to reach GKS, error 65 at every line of the picture).
      {"XLWDOMAIN=-2. XLWSEGM=-0.5 XLWTRACECV=-3. XLWDEF=-1. XLWCONT=-1.",
       {free_form({" XLWTRACECV=", -3.f, " refuse : epaisseur de trait de 0. ou plus ; XLWTRACECV reste", 2.f}),
        free_form({" XLWDOMAIN=", -2.f, " refuse : epaisseur de trait de 0. ou plus ; XLWDOMAIN reste", 2.f}),
        free_form({" XLWSEGM=", -0.5f, " refuse : epaisseur de trait de 0. ou plus ; XLWSEGM reste", 2.f}),
        free_form({" XLWDEF=", -1.f, " refuse : epaisseur de trait de 0. ou plus ; XLWDEF reste", 2.f}),
        free_form({" XLWCONT=", -1.f, " refuse : epaisseur de trait de 0. ou plus ; XLWCONT reste", 1.f})}},
      {"XLWDEF=0. XLWCONT=0.", {valeur("XLWDEF", 0.f), valeur("XLWCONT", 0.f)}},
      // A list of radar circle widths with a width below 0 is refused whole.
      {"XLWRAD2=1.,-2.,9999.",
       {free_form({" XLWRAD2 : epaisseur", -2.f, " refusee : epaisseurs de trait de 0. ou plus ; XLWRAD2 reste tel "
                   "qu'il etait"})}},
      {"XLWRAD2=1.,3.,9999.", {}},
      // Profile dash styles: 1 to 10, the styles of the dash table (their
      // integer part), or 0 for the style by curve number.
      {"XSTYLPV2=1e20 XSTYLPV3=-3e9 XSTYLPV4=10.5 XSTYLPV5=0.5 XSTYLPV6=11. XSTYLPV7=0.",
       {free_form({" XSTYLPV2=", 1e20f, " refuse : style de trait de 1 a 10 (0. : style par defaut) ; XSTYLPV2 reste", 0.f}),
        free_form({" XSTYLPV3=", -3e9f, " refuse : style de trait de 1 a 10 (0. : style par defaut) ; XSTYLPV3 reste", 0.f}),
        valeur("XSTYLPV4", 10.5f),
        free_form({" XSTYLPV5=", 0.5f, " refuse : style de trait de 1 a 10 (0. : style par defaut) ; XSTYLPV5 reste", 0.f}),
        free_form({" XSTYLPV6=", 11.f, " refuse : style de trait de 1 a 10 (0. : style par defaut) ; XSTYLPV6 reste", 0.f}),
        valeur("XSTYLPV7", 0.f)}},
      // The mask box.
      {"XXL=1000. XXH=9000. XYL=1000. XYH=9000. XZL=0. XZH=4000.",
       {valeur("XXL", 1000.f), valeur("XXH", 9000.f), valeur("XYL", 1000.f), valeur("XYH", 9000.f),
        valeur("XZL", 0.f), valeur("XZH", 4000.f)}},
      // Vectors.
      {"XVRLPH=0.5 XVHC=1. XAMX=0.3 XVLC=2. XVRL=0.2 XVHCPH=10.",
       {valeur("XAMX", 0.3f), valeur("XVHC", 1.f), valeur("XVHCPH", 10.f), valeur("XVLC", 2.f),
        valeur("XVRL", 0.2f), valeur("XVRLPH", 0.5f)}},
      // The sounding point alone: nothing to convert yet.
      {"XJRS=3.2", {valeur("XJRS", 3.2f)}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(interpret(c.line), c.echoes);
  }
}

TEST(Styles, StoresTheValuesInTheirRecords) {
  interpret("NIFDC=3 NCOLUV2=7 NCOLISONE5=8 NCOLRS1ONE1=9 NCOLRSONE=10 NFT1COL12=4 NPHSTY8=2");
  EXPECT_EQ(modn_ncar::NIFDC, 3);
  EXPECT_EQ(modd_pvt::NCOLUV2, 7);
  EXPECT_EQ(modd_rsisocol::NCOLISONE5, 8);
  EXPECT_EQ(modd_rsisocol::NCOLRS1ONE1, 9);
  EXPECT_EQ(modd_rsisocol::NCOLRSONE, 10);
  EXPECT_EQ(rc::NFT1COL12, 4);
  EXPECT_EQ(rc::NFT1COL1, 4) << "keyword 1 is found inside its sibling";
  EXPECT_EQ(rc::NPHSTY8, 2);

  interpret("XSIZEL=0.015 XSZTITXM=0.02 XSZTITYB=0.03 XYPOSTITB3=0.05 XPOSYVARNPV1TOP=0.7");
  EXPECT_EQ(modn_ncar::XSIZEL, 0.015f);
  EXPECT_EQ(modd_ctl_axes_and_styl::XSZTITXM, 0.02f);
  EXPECT_EQ(modd_tit::XSZTITYB, 0.03f);
  EXPECT_EQ(modd_tit::XYPOSTITB3, 0.05f);
  EXPECT_EQ(rc::XPOSYVARNPV1TOP, 0.7f);
  // 0. gives the title back to the title routine's own size.
  interpret("XSZTITYB=0.");
  EXPECT_EQ(modd_tit::XSZTITYB, 0.f);

  const float xlw1 = rc::XLW1, xlwv = modn_ncar::XLWV;
  interpret("XLW=2.5 XLWPV12=3. XSTYLPV15=2. XFT1LW11=1.5 XLWTRACECV=4. XVHCPH=9. XVRLPH=0.1");
  EXPECT_EQ(modn_ncar::XLW, 2.5f);
  EXPECT_EQ(rc::XLW1, xlw1);
  EXPECT_EQ(modn_ncar::XLWV, xlwv);
  EXPECT_EQ(rc::XLWPV12, 3.f);
  EXPECT_EQ(rc::XLWPV1, 3.f);
  EXPECT_EQ(rc::XSTYLPV15, 2.f);
  EXPECT_EQ(rc::XSTYLPV1, 2.f);
  EXPECT_EQ(rc::XFT1LW11, 1.5f);
  EXPECT_EQ(rc::XFT1LW1, 1.5f);
  EXPECT_EQ(modd_memcv::XLWTRACECV, 4.f);
  EXPECT_EQ(modd_memcv::XVHCPH, 9.f);
  EXPECT_EQ(modd_memcv::XVRLPH, 0.1f);

  interpret("XZH=4000. XXL=1000.");
  EXPECT_EQ(modd_mask3d::XZH, 4000.f);
  EXPECT_EQ(modd_mask3d::XXL, 1000.f);
  // "XYL" is not taken from the viewport keyword, nor given beside it.
  interpret("XVPTXYL=0.1 XYL=500.");
  EXPECT_EQ(modd_mask3d::XYL, 0.f);
}

TEST(Styles, GridIndicesOfTheSoundingPointMarkItsCoordinates) {
  interpret("XIRS=45.5");
  interpret("NIRS=12 NJRS=20");
  EXPECT_EQ(rc::NIRS, 12);
  EXPECT_EQ(rc::NJRS, 20);
  EXPECT_EQ(rc::XIRS, -999.f);
  EXPECT_EQ(rc::XJRS, -999.f);
  // No digits: no index, the coordinate stays.
  interpret("XJRS=3.");
  interpret("NJRS=");
  EXPECT_EQ(rc::NJRS, 999999999);
  EXPECT_EQ(rc::XJRS, 3.f);
  // The latitude handler comes later in the order.
  interpret("NIRS=12 XIRS=45.5");
  EXPECT_EQ(rc::XIRS, 45.5f);
}

// Lines that complete a pair that has no geographic position convert
// nothing and say why; XIRSCC, XJRSCC keep their values.
TEST(Styles, APointGivenByIndicesIsNotConverted) {
  interpret("XIRS=45.5");
  interpret("NIRS=10 NJRS=12");
  const auto out = interpret("XJRS=3.2");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], valeur("XJRS", 3.2f));
  EXPECT_NE(out[1].find("donne par ses indices NIRS,NJRS (-999.)"), std::string::npos) << out[1];
  EXPECT_EQ(rc::XIRSCC, 0.f);
  EXPECT_EQ(rc::XJRSCC, 0.f);
  // The pair is used up: a later longitude alone waits for a latitude.
  EXPECT_EQ(interpret("XJRS=3.2"), std::vector<std::string>{valeur("XJRS", 3.2f)});
}

class SoundingPointTest : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    ::unsetenv("DIRZDX");
  }
  void TearDown() override {
    if (zephlot::gks::operating_state() > 0) c_clsgks();
    ScratchDirTest::TearDown();
  }
  // Attaches a file as the directive loop does: upper-casing, then the
  // file part.
  static void attach(const std::string &directive) {
    std::string source = directive, upper(2400, ' '), out(2400, ' ');
    fixtures::output_of([&] {
      zephlot::convlo2up(source, upper);
      zephlot::extract_and_open_files(support::trim_right(upper), out);
    });
    ASSERT_EQ(modd_files_diachro::NBFILES, 1);
  }
  static std::string number(double v) {
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
  }
};

TEST_F(SoundingPointTest, ConvertsToTheConformalCoordinatesOfTheCurrentFile) {
  fixtures::ModelDescription desc;
  desc.base = "conf";
  fixtures::write_model_file(desc);
  attach("_FILE1_'conf'");
  // The point 20 km east and 15 km north of the grid origin.
  double lat = 0., lon = 0.;
  fixtures::latlon(desc, 20000., 15000., lat, lon);
  const auto out = interpret("XIRS=" + number(lat) + " XJRS=" + number(lon));
  EXPECT_NEAR(rc::XIRSCC, 20000., 5.);
  EXPECT_NEAR(rc::XJRSCC, 15000., 5.);
  float x = 0.f, y = 0.f;
  model_files::sm_xyhat_s(modd_grid::XLATORI, modd_grid::XLONORI, rc::XIRS, rc::XJRS, x, y);
  EXPECT_EQ(rc::XIRSCC, x);
  EXPECT_EQ(rc::XJRSCC, y);
  EXPECT_EQ(out, (std::vector<std::string>{
                     valeur("XIRS", rc::XIRS), valeur("XJRS", rc::XJRS),
                     free_form({" Conversion lat,long:", rc::XIRS, ",", rc::XJRS,
                                "  origine du profil en coordonnees conformes :"}),
                     free_form({" CCX=", rc::XIRSCC, " CCY=", rc::XJRSCC})}));
}

// The two coordinates on two lines: converted on the second; the latitude
// given twice converts once, with the last values.
TEST_F(SoundingPointTest, APairGivenOnTwoLinesIsConvertedOnTheSecond) {
  fixtures::write_small_model_file("conf");
  attach("_FILE1_'conf'");
  EXPECT_EQ(interpret("XIRS=44.0").size(), 1u);
  EXPECT_EQ(interpret("XIRS=44.9").size(), 1u);
  EXPECT_EQ(interpret("XJRS=4.8").size(), 3u);
  float x = 0.f, y = 0.f;
  model_files::sm_xyhat_s(modd_grid::XLATORI, modd_grid::XLONORI, 44.9f, 4.8f, x, y);
  EXPECT_EQ(rc::XIRSCC, x);
  EXPECT_EQ(rc::XJRSCC, y);
  // The flags went back: another longitude alone converts nothing.
  EXPECT_EQ(interpret("XJRS=4.7").size(), 1u);
}

// Before any attachment there is no grid: the pair waits and is converted
// at the first directive after a file is attached.
TEST_F(SoundingPointTest, BeforeAnyFileThePairWaitsForTheGrid) {
  const auto out = interpret("XIRS=44.9 XJRS=4.8");
  ASSERT_EQ(out.size(), 4u);
  EXPECT_NE(out[2].find("aucun fichier ouvert"), std::string::npos) << out[2];
  EXPECT_EQ(rc::XIRSCC, 0.f);
  EXPECT_TRUE(interpret("NIINF=2").size() == 1u) << "said once, on the line that gave the pair";
  fixtures::write_small_model_file("conf");
  attach("_FILE1_'conf'");
  const auto after = interpret("GRP_K_2");
  ASSERT_EQ(after.size(), 2u);
  EXPECT_NE(after[0].find(" Conversion lat,long:"), std::string::npos);
  float x = 0.f, y = 0.f;
  model_files::sm_xyhat_s(modd_grid::XLATORI, modd_grid::XLONORI, 44.9f, 4.8f, x, y);
  EXPECT_EQ(rc::XIRSCC, x);
  EXPECT_EQ(rc::XJRSCC, y);
}

// A Cartesian grid has no latitude and longitude; its projection values
// are not read from the file, so a conversion would use stale ones.
TEST_F(SoundingPointTest, ACartesianGridConvertsNothing) {
  fixtures::write_small_model_file("cart", true);
  attach("_FILE1_'cart'");
  const auto out = interpret("XIRS=44.9 XJRS=4.8");
  ASSERT_EQ(out.size(), 4u);
  EXPECT_NE(out[2].find("grille cartesienne"), std::string::npos) << out[2];
  EXPECT_EQ(rc::XIRSCC, 0.f);
  EXPECT_EQ(rc::XJRSCC, 0.f);
}

// ---------------------------------------------------------------------------
// The X11 window.

// "VISU" counts only as a word of its own: not inside a group name, nor
// inside "NOVISU".
TEST(GraphicsWindow, VisuInsideAGroupNameOpensNothing) {
  for (const char *line : {"GRPVISU_K_2", "VISUAL_K_2", "REVISU", "GRPNOVISU_K_2"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(interpret(line), std::vector<std::string>{});
    EXPECT_EQ(zephlot::gks::operating_state(), 0);
    EXPECT_EQ(zephlot::gks_error_count(), 0);
  }
}

// NOVISU with the library closed makes its calls; the library's error
// handler reports them.
TEST(GraphicsWindow, NovisuWithoutAWindowIsReportedNotFatal) {
  zephlot::install_program_routines();
  fixtures::output_of([] { zephlot::caresolv("NOVISU"); });
  EXPECT_GT(zephlot::gks_error_count(), 0);
  EXPECT_EQ(zephlot::gks::operating_state(), 0);
}

class WindowTest : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    ::unsetenv("VARTTY");
    zephlot::install_program_routines();
  }
  // Closes the window and the library while the display is still there.
  struct CloseGraphics {
    ~CloseGraphics() {
      int wkid = 2;
      if (zephlot::gks::is_active(wkid)) gdawk_(&wkid);
      if (zephlot::gks::is_open(wkid)) gclwk_(&wkid);
      if (zephlot::gks::operating_state() > 0) c_clsgks();
    }
  };
  static int window_type() {
    int wkid = 2, errind = 0, conid = 0, wtype = 0;
    gqwkc_(&wkid, &errind, &conid, &wtype);
    return errind == 0 ? wtype : -1;
  }
};

TEST_F(WindowTest, VisuOpensTheWindowAndNovisuClosesIt) {
  fixtures::Xvfb xvfb;
  ZEPH_SKIP_WITHOUT_XVFB(xvfb);
  CloseGraphics close_graphics;
  EXPECT_EQ(interpret("VISU"), std::vector<std::string>{});
  EXPECT_TRUE(zephlot::gks::is_open(1)) << "the library was opened with its metafile";
  EXPECT_TRUE(zephlot::gks::is_open(2));
  EXPECT_TRUE(zephlot::gks::is_active(2));
  EXPECT_EQ(window_type(), 8);
  EXPECT_EQ(zephlot::gks_error_count(), 0);
  // The colour table is set on the window.
  int wkid = 2, index = zephlot::kFirstTableColour + 5, set = 0, errind = 0;
  float r = 0.f, g = 0.f, b = 0.f;
  gqcr_(&wkid, &index, &set, &errind, &r, &g, &b);
  const auto expected = zephlot::default_colour_table(false)[5];
  EXPECT_EQ(errind, 0);
  EXPECT_NEAR(r, expected.r, 1e-3);
  EXPECT_NEAR(g, expected.g, 1e-3);
  EXPECT_NEAR(b, expected.b, 1e-3);

  // A picture on the window takes no directive line for its wait.
  std::istringstream in("NEXT\n");
  zephlot::directive_input().reset(in);
  fixtures::output_of([] { zephlot::frame(); });
  std::string line;
  ASSERT_TRUE(zephlot::directive_input().read_line(line));
  EXPECT_EQ(line, "NEXT");

  EXPECT_EQ(interpret("NOVISU"), std::vector<std::string>{});
  EXPECT_FALSE(zephlot::gks::is_open(2));
  EXPECT_TRUE(zephlot::gks::is_open(1)) << "the metafile stays";
  EXPECT_EQ(zephlot::gks_error_count(), 0);
}

// VISU while the window is open, and NOVISU while it is closed, make the
// calls all the same: the error handler counts the errors, the run goes on.
TEST_F(WindowTest, RepeatedSwitchesAreReportedByTheErrorHandler) {
  fixtures::Xvfb xvfb;
  ZEPH_SKIP_WITHOUT_XVFB(xvfb);
  CloseGraphics close_graphics;
  interpret("VISU");
  ASSERT_EQ(zephlot::gks_error_count(), 0);
  const auto second = interpret("VISU");
  const int after_second_visu = zephlot::gks_error_count();
  EXPECT_GT(after_second_visu, 0);
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second[0].find("GKS ERROR NUMBER   24"), std::string::npos) << second[0];
  EXPECT_TRUE(zephlot::gks::is_active(2));
  EXPECT_EQ(zephlot::gks::open_workstation_count(), 2);
  EXPECT_EQ(zephlot::gks::active_workstation_count(), 2) << "the window is active once";
  interpret("NOVISU");
  EXPECT_FALSE(zephlot::gks::is_open(2));
  EXPECT_EQ(zephlot::gks_error_count(), after_second_visu);
  interpret("NOVISU");
  EXPECT_GT(zephlot::gks_error_count(), after_second_visu);
  // The window opens again afterwards.
  const auto again = interpret("VISU");
  EXPECT_TRUE(zephlot::gks::is_active(2)) << ::testing::PrintToString(again);
}

// A fatal stop after VISU, before any file is attached, still closes the
// window and completes the metafile.
TEST_F(WindowTest, AFatalStopClosesAWindowOpenedBeforeAnyFile) {
  fixtures::Xvfb xvfb;
  ZEPH_SKIP_WITHOUT_XVFB(xvfb);
  EXPECT_EXIT(
      {
        fixtures::output_of([] { zephlot::caresolv("VISU"); });
        if (!zephlot::gks::is_active(2)) std::_Exit(97);
        model_files::fatal_stop();
      },
      ::testing::ExitedWithCode(model_files::kFatalExitStatus), "");
  EXPECT_TRUE(fixtures::metafile_complete("gmeta"));
}

}  // namespace
