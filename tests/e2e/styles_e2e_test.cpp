// Whole runs with the X11 window switched on and off, on a private virtual
// display.
#include <gtest/gtest.h>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"
#include "fixtures/xvfb.hpp"

namespace {

using e2e::E2E;

TEST_F(E2E, TheWindowOpensAndClosesOnADisplay) {
  fixtures::Xvfb xvfb;
  ZEPH_SKIP_WITHOUT_XVFB(xvfb);
  fixtures::write_small_model_file("run1");
  // The empty line is the Return that a picture on the window waits for.
  const e2e::Run run =
      e2e::run_zephlot("VISU\n\nNOVISU\n_FILE1_'run1'\nVISU\nNOVISU\nQUIT\n", {{"DISPLAY", xvfb.display()}});
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(e2e::lines_with(run.lines, "GKS ERROR").empty());
  ASSERT_FALSE(run.gmeta.empty());
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
}

// The window left open at QUIT, and at a fatal stop before any file was
// attached, is closed with the library: the metafile is complete.
TEST_F(E2E, AWindowLeftOpenIsClosedAtTheEnd) {
  fixtures::Xvfb xvfb;
  ZEPH_SKIP_WITHOUT_XVFB(xvfb);
  const e2e::Run quit = e2e::run_zephlot("VISU\nQUIT\n", {{"DISPLAY", xvfb.display()}});
  EXPECT_EQ(quit.status, 0) << quit.output;
  EXPECT_TRUE(e2e::lines_with(quit.lines, "GKS ERROR").empty()) << quit.output;
  ASSERT_FALSE(quit.gmeta.empty());
  EXPECT_TRUE(e2e::metafile_complete(quit.gmeta));

  const e2e::Run fatal = e2e::run_zephlot("VISU\nUM_K_'run1'\nQUIT\n", {{"DISPLAY", xvfb.display()}});
  EXPECT_EQ(fatal.status, 1) << fatal.output;
  EXPECT_EQ(e2e::lines_with(fatal.lines, " CHAINE DE CARACTERES _FILEx_ ATTENDUE").size(), 1u) << fatal.output;
  ASSERT_FALSE(fatal.gmeta.empty());
  EXPECT_TRUE(e2e::metafile_complete(fatal.gmeta));
}

// A group whose name holds VISU is a plot request, not the window switch:
// without a display, opening the window would fail with a library error.
TEST_F(E2E, VisuInsideAGroupNameIsNoSwitch) {
  const e2e::Run run = e2e::run_zephlot("GRPVISU_K_2\nQUIT\n", {{"DISPLAY", std::nullopt}});
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(e2e::lines_with(run.lines, "GKS ERROR").empty());
  EXPECT_TRUE(run.gmeta.empty()) << "the graphics library stays closed";
}

}  // namespace
