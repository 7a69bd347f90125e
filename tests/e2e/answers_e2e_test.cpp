// Whole runs: the questions a request asks and the lines that meet them. A
// line that is no answer to a question of numbers is read as the next
// directive, never lost; a question already on the screen is not written
// again at the switch to the terminal; input lines are read up to the 100
// characters a line may hold, however long the line or the input.
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"

using e2e::E2E;

namespace {

namespace fs = std::filesystem;

const std::string kGivenBack = " n'est pas une reponse a la question ; ligne lue comme directive";
const std::string kNoTerminal = "  zephlot : fin des directives et VARTTY non defini : fin du programme";

void write_profile_file() {
  fixtures::ModelDescription d;
  d.base = "pv";
  fixtures::use_sounding_profile(d, 12);
  fixtures::write_model_file(d);
}

const std::string kProfiles = "_FILE1_'pv'\nLDATFILE=F\nNIDEBCOU=2 NJDEBCOU=2 NLMAX=6 NLANGLE=45 PROFILE=3\n"
                              "LCOLINE=T LCOLUSER=T\n";

// The colour of a profile drawn alone is asked while LCOLUSER holds: a QUIT
// met there is no colour, the curve takes colour 1, and the run ends at
// that QUIT (it used to be taken for the answer, and the run ran to the end
// of its input).
TEST_F(E2E, AColourQuestionLeavesTheNextDirectiveToTheDirectives) {
  write_profile_file();
  const e2e::Run run = e2e::run_zephlot(kProfiles + "THM_PV__T_3600_ON_THM_PV__T_10800\ny\n5\n6\nTHM_PV__T_7200\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  INDICE DE COULEUR ? ").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  zephlot : QUIT" + kGivenBack).size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "pas d'indice de couleur lu ; couleur").size(), 1u);
  EXPECT_TRUE(e2e::lines_with(run.lines, kNoTerminal).empty()) << "the run ends at its QUIT";
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2);
  EXPECT_NE(run.journal().find("THM_PV__T_7200\nQUIT\n"), std::string::npos) << run.journal();
}

// When the input ends at a colour question, the answer is read at the
// terminal named by VARTTY: the question, already written, is not written
// twice (profiles and curves against time).
TEST_F(E2E, AQuestionIsWrittenOnceWhenItsAnswerComesFromTheTerminal) {
  write_profile_file();
  std::ofstream("tty") << "5\n6\nQUIT\n";
  e2e::Run run = e2e::run_zephlot(kProfiles + "THM_PV__T_3600_ON_THM_PV__T_10800\ny\n",
                                  {{"VARTTY", fs::absolute("tty").string()}});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  INDICE DE COULEUR POUR THM ? ").size(), 2u) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
  for (const auto &j : run.journals) fs::remove(j);

  fixtures::ModelDescription d;
  d.base = "ts";
  for (fixtures::Group &g : fixtures::time_series_groups()) d.groups.push_back(std::move(g));
  fixtures::write_model_file(d);
  run = e2e::run_zephlot("_FILE2_'ts'\nLDATFILE=F\nLCOLINE=T LCOLUSER=T\nPTHM_FT_\n",
                         {{"VARTTY", fs::absolute("tty").string()}});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  INDICE DE COULEUR POUR THM ? ").size(), 1u) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
}

// The vertical range of a log-pressure section is asked; the settings line
// that meets the question is read as the next directive, so that the map
// after it is drawn with those settings (it used to be lost, the map grey).
TEST_F(E2E, TheSettingsLineMetByANumericQuestionIsApplied) {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = 12, d.njmax = 10, d.nkmax = 4;
  fixtures::write_model_file(d);
  const std::string settings = "LPRESY=F LGREY=F LCOLAREA=T LHACH1=T";
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\nLDATFILE=F\nLDEFCV2IND=T NIDEBCV=2 NJDEBCV=2 NIFINCV=10 NJFINCV=8\nLPRESY=T LGREY=T\n"
      "THM_CV__T_3600\n" + settings + "\nTHM_K_2_T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  ordonnee en Log(P): indiquez XPMIN et XPMAX").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  zephlot : " + settings + kGivenBack).size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " LPRESY FOURNI  F").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "LGREY FOURNI  F").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, ">>>>>>>IMAGE_FORDIACHRO VARIABLE").size(), 1u) << "the map is drawn";
  // The journal holds the line once, where it was read: a replay asks and
  // gives it back the same way.
  const std::string journal = run.journal();
  EXPECT_NE(journal.find("THM_CV__T_3600\n" + settings + "\nTHM_K_2_T_3600\n"), std::string::npos) << journal;
}

