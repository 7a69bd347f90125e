#include "zephlot/graphics/closf.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of a kind of picture still to be built: it says so and fails.
void closf(int, int, int, int, int) { not_built_yet("closf", "fin de trace (closf)"); }

}  // namespace zephlot
