// The directive reader: lines, the end of input, the switch to VARTTY.
#include "zephlot/dialogue/directive_input.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "zephlot/dialogue/creatlink.hpp"
#include "zephlot/dialogue/questions.hpp"

namespace {

using Reopen = zephlot::DirectiveInput::Reopen;

// Feeds the directive reader from in-memory streams, with VARTTY naming an ordinary scratch file
// that plays the terminal. Lines come from the first stream until it ends; reopen_terminal() then
// moves the reader to the VARTTY file, a step that read_answer() takes by itself. The number
// questions, read_integers() and read_reals(), go through the process-wide directive_input(), so
// their tests point it at a local stream and hand it back to std::cin at the end. A line can also
// be given back to the reader, and it then comes out before the rest of the stream.
class DirectiveInputTest : public fixtures::ScratchDirTest {
 protected:
  void TearDown() override {
    ::unsetenv("VARTTY");
    // This override replaces the base TearDown, so the base one has to be called here.
    fixtures::ScratchDirTest::TearDown();
  }
};

TEST_F(DirectiveInputTest, ReadsLinesUntilTheEnd) {
  // Three cases in one input: a carriage return goes with the line end, an empty line is a line
  // and not the end, and a last line without a newline is still delivered. Leading blanks are
  // kept.
  std::istringstream in("UM _K_2\r\n\n  last line without end");
  zephlot::DirectiveInput input(in);
  std::string line = "stale";
  ASSERT_TRUE(input.read_line(line));
  EXPECT_EQ(line, "UM _K_2");
  ASSERT_TRUE(input.read_line(line));
  EXPECT_EQ(line, "");
  ASSERT_TRUE(input.read_line(line));
  EXPECT_EQ(line, "  last line without end");
  EXPECT_FALSE(input.read_line(line));
  // A failed read empties the string, so a caller cannot mistake the previous line for a new one.
  EXPECT_EQ(line, "");
  EXPECT_FALSE(input.read_line(line));
}

TEST_F(DirectiveInputTest, GoesOnAtTheTerminalNamedByVartty) {
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // the reader opens it.
  std::ofstream("tty.txt") << "QUIT\n";
  ::setenv("VARTTY", "  tty.txt ", 1);
  std::istringstream in("A\n");
  zephlot::DirectiveInput input(in);
  std::string line;
  ASSERT_TRUE(input.read_line(line));
  // read_line() reports the end even though VARTTY is set: the switch needs its own call. The
  // blanks around the name in VARTTY are dropped.
  ASSERT_FALSE(input.read_line(line));
  ASSERT_EQ(input.reopen_terminal(), Reopen::Done);
  EXPECT_TRUE(input.on_terminal());
  EXPECT_EQ(input.terminal_name(), "tty.txt");
  ASSERT_TRUE(input.read_line(line));
  EXPECT_EQ(line, "QUIT");
  // A terminal that ends too leaves nowhere to go.
  EXPECT_FALSE(input.read_line(line));
  // The reader switches once; after that a further call answers Exhausted.
  EXPECT_EQ(input.reopen_terminal(), Reopen::Exhausted);
  EXPECT_FALSE(input.read_line(line));
}

TEST_F(DirectiveInputTest, NoTerminalToGoOnWith) {
  std::string line;
  {
    ::unsetenv("VARTTY");
    std::istringstream in("");
    zephlot::DirectiveInput input(in);
    EXPECT_EQ(input.reopen_terminal(), Reopen::NoName);
    EXPECT_FALSE(input.read_line(line));
    // The failed attempt has used up the one switch, so the second call gives Exhausted and not
    // NoName again.
    EXPECT_EQ(input.reopen_terminal(), Reopen::Exhausted);
  }
  {
    ::setenv("VARTTY", "   ", 1);
    std::istringstream in("");
    zephlot::DirectiveInput input(in);
    // A blank value counts as no name at all.
    EXPECT_EQ(input.reopen_terminal(), Reopen::NoName);
  }
  {
    ::setenv("VARTTY", "no/such/tty", 1);
    std::istringstream in("");
    zephlot::DirectiveInput input(in);
    EXPECT_EQ(input.reopen_terminal(), Reopen::OpenFailed);
    // The name is kept after the failed open, so a message can still quote it.
    EXPECT_EQ(input.terminal_name(), "no/such/tty");
    EXPECT_FALSE(input.reopen_error().empty());
    EXPECT_FALSE(input.read_line(line));
  }
}

TEST_F(DirectiveInputTest, AnAnswerGoesOnAtTheTerminal) {
  std::ofstream("tty.txt") << "7\n";
  ::setenv("VARTTY", "tty.txt", 1);
  std::istringstream in("5\n");
  zephlot::DirectiveInput input(in);
  std::string answer;
  bool got = false;
  auto out = fixtures::output_of([&] { got = input.read_answer(answer); });
  EXPECT_TRUE(got);
  EXPECT_EQ(answer, "5");
  EXPECT_TRUE(out.empty());
  // The stream held a single line, so this call meets its end, moves to the terminal file and
  // reads 7 there. With no prompt given, the general invitation is printed.
  out = fixtures::output_of([&] { got = input.read_answer(answer); });
  EXPECT_TRUE(got);
  EXPECT_EQ(answer, "7");
  EXPECT_EQ(out, std::vector<std::string>{"  zephlot INTERACTIF : ENTREZ VOS DIRECTIVES "});
  out = fixtures::output_of([&] { got = input.read_answer(answer); });
  EXPECT_FALSE(got);
  // Both sources are now at their end, and the closing line names the terminal that was in use.
  EXPECT_EQ(out, std::vector<std::string>{"  zephlot : fin des directives sur le terminal tty.txt : fin du programme"});
}

TEST_F(DirectiveInputTest, AQuestionWritesItsOwnPromptAtTheTerminal) {
  std::ofstream("tty.txt") << "12\n";
  ::setenv("VARTTY", "tty.txt", 1);
  std::istringstream in("");
  zephlot::DirectiveInput input(in);
  std::string answer;
  bool got = false;
  auto out = fixtures::output_of([&] { got = input.read_answer(answer, " INTERACTIF : Entrez le nb d indices de couleur"); });
  EXPECT_TRUE(got);
  EXPECT_EQ(answer, "12");
  // The prompt takes the place of the general invitation and gains one leading blank in print.
  EXPECT_EQ(out, std::vector<std::string>{"  INTERACTIF : Entrez le nb d indices de couleur"});

  ::unsetenv("VARTTY");
  // A new reader is needed, since the first has already made its switch.
  std::istringstream none("");
  zephlot::DirectiveInput ended(none);
  out = fixtures::output_of([&] { got = ended.read_answer(answer, " prompt"); });
  EXPECT_FALSE(got) << "no terminal: no answer, and no wait";
  EXPECT_EQ(out, std::vector<std::string>{"  zephlot : fin des directives et VARTTY non defini : fin du programme"});
}

TEST_F(DirectiveInputTest, IntegerAnswersRunOverLinesAndStopAtWhatIsNotAnInteger) {
  using Status = zephlot::IntegerAnswer::Status;
  // count is how many integers are asked for, lines how many input lines the answer took, and bad
  // the text that stopped it. In the second row commas and line ends both separate: 3, 54 and 52
  // come from four lines, the empty one included, and 60 and 7 are dropped. A count of 0 still
  // takes a blank line. An empty place, as in "4,,5", gives kMissing with the whole line as bad,
  // whereas kNotNumber gives just the word. Values read before the stop are kept.
  struct Case {
    const char *input;
    std::size_t count;
    Status status;
    std::vector<int> values;
    std::size_t lines;
    std::string bad;
  } cases[] = {
      {"3 54 52\n", 3, Status::kOk, {3, 54, 52}, 1, ""},
      {"3,\n\n  54\n52 60 7\nNEXT\n", 3, Status::kOk, {3, 54, 52}, 4, ""},
      {"  \nNEXT\n", 0, Status::kOk, {}, 1, ""},
      {"4 x 5\n", 3, Status::kNotNumber, {4}, 1, "x"},
      {"4 2.5\n", 2, Status::kNotNumber, {4}, 1, "2.5"},
      {"4,,5\n", 3, Status::kMissing, {4}, 1, "4,,5"},
      {"4 /\n", 2, Status::kMissing, {4}, 1, "4 /"},
      {"1 2\n", 3, Status::kEnd, {1, 2}, 1, ""},
  };
  ::unsetenv("VARTTY");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    zephlot::directive_input().reset(in);
    zephlot::IntegerAnswer a;
    // The captured lines are dropped here; the test judges the returned answer alone.
    fixtures::output_of([&] { a = zephlot::read_integers(c.count, " prompt"); });
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(a.values, c.values);
    EXPECT_EQ(a.lines.size(), c.lines);
    EXPECT_EQ(a.bad, c.bad);
  }
  // The local stream is gone after the loop, so the shared reader must not stay on it.
  zephlot::directive_input().reset(std::cin);
}