// The bounds of a log-pressure section read at the terminal once the
// directives have ended: the prompt " INTERACTIF : " and the question is
// written before the read (none was), and the section is drawn with them.
TEST_F(E2E, TheVerticalBoundsReadAtTheTerminalArePrompted) {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = 12, d.njmax = 10, d.nkmax = 4;
  fixtures::write_model_file(d);
  std::ofstream("tty") << "1000. 500.\nQUIT\n";
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\nLDATFILE=F\nLDEFCV2IND=T NIDEBCV=2 NJDEBCV=2 NIFINCV=10 NJFINCV=8\nLPRESY=T\nTHM_CV__T_3600\n",
      {{"VARTTY", fs::absolute("tty").string()}});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  ordonnee en Log(P): indiquez XPMIN et XPMAX").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  INTERACTIF : ordonnee en Log(P): indiquez XPMIN et XPMAX").size(), 1u);
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
  EXPECT_NE(run.journal().find("THM_CV__T_3600\n1000. 500.\n"), std::string::npos) << run.journal();
}

// Runs zephlot with its address space limited to 256 MiB: a line held whole
// would not fit.
e2e::Run run_in_little_memory(const std::string &input, const e2e::Environment &env) {
  return e2e::run_in_little_memory(input, env, 120, 256ull << 20);
}

// An input without line ends (VARTTY=/dev/zero), at the directive loop or at
// a question: the first 100 characters make a line over 80 characters and
// the run ends as its limit says, in a bounded memory (it used to grow until
// the memory was exhausted).
TEST_F(E2E, AnInputWithoutLineEndsEndsTheRunInBoundedMemory) {
  for (const char *input : {"", "LBLUSER1=T\n"}) {
    SCOPED_TRACE(input);
    const e2e::Run run = run_in_little_memory(input, {{"VARTTY", "/dev/zero"}});
    EXPECT_EQ(run.status, 1) << run.output << run.error;
    EXPECT_EQ(e2e::lines_with(run.lines, "  depassant 80 car. : ABORT").size(), 1u) << run.output;
    for (const auto &j : run.journals) fs::remove(j);
  }
}

// A question answered from an input without line ends (VARTTY=/dev/zero)
// takes the first 100 characters; the rest of that endless line is given up
// with the input, and the run ends at the end of its input (it used to drop
// characters for ever at the next read).
TEST_F(E2E, AQuestionAnsweredFromAnEndlessLineGivesUpThatInput) {
  write_profile_file();
  const e2e::Run run = run_in_little_memory(kProfiles + "THM_PV__T_3600_ON_THM_PV__T_7200\n", {{"VARTTY", "/dev/zero"}});
  EXPECT_EQ(run.status, 0) << run.output << run.error;
  EXPECT_EQ(e2e::lines_with(run.lines, "ligne sans fin de plus de").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "zephlot : fin des directives sur le terminal /dev/zero : fin du programme").size(),
            1u)
      << run.output;
  for (const auto &j : run.journals) fs::remove(j);
}

// A comment line of 300 MB is read through and dropped beyond its 100th
// character; the next line is read.
TEST_F(E2E, AVeryLongCommentLineIsDroppedAsItIsRead) {
  {
    std::ofstream tty("tty", std::ios::binary);
    tty << "!";
    const std::string chunk(1 << 20, 'c');
    for (int k = 0; k < 300; ++k) tty << chunk;
    tty << "\nNIINF=2\nQUIT\n";
  }
  const e2e::Run run = run_in_little_memory("", {{"VARTTY", fs::absolute("tty").string()}});
  fs::remove("tty");
  EXPECT_EQ(run.status, 0) << run.output << run.error;
  EXPECT_EQ(e2e::lines_with(run.lines, " !" + std::string(79, 'c')).size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, " NIINF FOURNI ").size(), 1u) << run.output;
  EXPECT_EQ(run.journal(), "!" + std::string(79, 'c') + "\nNIINF=2\nQUIT\n");
}

}  // namespace

