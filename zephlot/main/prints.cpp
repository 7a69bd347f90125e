#include "zephlot/main/prints.hpp"

#include "support/format.hpp"

namespace zephlot {

// Entry point of the PRINT listings, which the listing work completes.
// Until then nothing is listed; the directive is served either way.
void prints(std::string_view) {
  support::write_free(6, {" PRINT : listes des reglages, groupes et valeurs pas encore disponibles"});
}

}  // namespace zephlot
