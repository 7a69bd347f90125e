// Time sections: the refusal of more times than the plane tables hold, the
// window and default vertical range of a frame and their end, the plane
// tables of each layout, the end of an abandoned request, and the wind
// directions at the point of the column.
#include "zephlot/plots/curves/pvfct.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/ini_cst.hpp"
#include "model_files/mode_gridproj.hpp"
#include "support/fixed_text.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"
#include "tests/zephlot/vertical/section_fixture.hpp"
#include "zephlot/data/geographic.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/plots/vertical/imcou_fordiachro.hpp"
#include "zephlot/plots/vertical/imcoupv_fordiachro.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_experim.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_pvfct.hpp"
#include "zephlot/records/temv.hpp"

namespace {

namespace al = modd_alloc_fordiachro;
namespace lh = modd_type_and_lh;
namespace nc = modn_ncar;
namespace pa = modn_para;
namespace rc = modd_resolvcar;
namespace su = modd_super;
using support::FArray;
using Lines = std::vector<std::string>;

// A flat Cartesian grid of 6 x 5 x 3 and a column at (3, 3) loaded as a
// CART group of one column: its heights are those of the grid.
class PvfctTest : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    section_test::grid(6, 5, 3);
    lh::CTYPE = "CART";
    lh::NIL = lh::NIH = 3, lh::NJL = lh::NJH = 3;
    lh::NKL = 1, lh::NKH = 5;
    rc::L1DT = true;
    rc::NSUPERDIA = 1, rc::NBPMT = 0, rc::NLOOPSUPER = 1;
    nc::LDATFILE = false;
    al::CTITRE.resize(3), al::CUNITE.resize(3);
    for (int p = 1; p <= 3; ++p) al::CTITRE(p) = support::fit("THM", 100), al::CUNITE(p) = support::fit("K", 100);
    rc::CTITGAL = support::fit("THM", 40), rc::CUNITGAL = support::fit("K", 22);
    c_opngks();
  }
  void TearDown() override {
    if (zephlot::gks::operating_state() > 0) c_clsgks();
    ScratchDirTest::TearDown();
  }
  // NT times 3600 s apart from 3600 s, and a column warming with height and
  // time.
  void table(int nt) {
    times_.resize(nt);
    field_.resize(5, nt);
    for (int t = 1; t <= nt; ++t) {
      times_(t) = 3600.f * static_cast<float>(t);
      for (int k = 1; k <= 5; ++k) field_(k, t) = 280.f + static_cast<float>(k) + 0.5f * static_cast<float>(t);
    }
  }
  Lines draw(int kloop = 1) { return fixtures::output_of([&] { zephlot::pvfct(times_, field_, kloop); }); }
  FArray<float, 1> times_;
  FArray<float, 2> field_;
};

TEST_F(PvfctTest, FourThousandTimesAreDrawnFourThousandAndOneRefusedBeforeTheLayerCounts) {
  rc::LPVT = true;
  table(4000);
  draw();
  EXPECT_FALSE(al::LPBREAD);
  EXPECT_EQ(temv::NX, 4000);
  EXPECT_EQ(temv::X(4000), 4000.f * 3600.f);

  table(4001);
  saved_pvfct::ICOMPT = 0;
  const Lines out = draw();
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[0], "  Operation impossible en raison du nombre de points trop eleve sur l'axe des abscisses (temps)");
  EXPECT_EQ(out[1], " ( Limitation due a la dimension actuelle d'un tableau de travail du NCAR)");
  EXPECT_EQ(out[3].rfind("   - Sortie par plages de ", 0), 0u) << out[3];
  EXPECT_NE(out[3].find("4000"), std::string::npos);
  EXPECT_EQ(out[6], "     Ex :   _T_0_to_36000_by_360 ");
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_EQ(saved_pvfct::ICOMPT, 0) << "the refused layer is not counted";

  // Along x with the x coordinate on the abscissa, the times are the
  // ordinates.
  al::LPBREAD = false;
  rc::LPVT = false, rc::LPXT = true, rc::LXABSC = true;
  const Lines x = draw();
  ASSERT_FALSE(x.empty());
  EXPECT_NE(x[0].find("l'axe des ordonnees (temps)"), std::string::npos);
}

