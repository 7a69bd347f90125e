// The values of a MASK group over a window one grid point wide, PTAB
// (NA, NB, 1) with NA = 1 (a column: the curve runs along y) or NB = 1 (a
// row: along x), drawn as the curve of part KLOOP against the coordinate;
// the parts of a picture share the value range of the first, each with
// its line style and legend entry. No picture advance.
#pragma once

#include "support/farray.hpp"

namespace zephlot {

void tramask(support::FArray<float, 3> &ptab, int kloop);

}  // namespace zephlot
