// The 3-D mask of points by tracer origin.
#pragma once

namespace zephlot {

// Computes the mask LMASK3 of the current file from the window of tracer
// origins; sets LPBREAD after its message on failure.
void tramask3d();

}  // namespace zephlot