// A question of numbers that meets a line that is no answer (a directive,
// a comment, a line that is not text) gives it back to the directive
// reader, said in one line: the question has no answer, and the line is
// read next as a directive, not lost. A line that can begin a number is an
// answer, good or bad.
TEST_F(DirectiveInputTest, ALineThatIsNoAnswerGoesBackToTheDirectives) {
  using Status = zephlot::IntegerAnswer::Status;
  // The text is held as std::string because a C string would end at its first zero byte. At 100
  // characters the line just fits the width and comes back whole.
  const std::string nuls(100, '\0');
  // Here lines leaves out the line given back: in the second row the blank line counts, the
  // directive does not. The third row keeps the 3 already read. With a count of 0 the directive is
  // given back too, yet the status is kOk. A quote can begin a number answer, so "'4'" is a bad
  // answer and stays consumed.
  struct Case {
    std::string input;
    std::size_t count;
    Status status;
    std::vector<int> values;
    std::size_t lines;
    std::string given_back;
  } cases[] = {
      {"QUIT\n", 1, Status::kDirective, {}, 0, "QUIT"},
      {"\n  LPRESY=F LGREY=F\nNEXT\n", 2, Status::kDirective, {}, 1, "  LPRESY=F LGREY=F"},
      {"3\n_FILE1_'run'\n", 2, Status::kDirective, {3}, 1, "_FILE1_'run'"},
      {"! a comment\n", 1, Status::kDirective, {}, 0, "! a comment"},
      {nuls + "\n", 1, Status::kDirective, {}, 0, nuls},
      {"NIINF=2\n", 0, Status::kOk, {}, 0, "NIINF=2"},
      {"-4 +5\n", 2, Status::kOk, {-4, 5}, 1, ""},
      {"'4'\n", 1, Status::kNotNumber, {}, 1, ""},
  };
  ::unsetenv("VARTTY");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.input);
    // The extra line leaves something to read when the answer has consumed its own lines.
    std::istringstream in(c.input + "AFTER\n");
    zephlot::directive_input().reset(in);
    zephlot::IntegerAnswer a;
    const auto out = fixtures::output_of([&] { a = zephlot::read_integers(c.count); });
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(a.values, c.values);
    EXPECT_EQ(a.lines.size(), c.lines) << "a line given back is no line of the answer";
    std::string next;
    ASSERT_TRUE(zephlot::directive_input().read_line(next));
    // An empty given_back means that the line was taken as an answer, so nothing may be printed.
    if (c.given_back.empty()) {
      EXPECT_TRUE(out.empty());
      continue;
    }
    EXPECT_EQ(next, c.given_back);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].find(" n'est pas une reponse a la question ; ligne lue comme directive"), std::string::npos)
        << out[0];
  }
  // Reals are read by the same rule.
  std::istringstream in("1.5 -2.5E2\nXPMIN=2\n");
  zephlot::directive_input().reset(in);
  zephlot::RealAnswer r;
  fixtures::output_of([&] { r = zephlot::read_reals(2); });
  EXPECT_TRUE(r.ok());
  // -2.5E2 is read with its exponent, giving -250.
  EXPECT_EQ(r.values, (std::vector<float>{1.5f, -250.f}));
  fixtures::output_of([&] { r = zephlot::read_reals(1); });
  EXPECT_EQ(r.status, zephlot::RealAnswer::Status::kDirective);
  std::string next;
  ASSERT_TRUE(zephlot::directive_input().read_line(next));
  EXPECT_EQ(next, "XPMIN=2");
  zephlot::directive_input().reset(std::cin);
}

