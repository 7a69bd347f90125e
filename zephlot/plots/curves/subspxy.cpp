#include "zephlot/plots/curves/subspxy.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of a kind of picture still to be built: it says so and fails.
void subspxy(int) { not_built_yet("subspxy", "spectres (subspxy)"); }

}  // namespace zephlot
