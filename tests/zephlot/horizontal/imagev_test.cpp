// The wind image's rules: the thinning of arrows and streamlines, the
// layers of a frame with their background and colours, the switch
// LVSUPSCA and the reference arrow's text by XVHC and LEGVECT, the layer's
// text, the texts of sums and differences, the below-ground mask, the
// streamlines over every row of the thinned grid whatever a vertical plane
// left, the colours of the direction stars, and the missing winds drawn
// neither as arrows nor as stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/zephlot/graphics/ctxt_view.hpp"
#include "tests/zephlot/graphics/metafile_test.hpp"
#include "tests/zephlot/horizontal/image_fixture.hpp"
#include "model_files/modd_grid.hpp"
#include "zephlot/graphics/wind_sectors.hpp"
#include "zephlot/plots/horizontal/wind_direction_map.hpp"
#include "zephlot/plots/horizontal/imagev_fordiachro.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar_requests.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/saved_streamlines.hpp"
#include "zephlot/records/temh.hpp"

namespace {

using image_test::Field;
using image_test::ImageTest;
namespace rc = modd_resolvcar;
namespace nc = modn_ncar;
namespace su = modd_super;

TEST(WindImage, ThinnedCounts) {
  struct Case {
    int n, skip, count;
  };
  for (const Case &c : {Case{10, 1, 10}, Case{10, 3, 4}, Case{9, 3, 3}, Case{7, 7, 1}, Case{1, 4, 1}, Case{8, 2, 4}})
    EXPECT_EQ(zephlot::thinned_count(c.n, c.skip), c.count) << c.n << " by " << c.skip;
}

TEST(WindImage, SectorColoursOfTheDirectionStars) {
  struct Case {
    float d;
    int colour;
  };
  // Lower bounds belong to their sector; the northern sector is split at 0
  // and 360; outside 0 to 360 the colour in force stays.
  const Case cases[] = {{0.f, 4},     {360.f, 4},   {14.9f, 4},  {15.f, 88},   {44.9f, 88}, {45.f, 79},
                        {90.f, 7},    {120.f, 52},  {150.f, 25}, {180.f, 2},   {210.f, 20}, {240.f, 24},
                        {270.f, 3},   {300.f, 124}, {344.9f, 5}, {345.f, 4},   {359.9f, 4}, {-0.1f, 77},
                        {360.1f, 77}};
  for (const Case &c : cases) EXPECT_EQ(zephlot::wind_sector_colour(c.d, 77), c.colour) << c.d;
}

class WindImageTest : public ImageTest {
 protected:
  void SetUp() override {
    ImageTest::SetUp();
    nc::LDATFILE = false;
    nc::CTYPHOR = "K       ";
    su::LSUPER = false;
    su::NSUPER = 0;
    rc::NLOOPSUPER = 1;
  }
  // A uniform wind of (U, V) over the window, with its missing points.
  static Field uniform(float value) {
    const int il = modd_dim1::NISUP - modd_dim1::NIINF + 1, jl = modd_dim1::NJSUP - modd_dim1::NJINF + 1;
    return field(il, jl, [&](int, int) { return value; });
  }
  std::vector<std::string> wind(Field &u, Field &v, const std::string &text = "UMVM  K=    2") {
    return fixtures::output_of([&] { zephlot::imagev_fordiachro(u, v, 2, text); });
  }
  // A wind of (5, 2) m/s everywhere.
  std::vector<std::string> uniform_wind(const std::string &text = "UMVM  K=    2") {
    Field u = uniform(5.f), v = uniform(2.f);
    return wind(u, v, text);
  }
  ctxt::Picture picture() { return metafile_test::finish_picture(); }
  static int arrows_in(const ctxt::Picture &pic) { return static_cast<int>(ctxt::arrows(pic, 0.09).size()); }
  // Layer colours 11 to 15.
  static void pv_colours() {
    modd_pvt::NCOLUV1 = 11, modd_pvt::NCOLUV2 = 12, modd_pvt::NCOLUV3 = 13;
    modd_pvt::NCOLUV4 = 14, modd_pvt::NCOLUV5 = 15;
  }
  static const zephlot::PlacedText *text_of(const std::string &t) {
    for (const auto &p : zephlot::last_wind_image().texts)
      if (p.text == t) return &p;
    return nullptr;
  }
};

TEST_F(WindImageTest, ArrowsOfEverySkipThPointAndNoneWhereTheWindIsMissing) {
  struct Case {
    int skip;
    int arrows;  // of the 12 x 10 window, two points missing
  };
  // Points 1, 4, 7, 10 by 1, 4, 7, 10 with a step of 3: 16, less the
  // missing point (4, 4).
  for (const Case &c : {Case{1, 118}, Case{3, 15}}) {
    SCOPED_TRACE(c.skip);
    TearDown();
    SetUp();
    nc::NISKIP = c.skip;
    Field u = uniform(5.f), v = uniform(2.f);
    u(4, 4) = nc::XSPVAL;
    v(5, 5) = nc::XSPVAL;
    wind(u, v);
    EXPECT_EQ(zephlot::last_wind_image().drawn, "arrows");
    EXPECT_EQ(arrows_in(picture()), c.arrows);
  }
}

TEST_F(WindImageTest, LayersOfAFrameWithTheirBackgroundAndColours) {
  pv_colours();
  struct Case {
    bool lsuper;
    int nsuper_before;
    bool background;
    int colour;
  };
  const Case cases[] = {{false, 0, true, 11}, {true, 0, true, 11}, {true, 1, false, 12}, {true, 2, false, 13},
                        {true, 3, false, 14}, {true, 4, false, 15}, {true, 5, false, 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "LSUPER " << c.lsuper << " NSUPER " << c.nsuper_before);
    su::LSUPER = c.lsuper;
    su::NSUPER = c.nsuper_before;
    uniform_wind();
    const auto &r = zephlot::last_wind_image();
    EXPECT_EQ(r.background, c.background);
    EXPECT_EQ(r.colour, c.colour);
    EXPECT_EQ(su::NSUPER, c.lsuper ? c.nsuper_before + 1 : c.nsuper_before);
    EXPECT_EQ(nc::LARROVL, c.lsuper);
  }
}

TEST_F(WindImageTest, TheHighCutoffDecidesLvsupscaAndTheReferenceText) {
  struct Case {
    float xvhc;
    bool legvect, lvsupsca;
    bool during;           // LVSUPSCA while the arrows are drawn
    const char *max_text;  // text under the reference arrow
  };
  const Case cases[] = {
      {-10.f, true, true, true, "Scale"},
      {-10.f, true, false, false, "Scale"},
      {0.f, true, true, false, "Maximum Vector"},
      {5.f, true, true, false, "Maximum Vector"},
      {-10.f, false, true, true, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "XVHC " << c.xvhc << " LEGVECT " << c.legvect << " LVSUPSCA " << c.lvsupsca);
    nc::XVHC = c.xvhc;
    modd_memcv::LEGVECT = c.legvect;
    rc::LVSUPSCA = c.lvsupsca;
    uniform_wind();
    EXPECT_EQ(zephlot::last_wind_image().lvsupsca, c.during);
    EXPECT_EQ(zephlot::last_wind_image().max_text, c.max_text);
    EXPECT_EQ(rc::LVSUPSCA, c.lvsupsca) << "put back afterwards";
  }
}

TEST_F(WindImageTest, TheLayerTextStandsBottomRightOneLineHigherPerLayer) {
  struct Case {
    bool lsuper;
    int nsuper_before;
    float y, size;
  };
  for (const Case &c : {Case{false, 0, 0.007f, 0.011f}, Case{true, 2, 0.007f + 0.034f, 0.009f}}) {
    su::LSUPER = c.lsuper;
    su::NSUPER = c.nsuper_before;
    uniform_wind();
    const auto *t = text_of("UMVM  K=    2");
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->x, 0.99f) << "the right end at 0.99 for a viewport ending before it";
    EXPECT_FLOAT_EQ(t->y, c.y);
    EXPECT_FLOAT_EQ(t->size, c.size);
    EXPECT_FLOAT_EQ(t->centring, 1.f);
  }
  // A blank text draws none; a part beyond the eighth keeps the driver's.
  su::LSUPER = false;
  Field u = uniform(5.f), v = uniform(2.f);
  wind(u, v, std::string(40, ' '));
  EXPECT_EQ(text_of(""), nullptr);
  modd_tit::LTITDEF = false;
  modd_tit::CTITVAR1 = "MON VENT";
  rc::NLOOPSUPER = 1;
  wind(u, v, "UMVM  K=    2");
  EXPECT_NE(text_of("MON VENT"), nullptr);
  rc::NLOOPSUPER = 9;
  wind(u, v, "UMVM  K=    2");
  EXPECT_NE(text_of("UMVM  K=    2"), nullptr);
}

