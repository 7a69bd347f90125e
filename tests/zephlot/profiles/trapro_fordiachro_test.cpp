// The profile requests alone: a profile point beyond the section is asked
// again until it lies on it, and the end of input abandons the curve; the
// bounds leave the missing values out; the looks of superposed curves.
#include "zephlot/plots/profiles/trapro_fordiachro.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "fixtures/capture.hpp"
#include "model_files/modd_dim1.hpp"
#include "tests/zephlot/graphics/metafile_test.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace {

namespace rc = modd_resolvcar;
using metafile_test::MetafileTest;

class Profile : public MetafileTest {
 protected:
  void SetUp() override {
    MetafileTest::SetUp();
    ::unsetenv("VARTTY");
    modd_alloc_fordiachro::LPBREAD = false;
    modd_type_and_lh::CTYPE = "CART";
    modd_type_and_lh::NKL = 1, modd_type_and_lh::NKH = 8;
    modd_dim1::NKMAX = 6;
    rc::NSUPERDIA = 1, rc::NLOOPSUPER = 1;
    rc::L1DT = false;
    modn_para::NLMAX = 4;
    modn_para::XHMIN = modn_para::XHMAX = 0.f;
    values.resize(8), heights.resize(8);
    for (int k = 1; k <= 8; ++k) values(k) = 280.f + k, heights(k) = 500.f * (k - 1);
    values(1) = values(8) = modn_ncar::XSPVAL;
  }
  support::FArray<float, 1> values, heights;
};

TEST_F(Profile, APointBeyondTheSectionIsAskedAgainUntilItLiesOnIt) {
  rc::NPROFILE = 9;
  std::istringstream in("7\n3\n");
  zephlot::directive_input().reset(in);
  const auto out = fixtures::output_of([&] { zephlot::trapro_fordiachro(values, heights, 1); });
  int asked = 0;
  for (const auto &l : out)
    if (l.find("lays out of the section limits..") != std::string::npos) ++asked;
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(rc::NPROFILE, 3);
  EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
  EXPECT_FALSE(picture().polylines.empty());
}

TEST_F(Profile, TheEndOfInputAtThePointQuestionAbandonsTheCurve) {
  rc::NPROFILE = 9;
  std::istringstream in("");
  zephlot::directive_input().reset(in);
  const auto out = fixtures::output_of([&] { zephlot::trapro_fordiachro(values, heights, 1); });
  EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
  bool said = false;
  for (const auto &l : out) said = said || l.find("fin des entrees pendant la question") != std::string::npos;
  EXPECT_TRUE(said);
  EXPECT_TRUE(picture().polylines.empty());
}

// A dash style beyond the four line types of GKS keeps the dash pattern of
// its own style: the curve is given line type 1 and the offset of the style
// (it used to get the type clamped to 4, the pattern of the style plus 3).
TEST_F(Profile, StylesBeyondTheLineTypesKeepTheirDashPattern) {
  struct Case {
    float style, pattern;
  } cases[] = {{3.f, 21845.f}, {5.f, 16191.f}, {7.f, 3855.f}, {10.f, 63903.f}, {10.9f, 63903.f}};
  rc::NSUPERDIA = 2, rc::NPROFILE = 2;
  modn_ncar::LCOLINE = false;
  std::istringstream in("");
  zephlot::directive_input().reset(in);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.style);
    rc::XSTYLPV1 = c.style;
    zephlot::trapro_new_request();
    fixtures::output_of([&] { zephlot::trapro_fordiachro(values, heights, 1); });
    float pattern = 0.f;
    c_aggetr("DAS/PA/1.", &pattern);
    EXPECT_EQ(pattern, c.pattern);
  }
  rc::XSTYLPV1 = 0.f;
}

TEST(ProfileBounds, MissingValuesAreLeftOut) {
  support::FArray<float, 1> v(5);
  v(1) = modn_ncar::XSPVAL, v(2) = 3.f, v(3) = -2.f, v(4) = modn_ncar::XSPVAL, v(5) = 7.f;
  float lo = 0.f, hi = 0.f;
  ASSERT_TRUE(zephlot::profile_bounds(v, 1, 5, lo, hi));
  EXPECT_EQ(lo, -2.f);
  EXPECT_EQ(hi, 7.f);
  // 1.E36, a point without a value, is left out too.
  v(3) = 1.e36f;
  ASSERT_TRUE(zephlot::profile_bounds(v, 1, 5, lo, hi));
  EXPECT_EQ(lo, 3.f);
  EXPECT_EQ(hi, 7.f);
  v(2) = v(3) = v(5) = modn_ncar::XSPVAL;
  EXPECT_FALSE(zephlot::profile_bounds(v, 1, 5, lo, hi));
}

TEST(ProfileLooks, SuperposedCurvesCycleTheirDashesAndGrowInWidth) {
  rc::XLWPV2 = 3.f, rc::XSTYLPV1 = 7.f;
  const auto first = zephlot::superposed_look(1, false), second = zephlot::superposed_look(2, false);
  const auto third = zephlot::superposed_look(3, false), fifth = zephlot::superposed_look(5, false);
  EXPECT_EQ(first.line_type, 7);
  EXPECT_EQ(first.offset, 6);
  EXPECT_EQ(second.width, 3.f);
  EXPECT_EQ(second.line_type, 2);
  EXPECT_EQ(third.line_type, 3);
  EXPECT_EQ(third.width, 1.f);
  EXPECT_EQ(zephlot::superposed_look(4, false).line_type, 4);
  EXPECT_EQ(fifth.line_type, 1);
  EXPECT_EQ(fifth.width, 2.f);
  EXPECT_EQ(zephlot::superposed_look(3, true).colour, 4);
}

}  // namespace
