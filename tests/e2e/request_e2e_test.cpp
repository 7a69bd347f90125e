// Whole runs with plot requests: the decoded parts reach the superposition
// loop (which reports each part when NVERBIA is set), and a request that
// cannot be decoded drops only its directive.
#include <string>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"

using e2e::E2E;

namespace {

TEST_F(E2E, PlotRequestsReachTheSuperpositionLoopDecoded) {
  // A file name that holds a token: only the request's own tokens count.
  fixtures::write_small_model_file("run_T_1");
  const e2e::Run run = e2e::run_zephlot(
      "NVERBIA=1\n"
      "UM_K_2_T_3600_FILE1_'run_T_1'\n"
      "UM_K_2_ON_VM(*2)_K_3_T_TIME1,TIME2\n"
      "THM_PR_850,500_MINUS_THM_FILE1__PR_700\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(e2e::lines_with(run.lines, "  PARTIE 1 : UM FICHIER 1 TRACE CH P=ALL T=3600.0 K=2 N=ALL").size(), 1u);
  // The superposition: two parts from the file attached before.
  EXPECT_EQ(e2e::lines_with(run.lines, "  PARTIE 1 : UM FICHIER 1 TRACE CH P=ALL T=ALL K=2 N=ALL").size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, "  PARTIE 2 : VM FICHIER 1 TRACE CH P=ALL T=TIME1,TIME2 K=3 N=ALL (_ON_) OPERATION VM(*2)")
                .size(),
            1u);
  EXPECT_EQ(e2e::lines_with(run.lines, "  PARTIE 1 : THM FICHIER 1 TRACE CH,PR P=ALL T=ALL Z=850.00,500.00 N=ALL").size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, "  PARTIE 2 : THM FICHIER 1 TRACE CH,PR P=ALL T=ALL Z=700.00 N=ALL (_MINUS_)").size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, "  oper_process : partie ").size(), 3u) << "one line per part drawn";
}

TEST_F(E2E, ABadListValueDropsOnlyItsDirective) {
  fixtures::write_small_model_file("run1");
  const e2e::Run run = e2e::run_zephlot(
      "NVERBIA=1\n"
      "_FILE1_'run1'\n"
      "UM_K_2_T_1234567890\n"
      "UM(ABC)_K_2\n"
      "VM_K_3\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(e2e::lines_with(run.lines, "  PB ecriture temps ").size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, " *PB constante non numerique dans UM(ABC)").size(), 1u);
  EXPECT_TRUE(e2e::lines_with(run.lines, "partie 1 UM").empty()) << "nothing of the dropped requests is drawn";
  EXPECT_EQ(e2e::lines_with(run.lines, "  oper_process : partie 1 VM CART P=1 T=1,2,3 K=3 N=1 ").size(), 1u);
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
  // The journal still replays the whole run.
  EXPECT_NE(run.journal().find("UM_K_2_T_1234567890\n"), std::string::npos);
}

}  // namespace
