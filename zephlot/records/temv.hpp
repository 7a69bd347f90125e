// Coordinate tables of vertical planes (cross-sections, time-height and
// time-distance diagrams): the abscissa of each column and the ordinate
// (height, pressure or time) of each point.
#pragma once

#include "support/farray.hpp"
#include "zephlot/records/temh.hpp"

namespace temv {

inline constexpr int kMaxPoints = temh::kMaxPoints;
inline constexpr int kMaxLevels = 2500;

// Ordinate of point (column i, level k).
inline support::FArray<float, 2> Z(kMaxPoints, kMaxLevels);
// Abscissa of column i.
inline support::FArray<float, 1> X(kMaxPoints);
inline int NX = 0;
inline int NZ = 0;

}  // namespace temv
