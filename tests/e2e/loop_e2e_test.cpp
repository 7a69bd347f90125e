// The directive loop of the built program: prompts, echoes, joining of
// continued lines, the limits that end the run, comments, quotes, QUIT,
// the switch to the terminal, and the replay of a run from its journal.
#include <algorithm>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"

using e2e::E2E;

namespace {

namespace fs = std::filesystem;

const std::string kFirstPrompt = "  ENTREZ VOS DIRECTIVES ";
const std::string kPrompt = "  DIRECTIVE ? ";
const std::string kNoTerminal = "  zephlot : fin des directives et VARTTY non defini : fin du programme";

// True when WANTED appear in LINES in this order (other lines may come
// between them).
::testing::AssertionResult in_order(const std::vector<std::string> &lines, const std::vector<std::string> &wanted) {
  std::size_t at = 0;
  for (const std::string &w : wanted) {
    auto it = std::find(lines.begin() + static_cast<long>(at), lines.end(), w);
    if (it == lines.end()) {
      std::string all;
      for (const auto &l : lines) all += "[" + l + "]\n";
      return ::testing::AssertionFailure() << "missing in order: [" << w << "] in\n" << all;
    }
    at = static_cast<std::size_t>(it - lines.begin()) + 1;
  }
  return ::testing::AssertionSuccess();
}

long count_of(const std::vector<std::string> &lines, const std::string &line) {
  return std::count(lines.begin(), lines.end(), line);
}

TEST_F(E2E, PromptsAndEchoes) {
  const e2e::Run run = e2e::run_zephlot("  xisomin=1 &  dropped after the ampersand\n"
                                        "&\n"
                                        "   xisomax=5\n"
                                        "! a comment\n"
                                        "\n"
                                        "quit\n");
  EXPECT_EQ(run.status, 0) << run.output;
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.front(), kFirstPrompt);
  // Every line is echoed as typed, left-adjusted; then the joined directive,
  // upper-cased, without separator where the lines meet.
  EXPECT_TRUE(in_order(run.lines, {kFirstPrompt, " xisomin=1 &  dropped after the ampersand", " &", " xisomax=5",
                                   " XISOMIN=1XISOMAX=5", kPrompt, " ! a comment", kPrompt, " ", kPrompt,
                                   " quit"}));
  EXPECT_EQ(count_of(run.lines, kFirstPrompt), 1);
  EXPECT_EQ(count_of(run.lines, kPrompt), 3);
  // The journal holds every line read, left-adjusted, as typed.
  EXPECT_EQ(run.journal(), "xisomin=1 &  dropped after the ampersand\n"
                           "  &\n"
                           "xisomax=5\n"
                           "! a comment\n"
                           "   \n"
                           "quit\n");
}

TEST_F(E2E, ACommentEndsAContinuedDirective) {
  const e2e::Run run = e2e::run_zephlot("xisomin=1 &\n! stop here\nxisomax=5\nquit\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(in_order(run.lines, {" xisomin=1 &", " ! stop here", " XISOMIN=1", kPrompt, " xisomax=5",
                                   " XISOMAX=5", kPrompt, " quit"}));
}

TEST_F(E2E, QuitEndsTheRunInItsTwoSpellings) {
  struct Case {
    std::string input, journal;
  };
  const Case cases[] = {{"quit", "quit\n"},
                        {"QUIT", "QUIT\n"},
                        {"  QUITTER", "QUITTER\n"},  // a longer word that begins with it
                        {"xisomin=1 &\nQUIT", "xisomin=1 &\nQUIT\n"}};  // as a continuation line
  for (const Case &c : cases) {
    SCOPED_TRACE(c.input);
    for (const auto &f : fs::directory_iterator(".")) fs::remove_all(f.path());
    const e2e::Run run = e2e::run_zephlot(c.input + "\nnever read\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(e2e::lines_with(run.lines, "never").empty()) << run.output;
    EXPECT_TRUE(e2e::lines_with(run.lines, "VARTTY").empty()) << run.output;
    EXPECT_EQ(count_of(run.lines, kPrompt), 0);
    // The QUIT line is journaled, and the journal is complete.
    EXPECT_EQ(run.journal(), c.journal);
  }
}

// The same word in any other mix of cases, or inside a longer word, is not
// caught by the reading loop: upper-cased, it reaches the file part, which
// ends the run. Within quotes it does not.
TEST_F(E2E, QuitInAnyOtherCaseEndsTheRunThroughTheFilePart) {
  fixtures::write_small_model_file("run1");
  for (const char *quit : {"Quit", "qUIT now", "EQUIT"}) {
    SCOPED_TRACE(quit);
    for (const auto &f : fs::directory_iterator("."))
      if (f.path().filename() != "run1.des" && f.path().filename() != "run1.zdx") fs::remove_all(f.path());
    const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\nUM_K_2_T_3600\n" + std::string(quit) + "\nUM_K_3\nquit\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.journal(), "_FILE1_'run1'\nUM_K_2_T_3600\n" + std::string(quit) + "\n");
    EXPECT_TRUE(e2e::lines_with(run.lines, "UM_K_3").empty()) << run.output;
    EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
  }
  const e2e::Run quoted = e2e::run_zephlot("CTITT1='Quit'\nxisomin=2\nquit\n");
  EXPECT_TRUE(in_order(quoted.lines, {" CTITT1='Quit'", kPrompt, " xisomin=2", " XISOMIN=2", kPrompt, " quit"}))
      << quoted.output;
}

