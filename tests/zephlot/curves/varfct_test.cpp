// The time curves: the release and the discard of unfinished pictures, the
// count of curves that completes a picture, the layout of the pages, the
// positions of the time runs, the bounds of constant and all-missing
// curves, the FICVAL block, and the colour question asked once per
// variable.
#include "zephlot/plots/curves/varfct.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "fixtures/capture.hpp"
#include "tests/zephlot/graphics/metafile_test.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/directives/per_variable_lookups.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_varfct.hpp"

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;

using zephlot::varfct;
using zephlot::varfct_curve_count;

const std::vector<float> kTimes = {3600.f, 7200.f, 10800.f, 14400.f};
const std::vector<float> kValues = {280.f, 281.f, 283.f, 282.f};

bool has_line(const std::vector<std::string> &out, std::string_view text) {
  for (const auto &l : out)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

// A request of PARTS superposed "_FT_" parts, the times of part j given as
// the range 1 to 4 (the runs of one file).
void ft_request(int parts) {
  rc::LFT = true;
  rc::NSUPERDIA = parts;
  rc::NBPM = parts;
  for (int j = 1; j <= parts; ++j) {
    rc::LTINCRDIA(j, 1) = true;
    rc::NTIMEDIA(1, j, 1) = 1, rc::NTIMEDIA(2, j, 1) = 4, rc::NTIMEDIA(3, j, 1) = 1;
    if (j >= 2) rc::NUMPM(j) = 3;
  }
  rc::NBRECOUV = 1, rc::NRECOUV(1) = 1, rc::NRECOUV(2) = 4;
  rc::CTITGAL = support::fit("  THM", 40);
  rc::CGROUP = support::fit("PTHM", 16);
  modd_type_and_lh::CTYPE = "CART";
}

class Varfct : public metafile_test::MetafileTest {};

TEST_F(Varfct, ReleaseAndDiscardLeaveNoCurvesForTheNextPicture) {
  ft_request(3);
  fixtures::output_of([] { varfct(kTimes, kValues, 1); });
  fixtures::output_of([] { varfct(kTimes, kValues, 1); });
  EXPECT_EQ(varfct_curve_count(), 2);
  // The release after a failed read: silent, the arguments not read.
  al::LPBREAD = true;
  const float none[1] = {0.f};
  EXPECT_TRUE(fixtures::output_of([&] { varfct(none, none, 1); }).empty());
  EXPECT_EQ(varfct_curve_count(), 0);
  EXPECT_TRUE(saved_varfct::curves.empty());
  al::LPBREAD = false;
  // A request abandoned after its first curve: discarded at its end, so
  // that the next request of three parts needs its own three curves.
  fixtures::output_of([] { varfct(kTimes, kValues, 1); });
  zephlot::varfct_discard();
  EXPECT_EQ(varfct_curve_count(), 0);
  fixtures::output_of([] { varfct(kTimes, kValues, 1); });
  fixtures::output_of([] { varfct(kTimes, kValues, 1); });
  EXPECT_EQ(varfct_curve_count(), 2);
  fixtures::output_of([] { varfct(kTimes, kValues, 1); });
  EXPECT_EQ(varfct_curve_count(), 0) << "the third curve completes and draws the picture";
}

TEST_F(Varfct, ADifferenceMakesOneCurveTitledDiff) {
  ft_request(3);
  rc::NUMPM(2) = 2;  // part 1 _MINUS_ part 2, _ON_ part 3
  rc::LMINUS = true;
  modd_tit::CTITB3 = support::fit("THM - THM", 100);
  const auto out = fixtures::output_of([] { varfct(kTimes, kValues, 1); });
  EXPECT_TRUE(has_line(out, " Le titre est mis a DIFF "));
  EXPECT_EQ(support::trim(saved_varfct::curves[0].title), "DIFF");
  EXPECT_EQ(support::trim(saved_varfct::YDIFF), "DIFF = THM - THM");
  EXPECT_EQ(saved_varfct::ISUPERDIA, 2);
  fixtures::output_of([] { varfct(kTimes, kValues, 1); });
  EXPECT_EQ(varfct_curve_count(), 0);
}

TEST_F(Varfct, ConstantAndAllMissingCurves) {
  ft_request(2);
  const std::vector<float> constant(4, 5.f), absent(4, modn_ncar::XSPVAL);
  fixtures::output_of([&] { varfct(kTimes, constant, 1); });
  const auto out = fixtures::output_of([&] { varfct(kTimes, absent, 1); });
  // The constant curve is opened around its value; the missing one is
  // said and left out, with no bounds of its own.
  EXPECT_TRUE(has_line(out, " ZMIN,ZMAX ")) << "the constant curve has its window";
  EXPECT_TRUE(has_line(out, " VARFCT : aucune valeur valide pour la courbe THM ; courbe non tracee"));
  int zminmax = 0;
  for (const auto &l : out)
    if (l.find(" ZMIN,ZMAX ") == 0 || l.find("  ZMIN,ZMAX ") == 0) ++zminmax;
  EXPECT_EQ(zminmax, 1);
  // With LFTBAUTO a constant away from 0 still gets an open window.
  rc::LFTBAUTO = true;
  rc::NSUPERDIA = 1, rc::NBPM = 1;
  const auto auto_out = fixtures::output_of([&] { varfct(kTimes, constant, 1); });
  EXPECT_TRUE(has_line(auto_out, "4.0000000       6.0000000"));
}

TEST_F(Varfct, ListsEveryCurveInFicval) {
  ft_request(2);
  rc::CTITGAL = support::fit("THM", 40);
  rc::LPRINT = true;
  const auto out = fixtures::output_of([] { varfct(kTimes, kValues, 1); });
  EXPECT_TRUE(has_line(out, " LPRINT=T --> Les valeurs seront mises dans le fichier FICVAL "));
  support::units::close_all();
  const std::string ficval = fixtures::slurp("FICVAL");
  const std::string expected =
      "VARFCT  FT   G:PTHM             P:THM                            NBVAL:      4\n"
      "THM                                     CART\n"
      " *********************************************\n"
      "              TIME                  VAL\n"
      " *********************************************\n"
      "    1     0.36000000E+04     0.28000000E+03\n"
      "    2     0.72000000E+04     0.28100000E+03\n"
      "    3     0.10800000E+05     0.28300000E+03\n"
      "    4     0.14400000E+05     0.28200000E+03\n"
      " *********************************************\n";
  EXPECT_EQ(ficval, expected);
}

TEST_F(Varfct, AColourIsAskedOncePerVariableAndEndOfInputAbandons) {
  ::unsetenv("VARTTY");
  ft_request(2);
  modn_ncar::LCOLINE = true;
  rc::LCOLUSER = true;
  std::istringstream in("4\n");
  zephlot::directive_input().reset(in);
  fixtures::output_of([] { varfct(kTimes, kValues, 1); });
  const auto out = fixtures::output_of([] { varfct(kTimes, kValues, 1); });
  int questions = 0;
  for (const auto &l : out)
    if (l.find(" INDICE DE COULEUR POUR THM ? ") != std::string::npos) ++questions;
  EXPECT_EQ(questions, 1) << "the second curve of THM takes the stored colour";
  int colour = 0;
  zephlot::readcol_ft_pvkt("THM", colour);
  EXPECT_EQ(colour, 4);
  EXPECT_FALSE(al::LPBREAD);

  // Another variable, and no answer left: a message, the picture dropped.
  rc::CTITGAL = support::fit("UM", 40);
  fixtures::output_of([] { varfct(kTimes, kValues, 1); });
  const auto end = fixtures::output_of([] { varfct(kTimes, kValues, 1); });
  EXPECT_TRUE(has_line(end, "fin des entrees pendant une question"));
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_EQ(varfct_curve_count(), 0);
}

TEST_F(Varfct, CurvesOfEachLevelOfSeveralVariablesGrowThePicturePartByPart) {
  // Two parts of 3 and 4 levels: the picture grows from 3 to 7 curves at
  // the first call of the second part and is drawn after the seventh.
  ft_request(2);
  rc::LFT = false, rc::LPVKT1 = true;
  rc::NBLVLKDIA(1, 1) = 3, rc::NBLVLKDIA(2, 1) = 4;
  rc::NNDIA(1, 1) = rc::NNDIA(1, 2) = 1;
  for (int call = 1; call <= 7; ++call) {
    rc::NLOOPSUPER = call <= 3 ? 1 : 2;
    rc::XPVMIN = 280.f, rc::XPVMAX = 290.f;
    fixtures::output_of([&] { varfct(kTimes, kValues, call); });
    if (call == 4) {
      EXPECT_EQ(saved_varfct::ISUPERDIA, 7);
    }
    if (call < 7) {
      EXPECT_EQ(varfct_curve_count(), call);
    }
  }
  EXPECT_EQ(varfct_curve_count(), 0);
  EXPECT_TRUE(saved_varfct::curves.empty());
}

TEST_F(Varfct, ACurveOfALevelIsTitledWithItsLevelEvenAfterALongTitle) {
  ft_request(2);
  rc::LFT = false, rc::LPVKT = true;
  fixtures::output_of([] { varfct(kTimes, kValues, 3); });
  EXPECT_EQ(saved_varfct::curves[0].title, support::fit("THM K= 3", 30));
  rc::CTITGAL = support::fit("A VERY LONG TITLE OF TWENTY-EIGHT", 40);
  fixtures::output_of([] { varfct(kTimes, kValues, 12); });
  EXPECT_EQ(varfct_curve_count(), 0);
  rc::NSUPERDIA = 2;
  fixtures::output_of([] { varfct(kTimes, kValues, 12); });
  EXPECT_EQ(saved_varfct::curves[0].title, "A VERY LONG TITLE OF TWEN K=12");
}

TEST(VarfctLayout, BandsOfAPage) {
  using zephlot::varfct_detail::page_bands;
  const auto eight = page_bands(8, 2);
  ASSERT_EQ(eight.size(), 8u);
  EXPECT_FLOAT_EQ(eight[0].bottom, 0.1f);
  EXPECT_FLOAT_EQ(eight[1].bottom, 0.1f) << "the first two curves share the lowest band";
  EXPECT_NEAR(eight[7].top, 0.85f, 1e-6);
  EXPECT_NEAR(eight[0].axis_bottom, 0.07f, 1e-6);
  // The ninth curve alone on its page: one band in the middle.
  EXPECT_NEAR(page_bands(1, 2)[0].bottom, 0.4f, 1e-6);
  // Twelve curves three a band: the bands of eight curves two a band.
  const auto twelve = page_bands(12, 3);
  for (int jj = 0; jj < 12; ++jj) EXPECT_NEAR(twelve[jj].bottom, eight[(jj / 3) * 2].bottom, 1e-6) << jj;
  // Seven curves: the top band holds one; the axis reaches 0.05 above it.
  const auto seven = page_bands(7, 2);
  EXPECT_NEAR(seven[6].bottom, 0.7f, 1e-6);
  EXPECT_NEAR(seven[6].axis_top, 0.9f, 1e-6);
}

TEST(VarfctLayout, PositionsOfTheRuns) {
  using zephlot::varfct_detail::run_positions;
  struct Case {
    int jd, jf;
    std::vector<int> selected;
    std::pair<int, int> expected;
  };
  const Case cases[] = {
      {7, 10, {2, 4, 6, 8, 10}, {4, 5}},
      {1, 1, {2, 4, 6, 8, 10}, {1, 0}},
      {5, 8, {1, 4, 7, 10}, {3, 3}},
      {4, 6, {3, 5, 7}, {2, 2}},
      {1, 16, {1, 2, 3}, {1, 3}},
      // A range asked backwards: the positions whose time lies in the run,
      // in the order asked.
      {1, 16, {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {1, 16}},
      {5, 8, {10, 7, 4, 1}, {2, 2}},
      {1, 6, {12, 10, 8, 6, 4, 2}, {4, 6}},
      {13, 20, {12, 10, 8}, {1, 0}},
  };
  for (const Case &c : cases) EXPECT_EQ(run_positions(c.jd, c.jf, c.selected), c.expected) << c.jd << "-" << c.jf;
}

TEST(VarfctLayout, TitleListsOfStations) {
  using zephlot::varfct_detail::station_title_lines;
  saved_varfct::curves.assign(6, saved_varfct::Curve{});
  saved_varfct::ICOMPT = 6;
  const int ist[] = {2, 2, 5, 7, 9, 11};
  for (int c = 0; c < 6; ++c) saved_varfct::curves[static_cast<std::size_t>(c)].ist = ist[c];
  modd_type_and_lh::CTYPE = "CART";
  EXPECT_EQ(station_title_lines(), (std::pair<std::string, std::string>{}));
  modd_type_and_lh::CTYPE = "DRST";
  EXPECT_EQ(station_title_lines().first, "DRST N.  2    5    7    9   11");
  // Stations with their positions: two fields on each line, the rest left
  // out.
  modd_type_and_lh::CTYPE = "SSOL";
  al::XTRAJX.resize(1, 1, 11), al::XTRAJY.resize(1, 1, 11);
  for (int n = 1; n <= 11; ++n) al::XTRAJX(1, 1, n) = 1000.f * n, al::XTRAJY(1, 1, n) = 500.f * n;
  const auto [first, second] = station_title_lines();
  // Fields of 21 columns from columns 28 and 49, then 8 and 29; the
  // positions in five characters, or as many as they need (an x of
  // 11000 m takes six).
  EXPECT_EQ(first, "SSOL N.  2  (2000.,1000.)     5  (5000.,2500.)     7  (7000.,3500.) ");
  EXPECT_EQ(second, support::fit("          9  (9000.,4500.)    11  (11000.,5500.) ", 68));
  // A first position too wide for its field moves the next fields along.
  al::XTRAJX(1, 1, 2) = 250000.f, al::XTRAJY(1, 1, 2) = 150000.f;
  EXPECT_EQ(station_title_lines().first.substr(0, 52), "SSOL N.  2  (250000.,150000.)     5  (5000.,2500.)  ");
}

TEST(VarfctLayout, AxisFormats) {
  using zephlot::varfct_detail::axis_formats;
  EXPECT_EQ(axis_formats(0.f, 86400.f, 280.f, 300.f), (std::pair<std::string, std::string>{"(F8.1)", "(F8.1)"}));
  EXPECT_EQ(axis_formats(0.f, 86400.f, 0.f, 0.012f).second, "(E8.2)");
  EXPECT_EQ(axis_formats(0.f, 86400.f, 1.f, 1.5f).second, "(F8.2)");
  EXPECT_EQ(axis_formats(0.f, 3.e6f, 1.f, 5.f).first, "(E8.2)");
  rc::LFMTAXEY = true;
  rc::CFMTAXEY = support::fit("F6.3", 10);
  EXPECT_EQ(axis_formats(0.f, 86400.f, 1.f, 5.f).second, "(F6.3)");
}

}  // namespace
