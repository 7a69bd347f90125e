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

// Vapour mixing ratio of a sounding (kg/kg), over the extents of XU.
inline support::FArray<float, 6> XRVJD;

// The soundings of a request, allocated by the dispatcher and read by the
// sounding chart. CART: (level, sounding) of temperature (K), pressure
// (Pa), wind (m/s) and vapour (kg/kg), and XTIMRS the time (s) of each
// sounding. RSPL: the same arrays (sounding, level), NST the levels of each
// sounding, NNST its N index and XTIMRS2 (sounding, level) the time of
// each level.
inline support::FArray<float, 2> XTRS, XPRS, XURS, XVRS, XRVRS, XTIMRS2;
inline support::FArray<float, 1> XTIMRS;
inline support::FArray<int, 1> NST, NNST;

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
