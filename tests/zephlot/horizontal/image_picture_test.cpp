// The picture of a horizontal image: extremes and their text, fields
// without valid values or too small for isolines, the below-ground mask,
// the area kinds with their isolines, line types of superposed layers, the
// layer texts and frame titles, and what reaches the metafile.
#include <algorithm>
#include <string>
#include <vector>

#include "support/fixed_text.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"
#include "tests/zephlot/horizontal/image_fixture.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_tit.hpp"

namespace {

using image_test::Field;
using image_test::ImageTest;
namespace rc = modd_resolvcar;

// The record describes the latest image, so it is asked for again after each draw.
const zephlot::ImageRecord &drawn() { return zephlot::last_image(); }

// The text the image placed that reads TEXT, if any.
const zephlot::PlacedText *placed(const std::string &text) {
  // The comparison is exact and the first match wins. The pointer leads into the record of the
  // latest image, so it has to be looked up again after another draw.
  for (const auto &t : drawn().texts)
    if (t.text == text) return &t;
  // Tests use this result both ways: as proof that a text was not written, and as a guard before
  // they read a position or size.
  return nullptr;
}

TEST_F(ImageTest, ExtremesSkipSpecialValuesWhateverTheCentreHolds) {
  // The maximum is printed with three digits, so 12345 becomes 0.123E+05.
  Field p = ramp(-1.5f, 12345.f);
  p(6, 5) = 888.f;  // the centre of the window
  p(1, 1) = modn_ncar::XSPVAL;
  draw(p);
  EXPECT_FLOAT_EQ(drawn().zminv, -1.5f);
  EXPECT_FLOAT_EQ(drawn().zmaxv, 12345.f);
  EXPECT_EQ(drawn().yminmax, "(Min:-0.150E+01, Max: 0.123E+05)");

  // The first field could not reveal a maximum started from the centre value, because 12345
  // exceeds 888. Here the true maximum is 10, so an 888 taken from the centre would stay.
  Field q = ramp(0.f, 10.f);
  q(6, 5) = 888.f;
  draw(q);
  EXPECT_FLOAT_EQ(drawn().zmaxv, 10.f) << "888. does not seed the maximum";
}

TEST_F(ImageTest, OneRowAndOneColumnWindowsGiveExtremesButNoIsolines) {
  // The field is i + j, so its minimum is 1 + 1 = 2 and its maximum il + jl: 6, 5 and, for the
  // single point, 2 again.
  for (const auto &[il, jl] : {std::pair{5, 1}, std::pair{1, 4}, std::pair{1, 1}}) {
    SCOPED_TRACE(std::to_string(il) + "x" + std::to_string(jl));
    window(2, il + 1, 2, jl + 1);
    Field p = field(il, jl, [](int i, int j) { return static_cast<float>(i + j); });
    const auto out = draw(p);
    EXPECT_FLOAT_EQ(drawn().zminv, 2.f);
    EXPECT_FLOAT_EQ(drawn().zmaxv, static_cast<float>(il + jl));
    EXPECT_FALSE(drawn().contoured);
    EXPECT_EQ(drawn().count, 0);
    EXPECT_EQ(lines_with(out, "trop petite pour des isolignes").size(), 1u);
  }
}

TEST_F(ImageTest, AFieldWithoutValidValuesNamesTheMissingValueInUse) {
  for (const float spval : {999.f, -9999.f, 1.e20f}) {
    SCOPED_TRACE(spval);
    modn_ncar::XSPVAL = spval;
    Field p = field(12, 10, [&](int, int) { return spval; });
    // 888. is skipped like the missing value, so this point does not make the field valid.
    p(3, 3) = 888.f;
    draw(p);
    // With no valid point the extremes keep their starting values, the minimum above the maximum.
    // Printed with a leading zero, 1.E16 reads 0.100E+17.
    EXPECT_EQ(drawn().zminv, 1.E16f);
    EXPECT_EQ(drawn().zmaxv, -1.E16f);
    EXPECT_EQ(drawn().yminmax, "(Min: 0.100E+17, Max:-0.100E+17)");
    EXPECT_EQ(drawn().count, 0);
  }
  // XSPVAL still holds the loop's last value, 1.e20, which is written with an exponent. The two
  // smaller values that follow are written plainly with a final point.
  EXPECT_EQ(zephlot::constant_field_label(), "CONSTANT FIELD - SPECIAL VALUE 0.1000000E+21");
  modn_ncar::XSPVAL = 999.f;
  EXPECT_EQ(zephlot::constant_field_label(), "CONSTANT FIELD - SPECIAL VALUE 999.");
  modn_ncar::XSPVAL = -9999.f;
  EXPECT_EQ(zephlot::constant_field_label(), "CONSTANT FIELD - SPECIAL VALUE -9999.");
  Field p = field(12, 10, [](int, int) { return -9999.f; });
  draw(p);
  EXPECT_EQ(drawn().constant_field_text, "CONSTANT FIELD - SPECIAL VALUE -9999.");
}

TEST_F(ImageTest, TheBelowGroundMaskMarksThePointsUnderTheLevelOnACopy) {
  // Ground of 1500 m under the window points (3..4, 2) and (5, 3), that is
  // grid points (4..5, 3) and (6, 4).
  modd_coord::XXZS.fill(200.f);
  // The window starts at grid point 2, so window indices are one less than these grid indices:
  // grid (6, 4) is window (5, 3).
  modd_coord::XXZS(4, 3, 1) = modd_coord::XXZS(5, 3, 1) = modd_coord::XXZS(6, 4, 1) = 1500.f;
  modd_coord::XXZS(6, 4, 2) = 1500.f;  // another grid position: no effect
  Field p = ramp(0.f, 10.f);
  // Taken before any drawing, since draw() receives the field itself and could change it.
  const Field before = p;
  // The level is 1000 m: ground at 1500 m hides a point, ground at 200 m does not.
  const Field mask = zephlot::below_ground_field(p, 1000);
  for (int j = 1; j <= 10; ++j)
    for (int i = 1; i <= 12; ++i) {
      SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
      const bool below = (j == 2 && (i == 3 || i == 4)) || (j == 3 && i == 5);
      // Row 3 is an odd row: its below-ground points are set apart.
      EXPECT_EQ(mask(i, j), below ? (j % 2 == 1 ? 888.001f : 888.f) : 7777.f);
    }
  EXPECT_EQ(zephlot::below_ground_field(p, 2000)(3, 2), 7777.f) << "ground below the level";

  modn_ncar::CTYPHOR = "Z       ";
  draw(p, "TH Z=1000", 1000);
  EXPECT_TRUE(drawn().masked);
  EXPECT_TRUE(std::equal(p.begin(), p.end(), before.begin())) << "the caller's field keeps its values";

  modn_ncar::CTYPHOR = "P       ";
  draw(p, "TH P=850", 850);
  EXPECT_FALSE(drawn().masked) << "a pressure section has no ground mask";

  modn_ncar::CTYPHOR = "Z       ";
  modd_super::LSUPER = true;
  // NSUPER holds the number of layers already drawn; each superposed draw adds one to it.
  modd_super::NSUPER = 1;  // this image is layer 2
  draw(p, "TH Z=1000", 1000);
  EXPECT_FALSE(drawn().masked) << "only the first layer is masked";
}

TEST_F(ImageTest, EveryAreaKindKeepsItsIsolinesAndTexts) {
  // Each case points at the global switch it turns on, so the loop can clear all four switches and
  // then set just one.
  struct Case {
    const char *name, *areas;
    bool *setting;
    bool isolines;
  } cases[] = {
      {"colour areas", "colour", &modn_ncar::LCOLAREA, true},
      {"hatching", "hatching", &modd_hach::LHACH1, true},
      {"grey", "grey", &modd_hach::LGREY, true},
      {"colour lines", "", &modn_ncar::LCOLINE, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    modd_alloc_fordiachro::LPBREAD = false;
    modn_ncar::LCOLAREA = modd_hach::LHACH1 = modd_hach::LGREY = modn_ncar::LCOLINE = false;
    *c.setting = true;
    Field p = ramp(0.f, 10.f);
    const auto out = draw(p);
    // Cleared before the draw, so a true value here could only come from drawing this image.
    EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
    EXPECT_EQ(drawn().areas, c.areas);
    EXPECT_EQ(drawn().isolines, c.isolines);
    EXPECT_GT(drawn().count, 0);
    EXPECT_NE(placed("TH K=2"), nullptr) << "the texts are written";
  }
  // Without isolines over the areas, a hatched first layer has none.
  fresh();
  modn_ncar::LCOLAREA = modd_hach::LGREY = modn_ncar::LCOLINE = false;
  // Hatching is the only area kind left on, so the missing isolines follow from LISO alone.
  modd_hach::LHACH1 = true;
  modn_ncar::LISO = false;
  Field p = ramp(0.f, 10.f);
  draw(p);
  EXPECT_FALSE(drawn().isolines);
}

TEST_F(ImageTest, SuperposedLayersAreToldApartByLineTypes) {
  struct Case {
    const char *name;
    bool inverse, hatched_first;
    std::vector<int> types;
  } cases[] = {
      {"plain", false, false, {1, 3, 2}},
      {"LINVPTIR", true, false, {1, 2, 3}},
      {"over a hatched first layer", false, true, {1, 1, 3}},
  };
  Field p = ramp(0.f, 10.f);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The reset comes before the switches, so that each case starts from the same state and its
    // own settings hold.
    fresh();
    rc::LINVPTIR = c.inverse;
    modd_hach::LHACH1 = c.hatched_first;
    modd_super::LSUPER = true;
    // Starting from 0, the three draws become layers 1, 2 and 3 without the loop setting the
    // counter.
    modd_super::NSUPER = 0;
    std::vector<int> types;
    for (int layer = 1; layer <= 3; ++layer) {
      draw(p);
      types.push_back(drawn().line_type);
    }
    EXPECT_EQ(types, c.types);
    EXPECT_EQ(modd_super::NSUPER, 3);
  }
  fresh();
  modd_super::LSUPER = false;
  draw(p);
  EXPECT_EQ(drawn().line_type, 1) << "a single picture keeps the solid line";
}

TEST_F(ImageTest, TheLayerTextGoesRightOfThePictureWithItsSize) {
  Field p = ramp(0.f, 10.f);
  draw(p, "TH K=2");
  const auto *t = placed("TH K=2");
  ASSERT_NE(t, nullptr);
  // A centring of 1 puts the right end of the text at x; -1, used for later layers, puts the left
  // end there.
  EXPECT_FLOAT_EQ(t->x, 0.93f);
  EXPECT_FLOAT_EQ(t->y, 0.007f);
  EXPECT_FLOAT_EQ(t->size, 0.011f);
  EXPECT_FLOAT_EQ(t->centring, 1.f);

  // These 29 characters lower the size from 0.011 to 0.009.
  const std::string long_text = "POTENTIAL TEMPERATURE (K) K=2";
  draw(p, long_text);
  ASSERT_NE(placed(long_text), nullptr);
  EXPECT_FLOAT_EQ(placed(long_text)->size, 0.009f);

  // Layer 1 of a superposed picture with areas: a 30-character text and
  // the time ending just left of it.
  modn_ncar::LCOLAREA = true;
  modd_super::LSUPER = true;
  modd_super::NSUPER = 0;
  // Only the time itself is expected on the picture, without "TIME = " or the trailing blank.
  rc::CTIMEC = "TIME = 01H00M00 ";
  const std::string thirty = "ABCDEFGHIJ ABCDEFGHIJ ABCDEFGH";
  // The size and the place of the time checked below go with a text of exactly this length.
  ASSERT_EQ(thirty.size(), 30u);
  draw(p, thirty);
  ASSERT_NE(placed(thirty), nullptr);
  EXPECT_FLOAT_EQ(placed(thirty)->size, 0.005f);
  EXPECT_FLOAT_EQ(placed(thirty)->x, 0.99f);
  EXPECT_FLOAT_EQ(placed(thirty)->y, 0.007f);
  ASSERT_NE(placed("01H00M00"), nullptr);
  EXPECT_NEAR(placed("01H00M00")->x, 0.755f, 1e-6);
}

TEST_F(ImageTest, LaterLayersWriteTheirTextAboveThePicture) {
  Field p = ramp(0.f, 10.f);
  modd_super::LSUPER = true;
  // Layer 5 before any layer 1 to 3 of the run has written its text.
  modd_super::NSUPER = 4;
  draw(p, "UM K=2");
  const auto *t = placed("UM K=2");
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->x, 0.1f + 0.25f);
  EXPECT_FLOAT_EQ(t->size, 0.007f);
  EXPECT_FLOAT_EQ(t->centring, -1.f);
  EXPECT_FLOAT_EQ(t->y, rc::XCURVPTT + 0.03f);
  // After the text of a layer 1 to 3, the small size.
  modd_super::NSUPER = 1;
  draw(p, "VM K=2");
  modd_super::NSUPER = 4;
  draw(p, "WM K=2");
  ASSERT_NE(placed("WM K=2"), nullptr);
  EXPECT_FLOAT_EQ(placed("WM K=2")->size, 0.005f);
}

