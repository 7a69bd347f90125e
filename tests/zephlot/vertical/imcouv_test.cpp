// The section wind on an oblique section of a flat Cartesian grid: the
// stretch of the vertical part, the streamlines in the two row bands of
// thin and thick layers (one pass without a border, or on regular
// heights) with the band over afterwards, the regular heights themselves,
// the arrows and the missing winds, the direction markers with their key,
// the values listings, the layers of a frame and the speed text.
#include "zephlot/plots/vertical/imcouv_fordiachro.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "model_files/ini_cst.hpp"
#include "section_fixture.hpp"
#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"
#include "tests/zephlot/graphics/metafile_test.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/plots/vertical/interpolw.hpp"
#include "zephlot/plots/vertical/veriflen_fordiachro.hpp"
#include "zephlot/records/modd_cvert.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/temv.hpp"

namespace {

namespace pa = modn_para;
namespace nc = modn_ncar;
namespace rc = modd_resolvcar;
namespace su = modd_super;
namespace cvt = modd_cvert;
using Field = support::FArray<float, 2>;

std::size_t count(const std::vector<std::string> &lines, const std::string &part) {
  std::size_t n = 0;
  for (const std::string &l : lines) n += l.find(part) != std::string::npos;
  return n;
}

TEST(SectionWind, TheVerticalPartIsStretchedButAMissingValueStaysMissing) {
  nc::XSPVAL = 999.f;
  struct Case {
    float in, zrap, out;
  };
  for (const Case &c : {Case{0.5f, 10.f, 5.f}, Case{999.f, 10.f, 999.f}, Case{-2.f, 1.f, -2.f}, Case{999.f, 0.5f, 999.f}}) {
    Field w(1, 1);
    w(1, 1) = c.in;
    zephlot::stretch_vertical_wind(w, c.zrap);
    EXPECT_EQ(w(1, 1), c.out) << c.in << " by " << c.zrap;
  }
}

class SectionWindTest : public fixtures::ScratchDirTest {
 protected:
  // A flat grid of 12 x 10 points and NK levels 1000 m apart; an oblique
  // section of 6 points from (3, 3) at 30 degrees.
  void SetUp() override {
    ScratchDirTest::SetUp();
    model_files::ini_cst();
    section(4);
    c_opngks();
  }
  void section(int nk) {
    section_test::grid(12, 10, nk);
    modd_tit::CTITALL = "DEFAULT   ";
    modd_tit::LTITDEF = true;
    std::string scratch(10, ' ');
    zephlot::resolv_tit("CTITALL", scratch);
    nc::LDATFILE = false;
    // A viewport that leaves room round the plot for whole arrows.
    nc::LVPTVUSER = true;
    nc::XVPTVL = nc::XVPTVB = 0.25f;
    nc::XVPTVR = nc::XVPTVT = 0.75f;
    section_test::start_and_angle(3, 3, 30, 6);
    fixtures::output_of([] { zephlot::veriflen_fordiachro(); });
    const int iku = nk + 2;
    cvt::XWORKZ.resize(pa::NLMAX, iku, 7);
    cvt::XWZ.resize(pa::NLMAX, 7);
    cvt::XWZ.fill(0.f);
    for (int g = 1; g <= 7; ++g)
      for (int k = 1; k <= iku; ++k)
        for (int p = 1; p <= pa::NLMAX; ++p) cvt::XWORKZ(p, k, g) = section_test::level_height(k);
    iku_ = iku;
  }
  void TearDown() override {
    if (zephlot::gks::operating_state() > 0) c_clsgks();
    rc::LULMWM = rc::LUMVM = rc::LDIRWIND = rc::LSTREAM = rc::LINTERPOLSTR = rc::LPRINT = rc::LPRINTXY = false;
    ScratchDirTest::TearDown();
  }
  // A uniform wind (U, W) on the physical levels, missing below the ground
  // and above the top.
  Field uniform(float v) const {
    Field f(pa::NLMAX, iku_);
    f.fill(nc::XSPVAL);
    for (int k = 2; k <= iku_ - 1; ++k)
      for (int p = 1; p <= pa::NLMAX; ++p) f(p, k) = v;
    return f;
  }
  std::vector<std::string> wind(Field &u, Field &w) {
    std::string legend = support::fit("LEGENDE", 110);
    return fixtures::output_of([&] { zephlot::imcouv_fordiachro(u, w, legend, "ULMWM m/s"); });
  }
  ctxt::Picture picture() { return metafile_test::finish_picture(); }
  static int arrows_in(const ctxt::Picture &pic) { return static_cast<int>(ctxt::arrows(pic, 0.2).size()); }
  int iku_ = 0;
};

TEST_F(SectionWindTest, StreamlinesOfThinAndThickLayersInTwoBandsThenNoBandLeft) {
  struct Case {
    int nk;
    bool regular;
    std::vector<std::pair<int, int>> bands;
  };
  // Four levels of 1000 m: the first layer above the ground is 5 % of the
  // depth already, so the border is level 3; one level: no border; regular
  // heights: one pass over their rows.
  const Case cases[] = {
      {4, false, {{1, 4}, {3, 6}}},
      {1, false, {{1, 3}}},
      {4, true, {{1, 10}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.nk << " levels" << (c.regular ? ", regular heights" : ""));
    TearDown();
    SetUp();
    if (c.nk != 4) {
      section(c.nk);
      pa::XHMIN = 0.f, pa::XHMAX = 1000.f;  // one level has no range of its own
    }
    rc::LULMWM = true;
    rc::LSTREAM = true;
    rc::LINTERPOLSTR = c.regular;
    rc::NZSTR = 10;
    Field u = uniform(5.f), w = uniform(0.02f);
    wind(u, w);
    const auto &r = zephlot::last_section_wind();
    EXPECT_EQ(r.drawn, "streamlines");
    EXPECT_EQ(r.bands, c.bands);
    EXPECT_NE(rc::NSGD, 2) << "the band ends with the drawing";
    EXPECT_GT(picture().polylines.size(), 3u);
  }
}

TEST_F(SectionWindTest, RegularHeightsFromTheGroundToTheTopOfTheTable) {
  rc::NZSTR = 5;
  temv::NX = 2, temv::NZ = 4;
  const float heights[4] = {-100.f, 0.f, 1000.f, 2000.f};
  for (int p = 1; p <= 2; ++p)
    for (int k = 1; k <= 4; ++k) temv::Z(p, k) = heights[k - 1] + (p == 2 ? 500.f : 0.f);
  Field u(2, 4), w(2, 4), su_, sw;
  for (int k = 1; k <= 4; ++k)
    for (int p = 1; p <= 2; ++p) u(p, k) = static_cast<float>(10 * k), w(p, k) = static_cast<float>(k);
  w(1, 3) = nc::XSPVAL;
  zephlot::interpolw(u, w, su_, sw);
  // Heights 0 to 2500 by 625.
  ASSERT_EQ(rc::XZSTR.extent(1), 5);
  EXPECT_FLOAT_EQ(rc::XZSTR(5), 2500.f);
  // Column 2 starts at 500 m: its first height is below the ground; 1125 m
  // lies a eighth of the way from 1000 to 2000 (levels 2 and 3 of column 2
  // are 500 and 1500).
  EXPECT_EQ(su_(2, 1), nc::XSPVAL);
  EXPECT_FLOAT_EQ(su_(2, 2), 20.f + 10.f * 125.f / 1000.f);
  EXPECT_FLOAT_EQ(su_(1, 1), 20.f) << "0 m is the level itself";
  EXPECT_EQ(sw(1, 2), nc::XSPVAL) << "a missing value around the height leaves it missing";
  EXPECT_EQ(su_(1, 5), nc::XSPVAL) << "above the highest model level";
  // A single height: 0, and no step.
  rc::NZSTR = 1;
  zephlot::interpolw(u, w, su_, sw);
  ASSERT_EQ(rc::XZSTR.extent(1), 1);
  EXPECT_EQ(rc::XZSTR(1), 0.f);
}

TEST_F(SectionWindTest, ArrowsOfEveryPointButTheMissingOnesWithTheStretchOfTheVerticalPart) {
  struct Case {
    bool ldilw, along;
    int skip;
    int arrows;
  };
  // 6 points on 4 levels, less the point with a missing vertical wind;
  // with NISKIP 2 points 1, 3, 5 on levels 2 and 4 (the missing one is not
  // among them).
  for (const Case &c : {Case{true, true, 1, 23}, Case{false, true, 1, 23}, Case{true, false, 1, 23}, Case{true, true, 2, 6}}) {
    SCOPED_TRACE(testing::Message() << "LDILW " << c.ldilw << " along " << c.along << " NISKIP " << c.skip);
    TearDown();
    SetUp();
    rc::LDILW = c.ldilw;
    rc::LULMWM = c.along;
    rc::LUMVM = !c.along;
    nc::NISKIP = c.skip;
    Field u = uniform(5.f), w = uniform(0.02f);
    w(2, 3) = nc::XSPVAL;
    wind(u, w);
    const auto &r = zephlot::last_section_wind();
    EXPECT_EQ(r.drawn, "arrows");
    const float expected = c.along && c.ldilw ? ((r.zwr - r.zwl) / (r.zvr - r.zvl)) / ((r.zwt - r.zwb) / (r.zvt - r.zvb)) : 1.f;
    EXPECT_FLOAT_EQ(r.zrap, expected);
    EXPECT_FLOAT_EQ(r.smax, std::hypot(5.f, 0.02f)) << "the unscaled speed";
    EXPECT_EQ(arrows_in(picture()), c.arrows);
    nc::NISKIP = 1;
  }
}

TEST_F(SectionWindTest, DirectionMarkersAtEveryDrawnPointWithTheKey) {
  rc::LDIRWIND = true;
  Field u = uniform(-5.f), v = uniform(0.f);  // from the east
  u(4, 4) = nc::XSPVAL;
  const auto out = wind(u, v);
  const auto &r = zephlot::last_section_wind();
  EXPECT_EQ(r.drawn, "direction markers");
  // Levels 2 to 5 (the top level 6 is missing) of 6 points, less one.
  EXPECT_EQ(r.markers, 4 * 6 - 1);
  const auto pic = picture();
  int markers = 0;
  for (const auto &m : pic.markers) markers += static_cast<int>(m.points.size());
  EXPECT_EQ(markers, 3 * (4 * 6 - 1) + 3 * 6 * 13);
  EXPECT_EQ(arrows_in(pic), 0);
}

TEST_F(SectionWindTest, ListingsOfTheComponentsTheDirectionsAndThePoints) {
  rc::LPRINT = true;
  rc::LPRINTXY = true;
  rc::LUMVM = true;
  rc::CGROUP = support::fit("UMVM", 16);
  Field u = uniform(5.f), v = uniform(-2.f);
  const auto out = wind(u, v);
  EXPECT_EQ(count(out, "LPRINT=T --> Les valeurs seront mises dans le fichier FICVAL"), 1u);
  support::units::close_all();
  const auto lines = fixtures::lines_of(fixtures::slurp("FICVAL"));
  ASSERT_GT(lines.size(), 30u);
  EXPECT_EQ(lines[0].rfind("CV  G:UMVM", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("   (1-NLMAX,1-IKU)"), std::string::npos);
  EXPECT_EQ(lines[2], "nidebcou   3 njdebcou   3 nlmax    6 nlangle  30 iku   6    iter  2");
  EXPECT_EQ(lines[3], " " + std::string(25, '*') + " U Component " + std::string(41, '*'));
  EXPECT_EQ(lines[4], "  K  I->      1               2               3               4               5");
  EXPECT_EQ(lines[6], "   6   0.9990000E+03  0.9990000E+03  0.9990000E+03  0.9990000E+03  0.9990000E+03");
  EXPECT_EQ(lines[7], "   5   0.5000000E+01  0.5000000E+01  0.5000000E+01  0.5000000E+01  0.5000000E+01");
  // Two blocks of U, then two of V.
  EXPECT_EQ(count(lines, " U Component "), 2u);
  EXPECT_EQ(count(lines, " V Component "), 2u);
  EXPECT_EQ(count(lines, "  -0.2000000E+01"), 2u * 4u) << "the physical levels of both blocks";
  // The points: abscissa and ground; the heights of the table.
  const auto xz = std::find_if(lines.begin(), lines.end(), [](const std::string &l) { return l.rfind("CV XZ ", 0) == 0; });
  ASSERT_NE(xz, lines.end());
  EXPECT_EQ(count(lines, "ALTITUDES   (1-NLMAX,1-IKU)"), 2u);
}

// The legend line (dates, projection) goes to the foot of the first
// layer's frame, never over the plot; each layer names its field: the
// first in the corner, the later ones above the plot side by side.
TEST_F(SectionWindTest, LaterLayersTakeTheirColourAndWriteTheirTitleBesideTheFirst) {
  modd_pvt::NCOLUV1 = 11, modd_pvt::NCOLUV2 = 12;
  rc::LULMWM = true;
  su::LSUPER = true;
  su::NSUPER = 0;
  for (int layer = 1; layer <= 2; ++layer) {
    SCOPED_TRACE(layer);
    Field u = uniform(5.f), w = uniform(0.02f);
    wind(u, w);
    const auto &r = zephlot::last_section_wind();
    EXPECT_EQ(r.colour, layer == 1 ? 11 : 12);
    EXPECT_EQ(r.ground, layer == 1);
    const auto legend = std::find_if(r.texts.begin(), r.texts.end(), [](const auto &t) { return t.text == "LEGENDE"; });
    if (layer == 1) {
      ASSERT_NE(legend, r.texts.end());
      EXPECT_FLOAT_EQ(legend->x, 0.002f);
      EXPECT_FLOAT_EQ(legend->y, 0.005f);
    } else {
      EXPECT_EQ(legend, r.texts.end()) << "the legend line once, at the foot of the frame";
    }
    const auto field = std::find_if(r.texts.begin(), r.texts.end(), [](const auto &t) { return t.text == "ULMWM m/s"; });
    ASSERT_NE(field, r.texts.end());
    EXPECT_FLOAT_EQ(field->x, layer == 1 ? 0.99f : 0.1f);
    EXPECT_FLOAT_EQ(field->y, layer == 1 ? 0.007f : r.zvt + 0.03f);
    for (const auto &t : r.texts) EXPECT_TRUE(t.y < r.zvb || t.y > r.zvt) << "over the plot: " << t.text;
    const bool title = std::any_of(r.texts.begin(), r.texts.end(), [](const auto &t) {
      return t.text.rfind("Vertical section IDEB=   3 JDEB=   3 ANG.= 30 NBPTS=   6", 0) == 0;
    });
    EXPECT_EQ(title, layer == 1) << "the section's title on the first layer only";
  }
  su::LSUPER = false;
}

TEST_F(SectionWindTest, TheSpeedRangeSaysWhetherTheVerticalPartIsStretched) {
  nc::LVECTMNMX = true;
  struct Case {
    bool along;
    const char *start;
    bool note;
  };
  for (const Case &c : {Case{true, "Unscaled min: 0.500E+01", true}, Case{false, "Min: 0.500E+01", false}}) {
    SCOPED_TRACE(c.start);
    rc::LULMWM = c.along;
    rc::LUMVM = !c.along;
    Field u = uniform(5.f), w = uniform(0.f);
    wind(u, w);
    const auto &texts = zephlot::last_section_wind().texts;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto &t) { return t.text.rfind(c.start, 0) == 0; }));
    EXPECT_EQ(std::any_of(texts.begin(), texts.end(),
                          [](const auto &t) { return t.text == "(Vertical component upscaled by domain aspect ratio)"; }),
              c.note);
  }
  nc::LVECTMNMX = false;
}

}  // namespace
