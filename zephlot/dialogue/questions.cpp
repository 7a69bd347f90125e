#include "zephlot/dialogue/questions.hpp"

#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/dialogue/journal.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

namespace rc = modd_resolvcar;

bool read_answer(std::string &line) { return directive_input().read_answer(line); }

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

}  // namespace zephlot
