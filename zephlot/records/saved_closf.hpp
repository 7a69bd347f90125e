// What the end of frame (closf) keeps from one call to the next: the
// section pictures finished since the last section-position map, the
// profile points recorded for the map (conformal x and y), and the last
// arrow colour answered.
#pragma once

#include "support/farray.hpp"

namespace saved_closf {

inline constexpr int kMaxProfilePoints = 100;

inline int INBTRACECV = 0;
inline int IPV = 0;
inline support::FArray<float, 2> profile_points(kMaxProfilePoints, 2);
inline bool profile_table_full = false;
inline int ICO = 1;

inline void reset() {
  INBTRACECV = 0;
  IPV = 0;
  profile_points.resize(kMaxProfilePoints, 2);
  profile_table_full = false;
  ICO = 1;
}

}  // namespace saved_closf
