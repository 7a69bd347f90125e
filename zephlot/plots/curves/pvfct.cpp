#include "zephlot/plots/curves/pvfct.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of a kind of picture still to be built: it says so and fails.
void pvfct(support::FArray<float, 1> &, support::FArray<float, 2> &, int) { not_built_yet("pvfct", "coupes et courbes en fonction du temps (pvfct)"); }

}  // namespace zephlot
