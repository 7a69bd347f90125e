// The 3-D mask of points by tracer origin.
#pragma once

#include "zephlot/plots/lagrangian/mask_frames.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

// Computes the mask LMASK3 of the current file from the window of tracer
// origins; sets LPBREAD after its message on failure.
void tramask3d();

namespace lagrangian {
// Sets LMASK3 to the points whose origin (the fourth field in place of the
// height when it was read) lies strictly inside the box; a point whose
// origin is missing (XSPVAL) has none, and is outside.
void build_mask(const MaskOrigins &o);
// Whether origin X lies strictly between LOW and HIGH and is not missing;
// a NaN never does.
inline unsigned char in_bounds(float x, MissingValue missing, float low, float high) {
  return (!missing(x)) & (low < x) & (x < high);
}
// The first point from FROM on whose value in a mask is VALUE; END when
// there is none. A mask is mostly false: its runs are skipped a block at a
// time (a bool is the byte 0 or 1).
const bool *next_in_mask(const bool *from, const bool *end, bool value);
// Keeps in MASK (all of it when FIRST) the points whose ORIGIN lies
// strictly between LOW and HIGH and is not missing.
void restrict_mask(support::FArray<bool, 4> &mask, const support::FArray<float, 4> &origin, float low, float high,
                   bool first);
// The same for the N points of a mask from M on and their origins from V on.
void restrict_points(bool *m, const float *v, std::size_t n, float low, float high, bool first);
}  // namespace lagrangian

}  // namespace zephlot
