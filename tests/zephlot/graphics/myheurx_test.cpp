// The hour-labelled time axis: its ticks and labels for the windows and
// settings that change them, and what it draws in the metafile.
#include "zephlot/graphics/myheurx.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fixtures/capture.hpp"
#include "tests/zephlot/graphics/metafile_test.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

namespace rc = modd_resolvcar;

std::vector<std::string> labels(const std::vector<zephlot::HourMark> &marks) {
  std::vector<std::string> out;
  for (const auto &m : marks)
    if (m.labelled) out.push_back(m.label);
  return out;
}

std::vector<double> ticks(const std::vector<zephlot::HourMark> &marks) {
  std::vector<double> out;
  for (const auto &m : marks)
    if (m.ticked) out.push_back(m.seconds);
  return out;
}

TEST(HourMarks, ADayTicksEveryHourAndLabelsEveryThree) {
  const auto marks = zephlot::hour_marks(0.f, 86400.f);
  ASSERT_EQ(marks.size(), 25u);
  EXPECT_EQ(marks[1].seconds, 3600);
  EXPECT_EQ(labels(marks), (std::vector<std::string>{"0.00", "3.", "6.", "9.", "12.", "15.", "18.", "21.", "24."}));
}

TEST(HourMarks, TwoDaysTickEveryThreeHoursAndLabelEverySix) {
  const auto marks = zephlot::hour_marks(0.f, 172800.f);
  ASSERT_EQ(marks.size(), 17u);
  EXPECT_EQ(marks[1].seconds, 10800);
  const auto l = labels(marks);
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[1], "6.");
  EXPECT_EQ(l.back(), "48.");
  // A whole 24 hours is not more than a day: hourly ticks.
  EXPECT_EQ(zephlot::hour_marks(3600.f, 90000.f).size(), 25u);
}

TEST(HourMarks, UserStepsFactorAndOddStart) {
  rc::LMYHEURX = true, rc::NHEURXGRAD = 2, rc::NHEURXLBL = 4;
  auto marks = zephlot::hour_marks(0.f, 43200.f);
  ASSERT_EQ(marks.size(), 7u);
  EXPECT_EQ(marks[1].seconds, 7200);
  EXPECT_EQ(labels(marks), (std::vector<std::string>{"0.00", "4.", "8.", "12."}));
  rc::LMYHEURX = false;

  // Minutes at the same ticks; the label test stays in hours.
  rc::LFACTAXEX = true, rc::XFACTAXEX = 60.f;
  EXPECT_EQ(labels(zephlot::hour_marks(0.f, 21600.f)), (std::vector<std::string>{"0.00", "180.", "360."}));
  rc::LFACTAXEX = false, rc::XFACTAXEX = 1.f;

  marks = zephlot::hour_marks(1800.5f, 9000.f);
  EXPECT_EQ(ticks(marks), (std::vector<double>{3600., 7200.}));
  // A window before the start of the run.
  EXPECT_EQ(labels(zephlot::hour_marks(-10800.f, 0.f)), (std::vector<std::string>{"-3.", "0.00"}));
}

// Every time axis labels its two ends: a window of minutes in hours and
// minutes, an end on a whole hour in hours; an end near a label keeps that
// label alone.
TEST(HourMarks, TheEndsOfTheWindowAreLabelled) {
  struct Case {
    float wl, wr;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {600.f, 3600.f, {"0H10", "1."}},
      {3600.f, 10800.f, {"1.", "3."}},
      {1800.5f, 9000.f, {"0H30", "2H30"}},
      {10800.f, 172800.f, {"3.", "6.", "12.", "18.", "24.", "30.", "36.", "42.", "48."}},
      {0.f, 86400.f, {"0.00", "3.", "6.", "9.", "12.", "15.", "18.", "21.", "24."}},
      {0.f, 82800.f, {"0.00", "3.", "6.", "9.", "12.", "15.", "18.", "21.", "23."}},
      {0.f, 79200.f, {"0.00", "3.", "6.", "9.", "12.", "15.", "18.", "21."}},
  };
  for (const Case &c : cases) {
    const auto marks = zephlot::hour_marks(c.wl, c.wr);
    EXPECT_EQ(labels(marks), c.expected) << c.wl << " " << c.wr;
    // The end labels stand at the ends; a tick only where the rule puts one.
    EXPECT_EQ(marks.front().seconds, c.wl);
    EXPECT_EQ(marks.back().seconds, c.wr);
  }
  EXPECT_FALSE(zephlot::hour_marks(600.f, 3600.f).front().ticked);
}

// The hour axis of the vertical-plane images: labels on every whole hour
// of the label period, on a tick or not, written without hundredths and
// without the factor; the ends labelled as on the other axes.
TEST(HourMarks, TheRuleOfTheVerticalPlaneImages) {
  zephlot::HourAxisRule rule;
  rule.labels_on_whole_hours = true, rule.factor = false, rule.hundredths_below_one = false;
  EXPECT_EQ(labels(zephlot::hour_marks(3600.f, 10800.f, rule)), (std::vector<std::string>{"1.", "3."}));
  EXPECT_EQ(labels(zephlot::hour_marks(0.f, 43200.f, rule)), (std::vector<std::string>{"0.", "3.", "6.", "9.", "12."}));
  // Sixteen days: every tick of 3 hours, not thinned.
  EXPECT_EQ(ticks(zephlot::hour_marks(0.f, 384.f * 3600.f, rule)).size(), 129u);
  rc::LMYHEURX = true, rc::NHEURXGRAD = 2, rc::NHEURXLBL = 3;
  const auto marks = zephlot::hour_marks(0.f, 43200.f, rule);
  EXPECT_EQ(ticks(marks), (std::vector<double>{0., 7200., 14400., 21600., 28800., 36000., 43200.}));
  EXPECT_EQ(labels(marks), (std::vector<std::string>{"0.", "3.", "6.", "9.", "12."}));
  rc::LMYHEURX = false, rc::NHEURXGRAD = 1, rc::NHEURXLBL = 2;
  rc::LFACTAXEX = true, rc::XFACTAXEX = 60.f;
  EXPECT_EQ(labels(zephlot::hour_marks(0.f, 21600.f, rule)), (std::vector<std::string>{"0.", "3.", "6."}));
  rc::LFACTAXEX = false, rc::XFACTAXEX = 1.f;
}