TEST_F(ImageTest, ANonMonotonicSectionIsWarnedOnThePicture) {
  Field p = ramp(0.f, 10.f);
  // Stays false for the whole test, so the final pressure section shows that the kind of section
  // also decides whether a warning appears.
  modd_pt_for_ch_fordiachro::LTHSTAB = false;
  for (const auto &[kind, warning] : {std::pair{"T", "*** UNSTABLE THETA ***"}, std::pair{"E", "*** VORTICITE NON MONOTONE ***"},
                                      std::pair{"V", "*** FONCTION NON MONOTONE ***"}}) {
    modn_ncar::CTYPHOR = support::fit(kind, 8);
    draw(p);
    const auto *t = placed(warning);
    ASSERT_NE(t, nullptr) << warning;
    EXPECT_FLOAT_EQ(t->x, rc::XCURVPTL + 0.04f);
    EXPECT_FLOAT_EQ(t->y, rc::XCURVPTT - 0.04f);
    EXPECT_FLOAT_EQ(t->size, 0.011f);
  }
  modn_ncar::CTYPHOR = "P       ";
  draw(p);
  // All three warnings contain these stars, so one search rules out each of them.
  for (const auto &t : drawn().texts) EXPECT_EQ(t.text.find("***"), std::string::npos) << t.text;
}