TEST_F(WindImageTest, ASumOrDifferenceWritesItsTitleTwiceOnItsFirstLayer) {
  rc::LMINUS = true;
  modd_tit::LTITDEFM = false;
  modd_tit::CTITB3MEM = "UMVM - UMVM";
  modd_tit::CTITB3MEM.resize(100, ' ');
  for (const int layer : {1, 2}) {
    SCOPED_TRACE(layer);
    su::LSUPER = layer > 1;
    su::NSUPER = layer - 1;
    uniform_wind();
    const auto &texts = zephlot::last_wind_image().texts;
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto &t) { return t.text == "UMVM - UMVM"; }),
              layer == 1 ? 2 : 1);
  }
  rc::LMINUS = false;
}

TEST_F(WindImageTest, TheBelowGroundMaskOnlyOnTheFirstLayerOfAnAltitudeSection) {
  struct Case {
    const char *kind;
    bool lsuper;
    int nsuper_before;
    bool masked;
  };
  const Case cases[] = {{"Z       ", false, 0, true}, {"Z       ", true, 1, false}, {"K       ", false, 0, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.kind);
    nc::CTYPHOR = c.kind;
    su::LSUPER = c.lsuper;
    su::NSUPER = c.nsuper_before;
    Field u = uniform(5.f), v = uniform(2.f);
    wind(u, v);
    EXPECT_EQ(zephlot::last_wind_image().masked, c.masked);
    EXPECT_EQ(u(3, 3), 5.f) << "the caller's component keeps its values";
  }
}

