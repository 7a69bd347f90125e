#include "zephlot/plots/curves/trahtraxy.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of a kind of picture still to be built: it says so and fails.
void trahtraxy(int, support::FArray<float, 2> &, std::string_view) { not_built_yet("trahtraxy", "profils le long d'une coupe (trahtraxy)"); }

}  // namespace zephlot
