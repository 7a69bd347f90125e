#include "zephlot/plots/horizontal/image_fordiachro.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of a kind of picture still to be built: it says so and fails.
void image_fordiachro(support::FArray<float, 2> &, int, float, int, int, std::string &) { not_built_yet("image_fordiachro", "image horizontale"); }

}  // namespace zephlot
