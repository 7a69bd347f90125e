// Colour ramps as the workstations hold them, and the colour classes of
// the vectors of time-height wind plots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "zephlot/graphics/color_fordiachro.hpp"
#include "zephlot/graphics/colvect.hpp"
#include "zephlot/graphics/gerhnd.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

struct Rgb {
  float r, g, b;
};

Rgb colour(int wkid, int index) {
  int type = 0, errind = 0;
  Rgb c{-1.f, -1.f, -1.f};
  gqcr_(&wkid, &index, &type, &errind, &c.r, &c.g, &c.b);
  EXPECT_EQ(errind, 0) << "index " << index;
  return c;
}

Rgb hls(float h, float l, float s) {
  Rgb c{};
  c_hlsrgb(h, l, s, &c.r, &c.g, &c.b);
  return c;
}

void expect_colour(int index, Rgb expected) {
  const Rgb c = colour(1, index);
  EXPECT_NEAR(c.r, expected.r, 1e-5) << "index " << index;
  EXPECT_NEAR(c.g, expected.g, 1e-5) << "index " << index;
  EXPECT_NEAR(c.b, expected.b, 1e-5) << "index " << index;
}

class ColourRamps : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    c_opngks();
    zephlot::tabcol_fordiachro();
  }
  void TearDown() override {
    c_clsgks();
    ScratchDirTest::TearDown();
  }
};

TEST_F(ColourRamps, NoColoursChangesNothing) {
  zephlot::color_fordiachro(0, 1);
  expect_colour(2, {1.f, 0.f, 0.f});
  expect_colour(3, {0.f, 1.f, 0.f});
}

// Hue i·360/N goes to index i+2, except the hues of at most 36 degrees,
// which take the top indices in reverse order.
TEST_F(ColourRamps, HuesWithTheReddishOnesAtTheTop) {
  struct Case {
    int n, index;
    float hue;
  };
  const std::vector<Case> cases = {
      {10, 12, 36.f}, {10, 3, 72.f},  {10, 11, 360.f}, {10, 7, 216.f},
      {20, 21, 36.f}, {20, 22, 18.f}, {20, 3, 54.f},   {20, 20, 360.f},
  };
  for (const Case &c : cases) {
    zephlot::color_fordiachro(c.n, 1);
    expect_colour(c.index, hls(c.hue, 50.f, 100.f));
    expect_colour(2, {0.75f, 0.75f, 0.75f});
  }
  EXPECT_EQ(zephlot::gks_error_count(), 0);
}

TEST_F(ColourRamps, GreyLevels) {
  zephlot::color_fordiachro(5, 2);
  const float grey[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.f};
  for (int i = 0; i < 5; ++i) expect_colour(3 + i, {grey[i], grey[i], grey[i]});
  expect_colour(8, {1.f, 0.5f, 0.f});  // beyond the ramp: the default table stays
}

TEST_F(ColourRamps, BackgroundAndForegroundFollowLinvwb) {
  modd_resolvcar::LINVWB = true;
  zephlot::color_fordiachro(3, 2);
  expect_colour(0, {1.f, 1.f, 1.f});
  expect_colour(1, {0.f, 0.f, 0.f});
}

// More colours than the workstations hold: the indices past 255 are not
// set, and no GKS error is raised.
TEST_F(ColourRamps, LongRampStopsAtTheLastColourIndex) {
  const auto out = fixtures::output_of([] { zephlot::color_fordiachro(301, 1); });
  EXPECT_EQ(zephlot::gks_error_count(), 0);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("301"), std::string::npos);
  EXPECT_NE(out[0].find("255"), std::string::npos);
}

// The segment store never receives a colour: any call on it would be a GKS
// error.
TEST_F(ColourRamps, SegmentStoreIsLeftAlone) {
  int wiss = 9, conid = 1, wtype = 3;
  gopwk_(&wiss, &conid, &wtype);
  zephlot::tabcol_fordiachro();
  zephlot::color_fordiachro(10, 1);
  zephlot::color_fordiachro(10, 2);
  EXPECT_EQ(zephlot::gks_error_count(), 0);
  expect_colour(2, {0.75f, 0.75f, 0.75f});
  gclwk_(&wiss);
}

TEST(ColourRampsClosed, NoWorkstationSetsNothing) {
  zephlot::color_fordiachro(10, 1);
  EXPECT_EQ(zephlot::gks_error_count(), 0);
}

