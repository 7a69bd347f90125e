#include "zephlot/plots/lagrangian/tratraj3d.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of the back-trajectories, which the Lagrangian work
// completes. Until then no trajectory is computed and the computation fails.
void tratraj3d() {
  not_built_yet("tratraj3d", "calcul des retro-trajectoires");
}

}  // namespace zephlot
