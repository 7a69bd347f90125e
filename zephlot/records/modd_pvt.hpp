// Settings of profiles, log-pressure axes and coloured vectors.
#pragma once

#include "support/farray.hpp"

namespace modd_pvt {

// Log-pressure axis: bounds and interval.
inline float XPMIN = 0.f, XPMAX = 0.f, XPINT = 0.f;
// Sampling steps of the vectors of vertical planes along X and Y.
// Vertical axis in pressure.
inline bool LPRESY = false;
// Set while the section extraction moves the pressure to the grid position
// of the field being cut (interp_grids then moves XPRES, not XVAR).
inline bool LPRESYT = false;
inline int NISKIPVX = 1, NISKIPVY = 1;
// Pressure of every level at the profile point of a time-height section,
// one row per time of the request (IPRESM rows, ITPRESY filled so far).
inline support::FArray<float, 2> XPRESM;
inline int IPRESM = 0, ITPRESY = 0;

// Colour of each wind vector of a time-height plot (filled by colvect),
// used while LCOLPVT is set; otherwise every vector of the layer takes
// NCOLUVG. Wind colours of layers 1 to 5.
inline bool LCOLPVT = false;
inline support::FArray<int, 2> NCOL2DUV;
inline int NCOLUVG = 1;
inline int NCOLUV1 = 1, NCOLUV2 = 1, NCOLUV3 = 1, NCOLUV4 = 1, NCOLUV5 = 1;
// Vector colour classes: user thresholds (increasing) and colour indices,
// one more index than thresholds.
inline constexpr int kMaxColourClasses = 50;
inline bool LCOLUSERUV = false;
inline support::FArray<float, 1> XPARCOLUV(kMaxColourClasses);
inline int NBPARCOLUV = 0;
inline support::FArray<int, 1> NINDCOLUV(kMaxColourClasses);
inline int NBCOLUV = 0;
// Automatic classes: six thresholds computed per field, seven colours
// (grey, blue, cyan, yellow, green, red, brown).
inline int NBPARCOLUVSTD = 6;
inline support::FArray<float, 1> XPARCOLUVSTD(6);
inline int NBCOLUVSTD = 7;
inline support::FArray<int, 1> NCOLUVSTD = [] {
  support::FArray<int, 1> colours(7);
  const int start[7] = {15, 4, 5, 7, 3, 2, 10};
  for (int k = 1; k <= 7; ++k) colours(k) = start[k - 1];
  return colours;
}();

}  // namespace modd_pvt
