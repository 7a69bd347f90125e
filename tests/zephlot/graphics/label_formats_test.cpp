// Labels by magnitude, axis label formats and round bounds of value axes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/genf.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

TEST(Genformat, LabelsByMagnitudeAndSign) {
  struct Case {
    float value;
    const char *format;
    int width;
    const char *label;
  };
  const std::vector<Case> cases = {
      {0.f, "(F6.3)", 6, "0.000"},        {1.f, "(F6.3)", 6, "1.000"},
      {1.5f, "(F6.3)", 6, "1.500"},       {0.25f, "(F6.3)", 6, "0.250"},
      {-0.5f, "(F6.3)", 6, "-0.500"},     {10.f, "(F6.2)", 6, "10.00"},
      {250.f, "(F6.1)", 6, "250.0"},      {2500.f, "(F6.0)", 6, "2500."},
      {12345.f, "(F7.0)", 7, "12345."},   {-12345.f, "(F7.0)", 7, "-12345."},
      {100000.f, "(E7.2)", 7, ".10E+06"}, {-100000.f, "(E8.2)", 8, "-.10E+06"},
      {0.005f, "(E7.2)", 7, ".50E-02"},   {-0.005f, "(E7.2E1)", 7, "-.50E-2"},
      {-1e-12f, "(E8.2)", 8, "-.10E-11"}, {1e-12f, "(E7.2)", 7, ".10E-11"},
  };
  for (const Case &c : cases) {
    const auto [format, width] = zephlot::label_format(c.value);
    EXPECT_EQ(format, c.format) << c.value;
    EXPECT_EQ(width, c.width) << c.value;
    std::string label = "old text";
    zephlot::genformat_fordiachro(c.value, label);
    EXPECT_EQ(label, support::fit(c.label, 8)) << c.value;
    EXPECT_EQ(genf::NWIDTH, c.width) << c.value;
  }
}

TEST(Genformat, NotANumberGivesABlankLabel) {
  std::string label = "x";
  genf::NWIDTH = 6;
  zephlot::genformat_fordiachro(std::numeric_limits<float>::quiet_NaN(), label);
  EXPECT_EQ(label, std::string(8, ' '));
  EXPECT_EQ(genf::NWIDTH, 0);
}

// The labels of a bar's levels: the format of each level's magnitude,
// with as many more digits for all as make each label read back as its
// level to a hundredth of the smallest step (8 characters at most).
TEST(LevelLabels, DistinctLevelsReadAsDistinctValues) {
  auto range = [](double first, double step, int n) {
    std::vector<float> v;
    for (int k = 0; k < n; ++k) v.push_back(static_cast<float>(first + k * step));
    return v;
  };
  struct Case {
    const char *name;
    std::vector<float> levels;
    std::vector<const char *> labels;  // those of the first levels
    int width;                         // of the last label
  } cases[] = {
      {"steps that the formats show", range(280., 2., 3), {"280.0", "282.0", "284.0"}, 6},
      {"a twentieth of a kelvin", range(290., 0.05, 21), {"290.00", "290.05", "290.10", "290.15"}, 7},
      {"a quarter of a unit", range(12344., 0.5, 4), {"12344.0", "12344.5", "12345.0"}, 8},
      {"small positive", range(0.006, 0.00025, 3), {".600E-02", ".625E-02", ".650E-02"}, 8},
      {"small negative", range(-0.0065, 0.00025, 3), {"-.650E-2", "-.625E-2", "-.600E-2"}, 8},
      {"large negative", range(-123500., 100., 2), {"-.124E+6", "-.123E+6"}, 8},
      {"one level", {290.3f}, {"290.3"}, 6},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> labels = zephlot::level_labels(c.levels);
    ASSERT_EQ(labels.size(), c.levels.size());
    for (std::size_t k = 0; k < c.labels.size(); ++k) EXPECT_EQ(labels[k], support::fit(c.labels[k], 8)) << k;
    for (std::size_t k = 1; k < labels.size(); ++k) EXPECT_NE(labels[k], labels[k - 1]) << k;
    EXPECT_EQ(genf::NWIDTH, c.width);
  }
}

