// The one rule of bounds taken from data: XSPVAL, 1.E36 and values that are
// not finite never enter them.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "support/farray.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(ValidExtremes, ValuesWithoutMeaningNeverEnterTheBounds) {
  // Read from the setting rather than written as a number, so the cases follow whatever value it
  // holds.
  const float spval = modn_ncar::XSPVAL;
  struct Case {
    const char *name;
    std::vector<float> values;
    bool any;
    float min, max;
  };
  // When no value counts, the expected result is any false with both bounds 0, so a caller must
  // look at any before using them. The last case shows that special values are matched exactly,
  // not by nearness or by a threshold.
  const Case cases[] = {
      {"plain values", {3.f, -2.f, 7.f}, true, -2.f, 7.f},
      {"one value", {4.5f}, true, 4.5f, 4.5f},
      {"XSPVAL among them", {spval, 3.f, spval, -1.f}, true, -1.f, 3.f},
      {"1.E36 among them", {2.f, 1.e36f, 5.f}, true, 2.f, 5.f},
      {"not a number first", {kNaN, 6.f, 1.f}, true, 1.f, 6.f},
      {"infinities", {-kInf, 8.f, kInf}, true, 8.f, 8.f},
      {"all missing", {spval, 1.e36f, kNaN, kInf}, false, 0.f, 0.f},
      {"none", {}, false, 0.f, 0.f},
      // Values near the special ones are values.
      {"near XSPVAL", {spval - 1.f, 1.e35f}, true, spval - 1.f, 1.e35f},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const zephlot::ValidExtremes e = zephlot::valid_extremes(c.values);
    EXPECT_EQ(e.any, c.any);
    // Exact comparison is right here, as the bounds are elements of the input and not computed
    // values.
    EXPECT_EQ(e.min, c.min);
    EXPECT_EQ(e.max, c.max);
  }
}

TEST(ValidExtremes, TheCallerMayLeaveOutMoreAndXspvalIsTheCurrentSetting) {
  const std::vector<float> v = {888.f, 2.f, 40.f, 999.f};
  // The predicate adds to the usual rule and does not replace it: 888 goes because of it, 999 as
  // the current XSPVAL, which leaves 2 and 40.
  const zephlot::ValidExtremes e = zephlot::valid_extremes(v, [](float x) { return x == 888.f; });
  EXPECT_EQ(e.min, 2.f);
  EXPECT_EQ(e.max, 40.f);
  const float saved = modn_ncar::XSPVAL;
  // With 40 as the special value, 999 becomes ordinary data and is the new maximum; 888 also
  // counts, as no predicate is passed.
  modn_ncar::XSPVAL = 40.f;
  const zephlot::ValidExtremes f = zephlot::valid_extremes(v);
  // Restored straight after the call because the setting is global and the next test fills its
  // table from it.
  modn_ncar::XSPVAL = saved;
  EXPECT_EQ(f.min, 2.f);
  EXPECT_EQ(f.max, 999.f);
}

TEST(ValidExtremes, TheRowsOfATableAreTakenInEveryColumn) {
  support::FArray<float, 2> t(4, 3);
  t.fill(modn_ncar::XSPVAL);
  t(1, 1) = -50.f, t(4, 3) = 70.f;  // rows outside the range asked
  t(2, 1) = 5.f, t(3, 2) = 9.f, t(2, 3) = 1.e36f, t(3, 3) = kNaN;
  // Rows 2 to 3 hold 5 and 9 in the first two columns; the third has only 1.E36 and a NaN there,
  // so it adds nothing.
  zephlot::ValidExtremes e = zephlot::table_extremes(t, 2, 3);
  EXPECT_TRUE(e.any);
  EXPECT_EQ(e.min, 5.f);
  EXPECT_EQ(e.max, 9.f);
  // Rows beyond the table are clamped to it; an empty range takes nothing.
  e = zephlot::table_extremes(t, -3, 9);
  // The range -3 to 9 becomes 1 to 4, which brings in -50 from the first row and 70 from the last.
  EXPECT_EQ(e.min, -50.f);
  EXPECT_EQ(e.max, 70.f);
  EXPECT_FALSE(zephlot::table_extremes(t, 3, 2).any);
  EXPECT_FALSE(zephlot::table_extremes(support::FArray<float, 2>(), 1, 4).any);
}

}  // namespace
