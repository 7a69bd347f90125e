// Grid arrays of the current file (single precision, 1-based). They are
// released and allocated again at every grid header, with
// IIU = NIMAX + 2 JPHEXT, IJU = NJMAX + 2 JPHEXT and IKU = NKMAX + 2
// (1 for a file of storage type "PG" or "SU").
#pragma once

#include "support/farray.hpp"

namespace modd_grid1 {

// x of the u points of every column, y of the v points of every row,
// heights of the w levels over flat ground (metres).
inline support::FArray<float, 1> XXHAT;
inline support::FArray<float, 1> XYHAT;
inline support::FArray<float, 1> XZHAT;
// Orography and smoothed orography (IIU, IJU).
inline support::FArray<float, 2> XZS;
inline support::FArray<float, 2> XZSMT;
// Smooth-level vertical coordinate and its two decay lengths.
inline bool LSLEVE = false;
inline float XLEN1 = 7500.f;
inline float XLEN2 = 2500.f;
// Height of every level at every point (IIU, IJU, IKU).
inline support::FArray<float, 3> XZZ;
// Mesh sizes (IIU), (IJU).
inline support::FArray<float, 1> XDXHAT;
inline support::FArray<float, 1> XDYHAT;
// Map factor, latitude and longitude of the mass points (IIU, IJU).
inline support::FArray<float, 2> XMAP;
inline support::FArray<float, 2> XLAT;
inline support::FArray<float, 2> XLON;

}  // namespace modd_grid1
