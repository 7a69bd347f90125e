// The main routine run in the test process on a directive text: what it
// hands the file part on the way out.
#include "zephlot/main/zephlot_main.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

class MainRoutine : public fixtures::ScratchDirTest {};

TEST_F(MainRoutine, TheEndOfRunGetsQuitAloneWhateverWasJoinedBefore) {
  // Quoted names joined before the QUIT line, beyond column 80, must not
  // reach the end of run: it would attach files instead of closing.
  std::istringstream in(std::string(78, 'x') + " &\n_file1_'run1' &\nQUIT\n");
  zephlot::directive_input().reset(in);
  modd_resolvcar::NVERBIA = 1;  // the traces around the file part
  int status = -1;
  const auto out = fixtures::output_of([&] { status = zephlot::zephlot_main(); });
  EXPECT_EQ(status, 0);
  int traces = 0;
  for (const std::string &l : out) {
    if (l.rfind("  ****ZEPHLOT 2 AV EXTRACT_AND_OPEN_FILES ", 0) == 0) {
      EXPECT_EQ(l, "  ****ZEPHLOT 2 AV EXTRACT_AND_OPEN_FILES QUIT" + std::string(2396, ' '));
      ++traces;
    }
  }
  EXPECT_EQ(traces, 1);
  EXPECT_EQ(modd_files_diachro::NBGUIL, 0);
  EXPECT_EQ(modd_resolvcar::NDIR, -1);  // the journal is closed
}

// Standard output of one run on the directive text TEXT.
std::vector<std::string> run(const std::string &text) {
  std::istringstream in(text);
  zephlot::directive_input().reset(in);
  return fixtures::output_of([] { EXPECT_EQ(zephlot::zephlot_main(), 0); });
}

TEST_F(MainRoutine, ARunAfterAnotherInTheSameProcessStartsClean) {
  // "XIRS" given in one run is not waiting for its "XJRS" in the next one;
  // a request remembered for "_IDEM" is not recalled by it.
  const std::string second = "XJRS=5.\n_IDEM\nQUIT\n";
  const std::vector<std::string> alone = run(second);
  run("XIRS=45.\nUM _K_2\nQUIT\n");
  EXPECT_EQ(run(second), alone);
}

}  // namespace
