// Time sections and per-level time series: a table of one column per time
// drawn as a time-height section (_PVT_), a time-x or time-y diagram
// (_PXT_, _PYT_) of a scalar field or a wind, or cut into one time curve
// per level (_PVKT_, _PVKT1_). No picture advance.
#pragma once

#include "support/farray.hpp"

namespace zephlot {

// Draws TABLE (rows: levels or points; one column per time of TIMES, in
// seconds) for part KLOOP: the first layer of a frame sets its window, its
// default vertical range and the plane tables; every layer draws through
// the vertical-plane image (scalars) or the wind against time (XTEM2D,
// XTEM2D2), then, for _PVKT_ and _PVKT1_, hands each level's row to
// varfct. More times than the plane tables hold are refused with LPBREAD.
void pvfct(support::FArray<float, 1> &times, support::FArray<float, 2> &table, int kloop);

// The end of a request: a frame left unfinished by an abandoned request
// (a later part that failed) is forgotten, so that the next request starts
// at its first layer, and the user's vertical range is back.
void pvfct_end_of_request();

}  // namespace zephlot
