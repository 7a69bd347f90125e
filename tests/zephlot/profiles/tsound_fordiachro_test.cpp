// The sounding chart alone: a sounding of more levels than it holds is
// refused with its message and the failure flag, without drawing; the
// background's colours and its labelled lines.
#include "zephlot/plots/profiles/tsound_fordiachro.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/capture.hpp"
#include "tests/zephlot/graphics/metafile_test.hpp"
#include "zephlot/plots/profiles/sounding_background.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"

namespace {

using metafile_test::MetafileTest;

class Sounding : public MetafileTest {
 protected:
  void SetUp() override {
    MetafileTest::SetUp();
    modd_alloc_fordiachro::LPBREAD = false;
    modd_resolvcar::LRS = true;
    modd_type_and_lh::CTYPE = "CART";
  }
};

TEST_F(Sounding, MoreLevelsThanTheChartHoldsAreRefusedWithTheFailureFlag) {
  const int n = zephlot::kMaxSoundingLevels + 1;
  std::vector<float> p(n, 90000.f), t(n, 280.f), q(n, 0.005f), u(n, 5.f), v(n, 1.f);
  std::string header(110, ' ');
  const auto out = fixtures::output_of([&] {
    zephlot::tsound_fordiachro(p, t, q, u, v, n, header, "I= 4 J= 3", true, true, false, false);
  });
  EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out[out.size() - 2], "  Emagram TSOUND_FORDIACHRO... data overflows available arrays!");
  EXPECT_NE(out.back().find(" when maximum allowed size is "), std::string::npos);
  EXPECT_TRUE(picture().polylines.empty());
}

TEST_F(Sounding, AFullSoundingIsDrawnWithoutTheFailureFlag) {
  const int n = zephlot::kMaxSoundingLevels;
  std::vector<float> p(n), t(n), q(n, 0.004f), u(n, 5.f), v(n, 1.f);
  for (int k = 0; k < n; ++k) p[k] = 100000.f - 80.f * k, t[k] = 290.f - 0.06f * k;
  std::string header(110, ' ');
  fixtures::output_of([&] {
    zephlot::tsound_fordiachro(p, t, q, u, v, n, header, "I= 4 J= 3", true, true, false, false);
  });
  EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
  const auto pic = picture();
  // Background, two curves and the wind staff.
  EXPECT_GT(pic.polylines.size(), 100u);
}

TEST(SoundingChart, CoordinatesPutTheIsobarsAndIsothermsInPlace) {
  EXPECT_NEAR(zephlot::chart_y(1000.f), 0.f, 1e-3f);
  EXPECT_NEAR(zephlot::chart_y(100.f), 44.061f, 1e-3f);
  EXPECT_NEAR(zephlot::chart_x(0.f, zephlot::chart_y(1000.f)), 0.f, 1e-3f);
  // The series labels of the second soundings of a series.
  EXPECT_EQ(zephlot::sounding_series_label(2, 3600.f, false), "2 3600.s");
  EXPECT_EQ(zephlot::sounding_series_label(12, 3600.f, false), "12 3600.s");
  EXPECT_EQ(zephlot::sounding_series_label(3, 7200.f, true), "7200.s");
}

}  // namespace
