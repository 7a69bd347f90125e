// The directives served before the parser, in whole runs: confirmations,
// titles, axis formats, segments, expressions, the generated level of a
// top-level mask, and the metafile switched off and on.
#include <algorithm>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"

using e2e::E2E;

namespace {

// The line the interpreter prints for every directive it receives.
const std::string kInterpreter = "  ***CARESOLV INDXFT1MIN,INDXFT1MAX ";

std::size_t count(const e2e::Run &run, const std::string &text) { return e2e::lines_with(run.lines, text).size(); }

TEST_F(E2E, GroupNamesTitlesFormatsAndSegmentsAreConfirmedOrServed) {
  const e2e::Run run = e2e::run_zephlot(
      "CGROUPSV3='SV3ORIG'\n"
      "ctraj_group='traj1'\n"
      "CTITT1='Run A' UM_K_2\n"
      "CTITB2=abc\n"
      "CFMTAXEY='(E9.2)'\n"
      "CFMTAXEXY='(F5.0)'\n"
      "XSEGM=45.,5.,46.,9999.\n"
      "LTITDEF=T\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(count(run, "  CGROUPSV3 FOURNI SV3ORIG         "), 1u);
  EXPECT_EQ(count(run, "  CTRAJ_GROUP FOURNI traj1           "), 1u);
  EXPECT_EQ(count(run, "  Le TITRE doit etre entre guillemets ou quotes. Corrigez le et "), 1u);
  EXPECT_EQ(count(run, "  Rentrez le a nouveau "), 1u);
  EXPECT_EQ(count(run, "  Erreur Passage ds LOAD_FMTAXES mais la variable n'est ni CFMTAXEX ni CFMTAXEY ni CFMTRTRAJ"),
            1u);
  EXPECT_EQ(count(run, "nombre impair de valeurs"), 1u);
  // None of these reaches the interpreter, not even the title with a request.
  EXPECT_EQ(count(run, kInterpreter), 0u);
  EXPECT_TRUE(e2e::lines_with(run.lines, "RESOLVXISOLEV").empty());
}

TEST_F(E2E, ExpressionsPrintAndConversionsReachTheirRoutines) {
  const e2e::Run run = e2e::run_zephlot(
      "*EXPR1=UM\n"
      "rm*expr1\n"
      "/EXPR2=THM(+1.)\n"
      "UM(*EXPR1)_K_2\n"
      "PRINT GROUP\n"
      "UM_K_2 LPRINT\n"
      "CONVIJ2XY=1,1,9999.\n"
      "CNOMCAR='Paris'\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  // The two definitions (a removal prints nothing); no file is attached.
  EXPECT_EQ(count(run, "  ** load_expr IMULT,zconstante YTEM "), 2u);
  EXPECT_EQ(count(run, "  ** load_expr PB : aucun fichier ouvert"), 2u);
  // PRINT GROUP and the conversion: no file to list or convert on.
  EXPECT_EQ(count(run, "  Vous devez ouvrir le fichier pour lequel vous demandez l'information avec _file1_..."), 2u);
  // The request using an expression, the LPRINT setting and the point names.
  EXPECT_EQ(count(run, kInterpreter), 3u);
  // Each failure is cleared: every directive got its prompt.
  EXPECT_EQ(count(run, "  DIRECTIVE ? "), 8u);
}

TEST_F(E2E, AKeywordSplitAcrossLinesIsFound) {
  const e2e::Run run = e2e::run_zephlot("CGROUP&\nSV3='SV3' &\n\nCTITT1='Run&\n A'\nQUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(count(run, "  CGROUPSV3 FOURNI SV3             "), 1u);
  EXPECT_EQ(count(run, kInterpreter), 0u);
}

TEST_F(E2E, ATopLevelMaskGetsItsLevelAndGoesOnAsARequest) {
  const e2e::Run run = e2e::run_zephlot("LMSKTOP=T MASK_MSKTOP_\nMASK_MSKTOP__K_3\nQUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(count(run, "  **zephlot . directive generee volontairement :LMSKTOP=T MASK_MSKTOP__K_2"), 1u);
  EXPECT_EQ(count(run, "generee volontairement"), 1u);
  EXPECT_EQ(count(run, kInterpreter), 2u);
}

TEST_F(E2E, TheMetafileIsSwitchedOffAndOnWithoutGraphicsErrors) {
  fixtures::write_small_model_file("conf");
  const e2e::Run run = e2e::run_zephlot(
      "NOSAV\n"
      "SAV\n"
      "_FILE1_'conf'\n"
      "NOSAV\n"
      "NOSAVE\n"
      "SAV\n"
      "SAVE\n"
      "NOSAV UM\n"
      "NOSAV\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(count(run, "  NOSAV : le metafichier n'est pas encore ouvert"), 1u);
  EXPECT_EQ(count(run, "  SAV : le metafichier n'est pas encore ouvert"), 1u);
  EXPECT_EQ(count(run, "  NOSAV : l'enregistrement du metafichier est deja arrete"), 1u);
  EXPECT_EQ(count(run, "  SAV : l'enregistrement du metafichier est deja en cours"), 1u);
  // NOSAV followed by more text is a request: typed line, joined directive,
  // then the interpreter.
  const auto request = std::find(run.lines.begin(), run.lines.end(), " NOSAV UM");
  ASSERT_LT(request + 2, run.lines.end());
  EXPECT_EQ((request + 2)->rfind(kInterpreter, 0), 0u) << *(request + 2);
  // No error of the graphics library while switching or at the end, and a
  // complete metafile although the run ends with the metafile switched off.
  EXPECT_TRUE(e2e::lines_with(run.lines, "GKS").empty());
  ASSERT_FALSE(run.gmeta.empty());
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
}

}  // namespace
