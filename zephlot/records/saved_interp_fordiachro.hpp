// What the section interpolation (interp_fordiachro) keeps from one call to
// the next: the vertical coordinate on the whole grid (mass points, then
// moved to the field's grid position), allocated anew by every call that
// sets it up.
#pragma once

#include "support/farray.hpp"

namespace saved_interp_fordiachro {

inline support::FArray<float, 3> ZPTH;

inline void reset() { ZPTH.deallocate(); }

}  // namespace saved_interp_fordiachro
