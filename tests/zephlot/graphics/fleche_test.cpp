// Wind arrows of the sounding chart and of the section-position map: the
// scale of the sounding chart with its sample arrow, and arrows of the
// components times the reference length over the reference speed, in
// metacode units, a calm drawing nothing and a wind beyond the longest
// arrow only a point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/zephlot/graphics/metafile_test.hpp"
#include "zephlot/graphics/fleche.hpp"
#include "zephlot/graphics/ncarg.hpp"

namespace {

using ctxt::Point;

// Metacode units of the frame.
constexpr double kMetacode = 32767.;
constexpr float kVl = 0.2f, kVr = 0.8f, kVb = 0.3f, kVt = 0.9f;

class Fleche : public metafile_test::MetafileTest {
 protected:
  void SetUp() override {
    MetafileTest::SetUp();
    c_set(kVl, kVr, kVb, kVt, -100.f, 100.f, 0.f, 50.f, 1);
  }
};

TEST_F(Fleche, TheSoundingScaleAndItsSampleArrow) {
  int klen = 0;
  float speed = 0.f;
  char fc[2] = {0, 0};
  c_pcsetc("FC", ":");
  zephlot::echelle(klen, speed);
  EXPECT_FLOAT_EQ(speed, 80.f);
  EXPECT_EQ(klen, 5120) << "160 x 2^(15 - 10)";
  EXPECT_EQ(vec1_.isx, 32);
  EXPECT_EQ(vec1_.isy, 32);
  EXPECT_FLOAT_EQ(vec1_.zmn, 0.f);
  EXPECT_FLOAT_EQ(vec1_.zmx, 5120.01f);
  EXPECT_EQ(vec1_.ictrfg, 1);
  c_pcgetc("FC", fc, 2);
  EXPECT_EQ(fc[0], ':') << "the function-code character is put back";
  EXPECT_DOUBLE_EQ(zephlot::gks::line_width(), 2.);
  Gint err = 0;
  Gclip clip{};
  ginq_clip(&err, &clip);
  EXPECT_EQ(clip.clip_ind, GIND_NO_CLIP);
  // The sample arrow: from (FR - 0.05, FB - 0.04) to the right, KLEN / 4
  // metacode units long (20 m/s).
  const auto pic = picture();
  ASSERT_FALSE(pic.polylines.empty());
  const auto &shaft = pic.polylines.front();
  ASSERT_GE(shaft.size(), 2u);
  EXPECT_NEAR(shaft[0].x, kVr - 0.05, 2. / kMetacode);
  EXPECT_NEAR(shaft[0].y, kVb - 0.04, 2. / kMetacode);
  EXPECT_NEAR(shaft[1].x - shaft[0].x, 1280. / kMetacode, 2. / kMetacode);
  EXPECT_NEAR(shaft[1].y, shaft[0].y, 1e-9);
}

TEST_F(Fleche, ArrowsAreTheComponentsTimesTheReferenceLengthOverTheReferenceSpeed) {
  struct Case {
    float u, v;
    int lines;      // polylines drawn from the start point
    double dx, dy;  // metacode units of the arrow
  };
  // 5120 / 80 = 64 units per m/s, truncated toward zero; a calm draws
  // nothing, 80.02 m/s (beyond the longest arrow) only a point.
  const Case cases[] = {
      {20.f, 0.f, 1, 1280., 0.},          {0.f, 40.f, 1, 0., 2560.}, {-10.5f, -3.3f, 1, -672., -211.},
      {80.f, 0.f, 1, 5120., 0.},          {0.f, 0.f, 0, 0., 0.},     {80.02f, 0.f, 1, 0., 0.},
  };
  const Point start{kVl + (kVr - kVl) * 0.25, kVb + (kVt - kVb) * 0.5};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.u << ", " << c.v);
    TearDown();
    SetUp();
    int klen = 0;
    float speed = 0.f;
    zephlot::echelle(klen, speed);
    zephlot::fleche(-50.f, 25.f, c.u, c.v, klen, speed);
    std::vector<std::vector<Point>> drawn;
    for (const auto &line : picture().polylines)
      if (line.size() >= 2 && std::abs(line[0].x - start.x) < 2. / kMetacode &&
          std::abs(line[0].y - start.y) < 2. / kMetacode)
        drawn.push_back(line);
    ASSERT_EQ(static_cast<int>(drawn.size()), c.lines);
    if (c.lines == 0) continue;
    EXPECT_NEAR((drawn[0][1].x - drawn[0][0].x) * kMetacode, c.dx, 1.5);
    EXPECT_NEAR((drawn[0][1].y - drawn[0][0].y) * kMetacode, c.dy, 1.5);
  }
}

}  // namespace
