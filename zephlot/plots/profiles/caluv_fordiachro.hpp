// The column of a sounding at its point: the wind and vapour groups read
// beside the potential temperature and pressure, the winds moved to the
// mass points (a grid point), or all five fields interpolated to a point
// given by latitude and longitude.
#pragma once

namespace zephlot {

// For part KLOOP: reads "UM", "VM", "RVM" (NMT = 1; "UT", "VT", "RVT"
// otherwise) into XU, XV, XRVJD; the loaded group then holds the vapour
// group. A grid point (XIRS = -999.) has its winds averaged to the mass
// points; a point given by latitude and longitude has XTH, XPRES, XRVJD,
// XU and XV interpolated to it, stored at I = J = 2, and NIRS = NJRS = 2.
// A missing group, or a point outside the grid, is said and sets LPBREAD;
// the point's indices are then left as they were.
void caluv_fordiachro(int kloop);

}  // namespace zephlot
