// The one reader of directive lines and interactive answers. It reads
// standard input (a string stream in tests); when that ends, the main
// routine switches it to the terminal named by VARTTY, where the session
// goes on. The interactive questions of the plot routines read their
// answers from the same reader, so directives and answers keep their order.
#pragma once

#include <cstddef>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>
#include <utility>

namespace zephlot {

class DirectiveInput {
 public:
  // Result of a switch to the terminal.
  enum class Reopen {
    Done,        // reading goes on from the terminal
    NoName,      // VARTTY unset or blank
    OpenFailed,  // the file named by VARTTY cannot be opened for reading
    Exhausted,   // already reading the terminal, which has ended too
  };

  // IN_IS_TERMINAL: the input is the user's terminal itself.
  explicit DirectiveInput(std::istream &in, bool in_is_terminal = false)
      : in_(&in), in_is_terminal_(in_is_terminal) {}

  // Characters kept of an input line: the rest of a longer line is read
  // and dropped, never held, so a line without end takes no memory.
  static constexpr std::size_t kLineWidth = 100;

  // Reads the next line, without its line end (a carriage return before it
  // is dropped too), cut to kLineWidth characters. False at the end of the
  // input in use.
  bool read_line(std::string &line);

  // Closes the input in use and opens the file named by the environment
  // variable VARTTY (leading and trailing blanks removed) in its place.
  // Done only once: from the terminal there is nowhere else to go.
  Reopen reopen_terminal();

  // At the end of the input: switches to the terminal and announces it
  // (" zephlot INTERACTIF : ENTREZ VOS DIRECTIVES "). Returns false, after a
  // one-line message that the run ends, when there is no terminal to go on
  // with (VARTTY unset or blank, an open that fails, a terminal at its end).
  bool continue_on_terminal();

  // Reads an answer to an interactive question: the next line, going on at
  // the terminal when the input in use has ended. False when no input is
  // left at all.
  bool read_answer(std::string &line);
  // The same, but the question's own PROMPT is written when the reading
  // goes on at the terminal (the question was asked of the input that has
  // ended); an empty PROMPT writes nothing. When no terminal can be opened
  // the reason is said in one line.
  bool read_answer(std::string &line, std::string_view prompt);

  // The wait of a picture on the X11 window until the user ends a line. It
  // never takes a directive line: when the directives come from a terminal
  // (standard input is one, or the reading went on at the VARTTY terminal)
  // the user's line is read there; when they come from a file or a pipe,
  // a line is read from the terminal named by VARTTY, opened for the waits;
  // without one nobody can answer, and the pictures follow each other
  // (said once). The line is discarded and goes to no journal. False when
  // there was no wait.
  bool wait_for_return();

  // Gives LINE back to the input: the next read returns it first. For an
  // answer that turns out to be the next directive. One line is held.
  void push_back(std::string line) {
    pending_ = std::move(line);
    has_pending_ = true;
  }

  bool on_terminal() const { return terminal_.is_open(); }
  // The terminal name tried by the last reopen (blank when VARTTY was unset).
  const std::string &terminal_name() const { return terminal_name_; }
  // Error text of a failed open.
  const std::string &reopen_error() const { return reopen_error_; }

  // Reads from IN from now on, as a fresh reader (tests); IN_IS_TERMINAL
  // says that IN is read from a terminal.
  void reset(std::istream &in, bool in_is_terminal = false);

 private:
  std::istream *in_;
  // The rest of the last line read is still to be dropped: the line was
  // cut at kLineWidth before its end was seen.
  bool rest_to_drop_ = false;
  // Drops the rest of the last line read when it was cut.
  void drop_rest();
  std::ifstream terminal_;
  bool tried_terminal_ = false;
  std::string terminal_name_;
  std::string reopen_error_;
  // Says why the run cannot go on at the terminal.
  void say_no_terminal(Reopen why) const;

  std::string pending_;
  bool has_pending_ = false;

  bool in_is_terminal_ = false;
  // The terminal of the waits while the directives come from a file.
  std::ifstream wait_terminal_;
  bool tried_wait_terminal_ = false;
  bool said_no_wait_ = false;
  bool open_wait_terminal();
};

// The process-wide reader, over standard input.
DirectiveInput &directive_input();

// The process-wide reader as it starts: over standard input, nothing read.
void reset_directive_input();

}  // namespace zephlot