namespace {

// Polylines of a metafile, as its clear-text listing names them.
int polylines(const fs::path &gmeta) {
  const std::string text = e2e::command_output("ctrans -d CTXT " + gmeta.string() + " 2>/dev/null");
  int n = 0;
  for (std::size_t at = text.find("POLYLINE"); at != std::string::npos; at = text.find("POLYLINE", at + 1)) ++n;
  return n;
}

// A picture given up at one of its questions (the line met there is a
// request, read as the next directive) leaves nothing in the metafile: the
// session's metafile is that of a session that draws nothing, its one
// frame that of the end of the run. The same pictures answered draw as
// before.
TEST_F(E2E, APictureGivenUpAtAQuestionLeavesNoFrame) {
  fixtures::ModelDescription d;
  d.base = "run1";
  for (fixtures::Group &g : fixtures::time_series_groups()) d.groups.push_back(std::move(g));
  fixtures::write_model_file(d);
  const std::string section = "NIDEBCOU=2 NJDEBCOU=2 NLMAX=6 NLANGLE=30\n";
  const struct {
    std::string settings, request, begun, answers;  // BEGUN: the answers typed before giving up
  } cases[] = {
      {"LCOLAREA=T LCOLAREASEL=T", "THM_K_2_T_3600", "2\n", "3\n5 6 7"},
      {"LCOLINE=T LCOLINESEL=T", "THM_K_2_T_3600", "2\n", "3\n5 6 7"},
      {"LHACH1=T LHACHSEL=T", "THM_K_2_T_3600", "2\n", "3\n1 2 3"},
      {"NIMNMX=2", "THM_K_2_T_3600", "", "285.\n9999."},
      {section + "LCOLAREA=T LCOLAREASEL=T", "THM_CV__T_3600", "2\n", "3\n5 6 7"},
      {section + "NIMNMX=2", "THM_CV__T_3600", "", "285.\n9999."},
      // Curves against time: a line style, the colour of a variable.
      {"LFTSTYLUSER=T", "PTHM_FT_", "", "1\n1"},
      {"LCOLINE=T LCOLUSER=T", "PTHM_FT1__ON_PUM_FT1_", "", "3\n4"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.settings + " " + c.request);
    // Twice given up, as in a session where the request comes back as the
    // answer.
    const e2e::Run given_up = e2e::run_zephlot("_FILE1_'run1'\nLDATFILE=F\n" + c.settings + "\n" + c.request +
                                               "\n" + c.begun + c.request + "\n" + c.begun + "QUIT\n");
    EXPECT_EQ(given_up.status, 0) << given_up.output;
    EXPECT_GE(e2e::lines_with(given_up.lines, "abandonne").size(), 1u) << given_up.output;
    EXPECT_EQ(e2e::metafile_frames(given_up.gmeta), 1) << given_up.output;
    EXPECT_EQ(polylines(given_up.gmeta), 0);
    EXPECT_TRUE(e2e::metafile_complete(given_up.gmeta));
    fs::remove("gmeta");
    const e2e::Run answered =
        e2e::run_zephlot("_FILE1_'run1'\nLDATFILE=F\n" + c.settings + "\n" + c.request + "\n" + c.answers + "\nQUIT\n");
    EXPECT_EQ(e2e::metafile_frames(answered.gmeta), 1) << answered.output;
    EXPECT_GT(polylines(answered.gmeta), 10);
    fs::remove("gmeta");
    for (const auto &j : given_up.journals) fs::remove(j);
    for (const auto &j : answered.journals) fs::remove(j);
  }
}

// Levels asked at the terminal (NIMNMX=2 with XISOLEV empty): a line that
// is no number ends the list, and is read as the next directive. The
// levels typed before it are drawn; without one the picture is given up,
// said in one line, where the list ended.
TEST_F(E2E, TheLevelListEndsAtALineThatIsNoNumber) {
  fixtures::ModelDescription d;
  d.base = "run1";
  fixtures::write_model_file(d);
  const std::string start = "_FILE1_'run1'\nLDATFILE=F\nNIMNMX=2\n";
  const e2e::Run none = e2e::run_zephlot(start + "THM_K_2_T_3600\nXISOMIN=0.\nQUIT\n");
  EXPECT_EQ(e2e::lines_with(none.lines, "  zephlot : XISOMIN=0." + kGivenBack).size(), 1u) << none.output;
  EXPECT_EQ(e2e::lines_with(none.lines, "  image_fordiachro : aucun niveau d'isocontour donne ; dessin abandonne")
                .size(),
            1u)
      << none.output;
  EXPECT_EQ(e2e::lines_with(none.lines, "  VALEUR XISOMIN FOURNIE :").size(), 1u) << "the line runs as a directive";
  EXPECT_EQ(polylines(none.gmeta), 0);
  fs::remove("gmeta");
  const e2e::Run two = e2e::run_zephlot(start + "THM_K_2_T_3600\n285.\n290.\nXISOMIN=0.\nQUIT\n");
  EXPECT_EQ(e2e::lines_with(two.lines, kGivenBack).size(), 1u) << two.output;
  EXPECT_TRUE(e2e::lines_with(two.lines, "abandonne").empty()) << two.output;
  EXPECT_EQ(e2e::metafile_frames(two.gmeta), 1);
  EXPECT_GT(polylines(two.gmeta), 10);
  // The picture, held back until its levels were typed, is the one the
  // same levels given beforehand draw.
  const std::string raster = "ctrans -d sun -res 400x400 gmeta 2>/dev/null | md5sum";
  const std::string typed = e2e::command_output(raster);
  fs::remove("gmeta");
  e2e::run_zephlot(start + "XISOLEV=285.,290.,9999.\nTHM_K_2_T_3600\nQUIT\n");
  EXPECT_EQ(e2e::command_output(raster), typed);
}

}  // namespace
