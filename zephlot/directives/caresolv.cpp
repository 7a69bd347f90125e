#include "zephlot/directives/caresolv.hpp"

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/data/modd_alloc_fordiachro.hpp"
#include "zephlot/directives/modd_resolvcar.hpp"

namespace zephlot {
namespace {

// Whether the directive holds nothing but file tokens "_FILEn_" (what the
// file part leaves of a directive that only attaches files).
bool only_file_tokens(std::string_view directive) {
  std::size_t pos = 0;
  while (pos < directive.size()) {
    if (directive[pos] == ' ') {
      ++pos;
    } else if (directive.substr(pos, 5) == "_FILE") {
      std::size_t end = pos + 5;
      while (end < directive.size() && directive[end] >= '0' && directive[end] <= '9') ++end;
      if (end == directive.size() || directive[end] != '_') return false;
      pos = end + 1;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

// Entry point of the settings interpreter, which the directive-language
// work completes. Until then no request is decoded; a directive left blank
// by the file part has nothing to interpret, any other is reported as not
// interpreted and dropped by the caller. A directive that only attached
// files has nothing left to interpret either.
void caresolv(std::string_view directive) {
  modd_resolvcar::NSUPERDIA = 0;
  if (only_file_tokens(directive)) return;
  support::write_free(6, {" caresolv : interpretation des reglages et des demandes de trace pas encore disponible"});
  modd_alloc_fordiachro::LPBREAD = true;
}

}  // namespace zephlot
