// The user's viewports of the plot kinds: a viewport the graphics package
// cannot take gives way to the plot's own, said in one line.
#include "zephlot/graphics/user_viewport.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "fixtures/capture.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

// Each viewport goes through the bare check and then through the function that also prints, and
// the two must agree. The limits 0 and 1 themselves are accepted, but equal left and right edges
// are not.
TEST(UserViewport, OnlyAViewportWithinTheFrameAndOfSomeSizeIsUsed) {
  // Ordered comparisons with a NaN are false, so a check that only looked for values out of range
  // would let this one through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    zephlot::Viewport v;
    bool drawable;
  } cases[] = {
      {{0.1f, 0.9f, 0.2f, 0.8f}, true}, {{0.f, 1.f, 0.f, 1.f}, true},
      {{0.9f, 0.1f, 0.1f, 0.9f}, false},  // inverted
      {{0.f, 0.f, 0.f, 0.f}, false},      // never given
      {{-0.5f, 1.5f, 0.1f, 0.9f}, false}, {{0.1f, 0.9f, 0.1f, 1.2f}, false}, {{0.5f, 0.5f, 0.1f, 0.9f}, false},
      {{nan, 0.9f, 0.1f, 0.9f}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.l << " " << c.v.r << " " << c.v.b << " " << c.v.t);
    EXPECT_EQ(zephlot::drawable_viewport(c.v), c.drawable);
    // Declared outside the lambda because the capture returns the printed lines; the viewport
    // comes back through the reference.
    std::optional<zephlot::Viewport> used;
    const auto out = fixtures::output_of([&] { used = zephlot::user_viewport(true, c.v, "profil", "L,R,B,T"); });
    EXPECT_EQ(used.has_value(), c.drawable);
    // This has to stop the test on failure, since out[0] is read below and would not exist in an
    // empty list.
    ASSERT_EQ(out.size(), c.drawable ? 0u : 1u);
    if (c.drawable) continue;
    EXPECT_NE(out[0].find("  profil : L,R,B,T"), std::string::npos) << out[0];
    EXPECT_NE(out[0].find(" refuses (0. <= L < R <= 1. et 0. <= B < T <= 1.) ; cadre par defaut"), std::string::npos);
  }
  // Switched off: the plot's own viewport, without a word.
  const auto out = fixtures::output_of(
      [&] { EXPECT_FALSE(zephlot::user_viewport(false, {0.9f, 0.1f, 0.f, 0.f}, "profil", "L,R,B,T")); });
  // The viewport passed is inverted, so silence shows that the switch being off also suppresses
  // the complaint.
  EXPECT_TRUE(out.empty());
}

// The four kinds are given different states: on with an empty viewport, on with a usable one, off,
// and on with an inverted one. A function reading another kind's settings would then tend to give
// the wrong result.
TEST(UserViewport, EachPlotKindChecksItsOwnSettings) {
  namespace nc = modn_ncar;
  nc::LVPTXYUSER = true;
  nc::XVPTXYL = nc::XVPTXYR = nc::XVPTXYB = nc::XVPTXYT = 0.f;
  nc::LVPTPVUSER = true;
  nc::XVPTPVL = 0.2f, nc::XVPTPVR = 0.8f, nc::XVPTPVB = 0.3f, nc::XVPTPVT = 0.7f;
  nc::LVPTVUSER = false;
  nc::LVPTUSER = true;
  nc::XVPTL = 0.9f, nc::XVPTR = 0.1f, nc::XVPTB = 0.1f, nc::XVPTT = 0.9f;
  const auto out = fixtures::output_of([] {
    EXPECT_FALSE(zephlot::xy_user_viewport());
    // Guards the dereference on the next line. A failure here leaves only the lambda, and the
    // checks after the capture still run.
    ASSERT_TRUE(zephlot::profile_user_viewport());
    EXPECT_EQ(zephlot::profile_user_viewport()->b, 0.3f);
    EXPECT_FALSE(zephlot::vertical_plane_user_viewport());
    EXPECT_FALSE(zephlot::horizontal_user_viewport());
  });
  // Only the first and last calls refuse a viewport, so the horizontal plot's message is the
  // second line.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NE(out[1].find("  plan horizontal : XVPTL,XVPTR,XVPTB,XVPTT"), std::string::npos) << out[1];
  // These switches are global and would stay on for later tests; the vertical plane's is already
  // off.
  nc::LVPTXYUSER = nc::LVPTPVUSER = nc::LVPTUSER = false;
}

}  // namespace
