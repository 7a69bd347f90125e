#include "zephlot/plots/curves/traxy.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of a kind of picture still to be built: it says so and fails.
void traxy(support::FArray<float, 1> &, support::FArray<float, 1> &, int, std::string_view, std::string_view, float, float) { not_built_yet("traxy", "courbes XY (traxy)"); }

}  // namespace zephlot
