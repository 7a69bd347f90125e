// The memory of the sections drawn: their traces for the section-position
// map of the end of frame and, with LTRACECV, for the horizontal plots
// that follow.
#pragma once

namespace zephlot {

// Appends the end points of the current section on grid position NMGRID
// (XDSX, XDSY at points 1 and NLMAX) to the trace list XTRACECV,
// XYTRACECV, NTRACECV unless the same trace is there already; with
// LTRACECV the new trace also goes to the segment list as two points of
// kind 2, after the first smallest entry found from the start. A full
// trace list or segment list keeps what it holds, with a message.
void memcv();

}  // namespace zephlot