TEST_F(ImageTest, TheTopTitleNamesTheWindowBounds) {
  // Each bound fills four places and the title is padded to 70 characters, whereas the text placed
  // on the picture has no trailing blanks.
  EXPECT_EQ(zephlot::horizontal_section_title(1, 50, 1, 40),
            support::fit("HORIZONTAL SECTION NIINF=   1 NISUP=  50 NJINF=   1 NJSUP=  40", 70));
  grid(48, 38);
  window(1, 50, 1, 40);
  Field p = field(50, 40, [](int i, int j) { return static_cast<float>(i * j); });
  draw(p);
  const auto *t = placed("HORIZONTAL SECTION NIINF=   1 NISUP=  50 NJINF=   1 NJSUP=  40");
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->x, 0.002f);
  EXPECT_FLOAT_EQ(t->y, 0.98f);
  EXPECT_FLOAT_EQ(t->size, 0.012f);
  // A later layer writes no frame title.
  modd_super::LSUPER = true;
  modd_super::NSUPER = 1;
  draw(p);
  // The record holds the texts of the latest image alone, so the title of the previous draw cannot
  // be found here.
  EXPECT_EQ(placed("HORIZONTAL SECTION NIINF=   1 NISUP=  50 NJINF=   1 NJSUP=  40"), nullptr);
}

