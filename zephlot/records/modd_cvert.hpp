// Heights along the current vertical cross-section, as the extraction
// leaves them for the drawing routines of the same record.
#pragma once

#include "support/farray.hpp"

namespace modd_cvert {

// XWORKZ(p, k, g): height above sea level (a pressure under LPRESY) of level
// k at section point p for grid position g; XWZ(p, g): the ground height
// under point p. Allocated (NLMAX, NKMAX + 2, 7) and (NLMAX, 7) by the
// extraction; only the slices it fills hold values, the rest is 0.
inline support::FArray<float, 3> XWORKZ;
inline support::FArray<float, 2> XWZ;

}  // namespace modd_cvert
