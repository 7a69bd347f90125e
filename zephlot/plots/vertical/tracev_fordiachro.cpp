#include "zephlot/plots/vertical/tracev_fordiachro.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

void tracev_fordiachro(support::FArray<float, 2> &, int, std::string_view) { not_built_yet("tracev_fordiachro", "trace des coupes verticales (tracev)"); }

}  // namespace zephlot
