#include "zephlot/plots/vertical/memcv.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// Entry point of a kind of picture still to be built: it says so and fails.
void memcv() { not_built_yet("memcv", "memorisation des traces de coupes (memcv)"); }

}  // namespace zephlot
