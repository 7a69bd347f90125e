// Conversion of a geographic position to conformal coordinates, wind
// direction relative to geographic north, and rotation of the wind into
// components along and across a direction, on the grid of the current file
// and the plot settings.
#pragma once

#include "support/farray.hpp"

namespace zephlot {

// Conformal coordinates PX, PY of the point (PLAT, PLON) when LCONV2XY is
// set and NLATLON is not 0; then KCODE 11 puts x into PLAT, 12 y into PLAT,
// 21 x into PLON, 22 y into PLON. Without a grid in memory it borrows the
// grid header of another attached file, or clears LCONV2XY.
void conv2xy(float &plat, float &plon, float &px, float &py, int kcode);

// Replaces the wind components PDIRU, PDIRV (along I and J, at least KITER
// by KJTER) by two angles in degrees: PDIRV the direction from which the
// wind blows, clockwise from geographic north (0 to 360), PDIRU 360 minus
// it; XSPVAL where a component is missing. Point (i, j) lies at column
// 1 + (i - 1) KISKIP of the horizontal tables (or of the section points in
// a vertical section). KIUB1 and KIUB2 appear in traces only.
// std::out_of_range when the points lie beyond the coordinate tables.
void computedir(int kiter, int kjter, int kiub1, int kiub2, int kiskip, support::FArray<float, 2> &pdiru,
                support::FArray<float, 2> &pdirv);

// Moves both wind components to the mass points (unless both are there
// already) and turns them into the components along and across the
// direction of the current plot. PU and PV have the same shape. A missing
// value (XSPVAL) is never averaged or turned into a value: what it touches
// is missing.
void rota(support::FArray<float, 2> &pu, support::FArray<float, 2> &pv);

}  // namespace zephlot