TEST_F(PvfctTest, TheDefaultRangeOfAFrameIsTheUsersAgainAfterItsLastLayer) {
  rc::LPVT = true;
  table(4);
  draw();
  // From the ground to the level below the top of the column.
  EXPECT_EQ(saved_pvfct::ZWB, 0.f);
  EXPECT_EQ(saved_pvfct::ZWT, section_test::level_height(4));
  EXPECT_EQ(saved_pvfct::ZWL, 3600.f);
  EXPECT_EQ(saved_pvfct::ZWR, 4.f * 3600.f);
  EXPECT_EQ(pa::XHMIN, 0.f);
  EXPECT_EQ(pa::XHMAX, 0.f) << "the defaults end with the frame";
  EXPECT_TRUE(logi::LOGI(1));
  EXPECT_FALSE(logi::LOGI(2));
  // A user range stays.
  pa::XHMIN = 500.f, pa::XHMAX = 1500.f;
  draw();
  EXPECT_EQ(saved_pvfct::ZWB, 500.f);
  EXPECT_EQ(saved_pvfct::ZWT, 1500.f);
  EXPECT_EQ(pa::XHMAX, 1500.f);
}

// A station's rows stand at the heights of its levels (XZSOL); the default
// range spans them and the ground, -1 to 1 when all are at 0; without the
// heights the section is abandoned.
TEST_F(PvfctTest, TheRowsOfAStationStandAtTheHeightsOfItsLevels) {
  lh::CTYPE = "SSOL";
  rc::LPVT = true;
  struct Case {
    std::vector<float> heights;
    float bottom, top;
  };
  const Case cases[] = {{{150.f, 500.f, 1000.f}, 0.f, 1000.f}, {{-2.f, -1.f, -0.5f}, -2.f, 0.f}, {{0.f, 0.f, 0.f}, -1.f, 1.f}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.heights[0]);
    table(4);
    FArray<float, 2> rows(3, 4);
    for (int t = 1; t <= 4; ++t)
      for (int k = 1; k <= 3; ++k) rows(k, t) = field_(k, t);
    field_ = rows;
    auto &zsol = modd_experim::XZSOL;
    zsol.resize(3);
    for (int k = 1; k <= 3; ++k) zsol(k) = c.heights[static_cast<std::size_t>(k - 1)];
    draw();
    EXPECT_FALSE(al::LPBREAD);
    EXPECT_EQ(temv::NZ, 3);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(temv::Z(4, k), zsol(k)) << k;
    EXPECT_EQ(saved_pvfct::ZWB, c.bottom);
    EXPECT_EQ(saved_pvfct::ZWT, c.top);
  }
  modd_experim::reset();
  const Lines out = draw();
  EXPECT_TRUE(al::LPBREAD);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("pas de hauteurs des"), std::string::npos) << out[0];
}

// A time far too large, or not a number, still gives a picture that ends:
// the hour axis visits a bounded number of marks and never turns such a
// time into an integer.
TEST_F(PvfctTest, ATimeFarTooLargeOrNotFiniteStillEndsThePicture) {
  rc::LPVT = true;
  for (const float bad : {1.e18f, 1.e30f, 1.e36f, std::nanf("")}) {
    SCOPED_TRACE(bad);
    table(4);
    times_(4) = bad;
    draw();
    EXPECT_EQ(saved_pvfct::ICOMPT, 0);
    al::LPBREAD = false;
  }
}

