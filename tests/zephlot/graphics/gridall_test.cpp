// The program's axes: the package's GRIDAL with the divisions of a linear
// axis held to what it can show, reached by the package's own background
// routines.
#include "zephlot/graphics/gridall.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "fixtures/capture.hpp"
#include "tests/zephlot/graphics/metafile_test.hpp"
#include "zephlot/graphics/ncarg.hpp"

namespace {

using zephlot::AxisDivisions;
using zephlot::shown_divisions;

TEST(AxisDivisions, CountsBeyondTheAxisAreHeldToItsPlotterUnits) {
  struct Case {
    AxisDivisions asked;
    float extent;
    AxisDivisions shown;
  } cases[] = {
      {{5, 2}, 0.8f, {5, 2}},
      {{10, 1}, 0.8f, {10, 1}},
      {{0, 0}, 0.8f, {0, 0}},
      {{819, 1}, 0.8f, {819, 1}},
      {{820, 1}, 0.8f, {819, 1}},
      {{100000000, 1}, 0.8f, {819, 1}},
      {{5, 100000000}, 0.8f, {5, 163}},
      {{1000, 1000}, 0.8f, {819, 1}},
      {{INT_MAX, INT_MAX}, 0.8f, {819, 1}},
      {{-5, -5}, 0.8f, {0, 0}},
      {{INT_MIN, 3}, 0.8f, {0, 3}},
      {{4, 1}, 0.f, {1, 1}},
      {{4, 2}, -0.5f, {4, 2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.asked.major) + " x " + std::to_string(c.asked.minor));
    const AxisDivisions d = shown_divisions(c.asked, c.extent);
    EXPECT_EQ(d.major, c.shown.major);
    EXPECT_EQ(d.minor, c.shown.minor);
  }
}

class Gridall : public metafile_test::MetafileTest {
 protected:
  void SetUp() override {
    MetafileTest::SetUp();
    c_set(0.1f, 0.9f, 0.1f, 0.9f, 0.f, 1.f, 0.f, 1.f, 1);
  }
};

// The package's PERIM asked for a hundred million divisions a side used to
// write every tick; it reaches the program's GRIDAL, which draws one a
// plotter unit at most and says so for each axis.
TEST_F(Gridall, ThePackagesPerimeterDrawsTheBoundedDivisions) {
  const auto said = fixtures::output_of([] { c_perim(100000000, 1, 100000000, 1); });
  const ctxt::Picture p = picture();
  EXPECT_GT(p.polylines.size(), 2u * 819u);
  EXPECT_LE(p.polylines.size(), 4u * 820u + 4u);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_NE(said[0].find(" GRIDAL : axe X de         819 unites de trace pour   100000000 x           1"),
            std::string::npos)
      << said[0];
  EXPECT_NE(said[1].find(" GRIDAL : axe Y de"), std::string::npos) << said[1];
}

// Counts the axis can show are the package's own drawing, without a word.
TEST_F(Gridall, CountsTheAxisShowsAreThePackagesOwn) {
  const auto said = fixtures::output_of([] { c_gridal(5, 2, 4, 1, 1, 1, 5, 0.f, 0.f); });
  EXPECT_TRUE(said.empty());
  c_frame();
  int mjrx = 5, mnrx = 2, mjry = 4, mnry = 1, ixlb = 1, iylb = 1, igph = 5;
  float xint = 0.f, yint = 0.f;
  pkg_gridal_(&mjrx, &mnrx, &mjry, &mnry, &ixlb, &iylb, &igph, &xint, &yint);
  c_frame();
  c_clsgks();
  open_ = false;
  const auto pictures = ctxt::pictures("gmeta");
  ASSERT_EQ(pictures.size(), 2u);
  const auto &ours = pictures[0].polylines, &own = pictures[1].polylines;
  ASSERT_EQ(ours.size(), own.size());
  for (std::size_t k = 0; k < ours.size(); ++k) {
    ASSERT_EQ(ours[k].size(), own[k].size()) << k;
    for (std::size_t i = 0; i < ours[k].size(); ++i) {
      EXPECT_EQ(ours[k][i].x, own[k][i].x) << k;
      EXPECT_EQ(ours[k][i].y, own[k][i].y) << k;
    }
  }
}

}  // namespace
