#include "zephlot/dispatch/later_branches.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

// No branch is left to build.

}  // namespace zephlot
