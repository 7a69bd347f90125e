#include "zephlot/plots/vertical/veriflen_fordiachro.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of a kind of picture still to be built: it says so and fails.
void veriflen_fordiachro() { not_built_yet("veriflen_fordiachro", "geometrie des coupes verticales (veriflen)"); }

}  // namespace zephlot
