// Drawing held back from the metafile: dropped, it leaves no frame and the
// picture as it was; released, it is in the picture; with an animation
// recording, nothing is held. (That a held picture is the same picture as
// one drawn straight, its texts in their font, the whole runs show.)
#include "zephlot/graphics/held_drawing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/metafile.hpp"
#include "fixtures/scratch_dir.hpp"
#include "zephlot/graphics/animation.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/gerhnd.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/picture_state.hpp"

namespace {

class HeldDrawingTest : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    c_opngks();
  }
  void TearDown() override {
    if (zephlot::gks::operating_state() > 0) c_clsgks();
    ScratchDirTest::TearDown();
  }
  static int count(const std::string &what) {
    const std::string text = fixtures::command_output("ctrans -d CTXT gmeta 2>/dev/null");
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(HeldDrawingTest, DroppedDrawingLeavesNothing) {
  {
    zephlot::HeldDrawing held(true);
    ASSERT_TRUE(held.holding());
    c_line(0.f, 0.f, 1.f, 1.f);
  }
  EXPECT_FALSE(zephlot::picture_pending());
  EXPECT_FALSE(zephlot::gks::is_open(zephlot::kSegmentStore)) << "the store it opened is closed";
  zephlot::frame();
  c_line(0.f, 1.f, 1.f, 0.f);
  zephlot::frame();
  c_clsgks();
  EXPECT_EQ(fixtures::metafile_frames("gmeta"), 1);
  EXPECT_EQ(count("POLYLINE"), 1);
  EXPECT_EQ(zephlot::gks_error_count(), 0);
}

TEST_F(HeldDrawingTest, ReleasedDrawingIsInThePicture) {
  {
    zephlot::HeldDrawing held(true);
    ASSERT_TRUE(held.holding());
    c_line(0.f, 0.f, 1.f, 1.f);
    Gpoint at{0.5f, 0.5f};
    gtext(&at, "AB");
    held.release();
  }
  EXPECT_TRUE(zephlot::picture_pending());
  zephlot::frame();
  c_clsgks();
  EXPECT_EQ(fixtures::metafile_frames("gmeta"), 1);
  EXPECT_EQ(count("POLYLINE"), 1);
  EXPECT_EQ(count("\"AB\""), 1);
  EXPECT_EQ(zephlot::gks_error_count(), 0);
}

TEST_F(HeldDrawingTest, NothingIsHeldWhenNotWantedOrWhileAnAnimationRecords) {
  {
    zephlot::HeldDrawing held(false);
    EXPECT_FALSE(held.holding());
  }
  zephlot::animation_open_first();
  {
    zephlot::HeldDrawing held(true);
    EXPECT_FALSE(held.holding());
    c_line(0.f, 0.f, 1.f, 1.f);
  }
  zephlot::animation_play_and_close();
  c_clsgks();
  EXPECT_EQ(count("POLYLINE"), 1);
  EXPECT_EQ(zephlot::gks_error_count(), 0);
}

}  // namespace
