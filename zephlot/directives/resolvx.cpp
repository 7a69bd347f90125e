/*
 * Reads a keyword's real value by isolating a run of number characters and handing it to
 * read_real. A missing or unreadable number leaves the value as it was, while an overlong run ends
 * the whole directive by an exception.
 */
#include "zephlot/directives/resolvx.hpp"

#include <cstddef>

#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/directive_error.hpp"
#include "zephlot/directives/value_start.hpp"

namespace zephlot {
namespace {
constexpr std::size_t kMaxRun = 15;
// Signs, points and exponents are accepted in any order, so "1-2" is one run and read_real has to
// judge it.
bool in_number(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}
}  // namespace

void resolvx(std::string_view line, int column, float &value) {
  std::size_t c = value_equal_sign(line, column) + 1;
  while (c < line.size() && !in_number(line[c])) ++c;
  if (c >= line.size()) {
    say({" ABSENCE DE VALEUR. VERIFIEZ ET RENTREZ LA A NOUVEAU "});
    return;
  }
  std::size_t end = c;
  while (end < line.size() && in_number(line[end])) ++end;
  if (end - c > kMaxRun) {
    say({" PB AVEC LA VALEUR FOURNIE ", line.substr(c, kMaxRun + 1), " ARRET PG. VERIFIEZ SA VALEUR "});
    // The session goes on: only this directive is abandoned, and the user
    // is told so after the original message.
    say({" *PB valeur reelle de plus de 15 caracteres ; directive ignoree"});
    throw DirectiveDropped{};
  }
  const std::string_view run = line.substr(c, end - c);
  // Read into a local, so that a failed read cannot touch the caller's value.
  float v = 0.f;
  if (!support::read_real(run, v)) {
    say({" PB AVEC LA VALEUR FOURNIE ", run, " VALEUR NON RETENUE. VERIFIEZ ET RENTREZ LA A NOUVEAU "});
    return;
  }
  value = v;
}

}  // namespace zephlot
