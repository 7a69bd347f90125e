// The entry point of the time curves: with the failure flag set it drops
// the curves of the picture silently; a curve to add is not built yet.
#include "zephlot/plots/curves/varfct.hpp"

#include <gtest/gtest.h>

#include "fixtures/capture.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"

namespace {

TEST(Varfct, AfterAFailureForgetsTheCurvesOfThePicture) {
  const float none[1] = {0.f};
  modd_alloc_fordiachro::LPBREAD = true;
  EXPECT_TRUE(fixtures::output_of([&] { zephlot::varfct(none, none, 1); }).empty());
  EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD) << "the caller clears the flag";
  EXPECT_EQ(zephlot::varfct_curve_count(), 0);

  modd_alloc_fordiachro::LPBREAD = false;
  const auto out = fixtures::output_of([&] { zephlot::varfct(none, none, 1); });
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("pas encore disponible"), std::string::npos);
  EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
}

}  // namespace