TEST_F(PvfctTest, TwoSuperposedLayersShareTheWindowOfTheFirst) {
  rc::LPVT = true;
  rc::NSUPERDIA = 2;
  table(4);
  draw(1);
  EXPECT_TRUE(su::LSUPER);
  EXPECT_EQ(su::NSUPER, 1) << "the image counted the first layer";
  EXPECT_EQ(saved_pvfct::ICOMPT, 1);
  EXPECT_NE(pa::XHMAX, 0.f) << "the frame's default holds until its last layer";
  // The second layer, with other times, does not move the window.
  rc::NLOOPSUPER = 2;
  for (int t = 1; t <= 4; ++t) times_(t) += 1800.f;
  draw(2);
  EXPECT_EQ(saved_pvfct::ZWL, 3600.f);
  EXPECT_EQ(temv::X(1), 5400.f) << "its own abscissae";
  EXPECT_EQ(su::NSUPER, 2);
  EXPECT_EQ(saved_pvfct::ICOMPT, 0) << "the frame is over";
  EXPECT_EQ(pa::XHMAX, 0.f);
}

TEST_F(PvfctTest, AnAbandonedRequestLeavesNoLayerAndNoRangeBehind) {
  rc::LPVT = true;
  rc::NSUPERDIA = 2;
  table(4);
  draw(1);
  ASSERT_EQ(saved_pvfct::ICOMPT, 1);
  ASSERT_NE(pa::XHMAX, 0.f);
  // The second part failed to load: the request ends there.
  zephlot::pvfct_end_of_request();
  EXPECT_EQ(saved_pvfct::ICOMPT, 0);
  EXPECT_EQ(pa::XHMIN, 0.f);
  EXPECT_EQ(pa::XHMAX, 0.f);
  // The next request starts a frame of its own.
  rc::NSUPERDIA = 1;
  for (int t = 1; t <= 4; ++t) times_(t) += 7200.f;
  draw(1);
  EXPECT_EQ(saved_pvfct::ZWL, 3.f * 3600.f) << "its window";
}

TEST_F(PvfctTest, WithTheXCoordinateOnTheAbscissaTheRowsOfTheTableAreTheTimes) {
  rc::LPXT = true, rc::LXABSC = true;
  logi::LOGI(4) = true;
  modd_dim1::NIINF = 2, modd_dim1::NISUP = 6;
  times_.resize(3);
  field_.resize(5, 3);
  for (int t = 1; t <= 3; ++t) {
    times_(t) = 600.f * static_cast<float>(t);
    for (int i = 1; i <= 5; ++i) field_(i, t) = static_cast<float>(i + t);
  }
  draw();
  EXPECT_FALSE(al::LPBREAD);
  EXPECT_EQ(temv::NX, 5);
  EXPECT_EQ(temv::NZ, 3);
  EXPECT_EQ(temv::X(1), modd_coord::XXX(2, 1));
  EXPECT_EQ(temv::Z(2, 1), 1200.f);
  EXPECT_EQ(temv::Z(2, 5), 1200.f);
  EXPECT_EQ(saved_pvfct::ZWB, 600.f);
  EXPECT_EQ(saved_pvfct::ZWT, 1800.f);
}

// The wind against time: the middle title beside the heights stands off
// the rows of the height labels, and the ordinate labels take the width
// their heights need.
TEST_F(PvfctTest, TheTitleBesideTheHeightsStandsOffTheirLabels) {
  rc::LPVT = true;
  table(4);
  rc::XTEM2D.resize(5, 4), rc::XTEM2D2.resize(5, 4);
  rc::XTEM2D.fill(5.f), rc::XTEM2D2.fill(2.f);
  rc::LUMVM = true;
  modd_tit::LTITDEF = true;
  draw();
  rc::LUMVM = false;
  const auto &rec = zephlot::last_wind_time();
  ASSERT_EQ(rec.drawn, "arrows");
  const zephlot::gks::Mapping m{0.1f, 0.9f, 0.1f, 0.9f};
  int found = 0;
  for (const zephlot::PlacedText &t : rec.texts) {
    if (t.text != "Altitude" && t.text != "(ms)") continue;
    ++found;
    for (int k = 0; k <= modd_ctl_axes_and_styl::NCVITVYMJ; ++k) {
      const float row = m.vb + static_cast<float>(k) * (m.vt - m.vb) / static_cast<float>(modd_ctl_axes_and_styl::NCVITVYMJ);
      EXPECT_GE(std::fabs(t.y - row), 0.017f) << t.text << " " << k;
    }
  }
  EXPECT_EQ(found, 2);
  modd_tit::LTITDEF = false;
}