TEST_F(WindImageTest, StreamlinesCoverEveryRowAndLeaveTheTablesAsTheyWere) {
  rc::LSTREAM = true;
  nc::NISKIP = 3;
  // A vertical plane left a band: the horizontal plane draws all its rows.
  rc::NSGD = 2;
  rc::NSEUIL = 2;
  Field u = uniform(5.f), v = uniform(2.f);
  const float x4 = 1000.f * 3.f;  // the x of window column 4 (grid column 5)
  wind(u, v);
  const auto &r = zephlot::last_wind_image();
  EXPECT_EQ(r.drawn, "streamlines");
  EXPECT_EQ(r.ix, 4) << "columns 1, 4, 7, 10 of 12";
  EXPECT_EQ(r.iy, 4) << "rows 1, 4, 7, 10";
  EXPECT_EQ(saved_streamlines::first_row, 1);
  EXPECT_EQ(saved_streamlines::last_row, 4);
  EXPECT_EQ(rc::NSGD, 1) << "the band is over";
  EXPECT_EQ(temh::NX, 12);
  EXPECT_EQ(temh::NY, 10);
  EXPECT_FLOAT_EQ(temh::X(4), x4) << "the full tables again";
  EXPECT_GT(picture().polylines.size(), 10u);
  rc::LSTREAM = false;
}

TEST_F(WindImageTest, AStreamlineGridOfOneRowDrawsNothingAndSaysSo) {
  rc::LSTREAM = true;
  nc::NISKIP = 10;  // 10 rows taken every 10th: one row
  Field u = uniform(5.f), v = uniform(2.f);
  const auto out = wind(u, v);
  EXPECT_EQ(lines_with(out, "il en faut 2 au moins dans chaque direction").size(), 1u);
  EXPECT_EQ(zephlot::last_wind_image().iy, 1);
  rc::LSTREAM = false;
}

TEST_F(WindImageTest, TheDirectionMapPutsAStarOnEveryPointButTheMissingOnes) {
  rc::LDIRWIND = true;
  rc::LSTREAM = true;  // no effect on the direction map
  nc::NISKIP = 4;      // nor this
  Field u = uniform(-5.f), v = uniform(0.f);  // from the east everywhere
  u(2, 3) = nc::XSPVAL;
  const auto out = wind(u, v);
  EXPECT_EQ(zephlot::last_wind_image().drawn, "direction map");
  EXPECT_EQ(nc::NISKIP, 4) << "put back";
  EXPECT_EQ(lines_with(out, " imagev LDIRWIND  T").size(), 1u);
  const auto pic = picture();
  int markers = 0;
  for (const auto &m : pic.markers) markers += static_cast<int>(m.points.size());
  EXPECT_EQ(markers, 3 * (12 * 10 - 1) + 3 * 6 * 13);
  rc::LDIRWIND = false;
  rc::LSTREAM = false;
}

}  // namespace

// The latitude and longitude lines of a direction map: 5 degrees apart on a
// window that spans two such lines each way, else the spacing of the other
// maps, so that a window of a few degrees still shows its lines.
TEST(DirectionMapGrid, TheLinesAreCloserOnAWindowOfAFewDegrees) {
  model_files::ini_cst();
  modd_conf::LCARTESIAN = false;
  modd_grid::XLAT0 = 45.f, modd_grid::XLON0 = 5.f, modd_grid::XRPK = 0.70710678f, modd_grid::XBETA = 0.f;
  modd_grid::XLATORI = 44.6f, modd_grid::XLONORI = 4.5f;
  struct Case {
    int points;      // along each axis, 10 km apart
    int usual, spacing;
  };
  const Case cases[] = {
      {40, 1, 1},    // 4 by 3 degrees: the usual spacing
      {40, 2, 2},
      {200, 1, 5},   // 20 degrees each way: 5-degree lines
      {200, 10, 5},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.points);
    for (int n = 1; n <= c.points; ++n) temh::X(n) = temh::Y(n) = 10000.f * static_cast<float>(n - 1);
    EXPECT_EQ(zephlot::direction_map_latlon_spacing(c.points, c.points * 3 / 4, c.usual), c.spacing);
  }
  modd_conf::LCARTESIAN = true;
  EXPECT_EQ(zephlot::direction_map_latlon_spacing(40, 30, 1), 5) << "no lines on a Cartesian grid";
}