TEST_F(E2E, ALineOver80CharactersEndsTheRun) {
  const std::string long_line = std::string(40, 'a') + " " + std::string(40, 'b');  // 81 characters
  const std::string long_comment = "!" + std::string(89, 'c');
  const e2e::Run run = e2e::run_zephlot(long_comment + "\n   " + long_line + "\nxisomin=1\nquit\n");
  // The run ends as for QUIT, with a status that tells a batch caller the
  // directives were not all carried out.
  EXPECT_EQ(run.status, 1) << run.output;
  // A comment may be longer: its first 80 characters are journaled.
  EXPECT_TRUE(in_order(run.lines, {" " + long_comment.substr(0, 80), kPrompt, " -- Directive:", " " + long_line,
                                   "  depassant 80 car. : ABORT"}));
  EXPECT_TRUE(e2e::lines_with(run.lines, "xisomin").empty()) << run.output;
  EXPECT_EQ(count_of(run.lines, kPrompt), 1);
  // The offending line is not journaled.
  EXPECT_EQ(run.journal(), long_comment.substr(0, 80) + "\n");
}

TEST_F(E2E, TwentyFiveContinuedLinesEndTheRun) {
  std::string lines;
  for (int i = 0; i < 25; ++i) lines += "a&\n";
  const e2e::Run run = e2e::run_zephlot(lines + "xisomin=1\nquit\n");
  EXPECT_EQ(run.status, 1) << "not all directives carried out";
  EXPECT_EQ(count_of(run.lines, " a&"), 25);
  EXPECT_EQ(e2e::lines_with(run.lines, "lignes pour une directive"),
            std::vector<std::string>{" -- Pas plus de           25 lignes pour une directive : ABORT"});
  EXPECT_TRUE(e2e::lines_with(run.lines, "xisomin").empty());
  // The 25th line has been journaled.
  // An entry shorter than 3 characters is right-aligned in 3.
  std::string expected;
  for (int i = 0; i < 25; ++i) expected += " a&\n";
  EXPECT_EQ(run.journal(), expected);
}

TEST_F(E2E, TwentyFourContinuedLinesAndALastOneMakeADirective) {
  std::string lines;
  for (int i = 0; i < 24; ++i) lines += "a&\n";
  const e2e::Run run = e2e::run_zephlot(lines + "b\nquit\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(in_order(run.lines, {" b", " " + std::string(24, 'A') + "B", kPrompt, " quit"}));
  EXPECT_TRUE(e2e::lines_with(run.lines, "ABORT").empty());
}

TEST_F(E2E, AnOddQuoteCountDropsTheDirective) {
  const e2e::Run run = e2e::run_zephlot("um _file1_'run1\nquit\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(in_order(run.lines, {" um _file1_'run1",
                                   "  NB DE GUILLEMETS ET(/OU) DE QUOTES IMPAIR. VERIFIEZ LA SYNTAXE DE VOS INSTRUCTIONS D ENTREE",
                                   kPrompt, " quit"}));
  EXPECT_TRUE(e2e::lines_with(run.lines, "UM _FILE1_").empty()) << run.output;
}

TEST_F(E2E, TooManyQuotesAreRefused) {
  std::string directive;
  for (int i = 0; i < 18; ++i) {
    std::string line;
    for (int k = 0; k < 5; ++k) line += "'a'";
    directive += line + "&\n";  // 10 quotes a line
  }
  directive += "'a''a'\n";  // 18 * 10 + 4 = 184 quotes
  const e2e::Run run = e2e::run_zephlot(directive + "quit\n");
  EXPECT_EQ(run.status, 0);
  const auto refused = e2e::lines_with(run.lines, "SUPERIEUR A");
  ASSERT_EQ(refused.size(), 1u) << run.output;
  EXPECT_NE(refused[0].find("184"), std::string::npos) << refused[0];
  EXPECT_TRUE(in_order(run.lines, {refused[0], kPrompt, " quit"}));
}

