// The program's SETER and the picture guard: a recoverable error in
// recovery mode is left to the package, which expects the call to return;
// an error on which the library would end the run abandons the picture
// under a guard, and without one stops the run cleanly with a failure
// status; GKS errors that keep coming in one picture abandon it before
// they run away; the attributes a package leaves in force are put back.
#include "zephlot/graphics/package_errors.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "model_files/fatal_stop.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/gerhnd.hpp"
#include "zephlot/graphics/ncarg.hpp"

namespace {

class PackageErrors : public fixtures::ScratchDirTest {
 protected:
  void TearDown() override {
    if (zephlot::gks::operating_state() > 0) c_clsgks();
    ScratchDirTest::TearDown();
  }
};

bool has(const std::vector<std::string> &lines, const std::string &text) {
  for (const auto &l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(PackageErrors, ARecoverableErrorInRecoveryModeIsLeftToThePackage) {
  int previous = 0, ignored = 0;
  c_entsr(&previous, 1);
  const auto lines = fixtures::output_of([] { c_seter("TESTPK - A RECOVERABLE ERROR", 5, 1); });
  EXPECT_TRUE(lines.empty()) << "remembered, not printed";
  int number = 0;
  EXPECT_EQ(c_nerro(&number), 5);
  EXPECT_NE(std::string(c_semess(0)).find("A RECOVERABLE ERROR"), std::string::npos);
  c_errof();
  c_entsr(&ignored, previous);
}

TEST_F(PackageErrors, UnderAGuardAnErrorTheLibraryWouldStopOnAbandonsThePicture) {
  struct Case {
    const char *name;
    int level, recovery;  // error level; recovery mode 1 on, 2 off
  };
  for (const Case c : {Case{"fatal", 2, 1}, Case{"recoverable outside recovery mode", 1, 2}}) {
    SCOPED_TRACE(c.name);
    int previous = 0, ignored = 0;
    c_entsr(&previous, c.recovery);
    bool thrown = false;
    const auto lines = fixtures::output_of([&] {
      try {
        zephlot::PictureGuard guard;
        c_seter("TESTPK - THE PACKAGE CANNOT GO ON", 7, c.level);
      } catch (const zephlot::GraphicsPackageError &) {
        thrown = true;
      }
    });
    c_entsr(&ignored, previous);
    EXPECT_TRUE(thrown);
    EXPECT_TRUE(has(lines, " ERROR    7 IN TESTPK - THE PACKAGE CANNOT GO ON"));
    int number = 0;
    EXPECT_EQ(c_nerro(&number), 0) << "no error is left remembered";
    EXPECT_FALSE(zephlot::picture_guarded()) << "the guard ends with its scope";
  }
  // A second error before the first was cleared: both are said.
  int previous = 0, ignored = 0;
  c_entsr(&previous, 1);
  c_seter("TESTPK - THE FIRST", 3, 1);
  const auto lines = fixtures::output_of([] {
    try {
      zephlot::PictureGuard guard;
      c_seter("TESTPK - THE SECOND", 4, 1);
    } catch (const zephlot::GraphicsPackageError &) {
    }
  });
  c_entsr(&ignored, previous);
  EXPECT_TRUE(has(lines, "ERROR    3 IN TESTPK - THE FIRST"));
  EXPECT_TRUE(has(lines, "ERROR    4 IN TESTPK - THE SECOND"));
}

// The packages' own calls reach the program's SETER: a line width the
// vector package cannot take abandons the picture instead of ending the
// run.
TEST_F(PackageErrors, LibraryCodeReachesTheProgramsSeter) {
  bool thrown = false;
  const auto lines = fixtures::output_of([&] {
    try {
      zephlot::PictureGuard guard;
      c_vvsetr("LWD", 0.f);
    } catch (const zephlot::GraphicsPackageError &) {
      thrown = true;
    }
  });
  EXPECT_TRUE(thrown);
  EXPECT_TRUE(has(lines, "IN VVSETI OR VVSETR - PARAMETER VALUE OUT OF RANGE - LWD"));
}

// Outside a picture there is nothing to abandon: the run stops through the
// fatal stop (its hooks close the graphics output and remove the links)
// with a failure status, never with the library's own stop.
TEST_F(PackageErrors, WithoutAGuardTheRunStopsCleanlyWithAFailureStatus) {
  const auto lines = fixtures::stop_output(
      [] {
        model_files::on_fatal_stop([] { std::puts(" hook ran"); });
        c_seter("TESTPK - NOTHING TO ABANDON", 9, 2);
      },
      model_files::kFatalExitStatus);
  EXPECT_TRUE(has(lines, " ERROR    9 IN TESTPK - NOTHING TO ABANDON"));
  EXPECT_TRUE(has(lines, "erreur fatale du logiciel graphique : fin du programme"));
  EXPECT_TRUE(has(lines, " hook ran"));
}

// A fatal stop met while a picture is drawn closes the graphics output
// through its hooks (registered before any picture): an error of the
// library there does not turn the stop into an abandoned picture.
TEST_F(PackageErrors, AFatalStopWhileDrawingStaysAStop) {
  const auto lines = fixtures::stop_output(
      [] {
        model_files::clear_fatal_stop_hooks();
        model_files::on_fatal_stop([] { c_seter("TESTPK - WHILE CLOSING", 2, 2); });
        try {
          zephlot::PictureGuard guard;
          model_files::fatal_stop();
        } catch (const zephlot::GraphicsPackageError &) {
          std::puts(" the stop was left");
          std::_Exit(0);
        }
      },
      model_files::kFatalExitStatus);
  EXPECT_TRUE(has(lines, "ERROR    2 IN TESTPK - WHILE CLOSING"));
  EXPECT_FALSE(has(lines, "the stop was left"));
}

// GKS errors of one picture are logged; past ten of them the picture is
// abandoned; a picture advance starts the count again.
TEST_F(PackageErrors, GksErrorsThatKeepComingAbandonThePicture) {
  c_opngks();
  int wkid = 5, index = 3;
  float r = 1.f, g = 0.f, b = 0.f;
  int logged = 0;
  bool thrown = false;
  const auto lines = fixtures::output_of([&] {
    try {
      zephlot::PictureGuard guard;
      for (logged = 0; logged < 50; ++logged) {
        if (logged == 5) zephlot::frame();
        gscr_(&wkid, &index, &r, &g, &b);
      }
    } catch (const zephlot::GraphicsPackageError &) {
      thrown = true;
    }
  });
  EXPECT_TRUE(thrown);
  EXPECT_EQ(logged, 5 + zephlot::kMaxGksErrorsPerPicture) << "the count started again at the picture advance";
  EXPECT_TRUE(has(lines, "plus de 10 erreurs GKS dans cette image"));
  // Outside a guard the same errors are only logged.
  const auto unguarded = fixtures::output_of([&] {
    for (int i = 0; i < 20; ++i) gscr_(&wkid, &index, &r, &g, &b);
  });
  EXPECT_FALSE(has(unguarded, "plus de 10 erreurs"));
}

TEST_F(PackageErrors, TheAttributesInForceArePutBack) {
  c_opngks();
  c_set(0.1f, 0.9f, 0.2f, 0.8f, 0.f, 10.f, 0.f, 5.f, 1);
  gset_clip_ind(GIND_NO_CLIP);
  gset_linewidth(1.);
  gset_line_colr_ind(1);
  gset_fill_colr_ind(2);
  const zephlot::GraphicsAttributes before;
  gset_clip_ind(GIND_CLIP);
  gset_linewidth(3.);
  gset_line_colr_ind(4);
  gset_fill_colr_ind(5);
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  before.put_back();
  Gint err = 0;
  Gclip clip{};
  ginq_clip(&err, &clip);
  EXPECT_EQ(clip.clip_ind, GIND_NO_CLIP);
  EXPECT_DOUBLE_EQ(zephlot::gks::line_width(), 1.);
  EXPECT_EQ(zephlot::gks::line_colour(), 1);
  Gint fill = 0;
  ginq_fill_colr_ind(&err, &fill);
  EXPECT_EQ(fill, 2);
  const auto m = zephlot::gks::getset();
  EXPECT_FLOAT_EQ(m.vb, 0.2f);
  EXPECT_FLOAT_EQ(m.wr, 10.f);
}

}  // namespace
