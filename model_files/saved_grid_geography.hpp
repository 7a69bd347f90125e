// The latitudes, longitudes and map factor of a conformal grid wait for
// their first use (grid_geography): whether they still wait, and the origin
// that the grid header gave for them.
#pragma once

namespace saved_grid_geography {

inline bool pending = false;
inline float latori = 0.f;
inline float lonori = 0.f;

inline void reset() {
  pending = false;
  latori = lonori = 0.f;
}

}  // namespace saved_grid_geography
