// Interpolates every level of WINDOW along the points of the current
// section into SECTION (NLMAX, levels).
#pragma once

#include "support/farray.hpp"

namespace zephlot {

void precou_fordiachro(support::FArray<float, 3> &window, support::FArray<float, 2> &section);

}  // namespace zephlot
