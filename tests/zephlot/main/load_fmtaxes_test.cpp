// The axis-format directives.
#include "zephlot/main/load_fmtaxes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/capture.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

using support::fit;

std::vector<std::string> format_directive(const std::string &directive, const std::string &key) {
  return fixtures::output_of(
      [&] { zephlot::load_fmtaxes(directive, static_cast<int>(directive.find(key)) + 1); });
}

TEST(LoadFmtaxes, StoresTheFormatQuotedOrNot) {
  struct Case {
    std::string directive, key;
    std::string *field;
    std::string expected;
  };
  const Case cases[] = {
      {"CFMTAXEY='(E9.2)'", "CFMTAXEY", &modd_resolvcar::CFMTAXEY, "(E9.2)"},
      {"CFMTAXEY=(F5.0)", "CFMTAXEY", &modd_resolvcar::CFMTAXEY, "(F5.0)"},
      {"CFMTAXEX=\"(F6.1)\"", "CFMTAXEX", &modd_resolvcar::CFMTAXEX, "(F6.1)"},
      {"CFMTAXEX= (I4)", "CFMTAXEX", &modd_resolvcar::CFMTAXEX, "(I4)"},
      {"CFMTRTRAJ='(F10.3,1X)'", "CFMTRTRAJ", &modd_resolvcar::CFMTRTRAJ, "(F10.3,1X)"},
      {"CFMTRTRAJ='(F10.3,1X,A)'", "CFMTRTRAJ", &modd_resolvcar::CFMTRTRAJ, "(F10.3,1X,"},
      // A lone quote at the end: the value starts after the "=".
      {"CFMTAXEX=(F4.1)'", "CFMTAXEX", &modd_resolvcar::CFMTAXEX, "(F4.1)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.directive);
    EXPECT_TRUE(format_directive(c.directive, c.key).empty());
    EXPECT_EQ(*c.field, fit(c.expected, 10));
  }
}

TEST(LoadFmtaxes, AWrongKeyStoresNothing) {
  modd_resolvcar::CFMTAXEX = fit("(F6.1)", 10);
  for (const std::string directive : {"CFMTAXEXX='(F5.0)'", "CFMTAXEX", "A=1 CFMTAXEX='(F5.0)'"}) {
    SCOPED_TRACE(directive);
    const auto out = format_directive(directive, "CFMTAXEX");
    EXPECT_EQ(out, (std::vector<std::string>{
                       "  Erreur Passage ds LOAD_FMTAXES mais la variable n'est ni CFMTAXEX ni CFMTAXEY ni CFMTRTRAJ"}));
    EXPECT_EQ(modd_resolvcar::CFMTAXEX, fit("(F6.1)", 10));
  }
}

// A format the axis package cannot read would end the run inside it: it is
// refused when typed, the format in force kept.
TEST(LoadFmtaxes, AnAxisFormatThePackageCannotReadIsRefused) {
  const std::string kinds = " refuse : format d'etiquettes illisible pour les axes (Fw.d, Ew.d, Gw.d ou Iw, de largeur 1 a 24) ; ";
  modd_resolvcar::CFMTAXEX = fit("", 10);
  modd_resolvcar::CFMTAXEY = fit("F6.1", 10);
  struct Case {
    std::string directive, key, message;
  } cases[] = {
      {"CFMTAXEY='XYZ'", "CFMTAXEY", "  CFMTAXEY=XYZ" + kinds + "CFMTAXEY reste F6.1"},
      {"CFMTAXEY='F99.9'", "CFMTAXEY", "  CFMTAXEY=F99.9" + kinds + "CFMTAXEY reste F6.1"},
      {"CFMTAXEY=''", "CFMTAXEY", "  CFMTAXEY=" + kinds + "CFMTAXEY reste F6.1"},
      {"CFMTAXEX='()'", "CFMTAXEX", "  CFMTAXEX=()" + kinds + "CFMTAXEX reste non donne (format par defaut)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.directive);
    EXPECT_EQ(format_directive(c.directive, c.key), std::vector<std::string>{c.message});
  }
  EXPECT_EQ(modd_resolvcar::CFMTAXEX, fit("", 10));
  EXPECT_EQ(modd_resolvcar::CFMTAXEY, fit("F6.1", 10));
  // The trajectory format is not an axis format.
  EXPECT_TRUE(format_directive("CFMTRTRAJ='XYZ'", "CFMTRTRAJ").empty());
  EXPECT_EQ(modd_resolvcar::CFMTRTRAJ, fit("XYZ", 10));
}

TEST(LoadFmtaxes, ConfirmsWhenTracing) {
  modd_resolvcar::NVERBIA = 1;
  EXPECT_EQ(format_directive("CFMTAXEY='(E9.2)'", "CFMTAXEY"),
            (std::vector<std::string>{"  CFMTAXEY=(E9.2)    "}));
}

}  // namespace
