#include "zephlot/plots/vertical/imcouv_fordiachro.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

void imcouv_fordiachro(support::FArray<float, 2> &, support::FArray<float, 2> &, std::string &, std::string_view) {
  not_built_yet("imcouv_fordiachro", "vent dans les coupes verticales (fleches, lignes de courant)");
}

}  // namespace zephlot
