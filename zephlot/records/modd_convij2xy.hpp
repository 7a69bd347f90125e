// Work arrays of the coordinate-conversion directives, allocated for one
// directive and freed before it ends.
#pragma once

#include "support/farray.hpp"

namespace modd_convij2xy {

inline support::FArray<float, 1> XCONVIJ;   // the given values: I1, J1, I2, J2, ...
inline support::FArray<float, 1> XCONVI;    // grid index I of each point
inline support::FArray<float, 1> XCONVJ;    // grid index J of each point
inline support::FArray<float, 1> XCONVX;    // conformal x (metres)
inline support::FArray<float, 1> XCONVY;    // conformal y (metres)
inline support::FArray<float, 1> XCONVLAT;  // latitude (degrees)
inline support::FArray<float, 1> XCONVLON;  // longitude (degrees)

}  // namespace modd_convij2xy
