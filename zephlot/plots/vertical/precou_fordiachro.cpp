#include "zephlot/plots/vertical/precou_fordiachro.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of a kind of picture still to be built: it says so and fails.
void precou_fordiachro(support::FArray<float, 3> &, support::FArray<float, 2> &) { not_built_yet("precou_fordiachro", "interpolation le long des coupes verticales (precou)"); }

}  // namespace zephlot
