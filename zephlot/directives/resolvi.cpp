/*
 * Reads the integer of a keyword by skipping to the first digit, measuring the digit run and only
 * then converting it.
 */
#include "zephlot/directives/resolvi.hpp"

#include <cstddef>

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/value_start.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {
namespace {
// Eight digits give at most 99999999, which an int holds and which cannot be mistaken for the
// nine-digit 999999999 of a failed read.
constexpr std::size_t kMaxDigits = 8;
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

void resolvi(std::string_view line, int column, int &value) {
  const std::size_t equal = value_equal_sign(line, column);
  std::size_t d = equal + 1;
  while (d < line.size() && !is_digit(line[d])) ++d;
  if (d >= line.size()) {
    say({" ABSENCE DE VALEUR. VERIFIEZ ET RENTREZ LA A NOUVEAU "});
    value = modd_resolvcar::kNoInteger;
    return;
  }
  std::size_t end = d;
  while (end < line.size() && is_digit(line[end])) ++end;
  if (end - d > kMaxDigits) {
    say({" PB AVEC LA VALEUR FOURNIE  ", line.substr(d - 1, 11), " VERIFIEZ LA ET RENTREZ LA A NOUVEAU ",
         "(8 chiffres MAXIMUM)"});
    value = modd_resolvcar::kNoInteger;
    return;
  }
  int v = 0;
  for (std::size_t k = d; k < end; ++k) v = v * 10 + (line[k] - '0');
  // The sign must touch the digits: "-12" gives -12, "- 12" gives 12.
  value = line[d - 1] == '-' ? -v : v;
}

}  // namespace zephlot
