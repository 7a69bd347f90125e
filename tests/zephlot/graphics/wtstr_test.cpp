// The program's WTSTR: reached by the library's own text writers, strings
// ending in blanks left-adjusted, the pen held inside the window, the GKS
// text state and the caller's arguments left as they were.
#include "zephlot/graphics/wtstr.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fixtures/scratch_dir.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"
#include "zephlot/graphics/ncarg.hpp"

namespace {

class WtstrTest : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    c_opngks();
    c_set(0.1f, 0.9f, 0.1f, 0.9f, 0.f, 100.f, 0.f, 100.f, 1);
  }
  void TearDown() override {
    if (zephlot::gks::operating_state() > 0) c_clsgks();
    ScratchDirTest::TearDown();
  }
  std::vector<ctxt::Picture> close_and_read() {
    c_frame();
    c_clsgks();
    return ctxt::pictures("gmeta");
  }
};

TEST_F(WtstrTest, LibraryWritersReachItAndStringsEndingInBlanksAreLeftAdjusted) {
  const int before = zephlot::wtstr_call_count();
  struct Case {
    std::string given, drawn;
  };
  const Case cases[] = {
      {" 12  ", "12   "},  // ends in blanks: leading blanks go to the end
      {"  12", "  12"},    // no trailing blank: drawn as given
      {"   ", "   "},
      {"AB", "AB"},
  };
  // PWRIT is the library's; it writes through WTSTR.
  for (const Case &c : cases) c_pwrit(50.f, 50.f, c.given.c_str(), static_cast<int>(c.given.size()), 1, 0, 0);
  EXPECT_EQ(zephlot::wtstr_call_count(), before + 4);
  const auto pictures = close_and_read();
  ASSERT_EQ(pictures.size(), 1u);
  ASSERT_EQ(pictures[0].texts.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(pictures[0].texts[i].string, cases[i].drawn) << "given [" << cases[i].given << "]";
    EXPECT_NEAR(pictures[0].texts[i].at.x, 0.5, 1e-3);
    EXPECT_NEAR(pictures[0].texts[i].at.y, 0.5, 1e-3);
  }
}

TEST_F(WtstrTest, GridalLabelsGoThroughIt) {
  const int before = zephlot::wtstr_call_count();
  c_gaseti("LTY", 0);  // labels through WTSTR rather than PLCHHQ
  c_labmod("(F5.1)", "(F5.1)", 0, 0, 10, 10, 0, 0, 0);
  c_gridal(2, 0, 2, 0, 1, 1, 5, 0.f, 0.f);
  EXPECT_GT(zephlot::wtstr_call_count(), before);
}

TEST_F(WtstrTest, ThePenStaysInsideTheWindowAndTheArgumentsAreUnchanged) {
  // A point right of and above the window: the string is drawn there, the
  // pen left at the nearest point of the window. The literal and the
  // variables passed are only read.
  float x = 110.f, y = 105.f;
  const int size = 2, orientation = 0, centring = 0;
  static const char text[] = " outside  ";
  wtstr_(&x, &y, text, &size, &orientation, &centring, sizeof text - 1);
  EXPECT_EQ(x, 110.f);
  EXPECT_EQ(y, 105.f);
  EXPECT_STREQ(text, " outside  ");
  // A line from the pen to the window's origin.
  c_vector(0.f, 0.f);
  c_plotif(0.f, 0.f, 2);
  const auto pictures = close_and_read();
  ASSERT_EQ(pictures.size(), 1u);
  ASSERT_EQ(pictures[0].texts.size(), 1u);
  EXPECT_EQ(pictures[0].texts[0].string, "outside   ");
  EXPECT_NEAR(pictures[0].texts[0].at.x, 0.1 + 0.8 * 1.1, 1e-3);
  ASSERT_EQ(pictures[0].polylines.size(), 1u);
  const auto &line = pictures[0].polylines[0];
  ASSERT_EQ(line.size(), 2u);
  EXPECT_NEAR(line[0].x, 0.9, 1e-3);  // x = 100, the window's right edge
  EXPECT_NEAR(line[0].y, 0.9, 1e-3);  // y = 100, its top
  EXPECT_NEAR(line[1].x, 0.1, 1e-3);
}

TEST_F(WtstrTest, SizeOrientationAndCentringTakeTheirCodesAndTheTextStateIsRestored) {
  Gint err = 0;
  gset_char_ht(0.05);
  const Gvec up{0.3f, 0.7f};
  gset_char_up_vec(&up);
  const Gtext_align align{GHOR_RIGHT, GVERT_TOP};
  gset_text_align(&align);

  zephlot::wtstr(10.f, 10.f, "A", 3, 450, -7);  // 24 units, as 90 degrees, left
  zephlot::wtstr(20.f, 10.f, "B", 5000, -90, 9);  // capped at 1, about 270 degrees, right

  Gdouble height = 0.;
  ginq_char_ht(&err, &height);
  EXPECT_NEAR(height, 0.05, 1e-6);
  Gvec up_after{};
  ginq_char_up_vec(&err, &up_after);
  EXPECT_FLOAT_EQ(up_after.delta_x, 0.3f);
  EXPECT_FLOAT_EQ(up_after.delta_y, 0.7f);
  Gtext_align align_after{};
  ginq_text_align(&err, &align_after);
  EXPECT_EQ(align_after.hor, GHOR_RIGHT);
  EXPECT_EQ(align_after.vert, GVERT_TOP);

  // What was drawn: the heights and alignments of the two texts.
  c_frame();
  c_clsgks();
  const std::string view = ctxt::command_output("ctrans -d CTXT gmeta 2>/dev/null");
  // 24 / 1024 of the frame, then the whole frame (32767 units).
  EXPECT_NE(view.find("height\t\t->    768"), std::string::npos) << view;
  EXPECT_NE(view.find("height\t\t->  32767"), std::string::npos);
  EXPECT_NE(view.find("horizontal ali.\t->   left"), std::string::npos);
  EXPECT_NE(view.find("horizontal ali.\t->  right"), std::string::npos);
  // 90 degrees: up vector (-1, 0).
  EXPECT_NE(view.find("x character up\t->   -"), std::string::npos);
}

}  // namespace
