// The program's vector drawing, under the name of the package's VVECTR so
// that the package's own callers reach it too: the package's drawing, with
// two changes. The arrows are drawn with clipping on, cut at the frame (the
// viewport of the mapping) whatever clipping the caller set, so that none
// runs into the labels, titles or label bar around it; the text blocks of
// the smallest and largest vector, which the package draws with clipping
// off, stay where they are, and the caller's clipping is given back. A
// vector above the maximum magnitude (the high cutoff VHC) is
// skipped as in the package unless LVSUPSCA is set; with LVSUPSCA it is
// drawn like any other vector, its length following the same linear rule
// from the magnitude, so it comes out longer than the reference arrow. The
// reference arrow, its magnitude and every other vector stay as the
// package draws them. Applies to the linear length rule (VFR 0) and a
// reference magnitude chosen by VHC (VRM 0); otherwise the package's own
// drawing is left as it is.
#pragma once

extern "C" {
// The masked-drawing routine that VVECTR hands to the area package.
using VectorMaskRoutine = int (*)(float *xcs, float *ycs, int *ncs, int *iai, int *iag, int *nai);

void vvectr_(float *u, float *v, float *p, int *iam, VectorMaskRoutine vvudmv, float *wrk);
// The package's own VVECTR, renamed in the program's copy of the archive.
void pkg_vvectr_(float *u, float *v, float *p, int *iam, VectorMaskRoutine vvudmv, float *wrk);
}

namespace zephlot::vectors {

// While an object of this class lives, the program's vector drawing cuts
// the arrows at RIGHT (a fraction of the picture, beyond the frame's right
// side: its edge, or where a legend beside the frame begins) in place of
// the frame's right side, and at the frame's other three sides as always:
// the arrows of the last column of a time plane start on that side, and
// those that point out of the frame are drawn over the right margin in
// place of being cut away whole.
class RightMarginOpen {
 public:
  explicit RightMarginOpen(float right);
  ~RightMarginOpen();
  RightMarginOpen(const RightMarginOpen &) = delete;
  RightMarginOpen &operator=(const RightMarginOpen &) = delete;

 private:
  float kept_;
};

}  // namespace zephlot::vectors
