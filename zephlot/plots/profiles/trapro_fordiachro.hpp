// The vertical profile of a field at one point.
#pragma once

#include "support/farray.hpp"

namespace zephlot {

// Draws the profile VALUES at the heights HEIGHTS (one per model level) as
// part KLOOP of the request. Not built yet: says so and sets LPBREAD.
void trapro_fordiachro(support::FArray<float, 1> &values, support::FArray<float, 1> &heights, int kloop);

}  // namespace zephlot