TEST_F(E2E, EndOfInputWithoutTerminal) {
  // The directive cut by the end of input is still processed, then the run
  // ends with a clear line and a complete journal.
  const e2e::Run run = e2e::run_zephlot("xisomin=1 &\nxisomax=2 &\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(in_order(run.lines, {" xisomax=2 &", kNoTerminal, " ", " XISOMIN=1XISOMAX=2"}));
  EXPECT_EQ(run.lines.back().find("DIRECTIVE ?"), std::string::npos);
  EXPECT_EQ(run.journal(), "xisomin=1 &\nxisomax=2 &\n");

  const e2e::Run empty = e2e::run_zephlot("", {{"VARTTY", "   "}});
  EXPECT_EQ(empty.status, 0);
  EXPECT_TRUE(in_order(empty.lines, {kFirstPrompt, kNoTerminal}));
}

TEST_F(E2E, EndOfInputGoesOnAtTheTerminal) {
  std::ofstream("terminal") << "xisomax=3\nquit\nnever read\n";
  const e2e::Run run = e2e::run_zephlot("xisomin=1\n", {{"VARTTY", (dir_ / "terminal").string()}});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(in_order(run.lines, {" XISOMIN=1", kPrompt, "  zephlot INTERACTIF : ENTREZ VOS DIRECTIVES ", " ",
                                   kPrompt, " xisomax=3", " XISOMAX=3", kPrompt, " quit"}));
  EXPECT_TRUE(e2e::lines_with(run.lines, "never").empty());
  EXPECT_EQ(run.journal(), "xisomin=1\nxisomax=3\nquit\n");
}

TEST_F(E2E, ATerminalThatCannotBeUsedEndsTheRun) {
  {
    const e2e::Run run = e2e::run_zephlot("xisomin=1\n", {{"VARTTY", "/no/such/terminal"}});
    EXPECT_EQ(run.status, 0);
    const auto said = e2e::lines_with(run.lines, "VARTTY=/no/such/terminal impossible");
    ASSERT_EQ(said.size(), 1u) << run.output;
    EXPECT_NE(said[0].find("fin du programme"), std::string::npos);
  }
  for (const auto &f : fs::directory_iterator(".")) fs::remove_all(f.path());
  {
    // A terminal at its end too: one line, no loop.
    const e2e::Run run = e2e::run_zephlot("", {{"VARTTY", "/dev/null"}});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(in_order(run.lines, {kFirstPrompt, "  zephlot INTERACTIF : ENTREZ VOS DIRECTIVES ", " ", kPrompt,
                                     "  zephlot : fin des directives sur le terminal /dev/null : fin du programme"}))
        << run.output;
    EXPECT_EQ(count_of(run.lines, kPrompt), 1);
  }
}

TEST_F(E2E, TheRunEndsAfterItsHundredThousandthDirective) {
  std::string input(100000, '\n');
  input += "never read\n";
  const e2e::Run run = e2e::run_zephlot(input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(count_of(run.lines, kFirstPrompt) + count_of(run.lines, kPrompt), 100000);
  EXPECT_TRUE(e2e::lines_with(run.lines, "never").empty());
  EXPECT_TRUE(e2e::lines_with(run.lines, "VARTTY").empty());
}

TEST_F(E2E, TheJournalReplaysTheRun) {
  const std::string session = "! replayed session\n"
                              "  xisomin=1 &  comment after the ampersand\n"
                              "xisomax=5\n"
                              "\n"
                              "um 'odd\n"
                              "Quit\n"
                              "ctitb1='Mixed Case Title'\n"
                              "quit\n";
  const e2e::Run first = e2e::run_zephlot(session);
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(first.journals.size(), 1u);
  const fs::path journal = first.journals.front();
  const std::string recorded = fixtures::slurp(journal.string());

  const e2e::Run replay = e2e::run_zephlot(recorded);
  ASSERT_EQ(replay.status, 0);
  // The earlier journal is kept; the replay writes its own.
  ASSERT_EQ(replay.journals.size(), 2u);
  EXPECT_EQ(fixtures::slurp(journal.string()), recorded);
  const fs::path second = replay.journals[0] == journal ? replay.journals[1] : replay.journals[0];
  EXPECT_EQ(fixtures::slurp(second.string()), recorded);
  EXPECT_EQ(replay.output, first.output);
}

}  // namespace

namespace {

// A run that ends on QUIT while the joined text before it holds quoted
// names beyond column 80 still ends the graphics output: the metafile is
// complete and the files named there are not attached again.
TEST_F(E2E, QuitAfterQuotedTextStillClosesTheMetafile) {
  fixtures::ModelDescription model;
  model.base = "run1";
  fixtures::write_model_file(model);
  const std::string filler(78, 'x');
  const e2e::Run run = e2e::run_zephlot("_file1_'run1'\n" + filler + " &\n_file2_'run1' &\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  ASSERT_FALSE(run.out_dia.empty()) << "the first file was attached";
  ASSERT_FALSE(run.gmeta.empty()) << run.output;
  EXPECT_GE(e2e::metafile_frames(run.gmeta), 0);
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
  EXPECT_TRUE(e2e::lines_with(run.lines, "deja ouvert").empty()) << run.output;
  EXPECT_EQ(run.journal(), "_file1_'run1'\n" + filler + " &\n_file2_'run1' &\nQUIT\n");
}

}  // namespace