// The width the whole numbers of a range need, while the axis package can
// write it (24 characters); beyond, an exponent form (a height range of
// 1e30 m used to end the session inside the package).
TEST(WholeNumberFormat, AsWideAsTheValuesWhileThePackageWritesIt) {
  struct Case {
    float a, b;
    const char *format;
  } cases[] = {
      {0.f, 3904.f, "(F7.0)"},   {0.f, 12345678.f, "(F9.0)"}, {-5.f, 2.f, "(F7.0)"},
      {0.f, 1e20f, "(F22.0)"},   {0.f, 9e21f, "(F23.0)"},     {-9e21f, 0.f, "(F24.0)"},
      {0.f, 2e23f, "(E8.2)"},    {0.f, 1e30f, "(E8.2)"},      {-1e38f, 0.f, "(E8.2)"},
      {0.f, std::numeric_limits<float>::infinity(), "(F7.0)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
    EXPECT_EQ(zephlot::whole_number_format(c.a, c.b, 7), c.format);
  }
}

TEST(Formatxy, FormatsFromTheWindow) {
  modd_resolvcar::LFMTAXEX = modd_resolvcar::LFMTAXEY = false;
  struct Case {
    float xmin, xmax, ymin, ymax;
    const char *fx, *fy;
  };
  const std::vector<Case> cases = {
      {0.f, 100.f, 0.f, 100.f, "(F8.1)", "(F8.1)"},
      {0.f, 0.5f, 0.f, 0.5f, "(F8.2)", "(F8.2)"},
      {0.f, 0.05f, 0.f, 0.05f, "(E8.2)", "(E8.2)"},
      {0.f, 0.f, 0.f, 0.f, "(E8.2)", "(E8.2)"},
      {0.f, 2000000.f, 0.f, 3.f, "(E8.2)", "(F8.1)"},
      // XMAX = 0: the magnitude of XMIN for X, the extent of Y for Y.
      {-50.f, 0.f, 1000000.f, 1000000.5f, "(F8.1)", "(F8.2)"},
      {-0.5f, 0.f, 5.f, 5.5f, "(F8.2)", "(F8.2)"},
  };
  for (const Case &c : cases) {
    const auto [fx, fy] = zephlot::axis_formats(c.xmin, c.xmax, c.ymin, c.ymax);
    EXPECT_EQ(fx, c.fx) << c.xmin << " " << c.xmax;
    EXPECT_EQ(fy, c.fy) << c.ymin << " " << c.ymax;
  }
}

TEST(Formatxy, UserFormats) {
  modd_resolvcar::LFMTAXEX = true;
  modd_resolvcar::CFMTAXEX = support::fit("F5.0", 10);
  modd_resolvcar::LFMTAXEY = true;
  modd_resolvcar::CFMTAXEY = support::fit("I4", 10);
  auto [fx, fy] = zephlot::axis_formats(0.f, 1e9f, 0.f, 1.f);
  EXPECT_EQ(fx, support::fit("(F5.0)", 10));
  EXPECT_EQ(fy, "(I4)");
  modd_resolvcar::CFMTAXEX = support::fit("E12.4E3", 10);
  std::tie(fx, fy) = zephlot::axis_formats(0.f, 1.f, 0.f, 1.f);
  EXPECT_EQ(fx, support::fit("(E12.4E3)", 10));
  // A format longer than the 10 characters the axis package takes (it would
  // lose its closing parenthesis there), or one it cannot read, never
  // reaches it: the built-in formats serve.
  modd_resolvcar::CFMTAXEX = support::fit("E12.4E3,X", 10);
  modd_resolvcar::CFMTAXEY = support::fit("", 10);
  std::tie(fx, fy) = zephlot::axis_formats(0.f, 1.f, 0.f, 1.f);
  EXPECT_EQ(fx, "(F8.1)");
  EXPECT_EQ(fy, "(F8.1)");
  modd_resolvcar::LFMTAXEX = modd_resolvcar::LFMTAXEY = false;
}

// The formats reach the axis package; a level profile along a section
// drawn over an earlier cross-section part keeps the X format in force.
class FormatxyAxes : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    c_opngks();
    modd_resolvcar::LFMTAXEX = modd_resolvcar::LFMTAXEY = false;
  }
  void TearDown() override {
    c_clsgks();
    ScratchDirTest::TearDown();
  }
  static std::string x_format() {
    char buffer[11] = {};
    c_gagetc("XLF", buffer, 11);
    return std::string(support::trim(buffer));
  }
};

TEST_F(FormatxyAxes, FormatsGoToTheAxisPackage) {
  modd_resolvcar::NLOOPSUPER = 1;
  modd_resolvcar::NHISTORY.fill(0);
  const auto lines = fixtures::output_of([] { zephlot::formatxy(0.f, 100.f, 0.f, 1.f); });
  EXPECT_EQ(x_format(), "(F8.1)");
  EXPECT_TRUE(lines.empty());
}

TEST_F(FormatxyAxes, ProfileOverACrossSectionKeepsTheXFormat) {
  zephlot::formatxy(0.f, 0.5f, 0.f, 1.f);  // the cross-section part: (F8.2)
  modd_resolvcar::NHISTORY.fill(0);
  modd_resolvcar::NHISTORY(1) = 1;
  modd_resolvcar::NHISTORY(2) = 3;
  modd_resolvcar::NLOOPSUPER = 2;
  const auto lines = fixtures::output_of([] { zephlot::formatxy(0.f, 100.f, 0.f, 1.f); });
  EXPECT_EQ(x_format(), "(F8.2)");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("** formatxy FORMAX (F8.2)"), std::string::npos) << lines[0];
}

TEST(Valmnmx, BoundsWidenedOutward) {
  struct Case {
    float vmin, vmax, rmin, rmax;
  };
  const std::vector<Case> cases = {
      {3.7f, 3.7f, 3.f, 5.f},          {-3.2f, -3.2f, -4.f, -2.f},   {0.23f, 0.23f, 0.2f, 0.3f},
      {-0.23f, 0.23f, -0.3f, 0.3f},    {0.0042f, 0.0042f, 0.001f, 0.01f}, {0.f, 0.f, 0.f, 0.f},
      {1.f, 1.f, 0.f, 2.f},            {-0.0042f, -0.0042f, -0.01f, -0.001f},
      {1e-38f, -1e-38f, 0.f, 0.f},     {3e9f, 3e9f, 3e9f, 3e9f},
      {2.5f, 1.5f, 2.f, 3.f},  // nint(1.5) = 2, nint(2.5) = 3: halves away from zero
  };
  for (const Case &c : cases) {
    float vmin = c.vmin, vmax = c.vmax;
    zephlot::valmnmx(vmin, vmax);
    EXPECT_FLOAT_EQ(vmin, c.rmin) << c.vmin;
    EXPECT_FLOAT_EQ(vmax, c.rmax) << c.vmax;
  }
}

}  // namespace
