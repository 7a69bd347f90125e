#include "zephlot/plots/curves/varfct.hpp"

#include "zephlot/graphics/not_built.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"

namespace zephlot {

namespace {
int curve_count = 0;
}

// Entry point of the time curves, which the curve work completes. Until
// then no curve is built: a call to add one fails.
void varfct(std::span<const float>, std::span<const float>, int) {
  if (modd_alloc_fordiachro::LPBREAD) {
    curve_count = 0;
    return;
  }
  not_built_yet("varfct", "construction des courbes en fonction du temps");
}

int varfct_curve_count() { return curve_count; }

}  // namespace zephlot
