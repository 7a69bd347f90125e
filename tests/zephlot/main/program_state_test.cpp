// The program's state reset: what one run, request or test leaves in the
// process is gone after it, on every floor, as in a fresh process.
#include "zephlot/main/program_state.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "model_files/fm_table.hpp"
#include "model_files/modd_grid1.hpp"
#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "zdx/zdx.hpp"
#include "zephlot/main/cascade.hpp"
#include "zephlot/main/convlo2up.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

class ProgramState : public fixtures::ScratchDirTest {};

TEST_F(ProgramState, AResetLeavesNothingOfWhatCameBefore) {
  // Settings typed, each with its value in a fresh process.
  const struct {
    const char *directive;
    std::function<bool()> at_start;
  } settings[] = {
      {"NVERBIA=3", [] { return modd_resolvcar::NVERBIA == 0; }},
      {"LCOLAREA=T", [] { return !modn_ncar::LCOLAREA; }},
      {"XSPVAL=-5.", [] { return modn_ncar::XSPVAL == 999.f; }},
      {"LTITDEF=T", [] { return !modd_tit::LTITDEF; }},
      {"CTITT1='Run of the day'", [] { return support::is_blank(modd_tit::CTITT1); }},
  };
  for (const auto &s : settings) ASSERT_TRUE(s.at_start()) << s.directive;
  for (const auto &s : settings) {
    // Upper-cased as the main routine does, then run as it runs it.
    std::string source = s.directive, directive(zephlot::kDirectiveLength, ' ');
    std::string work(zephlot::kDirectiveLength, ' ');
    zephlot::convlo2up(source, directive);
    fixtures::output_of([&] { zephlot::directive_cascade(directive, work); });
  }
  for (const auto &s : settings) ASSERT_FALSE(s.at_start()) << s.directive << " was not taken";

  // A unit, a record file, an attached name, a grid and the graphics
  // library.
  ASSERT_EQ(support::units::open_text(40, "listing", "REPLACE"), support::units::kOk);
  int krep = 0, knbari = 0;
  zdx::zdxouv(krep, 41, true, "run1.zdx", "NEW", false, false, 0, 10, knbari);
  ASSERT_EQ(krep, 0);
  int unit = 0, kresp = 0;
  model_files::fmattr("run1", "OUTPUT_LISTING0", unit, kresp);
  ASSERT_EQ(kresp, 0);
  modd_grid1::XXHAT.resize(4);
  zephlot::open_graphics();
  ASSERT_NE(zephlot::gks::operating_state(), 0);

  zephlot::reset_program_state();

  for (const auto &s : settings) EXPECT_TRUE(s.at_start()) << s.directive;
  EXPECT_FALSE(support::units::connected(40));
  EXPECT_FALSE(support::units::connected(41));
  // The record file can be opened again, under another unit: it was left
  // as it stood, not closed after its last change.
  zdx::zdxouv(krep, 42, true, "run1.zdx", "OLD", false, false, 0, 0, knbari);
  EXPECT_EQ(krep, -11);
  zdx::zdxfer(krep, 42, "KEEP");
  fixtures::output_of([&] { model_files::fmlook("run1", "OUTPUT_LISTING0", unit, kresp); });
  EXPECT_EQ(kresp, model_files::kNothingAttached);
  EXPECT_FALSE(modd_grid1::XXHAT.allocated());
  EXPECT_EQ(zephlot::gks::operating_state(), 0);
}

}  // namespace
