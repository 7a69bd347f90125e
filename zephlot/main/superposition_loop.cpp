#include "zephlot/main/superposition_loop.hpp"

#include "support/format.hpp"
#include "zephlot/data/modd_alloc_fordiachro.hpp"
#include "zephlot/directives/modd_resolvcar.hpp"

namespace zephlot {

// Entry point of the superposition loop, which the plot-request work
// completes. A request without parts has nothing to draw; otherwise nothing
// is read or drawn yet and the request fails.
void superposition_loop() {
  if (modd_resolvcar::NSUPERDIA <= 0) return;
  support::write_free(6, {" superposition_loop : lecture et trace des demandes de trace pas encore disponibles"});
  modd_alloc_fordiachro::LPBREAD = true;
}

}  // namespace zephlot
