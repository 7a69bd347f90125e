// The program's versions of FRAME and GERHND, reached by the library's own
// code, and the default colour table as the workstations hold it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/metafile.hpp"
#include "fixtures/scratch_dir.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/gerhnd.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

extern "C" int gkeror_[];

namespace {

class GraphicsTest : public fixtures::ScratchDirTest {
 protected:
  void TearDown() override {
    if (zephlot::gks::operating_state() > 0) c_clsgks();
    ScratchDirTest::TearDown();
  }
};

TEST_F(GraphicsTest, LibraryCodeReachesTheProgramsFrame) {
  c_opngks();
  const int before = zephlot::frame_count();
  // AUTOGRAPH's EZY draws a graph and ends its picture with FRAME.
  float y[5] = {1.f, 3.f, 2.f, 5.f, 4.f};
  c_ezy(y, 5, "CURVE");
  EXPECT_EQ(zephlot::frame_count(), before + 1);
  // The C binding's FRAME is the program's too.
  c_line(0.f, 0.f, 1.f, 1.f);
  c_frame();
  EXPECT_EQ(zephlot::frame_count(), before + 2);
  c_clsgks();
  EXPECT_EQ(fixtures::metafile_frames("gmeta"), 2);
  EXPECT_EQ(zephlot::gks_error_count(), 0);
}

TEST_F(GraphicsTest, FrameWithNoWorkstationOnlyFlushes) {
  c_opngks();
  int wkid = 1;
  gdawk_(&wkid);
  gclwk_(&wkid);
  ASSERT_EQ(zephlot::gks::open_workstation_count(), 0);
  zephlot::frame();
  EXPECT_EQ(zephlot::gks_error_count(), 0);
}

TEST_F(GraphicsTest, GksErrorsReachTheProgramsHandler) {
  c_opngks();
  int wkid = 5, index = 3;  // workstation 5 is not open
  float r = 1.f, g = 0.f, b = 0.f;
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  gscr_(&wkid, &index, &r, &g, &b);
  const std::string logged = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(zephlot::gks_error_count(), 1);
  EXPECT_FALSE(logged.empty()) << "the error is logged";
}

// Error -109 is counted only when the third word of the library's error
// state is -1; it is logged either way.
TEST_F(GraphicsTest, Error109IsCountedOnlyWhenTheErrorStateAsksForIt) {
  c_opngks();
  const int saved = gkeror_[2];
  int errnr = -109, fctid = 1, errfil = 6;
  ::testing::internal::CaptureStdout();
  gkeror_[2] = 0;
  gerhnd_(&errnr, &fctid, &errfil);
  EXPECT_EQ(zephlot::gks_error_count(), 0);
  gkeror_[2] = -1;
  gerhnd_(&errnr, &fctid, &errfil);
  EXPECT_EQ(zephlot::gks_error_count(), 1);
  gkeror_[2] = saved;
  ::testing::internal::GetCapturedStdout();
}

TEST_F(GraphicsTest, The1001stGksErrorStopsTheRun) {
  const auto lines = fixtures::stop_output(
      [] {
        c_opngks();
        int wkid = 5, index = 3;
        float r = 1.f, g = 0.f, b = 0.f;
        for (int i = 1; i <= zephlot::kMaxGksErrors; ++i) gscr_(&wkid, &index, &r, &g, &b);
        if (zephlot::gks_error_count() != zephlot::kMaxGksErrors) std::_Exit(3);
        gscr_(&wkid, &index, &r, &g, &b);
      },
      1);
  std::string text;
  for (const auto &l : lines) text += l + "\n";
  // The error that crossed the limit is replaced by error -107.
  EXPECT_NE(text.find("-107"), std::string::npos) << text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
}

struct Expected {
  int index;
  float r, g, b;
};

void expect_colours(int wkid, const std::vector<Expected> &colours) {
  for (const Expected &e : colours) {
    int w = wkid, index = e.index, type = 0, errind = 0;
    float r = -1.f, g = -1.f, b = -1.f;
    gqcr_(&w, &index, &type, &errind, &r, &g, &b);
    ASSERT_EQ(errind, 0) << "index " << e.index;
    EXPECT_NEAR(r, e.r, 1e-5) << "index " << e.index;
    EXPECT_NEAR(g, e.g, 1e-5) << "index " << e.index;
    EXPECT_NEAR(b, e.b, 1e-5) << "index " << e.index;
  }
}

TEST_F(GraphicsTest, DefaultColourTableOnTheMetafile) {
  modd_resolvcar::LINVWB = false;
  c_opngks();
  zephlot::tabcol_fordiachro();
  expect_colours(1, {{0, 0.f, 0.f, 0.f},      {1, 1.f, 1.f, 1.f},         {2, 1.f, 0.f, 0.f},
                     {8, 1.f, 0.5f, 0.f},     {9, 0.65f, 0.16f, 0.16f},   {15, 0.66f, 0.66f, 0.66f},
                     {16, 0.9f, 0.f, 0.f},    {24, 0.9f, 0.f, 1.f},       {25, 0.9f, 0.125f, 0.f},
                     {96, 0.9f, 1.f, 1.f},    {97, 0.f, 0.f, 0.f},        {105, 0.f, 0.f, 1.f},
                     {128, 0.f, 0.375f, 0.5f}});
  EXPECT_EQ(zephlot::gks_error_count(), 0);
}

// White background and black foreground: the start value.
TEST_F(GraphicsTest, InvertedBackgroundAndAlternativeOrdering) {
  EXPECT_TRUE(modd_resolvcar::LINVWB);
  modd_resolvcar::LTABCOLDEF2 = true;
  c_opngks();
  zephlot::tabcol_fordiachro();
  expect_colours(1, {{0, 1.f, 1.f, 1.f},
                     {1, 0.f, 0.f, 0.f},
                     {2, 1.f, 0.f, 0.f},
                     {16, 0.9f, 0.f, 0.f},
                     {18, 0.9f, 0.f, 0.375f},
                     {22, 0.5f, 0.875f, 0.f},
                     {23, 0.f, 0.f, 0.25f},
                     {97, 0.f, 0.f, 0.625f},
                     {115, 0.f, 0.f, 1.f},
                     {124, 0.5f, 0.125f, 1.f},
                     {128, 0.5f, 0.75f, 1.f}});
}

// The segment store receives no colour and is left alone by the frame
// advance: any call on it would be a GKS error.
TEST_F(GraphicsTest, SegmentStoreIsLeftAlone) {
  c_opngks();
  int wiss = 9, conid = 1, wtype = 3;
  gopwk_(&wiss, &conid, &wtype);
  ASSERT_EQ(zephlot::gks::open_workstation_count(), 2);
  zephlot::tabcol_fordiachro();
  zephlot::frame();
  EXPECT_EQ(zephlot::gks_error_count(), 0);
  expect_colours(1, {{2, 1.f, 0.f, 0.f}});
  gclwk_(&wiss);
}

TEST_F(GraphicsTest, NoWorkstationSetsNothing) {
  zephlot::tabcol_fordiachro();  // library closed: no call into it at all
  EXPECT_EQ(zephlot::gks_error_count(), 0);
}

}  // namespace
