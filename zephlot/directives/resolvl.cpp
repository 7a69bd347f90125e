/*
 * Sets a keyword's logical value from the first capital T or F behind its equal sign and echoes
 * the outcome to the user.
 */
#include "zephlot/directives/resolvl.hpp"

#include <cstddef>

#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/value_start.hpp"

namespace zephlot {

void resolvl(std::string_view line, int column, bool &value) {
  const bool verbose = tracing();
  if (verbose) say({" HCARIN K RESOLVL ", line, column});
  const std::size_t equal = value_equal_sign(line, column);
  const std::string_view before = line.substr(0, equal);  // up to the character before the "="
  // equal is 0-based, so equal + 2 is the 1-based column after the sign.
  if (verbose) say({" RESOLVL JM,ILENC ", static_cast<int>(equal + 2), static_cast<int>(line.size())});
  // Other characters are passed over, so ".TRUE." stops at its T and ".FALSE." at its F.
  std::size_t k = equal + 1;
  while (k < line.size() && line[k] != 'T' && line[k] != 'F') ++k;
  if (k >= line.size()) {
    say({" PB AVEC LA VALEUR FOURNIE DE ", before, "  ", support::trim_right(line), " VERIFIEZ SA VALEUR "});
    return;
  }
  if (verbose) say({" RESOLVL YC3 ", std::string(1, line[k]) + "  "});
  value = line[k] == 'T';
  say({before, " FOURNI ", value});
}

}  // namespace zephlot