// The wind over the image of a time section keeps its vector legends left
// of the image's titles in the lower right corner; alone it keeps them
// where they stand.
TEST_F(PvfctTest, TheVectorLegendsOverAnImageStandLeftOfItsTitles) {
  rc::LPVT = true;
  table(4);
  rc::XTEM2D.resize(5, 4), rc::XTEM2D2.resize(5, 4);
  rc::XTEM2D.fill(5.f), rc::XTEM2D2.fill(2.f);
  rc::LUMVM = true;
  draw();
  EXPECT_FLOAT_EQ(zephlot::last_wind_time().legend_max_x, 0.91f);
  rc::LUMVM = false;
  rc::NSUPERDIA = 2;
  modd_tit::LTITDEF = true;  // the built-in titles
  draw(1);
  const std::vector<zephlot::PlacedText> texts = zephlot::last_vertical_image().texts;
  rc::NLOOPSUPER = 2, rc::LUMVM = true;
  draw(2);
  rc::LUMVM = false;
  const auto &rec = zephlot::last_wind_time();
  ASSERT_EQ(rec.drawn, "arrows");
  // 0.11 of the frame further left, in fractions of the viewport's width.
  EXPECT_NEAR(rec.legend_max_x, 0.91f - 0.11f / 0.8f, 1e-5);
  EXPECT_NEAR(rec.legend_min_x, 0.75f - 0.11f / 0.8f, 1e-5);
  // The image's unit of the time axis stands right of the axis's end, past
  // the block of the largest vector, which reaches past the frame's
  // right side less half its bottom.
  EXPECT_GT(rec.legend_max_end, 0.9f - 0.05f);
  const auto unit = std::find_if(texts.begin(), texts.end(), [](const zephlot::PlacedText &t) { return t.text == "(H)"; });
  ASSERT_NE(unit, texts.end());
  EXPECT_EQ(unit->centring, -1.f);
  EXPECT_GT(unit->x, rec.legend_max_end);
  EXPECT_GT(unit->x, 0.9f) << "right of the axis's end";
  modd_tit::LTITDEF = false;
}

// The y format GRIDAL was last given by LABMOD (its label common block:
// the X format, then the Y format, ten characters each).
extern "C" char gachar_[20];
std::string gridal_y_format() { return std::string(support::trim_right(std::string(gachar_ + 10, 10))); }

// A time-x diagram of a wind along a row a million metres long: its
// ordinate labels (the x of the points) take the eight characters the
// largest needs.
TEST_F(PvfctTest, TheDistanceLabelsOfAWindAlongALongRowAreWrittenInFull) {
  rc::LPXT = true, rc::LUMVM = true;
  modd_dim1::NIINF = 2, modd_dim1::NISUP = 5, modd_dim1::NJINF = modd_dim1::NJSUP = 3;
  for (int i = 1; i <= static_cast<int>(modd_coord::XXX.extent(1)); ++i) modd_coord::XXX(i, 1) = 250000.f * static_cast<float>(i - 1);
  times_.resize(3);
  field_.resize(4, 3);
  field_.fill(5.f);
  for (int t = 1; t <= 3; ++t) times_(t) = 3600.f * static_cast<float>(t);
  rc::XTEM2D.resize(4, 3), rc::XTEM2D2.resize(4, 3);
  rc::XTEM2D.fill(5.f), rc::XTEM2D2.fill(1.f);
  draw();
  rc::LUMVM = false;
  EXPECT_EQ(zephlot::last_wind_time().drawn, "arrows");
  EXPECT_EQ(gridal_y_format(), "(F8.0)");
}

