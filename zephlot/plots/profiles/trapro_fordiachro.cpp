#include "zephlot/plots/profiles/trapro_fordiachro.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

void trapro_fordiachro(support::FArray<float, 1> &, support::FArray<float, 1> &, int) {
  not_built_yet("trapro_fordiachro", "profils verticaux (trapro)");
}

}  // namespace zephlot
