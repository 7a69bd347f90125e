// The XY curves: the count of curves that completes a picture (a relief
// part, a sum), the kept curves of different lengths, the bounds that leave
// the gap value and the missing values out (and the previous bounds when
// nothing qualifies), the user's bounds, the runs drawn as separate lines,
// the legends set by the user, the station labels, and the description of
// a section line.
#include "zephlot/plots/curves/traxy.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fixtures/capture.hpp"
#include "support/fixed_text.hpp"
#include "tests/zephlot/graphics/metafile_test.hpp"
#include "zephlot/plots/curves/trahtraxy.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_traxy.hpp"

namespace {

namespace rc = modd_resolvcar;
namespace pa = modn_para;
using support::FArray;

// A substring is enough, so callers can give the fixed start of a line and leave out the numbers
// that follow it.
bool has_line(const std::vector<std::string> &out, std::string_view text) {
  for (const auto &l : out)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

// The two numbers after TEXT on its last line.
std::pair<double, double> numbers_after(const std::vector<std::string> &out, std::string_view text) {
  // The search runs backwards through the lines, so a label printed more than once gives its
  // latest numbers. Within a line, the first place where TEXT stands counts.
  for (auto it = out.rbegin(); it != out.rend(); ++it)
    if (const auto at = it->find(text); at != std::string::npos) {
      double a = 0., b = 0.;
      std::sscanf(it->c_str() + at + text.size(), "%lf %lf", &a, &b);
      return {a, b};
    }
  // NaN equals nothing, itself included, so a label that was not printed fails the comparison with
  // any expected pair. Zeros could pass for real bounds.
  return {NAN, NAN};
}

// FArray counts from 1 and the vector from 0, so v[0] becomes a(1).
FArray<float, 1> values(std::vector<float> v) {
  FArray<float, 1> a(static_cast<long>(v.size()));
  for (std::size_t i = 0; i < v.size(); ++i) a(static_cast<long>(i) + 1) = v[i];
  return a;
}
// The extremes of a ramp lie at its ends, which makes its bounds easy to foresee: ramp(10, 2.f)
// runs from 2 to 20.
FArray<float, 1> ramp(int n, float step = 1.f) {
  FArray<float, 1> a(n);
  for (int i = 1; i <= n; ++i) a(i) = step * static_cast<float>(i);
  return a;
}

// The request and the kept curves live in namespace-level records that outlast a test. SetUp
// prepares a request of one curve and one time run, and TearDown puts back the settings listed
// there. A test that changes another record, such as NLOOPN or the section line, has to put it
// back itself.
class Traxy : public metafile_test::MetafileTest {
 protected:
  void SetUp() override {
    MetafileTest::SetUp();
    saved_traxy::reset();
    modd_type_and_lh::CTYPE = "CART";
    rc::CGROUP = support::fit("THM", 16);
    rc::CTITGAL = support::fit("THM", 40);
    // NRECOUV holds a first and a last time index for each run, so this is one run made of time 1
    // alone.
    rc::NBRECOUV = 1, rc::NRECOUV(1) = 1, rc::NRECOUV(2) = 1;
    rc::NSUPERDIA = 1;
  }
  void TearDown() override {
    saved_traxy::reset();
    rc::NSUPERDIA = 1;
    // Equal user bounds count as none given, so the next test gets automatic bounds.
    rc::XVARMIN = rc::XVARMAX = 0.f;
    rc::LSPVALT = false, rc::LRELIEF = false, rc::LVARNPHUSER = false;
    for (int j = 1; j <= 3; ++j) rc::CGROUPS(j) = std::string(16, ' ');
    MetafileTest::TearDown();
  }
  std::vector<std::string> curve(FArray<float, 1> x, FArray<float, 1> y, int kloop, float t1 = 3600.f,
                                 float t2 = 3600.f) {
    // Returns the lines printed by one call. KLOOP is the number of the curve in the request, and
    // the picture is drawn only by the call that brings the last curve awaited.
    return fixtures::output_of([&] {
      zephlot::traxy(x, y, kloop, support::fit("X(M)", 16), support::fit("K", 16), t1, t2);
    });
  }
};

TEST_F(Traxy, CurvesOfDifferentLengthsAreDrawnTogetherAtTheLastPartWithoutTheirGapsInTheBounds) {
  // The first two calls only keep their curves. The third draws them together, so its output holds
  // bounds over all three: x from 1 to 25, set by the second curve, and y from -3 to 30, set by
  // the third.
  rc::NSUPERDIA = 3;
  const float gap = 1.e36f, spval = modn_ncar::XSPVAL;
  curve(ramp(10), ramp(10, 2.f), 1);
  EXPECT_EQ(zephlot::traxy_curve_count(), 1);
  curve(ramp(25), values(std::vector<float>(25, 7.f)), 2);
  // Values to be left out stand at both ends and in the middle, around the two values that set the
  // y bounds.
  std::vector<float> third = {gap, -3.f, spval, 30.f, gap};
  const auto out = curve(ramp(5), values(third), 3);
  EXPECT_EQ(zephlot::traxy_curve_count(), 0) << "drawn and released";
  EXPECT_EQ(numbers_after(out, " ZMINX,ZMAXX utilisees "), std::make_pair(1., 25.));
  EXPECT_EQ(numbers_after(out, " TRAXY : Bornes en Y trouvees : "), std::make_pair(-3., 30.));
  EXPECT_TRUE(has_line(out, "(Abstraction faite des valeurs speciales"));
  const ctxt::Picture pic = picture();
  EXPECT_GE(pic.polylines.size(), 3u);
}

TEST_F(Traxy, EqualValuesOpenTheWindowAndNothingToDrawKeepsThePreviousBounds) {
  // Both coordinates are constant, so the bounds found have no width. The call has to open the
  // window by itself to get through the drawing.
  curve(values({4.f, 4.f}), values({2.f, 2.f}), 1);
  // Marker bounds that the curve below could not produce: finding 10 and 20 afterwards shows that
  // they were left alone.
  saved_traxy::ZMINY = 10.f, saved_traxy::ZMAXY = 20.f;
  const auto out = curve(values({1.f, 2.f}), values({1.e36f, modn_ncar::XSPVAL}), 1);
  EXPECT_TRUE(has_line(out, " TRAXY : aucune valeur a tracer (toutes manquantes ou speciales)"));
  EXPECT_EQ(saved_traxy::ZMINY, 10.f);
  EXPECT_EQ(saved_traxy::ZMAXY, 20.f);
  // XSPVALT abscissae with LSPVALT: the bounds of the previous picture.
  rc::LSPVALT = true, rc::XSPVALT = -1.f;
  // Both abscissae equal XSPVALT, so none qualifies and the markers 5 and 6 must come back as the
  // bounds used.
  saved_traxy::ZMINX = 5.f, saved_traxy::ZMAXX = 6.f;
  const auto out2 = curve(values({-1.f, -1.f}), values({1.f, 2.f}), 1);
  EXPECT_EQ(numbers_after(out2, " ZMINX,ZMAXX utilisees "), std::make_pair(5., 6.));
}

// The bounds' report: without LSPVALT the bounds found and the three lines
// on special values, with it the bounds without them; in both cases, when
// values were set aside, the bounds without them again. The bounds never
// count the special values.
TEST_F(Traxy, TheBoundsAreReportedWithTheLinesOnSpecialValues) {
  const std::string kFound = " TRAXY : Bornes en Y trouvees : ";
  const std::string kFoundLspvalt = " ZMINY,ZMAXY trouves, (eventuelles valeurs speciales non comprises ";
  const std::vector<std::string> kSpecialLines = {
      "         (Eventuelles valeurs speciales : XSPVALT(ou XSPVAL pour trace instantane) ou 1.E36 comprises <--> "
      "relief)",
      "         (Actuellement les valeurs XSPVALT(ou XSPVAL pour trace instantane)  sont tracees, pas les valeurs "
      "1.E36)",
      "         Pour les supprimer, affecter sa valeur a XSPVALT (ou XSPVAL) etfournir LSPVALT=T "};
  // The nine leading blanks are part of the label. They keep it from matching the " TRAXY : Bornes
  // en Y trouvees : " line, where a single blank stands before "Bornes".
  const std::string kReport = "         Bornes en Y trouvees : ", kAside = "         (Abstraction faite des valeurs speciales)";
  struct Case {
    bool lspvalt;
    std::vector<float> y;
    bool aside;
  };
  // The bounds are 1 to 5 in each case. In the second, -7 equals XSPVALT and would be the minimum
  // if it were counted, and 1.E36 the maximum. In the third nothing is set aside, so the repeated
  // report must be absent.
  for (const Case &c : {Case{false, {1.f, modn_ncar::XSPVAL, 5.f}, true}, Case{true, {1.f, -7.f, 5.f, 1.e36f}, true},
                        Case{false, {1.f, 3.f, 5.f}, false}}) {
    SCOPED_TRACE(c.lspvalt);
    rc::LSPVALT = c.lspvalt, rc::XSPVALT = -7.f;
    const auto out = curve(ramp(static_cast<int>(c.y.size())), values(c.y), 1);
    EXPECT_EQ(numbers_after(out, c.lspvalt ? kFoundLspvalt : kFound), std::make_pair(1., 5.));
    EXPECT_EQ(has_line(out, kFound), !c.lspvalt);
    // std::count compares whole lines, so the blanks and the wording must match exactly and each
    // line may come only once.
    for (const std::string &l : kSpecialLines)
      EXPECT_EQ(std::count(out.begin(), out.end(), l), c.lspvalt ? 0 : 1) << l;
    if (c.aside) EXPECT_EQ(numbers_after(out, kReport), std::make_pair(1., 5.));
    else EXPECT_FALSE(has_line(out, kReport));
    EXPECT_EQ(std::count(out.begin(), out.end(), kAside), c.aside ? 1 : 0);
    EXPECT_EQ(saved_traxy::ZMINY, 1.f);
    EXPECT_EQ(saved_traxy::ZMAXY, 5.f);
  }
}

TEST_F(Traxy, UserBoundsAndBoundsThatLeaveTheCurvesOutside) {
  // The curve runs from 1 to 3, wholly below the user's window. The window is kept as given and a
  // message says that nothing falls inside it.
  rc::XVARMIN = 100.f, rc::XVARMAX = 200.f;
  const auto out = curve(ramp(3), ramp(3), 1);
  EXPECT_TRUE(has_line(out, "         Bornes en Y fournies : "));
  EXPECT_TRUE(has_line(out, " TRAXY : aucune valeur entre XVARMIN et XVARMAX : les courbes sont hors du cadre"));
  EXPECT_EQ(saved_traxy::ZMINY, 100.f);
  rc::XVARMIN = 3.f, rc::XVARMAX = 1.f;  // reversed: the automatic bounds
  const auto out2 = curve(ramp(3), ramp(3), 1);
  EXPECT_TRUE(has_line(out2, " Vous pouvez fournir des bornes en Y dans XVARMIN et XVARMAX"));
  EXPECT_EQ(saved_traxy::ZMAXY, 3.f);
}

TEST_F(Traxy, ARequestEndingWithTheReliefOrASumWaitsForFewerCurves) {
  // The relief named in the third part is not a curve, so the first call lowers the awaited count
  // from 3 to 2 and the second call already draws.
  rc::NSUPERDIA = 3;
  rc::CGROUPS(3) = support::fit("ZSBIS", 16);
  curve(ramp(3), ramp(3), 1);
  EXPECT_TRUE(rc::LRELIEF);
  EXPECT_EQ(rc::NSUPERDIA, 2);
  EXPECT_EQ(saved_traxy::ISUPERDIA, 2);
  curve(ramp(3), ramp(3), 2);
  EXPECT_EQ(zephlot::traxy_curve_count(), 0);
  // Without a track, the relief part is not loaded as a curve either.
  EXPECT_TRUE(support::is_blank(rc::CGROUPS(3)));
  EXPECT_FALSE(rc::LRELIEF);
  // NSUPERDIA was lowered to 2 by the first request and must be set again. With LMINUS up, one
  // call is enough to complete the picture.
  rc::NSUPERDIA = 3;
  rc::LMINUS = true;
  curve(ramp(3), ramp(3), 1);
  rc::LMINUS = false;
  EXPECT_EQ(zephlot::traxy_curve_count(), 0) << "a difference is one curve";
}

TEST_F(Traxy, TwoRunsOfATimeSeriesAreTwoLines) {
  // Times 1..3 of a first file, 1..2 of a second: two runs.
  rc::NSUPERDIA = 1;
  // Run 1 covers time indices 1 to 3 and run 2 covers 4 to 5. The abscissa steps back from 3 to
  // 1.5 between them, so a single line would show a stroke backwards.
  rc::NBRECOUV = 2, rc::NRECOUV(1) = 1, rc::NRECOUV(2) = 3, rc::NRECOUV(3) = 4, rc::NRECOUV(4) = 5;
  rc::LTINCRDIA(1, 1) = true;
  rc::NTIMEDIA(1, 1, 1) = 1, rc::NTIMEDIA(2, 1, 1) = 5, rc::NTIMEDIA(3, 1, 1) = 1;
  rc::LXYSTYLTOP = false, rc::LXYNVARTOP = false;
  curve(values({1.f, 2.f, 3.f, 1.5f, 2.5f}), ramp(5), 1, 3600.f, 18000.f);
  // TearDown does not touch these flags, so they are put back here.
  rc::LXYSTYLTOP = true, rc::LXYNVARTOP = true;
  rc::LTINCRDIA(1, 1) = false;
  const ctxt::Picture pic = picture();
  // The two curve lines, then the axes.
  ASSERT_GE(pic.polylines.size(), 2u);
  // The sizes match the runs, 3 points and 2 points, so no segment joins them.
  EXPECT_EQ(pic.polylines[0].size(), 3u);
  EXPECT_EQ(pic.polylines[1].size(), 2u);
}

TEST_F(Traxy, UserLegendsAndStationLabels) {
  rc::NSUPERDIA = 2;
  // Only the call that completes the picture prints the legends, so the output of the second curve
  // is the one examined.
  rc::LVARNPHUSER = true;
  rc::CVARNPH2 = support::fit("white", 22);
  curve(ramp(3), ramp(3), 1);
  const auto out = curve(ramp(3), ramp(3), 2);
  EXPECT_TRUE(has_line(out, " NSUPER=2 YTITGAL(2) "));
  rc::CVARNPH2 = std::string(22, ' ');
  modd_type_and_lh::CTYPE = "DRST";
  // NLOOPN gives the station number here. 1000 is outside the accepted range, which must lead to a
  // message and not stop the drawing.
  rc::NSUPERDIA = 1, rc::NLOOPN = 1000;
  const auto out2 = curve(ramp(3), ramp(3), 1);
  EXPECT_TRUE(has_line(out2, " Numero de station IMPREVU ou INVALIDE : "));
  rc::NLOOPN = 1;
}

TEST_F(Traxy, TheSectionLineIsDescribedByItsStartOrItsEnds) {
  // -999 in XIDEBCOU means that no start position was given, so the text falls back on the grid
  // indices.
  pa::XIDEBCOU = -999.f, pa::NIDEBCOU = 3, pa::NJDEBCOU = 4, pa::NLANGLE = 30, pa::NLMAX = 12;
  EXPECT_EQ(zephlot::trahtraxy_section_text(), "Horiz. profile IDEB=  3 JDEB=  4 ANG.= 30 NBPTS= 12");
  // A start position takes precedence over the indices, which are still set. The large x is
  // written with an exponent, while 2000 stays in plain form.
  pa::XIDEBCOU = 150000.f, pa::XJDEBCOU = 2000.f;
  EXPECT_EQ(zephlot::trahtraxy_section_text(), "Horiz. profile XDEB=.15E+06 YDEB= 2000. ANG.= 30 NBPTS= 12");
  // With both flags up, the two ends replace the start, the angle and the number of points. 5.25
  // is exact in binary, hence a tie when cut to one decimal, and it is shown as 5.2.
  modd_defcv::LDEFCV2CC = true, modd_defcv::LDEFCV2LL = true;
  modd_defcv::XIDEBCVLL = 44.5f, modd_defcv::XJDEBCVLL = 4.5f, modd_defcv::XIFINCVLL = 45.f,
  modd_defcv::XJFINCVLL = 5.25f;
  EXPECT_EQ(zephlot::trahtraxy_section_text(), "Horiz. profile LAT,LON (BEGIN)-(END)=(44.5,  4.5)-(45.0,  5.2)");
  modd_defcv::LDEFCV2CC = false, modd_defcv::LDEFCV2LL = false;
  pa::XIDEBCOU = -999.f, pa::XJDEBCOU = -999.f;
}

}  // namespace
