// The questions a request asks in the middle of its work (contour levels,
// label lists, colour indices, file names, confirmations, the wait for
// Return). Answers come through the one directive reader, so directives and
// answers keep their order, and go to the journal as they are read, flushed
// at once, so that a replayed journal meets the same answers without a
// terminal.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zephlot {

// Reads the answer to a question: the next line, going on at the terminal
// when the input in use has ended. False when no input is left at all.
bool read_answer(std::string &line);

// Writes an answer to the journal of the run (when there is one) and
// flushes it: a text as given, an integer, or a list of integers.
void journal_answer(std::string_view text);
void journal_answer(int value);
void journal_answers(std::span<const int> values);

}  // namespace zephlot
