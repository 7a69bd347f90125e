// What the coordinate tables (compcoord_fordiachro) keep from the last K = 0
// to the next: the heights above sea level of every w level above every mass
// point (not allocated before the first K = 0), and whether they hold
// heights (a one-level file has none), and which position XZZ holds.
#pragma once

#include "support/farray.hpp"

namespace saved_compcoord_fordiachro {

inline support::FArray<float, 3> ZSZ;
inline bool zsz_has_heights = false;
// The position whose heights XZZ holds, 0 when none.
inline int xzz_position = 0;

inline void reset() {
  ZSZ.deallocate();
  zsz_has_heights = false;
  xzz_position = 0;
}

}  // namespace saved_compcoord_fordiachro
