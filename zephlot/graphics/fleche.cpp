#include "zephlot/graphics/fleche.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of a kind of picture still to be built: it says so and fails.
void fleche(float, float, float, float, int, float) { not_built_yet("fleche", "fleches de vent le long des coupes (fleche)"); }

}  // namespace zephlot
