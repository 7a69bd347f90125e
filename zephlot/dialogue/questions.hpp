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
// the terminal (nothing is written for an empty PROMPT: a question already
// on the screen is not written twice).
bool read_answer(std::string &line, std::string_view prompt);

// An answer of numbers typed over one or more lines.
template <class T>
struct NumberAnswer {
  enum class Status {
    kOk,
    kNotNumber,  // an item is not a number of the type asked for
    kMissing,    // a null value (",,") or a slash before the last number
    kDirective,  // the question met a line that is no answer (given back)
    kEnd,        // no input left
  };
  Status status = Status::kOk;
  std::vector<T> values;
  std::vector<std::string> lines;  // the lines read as answers, as given
  std::string bad;                 // the item or line that could not be used
  bool ok() const { return status == Status::kOk; }
};
using IntegerAnswer = NumberAnswer<int>;
using RealAnswer = NumberAnswer<float>;

// Whether LINE can answer a question of numbers: its first character that
// is not blank may begin a number, a null value or a quoted item. A line
// that begins otherwise (a letter, "_", "!", a control character) is a
// directive or a comment met where an answer was awaited.
bool is_number_answer(std::string_view line);

// Reads COUNT numbers in free form (blanks or commas between them, repeats
// r*c), over as many lines as it takes; blank lines are skipped, a slash
// ends the answer, and the items after the COUNT-th on its line are
// ignored. A COUNT of 0 still reads one line, as the question waits for an
// answer. A line that is no answer (is_number_answer) is given back to the
// directive reader, said in one line: the question then has no answer
// (kDirective; with COUNT 0 the answer is complete), and the line is read
// as the next directive. PROMPT is written when the reading goes on at the
// terminal.
IntegerAnswer read_integers(std::size_t count, std::string_view prompt = {});
RealAnswer read_reals(std::size_t count, std::string_view prompt = {});

// Writes an answer to the journal of the run (when there is one) and
// flushes it: a text as given, an integer, or a list of integers.
void journal_answer(std::string_view text);
void journal_answer(int value);
void journal_answers(std::span<const int> values);
// Writes the lines of an answer to the journal as they were read (an answer
// that could not be used, so that a replay meets it again), and flushes.
void journal_lines(std::span<const std::string> lines);

}  // namespace zephlot