support::FArray<float, 2> field(std::initializer_list<std::initializer_list<float>> rows) {
  // rows are levels, columns times
  const int levels = static_cast<int>(rows.size());
  const int times = static_cast<int>(rows.begin()->size());
  support::FArray<float, 2> f(levels, times);
  int j = 1;
  for (const auto &row : rows) {
    int k = 1;
    for (float v : row) f(j, k++) = v;
    ++j;
  }
  return f;
}

TEST(Colvect, AutomaticClassesKeepANarrowRange) {
  modn_ncar::XSPVAL = 999.f;
  modd_pvt::LCOLUSERUV = false;
  const auto f = field({{0.f, 5.f, 999.f}, {17.f, 19.9f, 12.f}});
  zephlot::colvect(2, f);
  ASSERT_TRUE(modd_pvt::LCOLPVT);
  ASSERT_EQ(modd_pvt::NCOL2DUV.extent(1), 3);
  ASSERT_EQ(modd_pvt::NCOL2DUV.extent(2), 2);
  EXPECT_FLOAT_EQ(modd_pvt::XPARCOLUVSTD(1), 0.f);
  EXPECT_FLOAT_EQ(modd_pvt::XPARCOLUVSTD(6), 19.9f);
  // (time, level) = class colour of f(level, time).
  struct Case {
    int k, j, colour;
  };
  for (const Case &c : std::vector<Case>{{1, 1, 4}, {2, 1, 5}, {3, 1, 1}, {1, 2, 2}, {2, 2, 10}, {3, 2, 3}})
    EXPECT_EQ(modd_pvt::NCOL2DUV(c.k, c.j), c.colour) << c.k << "," << c.j;
}

TEST(Colvect, AutomaticClassesMoveInwardsOnAWideRange) {
  modn_ncar::XSPVAL = 999.f;
  modd_pvt::LCOLUSERUV = false;
  modd_resolvcar::NVERBIA = 1;
  const auto lines = fixtures::output_of([] { zephlot::colvect(1, field({{0.f, 30.f, 15.f}})); });
  EXPECT_FLOAT_EQ(modd_pvt::XPARCOLUVSTD(1), 1.f);
  EXPECT_FLOAT_EQ(modd_pvt::XPARCOLUVSTD(2), 6.6f);
  EXPECT_FLOAT_EQ(modd_pvt::XPARCOLUVSTD(6), 29.f);
  EXPECT_EQ(modd_pvt::NCOL2DUV(1, 1), 15);  // below the first threshold: grey
  EXPECT_EQ(modd_pvt::NCOL2DUV(2, 1), 10);  // above the last
  EXPECT_EQ(modd_pvt::NCOL2DUV(3, 1), 7);   // third interval
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("**OPER_UV** XPARCOLUVSTD"), std::string::npos);
  EXPECT_NE(lines[1].find("** colvect"), std::string::npos);
}

TEST(Colvect, UserClassesAndAShortLevelCount) {
  modn_ncar::XSPVAL = 999.f;
  modd_pvt::LCOLUSERUV = true;
  modd_pvt::NBPARCOLUV = 2;
  modd_pvt::XPARCOLUV(1) = 10.f;
  modd_pvt::XPARCOLUV(2) = 20.f;
  modd_pvt::NBCOLUV = 3;
  modd_pvt::NINDCOLUV(1) = 4;
  modd_pvt::NINDCOLUV(2) = 5;
  modd_pvt::NINDCOLUV(3) = 6;
  // Three levels but only two announced: the third is not coloured and no
  // element outside the table is written.
  zephlot::colvect(2, field({{5.f, 10.f}, {15.f, 20.f}, {25.f, 999.f}}));
  ASSERT_EQ(modd_pvt::NCOL2DUV.extent(1), 2);
  ASSERT_EQ(modd_pvt::NCOL2DUV.extent(2), 2);
  EXPECT_EQ(modd_pvt::NCOL2DUV(1, 1), 4);
  EXPECT_EQ(modd_pvt::NCOL2DUV(2, 1), 5);
  EXPECT_EQ(modd_pvt::NCOL2DUV(1, 2), 5);
  EXPECT_EQ(modd_pvt::NCOL2DUV(2, 2), 6);
}

}  // namespace
