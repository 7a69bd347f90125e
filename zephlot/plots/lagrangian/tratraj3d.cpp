#include "zephlot/plots/lagrangian/tratraj3d.hpp"

#include "support/format.hpp"
#include "zephlot/data/modd_alloc_fordiachro.hpp"

namespace zephlot {

// Entry point of the back-trajectories, which the Lagrangian work
// completes. Until then no trajectory is computed and the computation fails.
void tratraj3d() {
  support::write_free(6, {" tratraj3d : calcul des retro-trajectoires pas encore disponible"});
  modd_alloc_fordiachro::LPBREAD = true;
}

}  // namespace zephlot