// A line is read up to the 100 characters it may hold: the rest of a longer
// line is dropped as it is read, and the next read starts at the next line.
TEST_F(DirectiveInputTest, ALongLineIsCutAtItsWidthAndItsRestDropped) {
  const std::string head(100, 'a');
  // The carriage return is tested around the limit of 100: after 99 characters it is the 100th,
  // after 100 it is the 101st, and after 101 it falls in the dropped rest. In none of these cases
  // may it show up in the line or spoil the start of the next one.
  std::istringstream in(head + std::string(5000, 'b') + "\nNEXT\n" + std::string(99, 'c') + "\r\n" +
                        std::string(100, 'd') + "\r\n" + head + "b\r\nLAST");
  zephlot::DirectiveInput input(in);
  std::string line;
  for (const std::string &expected : {head, std::string("NEXT"), std::string(99, 'c'), std::string(100, 'd'), head,
                                      std::string("LAST")}) {
    ASSERT_TRUE(input.read_line(line));
    EXPECT_EQ(line, expected);
  }
  EXPECT_FALSE(input.read_line(line));
}

// The wait of a picture on the window for the user's Return takes the
// user's line where the user types: on the terminal that the directives
// come from, or, with directives from a file, on the VARTTY terminal; never
// a directive line of the file. A line given back stays for the next read.
TEST_F(DirectiveInputTest, TheWaitForReturnNeverTakesADirectiveLine) {
  {
    std::istringstream in("\nNEXT\n");
    // The second argument says that this stream is itself the terminal, so the wait takes its
    // empty first line and leaves NEXT.
    zephlot::DirectiveInput at_terminal(in, true);
    EXPECT_TRUE(at_terminal.wait_for_return());
    std::string line;
    ASSERT_TRUE(at_terminal.read_line(line));
    EXPECT_EQ(line, "NEXT");
  }
  std::ofstream("tty.txt") << "\n";
  ::setenv("VARTTY", "tty.txt", 1);
  std::istringstream in("NEXT\nLAST\n");
  zephlot::DirectiveInput from_file(in);
  // The line given back must survive the wait, which takes the single empty line of tty.txt.
  from_file.push_back("GIVEN BACK");
  EXPECT_TRUE(from_file.wait_for_return());
  std::vector<std::string> said = fixtures::output_of([&] { EXPECT_FALSE(from_file.wait_for_return()); });
  EXPECT_TRUE(said.empty()) << "a terminal at its end: no wait, nothing said";
  std::string line;
  // The line given back comes first, then the file's lines from the start: the waits took none of
  // them.
  for (const char *expected : {"GIVEN BACK", "NEXT", "LAST"}) {
    ASSERT_TRUE(from_file.read_line(line));
    EXPECT_EQ(line, expected);
  }
  // Without a terminal: no wait, said once.
  ::unsetenv("VARTTY");
  std::istringstream again("NEXT\n");
  zephlot::DirectiveInput no_terminal(again);
  said = fixtures::output_of([&] {
    EXPECT_FALSE(no_terminal.wait_for_return());
    EXPECT_FALSE(no_terminal.wait_for_return());
  });
  // Two waits, one message.
  EXPECT_EQ(said.size(), 1u);
  ASSERT_TRUE(no_terminal.read_line(line));
  EXPECT_EQ(line, "NEXT");
}

TEST(FileNames, OnlyPlainNamesWithoutShellCharactersAreSafe) {
  for (const char *ok : {"tabcol1", "my_table.txt", "A-B+C.1"}) EXPECT_TRUE(zephlot::is_safe_file_name(ok)) << ok;
  // ".." is refused anywhere in a name, even in "a..b" where it is no path step, and so are the
  // empty name, slashes, blanks and shell characters.
  for (const char *bad : {"", ".", "..", "../tab", "dir/tab", "/etc/passwd", "tab;rm", "t$(x)", "a b", "t`x`",
                          "x|y", "a..b", "tab*"})
    EXPECT_FALSE(zephlot::is_safe_file_name(bad)) << bad;
}

TEST_F(DirectiveInputTest, TheProcessReaderCanBeGivenAnotherStream) {
  std::istringstream in("ANSWER 5\n");
  // The stream set through this call is seen by the later calls, because directive_input() gives
  // the same reader each time.
  zephlot::directive_input().reset(in);
  std::string line;
  ASSERT_TRUE(zephlot::directive_input().read_line(line));
  EXPECT_EQ(line, "ANSWER 5");
  EXPECT_FALSE(zephlot::directive_input().read_line(line));
}

}  // namespace
