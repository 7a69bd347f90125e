#include "zephlot/plots/horizontal/traceh_fordiachro.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of a kind of picture still to be built: it says so and fails.
void traceh_fordiachro(int &, support::FArray<float, 3> &, int) { not_built_yet("traceh_fordiachro", "trace des coupes horizontales"); }

}  // namespace zephlot
