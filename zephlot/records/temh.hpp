// Horizontal coordinate tables of the mapping routines: the conformal x of
// the window's columns and y of its rows on the current grid position.
#pragma once

#include "support/farray.hpp"

namespace temh {

inline constexpr int kMaxPoints = 4000;

inline support::FArray<float, 1> X(kMaxPoints);
inline support::FArray<float, 1> Y(kMaxPoints);
inline int NX = 0;
inline int NY = 0;

}  // namespace temh
