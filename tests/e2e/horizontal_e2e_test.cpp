// Whole runs of horizontal sections of a 3-D field: at an altitude and at a
// pressure level, each one picture of the metafile; and a part whose group
// is named QUIT, which ends the run the normal way.
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"

using e2e::E2E;

namespace {

void write_run1(bool with_quit_group = false) {
  fixtures::ModelDescription d;
  d.base = "run1";
  if (with_quit_group) d.groups.push_back(fixtures::cart_group("QUIT", {fixtures::theta_process()}));
  fixtures::write_model_file(d);
}

TEST_F(E2E, HorizontalSectionsAtAnAltitudeAndAPressureLevel) {
  write_run1();
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\nTHM_Z_1500_T_3600\nTHM_PR_850_T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> sections = e2e::lines_with(run.lines, " *** Interp KLREF, XLOOPZ ");
  ASSERT_EQ(sections.size(), 2u) << run.output;
  EXPECT_NE(sections[0].find("1500"), std::string::npos) << sections[0];
  EXPECT_NE(sections[1].find("850"), std::string::npos) << sections[1];
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2) << e2e::command_output("ncgmstat " + run.gmeta.string());
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
  EXPECT_EQ(run.journal(), "_FILE1_'run1'\nTHM_Z_1500_T_3600\nTHM_PR_850_T_3600\nQUIT\n");
}

// The second part names the group QUIT: the run ends there with status 0,
// the directives after it are never read, and the journal and the metafile
// are complete.
TEST_F(E2E, AGroupNamedQuitEndsTheRun) {
  write_run1(true);
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\nTHM_K_2_ON_QUIT_K_2\nTHM_K_3\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.journal(), "_FILE1_'run1'\nTHM_K_2_ON_QUIT_K_2\n");
  EXPECT_TRUE(e2e::lines_with(run.lines, " THM_K_3").empty()) << run.output;
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta)) << run.output;
  // The first part's picture is completed before the library closes.
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << e2e::command_output("ncgmstat " + run.gmeta.string());
}

}  // namespace
