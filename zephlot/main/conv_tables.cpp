#include "zephlot/main/conv_tables.hpp"

#include "support/format.hpp"
#include "zephlot/data/modd_alloc_fordiachro.hpp"

namespace zephlot {

// Entry points of the coordinate conversions, which the conversion work
// completes. Until then no table is written and the directive fails.
namespace {
void not_yet(const char *message) {
  support::write_free(6, {message});
  modd_alloc_fordiachro::LPBREAD = true;
}
}  // namespace

void convij2xy(std::string_view) {
  not_yet(" CONVIJ2XY : conversion des indices de grille en coordonnees conformes pas encore disponible");
}

void convallij2ll(std::string_view) {
  not_yet(" CONVALLIJ2LL : conversion des indices de grille en latitude et longitude pas encore disponible");
}

void convxy2ij(std::string_view) {
  not_yet(" CONVXY2IJ : conversion des coordonnees conformes en indices de grille pas encore disponible");
}

}  // namespace zephlot
