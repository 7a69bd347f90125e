#include "zephlot/plots/lagrangian/tramask3d.hpp"

#include "support/format.hpp"
#include "zephlot/data/modd_alloc_fordiachro.hpp"

namespace zephlot {

// Entry point of the 3-D masks, which the Lagrangian work completes. Until
// then no mask is computed and the request fails.
void tramask3d() {
  support::write_free(6, {" tramask3d : calcul du masque 3D par origine des traceurs pas encore disponible"});
  modd_alloc_fordiachro::LPBREAD = true;
}

}  // namespace zephlot
