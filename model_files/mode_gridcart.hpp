// Cartesian grid builder.
#pragma once

#include <string_view>

#include "support/farray.hpp"

namespace model_files {

// From the coordinates of the u and v points, the level heights and the
// orography of a file: the mesh sizes and the heights of every level. The
// sizes come from PXHAT, PYHAT and PZHAT; output arrays of another shape
// are allocated again. A file of one level (storage "PG" or "SU") gets the
// orography as the height of its level, as on a conformal grid. DEFER
// leaves the heights to be computed when first needed (PZZ gets its shape
// only).
void sm_gridcart(std::string_view hluout, const support::FArray<float, 1> &pxhat,
                 const support::FArray<float, 1> &pyhat, const support::FArray<float, 1> &pzhat,
                 const support::FArray<float, 2> &pzs, bool osleve, float plen1, float plen2,
                 const support::FArray<float, 2> &pzsmt, support::FArray<float, 1> &pdxhat,
                 support::FArray<float, 1> &pdyhat, support::FArray<float, 3> &pzz, bool defer = false);

}  // namespace model_files
