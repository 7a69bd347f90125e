// The user's axis label formats: only a format the axis package reads
// reaches it, the built-in one serving otherwise.
#include "zephlot/directives/axis_formats.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AxisFormats, OnlyOneNumberDescriptorOfALabelsWidthIsUsable) {
  struct Case {
    const char *typed, *handed;
  } cases[] = {
      {"F6.1", "(F6.1)"}, {"(F6.1)", "((F6.1))"}, {"  e10.3 ", "(e10.3)"}, {"E9.2E3", "(E9.2E3)"},
      {"ES10.3", "(ES10.3)"}, {"EN10.2", "(EN10.2)"}, {"G12.4", "(G12.4)"}, {"I4", "(I4)"}, {"I6.3", "(I6.3)"},
      {"F24.1", "(F24.1)"}, {"F2.1", "(F2.1)"},
      // Nothing the package can read, or a label wider than it holds.
      {"", ""}, {"()", ""}, {"XYZ", ""}, {"F99.9", ""}, {"F25.1", ""}, {"I25", ""}, {"F8", ""}, {"F8.", ""},
      {"E10.0", ""}, {"G10.0", ""}, {"F6.6", ""}, {"I5.9", ""}, {"F0.2", ""}, {"I0", ""}, {"F 8.1", ""},
      {"2F8.1", ""}, {"1PE10.3", ""}, {"F6.1,F6.1", ""}, {"A8", ""}, {"(F8.1", ""}, {"F8.1)", ""},
      {"(F6)(I4)", ""}, {"E10.3E", ""}, {"E10.3E12345", ""}, {"F10.12345", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(zephlot::usable_axis_format(c.typed), c.handed);
  }
}

TEST(AxisFormats, TheBuiltInFormatServesWithoutAUsableUserFormat) {
  EXPECT_EQ(zephlot::axis_format(true, "F5.2", "(F8.0)"), "(F5.2)");
  EXPECT_EQ(zephlot::axis_format(false, "F5.2", "(F8.0)"), "(F8.0)");
  EXPECT_EQ(zephlot::axis_format(true, "          ", "(F8.0)"), "(F8.0)") << "never \"()\"";
  EXPECT_EQ(zephlot::axis_format(true, "XYZ", "(F8.0)"), "(F8.0)");
}

}  // namespace
