#include "zephlot/plots/lagrangian/tramask3d.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of the 3-D masks, which the Lagrangian work completes. Until
// then no mask is computed and the request fails.
void tramask3d() {
  not_built_yet("tramask3d", "calcul du masque 3D par origine des traceurs");
}

}  // namespace zephlot
