// User mapping 4 of CONPACK, VECTORS and STREAMLINES: a fractional data
// index (i, j) is placed on the plot by the coordinate tables temh (a
// horizontal picture) or temv (a vertical plane), as logi tells. These are
// the program's versions of the packages' user mapping routines and take
// their place for every caller.
#pragma once

#include <algorithm>
#include <cmath>

#include "support/farray.hpp"

extern "C" {
// CONPACK: data index to user coordinates.
void cpmpxy_(int *imap, float *xinp, float *yinp, float *xotp, float *yotp);
// VECTORS: a vector at a data index to its base and tip in NDC.
void vvumxy_(float *x, float *y, float *u, float *v, float *uvm, float *xb, float *yb, float *xe, float *ye,
             int *ist);
// STREAMLINES: data index to user coordinates, its inverse, and the
// tangent angle of a streamline.
void stumxy_(float *xda, float *yda, float *xus, float *yus, int *ist);
void stuixy_(float *xus, float *yus, float *xda, float *yda, int *ist);
void stumta_(float *xda, float *yda, float *xus, float *yus, float *xnd, float *ynd, float *du, float *dv,
             float *ta, int *ist);

// Mapping state of the packages: the first word is the mapping number.
extern int vvmap_[];
extern int stmap_[];
}

namespace zephlot {

// Number of calls of each mapping routine since the start of the run.
struct MappingCalls {
  long cpmpxy = 0, vvumxy = 0, stumxy = 0, stuixy = 0, stumta = 0;
};
MappingCalls mapping_calls();

namespace mapping {

namespace detail {
inline float held(float v) {
  constexpr float kLimit = 1e8f;
  return std::isnan(v) ? 0.f : std::clamp(v, -kLimit, kLimit);
}
}  // namespace detail

// Integer part (toward zero) and nearest integer (halves away from zero)
// of a data coordinate, held within +-1e8 so that a wild value or a NaN
// never overflows the conversion. Inline: the mapping routines run for
// every point of every line.
inline int truncated(float v) { return static_cast<int>(detail::held(v)); }
int nearest(float v);

// Element I of a coordinate table whose first COUNT entries are in use;
// the index is held within 1..COUNT and COUNT within 1..size of the table,
// so no read goes outside it.
inline float at(const support::FArray<float, 1> &table, int i, int count) {
  const int n = std::clamp(count, 1, static_cast<int>(table.extent(1)));
  return table(std::clamp(i, 1, n));
}
// Element (I, K) of temv::Z, I held within 1..NXCOUNT and K within
// 1..NZCOUNT, both within the table.
float z_at(int i, int k, int nxcount, int nzcount);

// Whether the height Z lies in the vertical window XHMIN..XHMAX of a
// vertical plane; a height that differs from an end of the window by
// rounding only (a millionth of its span) counts as on it.
bool within_heights(float z);

}  // namespace mapping
}  // namespace zephlot
