#include "zephlot/plots/horizontal/interp_fordiachro.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of a kind of picture still to be built: it says so and fails.
void interp_fordiachro(int, int, int, const support::FArray<float, 3> &, support::FArray<float, 2> &) { not_built_yet("interp_fordiachro", "extraction des coupes horizontales"); }

}  // namespace zephlot
