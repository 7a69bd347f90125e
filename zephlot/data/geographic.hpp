// Conversion of a geographic position to conformal coordinates, wind
// direction relative to geographic north, and rotation of the wind into
// components along and across a direction, on the grid of the current file
// and the plot settings.
#pragma once

#include <functional>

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

// The same conversion of the components U (first) and V (second), of any
// shape, where both are present: U becomes the direction the wind goes to
// and V the one it comes from, clockwise from geographic north at the
// longitude LON(i, j) of element (i, j); V is XSPVAL where a component is
// missing.
void wind_directions(support::FArray<float, 2> &u, support::FArray<float, 2> &v,
                     const std::function<float(long i, long j)> &lon);

// The longitude of the point of a profile or of a time section at one
// point: for COLUMN of a vertical section, its point XDSX, XDSY (the point
// NPROFILE for a time-height section); for a model column (L1DT, or the
// wind profile LUMVMPV) the mass point NIL, NJL of the loaded group. False
// when that point is not known (no section computed).
bool profile_longitude(int column, float &lon);

// Moves both wind components to the mass points (unless both are there
// already) and turns them into the components along and across the
// direction of the current plot. PU and PV have the same shape. A missing
// value (XSPVAL) is never averaged or turned into a value: what it touches
// is missing.
void rota(support::FArray<float, 2> &pu, support::FArray<float, 2> &pv);

}  // namespace zephlot
