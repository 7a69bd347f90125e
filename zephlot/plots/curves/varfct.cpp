#include "zephlot/plots/curves/varfct.hpp"

#include "zephlot/graphics/not_built.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/saved_varfct.hpp"

namespace zephlot {

// Entry point of the time curves, which the curve work completes. Until
// then no curve is built: a call to add one fails.
void varfct(std::span<const float>, std::span<const float>, int) {
  if (modd_alloc_fordiachro::LPBREAD) {
    saved_varfct::ICOMPT = 0;
    return;
  }
  not_built_yet("varfct", "construction des courbes en fonction du temps");
}

int varfct_curve_count() { return saved_varfct::ICOMPT; }

}  // namespace zephlot
