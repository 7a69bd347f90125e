// Component fields of a request: wind components, base fields of theta,
// PV, SV3 and pressure levels.
#pragma once

#include "support/farray.hpp"

namespace modd_pt_for_ch_fordiachro {

// First and (three-component requests) second horizontal wind component,
// over the extents of XVAR.
inline support::FArray<float, 6> XU;
inline support::FArray<float, 6> XV;
// Copies of XU and XV held with a saved first operand.
inline support::FArray<float, 6> XUMEM;
inline support::FArray<float, 6> XVMEM;

// Base field of theta, PV or SV3 levels, and the pressure.
inline support::FArray<float, 6> XTH;
inline support::FArray<float, 6> XPRES;
// Work copy of the pressure group while the pressure is loaded; not
// allocated otherwise.
inline support::FArray<float, 6> XPHI;

// Family asked for: 1 the groups ending in M, 2 those ending in T.
inline int NMT = 1;

// Second field of a vertical section (NLMAX, levels): the other wind
// component, the vertical wind or the wind direction; XSPVAL where nothing
// was cut. Allocated by the extraction, released by the vertical driver.
inline support::FArray<float, 2> XWCV;

// Time index being drawn (written by the dispatcher).
inline int NLOOPT = 1;

// The last horizontal section interpolated to a surface found its brackets
// monotonic at every point (the image warns on the picture otherwise).
inline bool LTHSTAB = true;

}  // namespace modd_pt_for_ch_fordiachro
