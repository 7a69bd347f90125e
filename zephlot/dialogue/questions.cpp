#include "zephlot/dialogue/questions.hpp"

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/dialogue/journal.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

namespace rc = modd_resolvcar;

bool read_answer(std::string &line) { return directive_input().read_answer(line); }

bool read_answer(std::string &line, std::string_view prompt) { return directive_input().read_answer(line, prompt); }

IntegerAnswer read_integers(std::size_t count, std::string_view prompt) {
  IntegerAnswer a;
  while (a.values.size() < count || (count == 0 && a.lines.empty())) {
    std::string line;
    if (!read_answer(line, prompt)) {
      a.status = IntegerAnswer::Status::kEnd;
      return a;
    }
    a.lines.push_back(line);
    if (count == 0) break;
    support::ListReader reader(line, count - a.values.size());
    for (support::ListValue item; reader.next(item);) {
      int v = 0;
      if (item.null || item.quoted || !support::read_integer(item.text, v)) {
        a.status = IntegerAnswer::Status::kNotInteger;
        a.bad = item.null ? std::string(support::trim(line)) : item.text;
        return a;
      }
      a.values.push_back(v);
    }
  }
  return a;
}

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
