#include "zephlot/plots/lagrangian/traflux3d.hpp"

#include "support/format.hpp"
#include "zephlot/data/modd_alloc_fordiachro.hpp"

namespace zephlot {

// Entry point of the flux lines, which the Lagrangian work completes. Until
// then no flux line is computed and the computation fails.
void traflux3d() {
  support::write_free(6, {" traflux3d : calcul des lignes de flux pas encore disponible"});
  modd_alloc_fordiachro::LPBREAD = true;
}

}  // namespace zephlot
