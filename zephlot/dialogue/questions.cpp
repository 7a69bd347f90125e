/*
 * Reads answers through the shared directive reader and writes accepted or rejected ones to the
 * journal. read_numbers gathers values line by line until it holds the count asked for, and hands
 * a line that cannot begin an answer to give_back, so that it is read next as a directive. The
 * journal functions do nothing unless NDIR is above 0, and flush after writing.
 */
#include "zephlot/dialogue/questions.hpp"

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/dialogue/journal.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

namespace rc = modd_resolvcar;

namespace {

bool read_number(std::string_view text, int &v) { return support::read_integer(text, v); }
bool read_number(std::string_view text, float &v) { return support::read_real(text, v); }

// The line a question met instead of its answer goes back to the directive
// reader, to be read as the next directive.
void give_back(const std::string &line) {
  say({" zephlot : ", support::trim(line), " n'est pas une reponse a la question ; ligne lue comme directive"});
  directive_input().push_back(line);
}

template <class T>
NumberAnswer<T> read_numbers(std::size_t count, std::string_view prompt) {
  using Answer = NumberAnswer<T>;
  Answer a;
  // With COUNT 0 the second test lets one line be read. Otherwise a blank line, or one with too
  // few values, simply leads to another read.
  while (a.values.size() < count || (count == 0 && a.lines.empty())) {
    std::string line;
    if (!read_answer(line, prompt)) {
      a.status = Answer::Status::kEnd;
      return a;
    }
    if (!is_number_answer(line)) {
      give_back(line);
      if (count > 0) a.status = Answer::Status::kDirective;
      return a;
    }
    a.lines.push_back(line);
    if (count == 0) break;
    const std::size_t slash = line.find('/');
    // The reader is limited to the values still needed. For COUNT 3, the line "1 2" followed by "3
    // 4" gives the second reader a limit of 1, so the 4 is ignored.
    support::ListReader reader(std::string_view(line).substr(0, slash), count - a.values.size());
    for (support::ListValue item; reader.next(item);) {
      T v{};
      if (item.null) {
        a.status = Answer::Status::kMissing;
        a.bad = std::string(support::trim(line));
        return a;
      }
      // Values taken before a bad item stay in the answer, so the status must be tested before the
      // values are used.
      if (item.quoted || !read_number(item.text, v)) {
        a.status = Answer::Status::kNotNumber;
        a.bad = item.text;
        return a;
      }
      a.values.push_back(v);
    }
    // A slash forbids going on to another line: "1 2/" for COUNT 3 ends here with two values.
    if (slash != std::string::npos && a.values.size() < count) {
      a.status = Answer::Status::kMissing;
      a.bad = std::string(support::trim(line));
      return a;
    }
  }
  return a;
}

}  // namespace

bool read_answer(std::string &line) { return directive_input().read_answer(line); }

bool read_answer(std::string &line, std::string_view prompt) { return directive_input().read_answer(line, prompt); }

bool is_number_answer(std::string_view line) {
  for (const char c : line) {
    if (c == ' ' || c == '\t') continue;
    // The first character that is not blank decides alone; the items themselves are judged later,
    // in read_numbers.
    if (c >= '0' && c <= '9') return true;
    return std::string_view("+-.,/'\"").find(c) != std::string_view::npos;
  }
  return true;  // a blank line waits for the answer
}

IntegerAnswer read_integers(std::size_t count, std::string_view prompt) { return read_numbers<int>(count, prompt); }

RealAnswer read_reals(std::size_t count, std::string_view prompt) { return read_numbers<float>(count, prompt); }

void journal_answer(std::string_view text) {
  if (rc::NDIR <= 0) return;
  writedirc(rc::NDIR, text);
  flush_journal();
}

void journal_answer(int value) {
  if (rc::NDIR <= 0) return;
  writedirn(rc::NDIR, value);
  flush_journal();
}

void journal_answers(std::span<const int> values) {
  if (rc::NDIR <= 0) return;
  writediran(rc::NDIR, values);
  flush_journal();
}

void journal_lines(std::span<const std::string> lines) {
  if (rc::NDIR <= 0) return;
  for (const std::string &line : lines) writedirc(rc::NDIR, line);
  flush_journal();
}

}  // namespace zephlot
