// Whole runs through the horizontal image: the values listing of a section
// at a model level written to FICVAL with LPRINT=T, and contour levels typed
// at the terminal, journalled so that the journal replays the run.
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"
#include "support/fixed_text.hpp"

using e2e::E2E;

namespace {

std::vector<std::string> trimmed_lines(const std::string &text) {
  std::vector<std::string> lines;
  for (const std::string &l : fixtures::lines_of(text)) lines.emplace_back(support::trim_right(l));
  return lines;
}

TEST_F(E2E, TheValuesListingOfAModelLevelGoesToFicval) {
  fixtures::write_small_model_file("run1");
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\nLPRINT=T\nTHM_K_2_T_3600\nQUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(e2e::lines_with(run.lines, " LPRINT=T --> Les valeurs seront mises dans le fichier FICVAL ").size(), 1u);
  EXPECT_TRUE(e2e::lines_with(run.lines, "image_fordiachro : ").empty());
  ASSERT_FALSE(run.ficval.empty());
  const std::vector<std::string> lines = trimmed_lines(fixtures::slurp(run.ficval.string()));
  // The 5 by 4 physical points of the file, one block of five columns.
  ASSERT_EQ(lines.size(), 4u + 4u + 4u) << fixtures::slurp(run.ficval.string());
  // The group, the process title and the time of the record.
  EXPECT_EQ(lines[0], "CH  G:THM              P:THM                       T:   3600.s");
  EXPECT_EQ(lines[1], support::fit("THM", 40) + "(NIINF-NISUP,NJINF-NJSUP)");
  EXPECT_EQ(lines[2], "niinf   2 njinf   2 nisup   6 njsup   5   K      2");
  EXPECT_EQ(lines[3], "NBVAL en I    5  NBVAL en J    4   iter  1");
  EXPECT_EQ(lines[5], " J   I->       2               3               4               5               6");
  const char *rows[] = {"   5  ", "   4  ", "   3  ", "   2  "};
  for (int r = 0; r < 4; ++r) {
    const std::string &l = lines[static_cast<std::size_t>(7 + r)];
    EXPECT_EQ(l.substr(0, 6), rows[r]);
    EXPECT_EQ(l.size(), 6u + 5u * 15u) << l;
  }
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
}

TEST_F(E2E, TypedContourLevelsAreJournalledAndReplayed) {
  fixtures::write_small_model_file("run1");
  const std::string input = "_FILE1_'run1'\nNIMNMX=2\nTHM_K_2_T_3600\n300.\n 301.5\n9999.\nTHM_K_3_T_3600\nABC\nQUIT\n";
  const e2e::Run run = e2e::run_zephlot(input);
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(e2e::lines_with(run.lines, " NIMNMX=2 . ABSENCE DE VALEURS DANS XISOLEV=").size(), 2u) << "asked again";
  // A word is no answer: it ends the list and is read as the next directive.
  const std::string given_back = "  zephlot : ABC n'est pas une reponse a la question ; ligne lue comme directive";
  EXPECT_EQ(e2e::lines_with(run.lines, given_back).size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, " PB AVEC LE NOM DU GROUPE ou DU PARAMETRE : ABC").size(), 1u);
  const std::string journal = run.journal();
  EXPECT_EQ(journal, "_FILE1_'run1'\nNIMNMX=2\nTHM_K_2_T_3600\n300.\n301.5\n9999.\nTHM_K_3_T_3600\nABC\nQUIT\n");

  // The journal fed back as standard input asks the same questions and
  // reads the same answers.
  std::filesystem::remove_all("replay");
  std::filesystem::create_directory("replay");
  std::filesystem::copy_file("run1.des", "replay/run1.des");
  std::filesystem::copy_file("run1.zdx", "replay/run1.zdx");
  std::filesystem::current_path("replay");
  const e2e::Run replay = e2e::run_zephlot(journal);
  std::filesystem::current_path("..");
  EXPECT_EQ(replay.status, 0) << replay.output;
  EXPECT_EQ(replay.journal(), journal);
  EXPECT_EQ(e2e::lines_with(replay.lines, given_back).size(), 1u) << replay.output;
}

}  // namespace

// The values listing holds the values the file holds, and the contour levels
// of each level mode follow from them and from the settings: an interval
// between bounds gives its count of levels, an interval of 0 falls back to
// the automatic levels, a user list is taken as typed.
TEST_F(E2E, TheListedValuesAreTheFilesAndTheLevelsFollowTheMode) {
  fixtures::write_small_model_file("run1");
  fixtures::ModelDescription desc;
  desc.nimax = 5, desc.njmax = 4, desc.nkmax = 3;
  const fixtures::Group *thm = nullptr;
  for (const fixtures::Group &g : desc.groups)
    if (g.name == "THM") thm = &g;
  ASSERT_NE(thm, nullptr);

  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\nNVERBIA=5\nLPRINT=T\n"
      "NIMNMX=1\nXISOMIN=288.\nXISOMAX=292.\nXDIAINT=0.5\nTHM_K_2_T_3600\n"
      "XDIAINT=0.\nTHM_K_2_T_3600\n"
      "NIMNMX=2\nXISOLEV=289.,290.5,291.,9999.\nTHM_K_2_T_3600\nQUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);

  // Mode 1: 288 to 292 by 0.5, nine levels (the second count line).
  const auto counts = e2e::lines_with(run.lines, " ztabmin  max, int,ICL ");
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(std::stoi(counts[1].substr(counts[1].find_last_of(' ') + 1)), 9);
  // An interval of 0 falls back to the automatic levels.
  EXPECT_EQ(e2e::lines_with(run.lines, " NIMNMX FORCE A LA VALEUR -1").size(), 1u);
  // Mode 2 with a list: no question at the terminal.
  EXPECT_TRUE(e2e::lines_with(run.lines, "ABSENCE DE VALEURS DANS XISOLEV").empty());

  // Three listings, each of the 5 x 4 window's values at level 2, time 1.
  const std::vector<std::string> lines = trimmed_lines(fixtures::slurp(run.ficval.string()));
  ASSERT_EQ(lines.size(), 3u * 12u);
  for (int listing = 0; listing < 3; ++listing)
    for (int row = 0; row < 4; ++row) {
      const int j = 5 - row;  // the last row first
      std::istringstream values(lines[static_cast<std::size_t>(12 * listing + 7 + row)]);
      int label = 0;
      values >> label;
      EXPECT_EQ(label, j);
      for (int i = 2; i <= 6; ++i) {
        double v = 0.;
        values >> v;
        EXPECT_NEAR(v, fixtures::group_value(desc, *thm, i, j, 2, 1, 1, 1), 1e-4) << i << "," << j;
      }
    }
}