TEST_F(ImageTest, ThePictureReachesTheMetafileInsideItsViewport) {
  Field p = ramp(-5.f, 5.f);
  modn_ncar::LDATFILE = false;
  draw(p);
  // Copied after the first draw, so the limits used below are those of the first picture whatever
  // the second draw does.
  const float vl = rc::XCURVPTL, vr = rc::XCURVPTR, vb = rc::XCURVPTB, vt = rc::XCURVPTT;
  EXPECT_LT(vl, vr);
  EXPECT_LT(vb, vt);
  // Ends the first picture before LXY is turned on, so the grid lines fall in the second one only.
  c_frame();
  modn_ncar::LXY = true;
  draw(p);
  c_frame();
  // GKS has to be closed before the metafile is read, or its last picture may not be complete.
  c_clsgks();
  ASSERT_EQ(ctxt::frames("gmeta"), 2);
  const auto pictures = ctxt::pictures("gmeta");
  ASSERT_EQ(pictures.size(), 2u);
  // Isolines lie inside the viewport; the grid lines add one polyline per
  // column and per row, twice (grid position 4 and the field's own).
  int inside = 0;
  // A polyline counts only if all its points lie in the viewport, with a margin of 0.002 for
  // rounding.
  for (const auto &line : pictures[0].polylines)
    if (std::all_of(line.begin(), line.end(), [&](const ctxt::Point &q) {
          return q.x >= vl - 2e-3 && q.x <= vr + 2e-3 && q.y >= vb - 2e-3 && q.y <= vt + 2e-3;
        }))
      ++inside;
  EXPECT_GT(inside, 10);
  // Both pictures show the same field, so their other lines cancel out and the difference is 2 *
  // (12 + 10) = 44 grid lines.
  EXPECT_EQ(pictures[1].polylines.size(), pictures[0].polylines.size() + 2 * (12 + 10));
}

}  // namespace
