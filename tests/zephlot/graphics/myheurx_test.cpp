// The hour-labelled time axis: its ticks and labels for the windows and
// settings that change them, and what it draws in the metafile.
#include "zephlot/graphics/myheurx.hpp"

#include <gtest/gtest.h>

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
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks.front().seconds, 3600);
  // A window before the start of the run.
  EXPECT_EQ(labels(zephlot::hour_marks(-10800.f, 0.f)), (std::vector<std::string>{"-3.", "0.00"}));
}

TEST(HourMarks, ALongRunIsSteppedNotWalkedSecondBySecond) {
  // A year of window: only the 2921 ticks are visited.
  const auto marks = zephlot::hour_marks(0.f, 365.f * 86400.f);
  EXPECT_EQ(marks.size(), 2921u);
  // A mistyped range of millions of years is not walked tick by tick.
  std::vector<zephlot::HourMark> wild;
  const auto out = fixtures::output_of([&] { wild = zephlot::hour_marks(0.f, 1.e14f); });
  EXPECT_LE(wild.size(), 10001u);
  EXPECT_EQ(out.size(), 1u);
  EXPECT_FALSE(zephlot::hour_marks(-1.e30f, 1.e30f).empty());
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