// The arrows of PIC drawn with clipping on (as the arrows are) whose tail
// stands on the abscissa X0 (fractions of the frame) and that show right
// of it: the middle of a segment right of X0 inside the clipping
// rectangle.
int shown_rightwards_from(const ctxt::Picture &pic, double x0) {
  int shown = 0;
  for (std::size_t k = 0; k < pic.polylines.size(); ++k) {
    const auto &p = pic.polylines[k];
    const ctxt::Clip &c = pic.line_clips[k];
    if (!c.on || p.size() < 2 || std::abs(p[0].x - x0) > 1e-4) continue;
    bool shows = false;
    for (std::size_t q = 1; q < p.size(); ++q) {
      const double mx = (p[q].x + p[q - 1].x) / 2., my = (p[q].y + p[q - 1].y) / 2.;
      shows = shows || (mx > x0 && mx > c.lo.x && mx < c.hi.x && my > c.lo.y && my < c.hi.y);
    }
    shown += shows ? 1 : 0;
  }
  return shown;
}

// A wind blowing out of the frame on its right side: the arrows of the
// last time start there and show over the right margin, as many as those
// of the first time, which start on the left side and point inside; alone
// or over an image of isolines. Over an image of colour areas, whose label
// bar stands beside the frame, they are cut before the bar.
TEST_F(PvfctTest, TheArrowsOfTheLastTimeShowOverTheRightMargin) {
  struct Case {
    const char *what;
    bool image, colours;
  };
  for (const Case c : {Case{"alone", false, false}, Case{"over isolines", true, false}, Case{"over colour areas", true, true}}) {
    SCOPED_TRACE(c.what);
    if (zephlot::gks::operating_state() == 0) c_opngks();
    rc::LPVT = true;
    table(4);
    rc::XTEM2D.resize(5, 4), rc::XTEM2D2.resize(5, 4);
    rc::XTEM2D.fill(5.f), rc::XTEM2D2.fill(2.f);
    nc::LCOLAREA = c.colours;
    rc::NSUPERDIA = c.image ? 2 : 1, rc::NLOOPSUPER = 1;
    if (c.image) draw(1);
    rc::NLOOPSUPER = c.image ? 2 : 1, rc::LUMVM = true;
    draw(c.image ? 2 : 1);
    rc::LUMVM = false, nc::LCOLAREA = false;
    ASSERT_EQ(zephlot::last_wind_time().drawn, "arrows");
    if (c.colours) {
      EXPECT_TRUE(zephlot::last_vertical_image().bar);
    }
    const zephlot::gks::Mapping m = zephlot::gks::getset();
    c_clsgks();
    const auto pictures = ctxt::pictures("gmeta");
    std::filesystem::remove("gmeta");
    ASSERT_EQ(pictures.size(), 1u);
    // The metafile's coordinates are whole numbers.
    auto vdc = [](float f) { return std::floor(f * ctxt::kVdc) / ctxt::kVdc; };
    const int first = shown_rightwards_from(pictures[0], vdc(m.vl));
    EXPECT_GT(first, 0);
    if (!c.colours) {
      EXPECT_EQ(shown_rightwards_from(pictures[0], vdc(m.vr)), first);
      continue;
    }
    // The arrows' clipping ends before the bar, which begins a tenth of the
    // margin right of the frame.
    const double bar = m.vr + (1. - m.vr) / 10.;
    for (std::size_t k = 0; k < pictures[0].polylines.size(); ++k)
      if (pictures[0].line_clips[k].on && std::abs(pictures[0].polylines[k][0].x - vdc(m.vr)) < 1e-4) {
        EXPECT_LT(pictures[0].line_clips[k].hi.x, bar);
      }
  }
}

