#include "zephlot/plots/lagrangian/traflux3d.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of the flux lines, which the Lagrangian work completes. Until
// then no flux line is computed and the computation fails.
void traflux3d() {
  not_built_yet("traflux3d", "calcul des lignes de flux");
}

}  // namespace zephlot
