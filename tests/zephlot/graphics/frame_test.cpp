// Frame advance on the metafile and on an X11 window (under a virtual
// display): the window waits for a line of the user's terminal, never for
// a directive line, and the journal gets nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "fixtures/capture.hpp"
#include "fixtures/metafile.hpp"
#include "fixtures/scratch_dir.hpp"
#include "fixtures/xvfb.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/gerhnd.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

constexpr int kJournal = 40;

class FrameTest : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    ::unsetenv("VARTTY");
  }
  void TearDown() override {
    if (zephlot::gks::operating_state() > 0) c_clsgks();
    support::units::close(kJournal);
    modd_resolvcar::NDIR = -1;
    ScratchDirTest::TearDown();
  }
  static void open_journal() {
    ASSERT_EQ(support::units::open_text(kJournal, "journal", "REPLACE"), 0);
    modd_resolvcar::NDIR = kJournal;
  }
  static void open_window(int wkid = 2) {
    int conid = 0, wtype = 8;
    gopwk_(&wkid, &conid, &wtype);
    gacwk_(&wkid);
  }
  // Closes the windows and the library while the display is still there.
  struct CloseGraphics {
    ~CloseGraphics() { close(); }
    void close() {
      for (int wkid : {2, 3}) {
        if (zephlot::gks::is_active(wkid)) gdawk_(&wkid);
        if (zephlot::gks::is_open(wkid)) gclwk_(&wkid);
      }
      if (zephlot::gks::operating_state() > 0) c_clsgks();
    }
  };
};

TEST_F(FrameTest, EachFrameAdvancesOnePictureOfTheMetafile) {
  c_opngks();
  for (int picture = 1; picture <= 3; ++picture) {
    c_line(0.f, 0.f, 1.f, static_cast<float>(picture) / 3.f);
    zephlot::frame();
  }
  c_clsgks();
  EXPECT_EQ(fixtures::metafile_frames("gmeta"), 3);
  EXPECT_EQ(zephlot::gks_error_count(), 0);
}

// On the metafile alone frame never reads standard input.
TEST_F(FrameTest, MetafileAloneDoesNotWait) {
  std::istringstream in("NEXT DIRECTIVE\n");
  zephlot::directive_input().reset(in);
  c_opngks();
  zephlot::frame();
  std::string line;
  ASSERT_TRUE(zephlot::directive_input().read_line(line));
  EXPECT_EQ(line, "NEXT DIRECTIVE");
}

// Directives from a file: the wait reads its line from the terminal named
// by VARTTY, and the next directive is still there; nothing is journalled.
TEST_F(FrameTest, X11WindowWaitsAtTheTerminalNotOnTheDirectives) {
  fixtures::Xvfb xvfb;
  ZEPH_SKIP_WITHOUT_XVFB(xvfb);
  CloseGraphics close_graphics;
  open_journal();
  std::ofstream("terminal") << "typed before Return\n";
  ::setenv("VARTTY", "terminal", 1);
  std::istringstream in("NEXT DIRECTIVE\n");
  zephlot::directive_input().reset(in);
  c_opngks();
  open_window();
  ASSERT_EQ(zephlot::gks::open_workstation_count(), 2);
  c_line(0.f, 0.f, 1.f, 1.f);
  const auto said = fixtures::output_of([] { zephlot::frame(); });
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(zephlot::gks_error_count(), 0);
  EXPECT_FALSE(zephlot::directive_input().wait_for_return()) << "the terminal's line was taken by the wait";
  std::string line;
  ASSERT_TRUE(zephlot::directive_input().read_line(line));
  EXPECT_EQ(line, "NEXT DIRECTIVE");
  support::units::close(kJournal);
  EXPECT_TRUE(fixtures::slurp("journal").empty());
  close_graphics.close();
  EXPECT_EQ(fixtures::metafile_frames("gmeta"), 1);
}

// Directives from a file and no terminal to wait at: the pictures follow
// each other, which is said once, and no directive line is taken.
TEST_F(FrameTest, X11WindowWithoutATerminalDoesNotWait) {
  fixtures::Xvfb xvfb;
  ZEPH_SKIP_WITHOUT_XVFB(xvfb);
  CloseGraphics close_graphics;
  std::istringstream in("NEXT DIRECTIVE\n");
  zephlot::directive_input().reset(in);
  c_opngks();
  open_window();
  const auto said = fixtures::output_of([] {
    zephlot::frame();
    zephlot::frame();
  });
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("sans attendre Return"), std::string::npos) << said[0];
  std::string line;
  ASSERT_TRUE(zephlot::directive_input().read_line(line));
  EXPECT_EQ(line, "NEXT DIRECTIVE");
}

// With the input at its end (and no terminal to go on with) frame does not
// block.
TEST_F(FrameTest, X11WindowAtTheEndOfInputDoesNotBlock) {
  fixtures::Xvfb xvfb;
  ZEPH_SKIP_WITHOUT_XVFB(xvfb);
  CloseGraphics close_graphics;
  std::istringstream in("");
  zephlot::directive_input().reset(in);
  c_opngks();
  open_window();
  const int before = zephlot::frame_count();
  fixtures::output_of([] { zephlot::frame(); });
  EXPECT_EQ(zephlot::frame_count(), before + 1);
}

// Two windows: only one wait, one line of the terminal taken.
TEST_F(FrameTest, TwoWindowsWaitOnce) {
  fixtures::Xvfb xvfb;
  ZEPH_SKIP_WITHOUT_XVFB(xvfb);
  CloseGraphics close_graphics;
  std::ofstream("terminal") << "\n\n";
  ::setenv("VARTTY", "terminal", 1);
  std::istringstream in("NEXT\n");
  zephlot::directive_input().reset(in);
  c_opngks();
  open_window(2);
  open_window(3);
  ASSERT_EQ(zephlot::gks::open_workstation_count(), 3);
  zephlot::frame();
  EXPECT_TRUE(zephlot::directive_input().wait_for_return()) << "one of the two lines is left";
  EXPECT_FALSE(zephlot::directive_input().wait_for_return());
  std::string line;
  ASSERT_TRUE(zephlot::directive_input().read_line(line));
  EXPECT_EQ(line, "NEXT");
  EXPECT_EQ(zephlot::gks_error_count(), 0);
}

}  // namespace
