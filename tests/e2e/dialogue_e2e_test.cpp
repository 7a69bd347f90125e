// The label dialogues and the 3-D switches in whole runs: answers are read
// between two directives and journaled so that the journal replays the run;
// refused or failed 3-D computations do not refuse the later directives.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "e2e_util.hpp"
#include "support/format.hpp"

using e2e::E2E;

namespace {

namespace fs = std::filesystem;
using support::free_form;

std::string echo(const std::string &before_equal, bool v) { return free_form({before_equal, " FOURNI ", v}); }

long count_of(const std::vector<std::string> &lines, const std::string &line) {
  return std::count(lines.begin(), lines.end(), line);
}

TEST_F(E2E, LabelDialoguesAreJournaledAndReplayed) {
  std::string many;  // 25 values, more than one journal line holds
  for (int k = 1; k <= 25; ++k) many += std::to_string(k * 1000) + (k == 12 ? "\n" : " ");
  const std::string input = "LBLUSER2=T\n3\n10 20 30\n"
                            "LBLUSER1=T LBLUSER3=T\n2\n5,6\n25\n" + many + "\n"
                            "LBLUSER4=T\nabc\n"
                            "NIINF=4\nQUIT\n";
  const e2e::Run run = e2e::run_zephlot(input);
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  const std::string how_many = free_form({"Indiquez le nombre de isolignes \xE0 labeller"});
  EXPECT_EQ(count_of(run.lines, how_many), 4);
  for (int n : {3, 2, 25}) EXPECT_EQ(count_of(run.lines, free_form({"Indiquez les ", n, " valeurs"})), 1) << n;
  // A word is no answer: the question has none, and the word is read as the
  // next directive.
  EXPECT_EQ(count_of(run.lines, free_form({" zephlot : ", "abc",
                                           " n'est pas une reponse a la question ; ligne lue comme directive"})),
            1);
  EXPECT_EQ(count_of(run.lines, free_form({" *PB pas de reponse a la question de ", "LBLUSER4"})), 1);
  EXPECT_EQ(count_of(run.lines, free_form({" LBLUSER4 remis a .FALSE. ; liste inchangee ; directive ignoree"})), 1);
  EXPECT_EQ(count_of(run.lines, " ABC"), 1) << "abc read as a directive";
  // The answers are not taken for directives: the session goes on with the
  // line after them.
  EXPECT_EQ(count_of(run.lines, free_form({" NIINF FOURNI ", 4})), 1);
  EXPECT_EQ(e2e::lines_with(run.lines, "  DIRECTIVE ? ").size(), 5u);

  // Values wider than 4 columns are journaled whole, as many as 80 columns
  // hold.
  std::string values_lines;
  for (auto [first, last] : {std::pair{1, 15}, std::pair{16, 25}}) {
    std::string l;
    for (int k = first; k <= last; ++k) l += (l.empty() ? "" : " ") + std::to_string(k * 1000);
    values_lines += l + "\n";
  }
  const std::string journal = run.journal();
  EXPECT_EQ(journal, "LBLUSER2=T\n  3\n10  20  30\n"
                     "LBLUSER1=T LBLUSER3=T\n  2\n5   6\n 25\n" + values_lines +
                     "LBLUSER4=T\nabc\n"
                     "NIINF=4\nQUIT\n");

  // The journal fed back gives the same run.
  fs::create_directory("replay");
  fs::current_path("replay");
  const e2e::Run replay = e2e::run_zephlot(journal);
  EXPECT_EQ(replay.status, 0);
  EXPECT_EQ(replay.lines, run.lines);
  EXPECT_EQ(replay.journal(), journal);
}

TEST_F(E2E, TheEndOfInputDuringADialogueEndsTheRun) {
  const e2e::Run run = e2e::run_zephlot("LBLUSER1=T\n4\n1 2\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(count_of(run.lines, free_form({" *PB fin des entrees pendant la question de ", "LBLUSER1"})), 1);
  EXPECT_EQ(run.journal(), "LBLUSER1=T\n  4\n1 2\n");
}

TEST_F(E2E, RefusedAndFailedComputationsDoNotRefuseLaterDirectives) {
  const e2e::Run run = e2e::run_zephlot(
      // No box: refused, the rest of the line dropped.
      "LMASK3D_XZ=T LFT3C=T\n"
      "LINDSP=T\n"
      // A box, then two planes: one cleared per directive.
      "XXH=5000. XYH=5000. XZH=3000.\n"
      "LMASK3D_XY=T LMASK3D_YZ=T\n"
      "LCHREEL=T\n"
      "L24H=T\n"
      // The colour table switches.
      "LTABCOLDEF=F LTABCOLDEF2=T\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> wanted = {
      free_form({" Definissez une fenetre (en metres) dans XXL= XXH= XYL= XYH= XZL= XZH="}),
      free_form({" LMASK3D_XZ remis a .FALSE. "}),
      echo("LINDSP", true),
      free_form({" LMASK3D_XY remis a .FALSE. "}),
      // The switches of the next directive come before the mask runs again.
      echo("LCHREEL", true),
      free_form({" LMASK3D_YZ remis a .FALSE. "}),
      echo("L24H", true),
      echo("LTABCOLDEF", false),
      echo("LTABCOLDEF=F LTABCOLDEF2", true),
  };
  auto at = run.lines.begin();
  for (const std::string &w : wanted) {
    at = std::find(at, run.lines.end(), w);
    ASSERT_NE(at, run.lines.end()) << w;
  }
  EXPECT_TRUE(e2e::lines_with(run.lines, "LFT3C FOURNI").empty());
  // No file attached: no tracers to build the mask from.
  EXPECT_EQ(e2e::lines_with(run.lines, " Absence de variable LGXM, SVM001, LGXT ou SVT001").size(), 2u);
  EXPECT_TRUE(e2e::lines_with(run.lines, "Pour une nouvelle visualisation").empty());
}

}  // namespace