// A label takes the width its value needs: minutes of a day, or a window
// of more than a thousand hours, are not written as stars.
TEST(HourMarks, ALabelTakesTheWidthItsValueNeeds) {
  rc::LFACTAXEX = true, rc::XFACTAXEX = 60.f;
  EXPECT_EQ(labels(zephlot::hour_marks(54000.f, 86400.f)), (std::vector<std::string>{"900.", "1080.", "1260.", "1440."}));
  rc::LFACTAXEX = false, rc::XFACTAXEX = 1.f;
  EXPECT_EQ(zephlot::hour_text(1002.f, false), "1002.");
  EXPECT_EQ(zephlot::hour_text(123456.f, false), "123456.");
  EXPECT_EQ(zephlot::hour_text(-1002.f, false), "-1002.");
  EXPECT_EQ(zephlot::hour_text(0.f, false), "0.");
  EXPECT_EQ(zephlot::hour_text(0.f, true), "0.00");
  EXPECT_EQ(zephlot::hour_text(9.6f, false), "10.");
}

TEST(HourMarks, ALongRunIsSteppedNotWalkedSecondBySecond) {
  // A month of window: its 249 ticks every 3 hours.
  EXPECT_EQ(ticks(zephlot::hour_marks(0.f, 31.f * 86400.f)).size(), 249u);
  // A year, or a mistyped range of millions of years, is not walked tick by
  // tick: every k-th tick, a dozen of them labelled, and a line that says so.
  for (const float wr : {365.f * 86400.f, 1.e14f, 3.4e38f}) {
    std::vector<zephlot::HourMark> wild;
    const auto out = fixtures::output_of([&] { wild = zephlot::hour_marks(0.f, wr); });
    EXPECT_LE(wild.size(), static_cast<std::size_t>(zephlot::kMostHourMarks) + 2u) << wr;
    EXPECT_GE(wild.size(), 2u) << wr;
    EXPECT_LE(labels(wild).size(), 16u) << wr;
    EXPECT_EQ(out.size(), 1u) << wr;
  }
  EXPECT_FALSE(zephlot::hour_marks(-1.e30f, 1.e30f).empty());
  // A window of one time far from 0, where a tick step does not move a
  // double: its one mark.
  for (const float t : {1.e20f, 3.e30f}) EXPECT_LE(zephlot::hour_marks(t, t).size(), 2u) << t;
}

// Times that are not finite give an axis without marks, with a line.
TEST(HourMarks, AWindowThatIsNotFiniteHasNoMarks) {
  const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  for (const auto &[wl, wr] : {std::pair{nan, 3600.f}, std::pair{0.f, nan}, std::pair{-inf, 0.f}, std::pair{0.f, inf}}) {
    std::vector<zephlot::HourMark> marks;
    const auto out = fixtures::output_of([&] { marks = zephlot::hour_marks(wl, wr); });
    EXPECT_TRUE(marks.empty());
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].find("non finie"), std::string::npos) << out[0];
  }
}

class Myheurx : public metafile_test::MetafileTest {};

TEST_F(Myheurx, DrawsTicksLeavesTheMappingAndPrintsItsWindow) {
  c_set(0.1f, 0.9f, 0.2f, 0.8f, 0.f, 86400.f, 0.f, 10.f, 1);
  const auto out = fixtures::output_of([] { zephlot::myheurx(5, 2, 5, 2, 1, 1, 5, 0.f, 0.f); });
  const zephlot::gks::Mapping m = zephlot::gks::getset();
  EXPECT_FLOAT_EQ(m.wr, 86400.f);
  EXPECT_FLOAT_EQ(m.vb, 0.2f);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_NE(out[0].find("**myheurx ZWLL,ZWRR,ZWBB,ZWTT "), std::string::npos);
  EXPECT_NE(out[3].find("**myheurx ZWLL/3600,ZWRR/3600,ZWBB,ZWTT "), std::string::npos);
  EXPECT_NE(out[3].find("24."), std::string::npos);
  const ctxt::Picture p = picture();
  // Two ticks per hour (bottom and top), each a short segment at its hour.
  int ticks = 0;
  for (const auto &line : p.polylines)
    if (line.size() == 2 && std::abs(line[0].x - line[1].x) < 1e-3 && std::abs(line[0].y - line[1].y) < 0.01) ++ticks;
  EXPECT_GE(ticks, 50);
}

TEST_F(Myheurx, WithoutXLabelsDrawsNoTicksOfItsOwn) {
  c_set(0.1f, 0.9f, 0.2f, 0.8f, 0.f, 86400.f, 0.f, 10.f, 1);
  fixtures::output_of([] { zephlot::myheurx(5, 2, 0, 0, 0, 0, 5, 0.f, 0.f); });
  const ctxt::Picture p = picture();
  int ticks = 0;
  for (const auto &line : p.polylines)
    if (line.size() == 2 && std::abs(line[0].x - line[1].x) < 1e-3 && std::abs(line[0].y - line[1].y) < 0.01) ++ticks;
  EXPECT_LT(ticks, 25);
}

}  // namespace
