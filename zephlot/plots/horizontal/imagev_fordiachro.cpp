#include "zephlot/plots/horizontal/imagev_fordiachro.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of a kind of picture still to be built: it says so and fails.
void imagev_fordiachro(support::FArray<float, 2> &, support::FArray<float, 2> &, int, std::string_view) { not_built_yet("imagev_fordiachro", "image des vecteurs vent (fleches, lignes de courant)"); }

}  // namespace zephlot
