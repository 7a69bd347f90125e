// The spectra: the wave-number step read from a record comment (its three
// spellings, case-sensitive, a zero or unreadable step), and the phase with
// its full-turn jumps taken back toward zero.
#include "zephlot/plots/curves/subspxy.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using zephlot::subspxy_detail::phase;
using zephlot::subspxy_detail::step_in_comment;

TEST(Subspxy, TheStepIsReadAfterItsKeywordInAnyOfItsThreeSpellings) {
  struct Case {
    const char *comment;
    char axis;
    bool found;
    float step;
  };
  const Case cases[] = {
      {"SPECTRE DOMEGAX=0.5", 'X', true, 0.5f},
      {"Domegay = 2.5E-3 rad/m", 'Y', true, 2.5e-3f},
      {"domegaz=4", 'Z', true, 4.f},
      {"DOMEGAX=0", 'X', true, 0.f},
      {"DomegaX=0.5", 'X', false, 0.f},  // other capitals are not the keyword
      {"DOMEGAY=0.5", 'X', false, 0.f},  // the step of another axis
      {"DOMEGAX 0.5", 'X', false, 0.f},  // no "="
      {"DOMEGAX=abc", 'X', false, 0.f},  // no number
      {"", 'X', false, 0.f},
  };
  for (const Case &c : cases) {
    float step = -1.f;
    EXPECT_EQ(step_in_comment(c.comment, c.axis, step), c.found) << c.comment;
    if (c.found) {
      EXPECT_FLOAT_EQ(step, c.step) << c.comment;
    }
  }
}

TEST(Subspxy, ThePhaseIsTurnedByTheImaginaryPartAndItsJumpsGoTowardZero) {
  const float pi = 3.14159265f;
  // atan2(-I, R): -pi for the first point, +pi for the second, a full turn
  // apart: the second is brought back to -pi, not pushed out to 3 pi.
  const auto phi = phase({-1.f, -1.f, 1.f}, {0.f, -0.f, -1.f});
  ASSERT_EQ(phi.size(), 3u);
  EXPECT_NEAR(phi[0], -pi, 1e-6);
  EXPECT_NEAR(phi[1], -pi, 1e-6);
  EXPECT_NEAR(phi[2], pi / 4.f, 1e-6);
  // A missing value has no phase.
  const auto gap = phase({1.f, 999.f}, {0.f, 0.f});
  EXPECT_EQ(gap[1], 1.e36f);
}

}  // namespace