TEST_F(PvfctTest, AWindProfileAtOneTimeGetsAWindowAroundItsTime) {
  rc::LPVT = true, rc::LUMVMPV = true;
  table(1);
  times_(1) = 4.f;  // the record index of the time
  rc::XTEM2D.resize(5, 1), rc::XTEM2D2.resize(5, 1);
  rc::XTEM2D.fill(5.f), rc::XTEM2D2.fill(0.f);
  const Lines out = draw();
  EXPECT_EQ(section_test::lines_with(out, "- Attention ARTIFICE  CORRECT pour sortie Profil vent, cas LUMVMPV=T ").size(), 1u);
  EXPECT_EQ(saved_pvfct::ZWL, 3.f);
  EXPECT_EQ(saved_pvfct::ZWR, 5.f);
  EXPECT_EQ(zephlot::last_wind_time().drawn, "arrows");
  rc::LHEURX = false;
  draw();
  EXPECT_EQ(saved_pvfct::ZWL, 4.f - 3600.f);
  EXPECT_EQ(saved_pvfct::ZWR, 4.f + 3600.f);
  // A scalar section of one time has no window: refused.
  rc::LUMVMPV = false;
  const Lines one = draw();
  EXPECT_EQ(section_test::lines_with(one, "un seul temps").size(), 1u);
  EXPECT_TRUE(al::LPBREAD);
}

TEST(WindDirections, FromTheWestTheSouthAndAMissingComponent) {
  modd_grid::XLON0 = 5.f, modd_grid::XRPK = 0.7f, modd_grid::XBETA = 0.f;
  FArray<float, 2> u(3, 1), v(3, 1);
  u(1, 1) = 10.f, v(1, 1) = 0.f;
  u(2, 1) = 0.f, v(2, 1) = 4.f;
  u(3, 1) = 999.f, v(3, 1) = 2.f;
  zephlot::wind_directions(u, v, [](long, long) { return 5.f; });
  EXPECT_FLOAT_EQ(v(1, 1), 270.f);
  EXPECT_FLOAT_EQ(v(2, 1), 180.f);
  EXPECT_EQ(v(3, 1), 999.f);
  // Ten degrees east of the reference longitude grid north turns by 7.
  FArray<float, 2> u2(1, 1), v2(1, 1);
  u2(1, 1) = 10.f, v2(1, 1) = 0.f;
  zephlot::wind_directions(u2, v2, [](long, long) { return 15.f; });
  EXPECT_NEAR(v2(1, 1), 277.f, 1e-4);
}

// The wind direction at a model column is corrected at the column's own
// longitude, not at the start of a section computed earlier elsewhere.
TEST_F(PvfctTest, TheDirectionsOfAColumnAreCorrectedAtItsOwnLongitude) {
  model_files::ini_cst();
  modd_conf::LCARTESIAN = false;
  modd_grid::XLAT0 = 45.f;
  modd_grid::XLATORI = 45.f, modd_grid::XLONORI = 0.f, modd_grid::XLON0 = 0.f;
  modd_grid::XRPK = 0.7f, modd_grid::XBETA = 0.f;
  // A section far to the west, its first point at x = -500 km.
  modd_coord::XDSX.resize(2, 7), modd_coord::XDSY.resize(2, 7);
  modd_coord::XDSX.fill(-500000.f), modd_coord::XDSY.fill(0.f);
  // The column at x = 300 km.
  modd_coord::XXX(3, 1) = 300000.f, modd_coord::XXY(3, 1) = 0.f;
  float lat = 0.f, lon = 0.f;
  model_files::sm_latlon_s(45.f, 0.f, 300000.f, 0.f, lat, lon);
  ASSERT_GT(lon, 2.f);
  float got = 0.f;
  rc::LUMVMPV = true;
  ASSERT_TRUE(zephlot::profile_longitude(1, got));
  EXPECT_FLOAT_EQ(got, lon);

  // Drawn: a wind towards +x at 3 times.
  rc::LPVT = true, rc::LDIRWIND = true;
  pa::XHMIN = 0.f, pa::XHMAX = 5000.f;
  table(3);
  rc::XTEM2D.resize(5, 3), rc::XTEM2D2.resize(5, 3);
  rc::XTEM2D.fill(10.f), rc::XTEM2D2.fill(0.f);
  draw();
  const auto &rec = zephlot::last_wind_time();
  ASSERT_FALSE(rec.directions.empty());
  EXPECT_NEAR(rec.directions.front(), 270.f + lon * 0.7f, 1e-3);
}

}  // namespace
