// The questions a request asks in the middle of its work (contour levels,
// label lists, colour indices, file names, confirmations, the wait for
// Return). Answers come through the one directive reader, so directives and
// answers keep their order, and go to the journal as they are read, flushed
// at once, so that a replayed journal meets the same answers without a
// terminal.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zephlot {

// Reads the answer to a question: the next line, going on at the terminal
// when the input in use has ended. False when no input is left at all.
bool read_answer(std::string &line);
// The same, with the question's PROMPT written when the reading goes on at
// the terminal.
bool read_answer(std::string &line, std::string_view prompt);

// An answer of integers typed over one or more lines.
struct IntegerAnswer {
  enum class Status { kOk, kNotInteger, kEnd };
  Status status = Status::kOk;
  std::vector<int> values;
  std::vector<std::string> lines;  // the lines read, as given
  std::string bad;                 // the item that is not an integer
  bool ok() const { return status == Status::kOk; }
};

// Reads COUNT integers in free form (blanks or commas between them), over
// as many lines as it takes; blank lines are skipped and the items after
// the COUNT-th on its line are ignored. A COUNT of 0 still reads one line,
// as the question waits for an answer. PROMPT is written when the reading
// goes on at the terminal.
IntegerAnswer read_integers(std::size_t count, std::string_view prompt);

// Writes an answer to the journal of the run (when there is one) and
// flushes it: a text as given, an integer, or a list of integers.
void journal_answer(std::string_view text);
void journal_answer(int value);
void journal_answers(std::span<const int> values);
// Writes the lines of an answer to the journal as they were read (an answer
// that could not be used, so that a replay meets it again), and flushes.
void journal_lines(std::span<const std::string> lines);

}  // namespace zephlot
