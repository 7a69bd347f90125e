// Terrain-following heights of the model levels.
#pragma once

#include "support/farray.hpp"

namespace model_files {

// Fills PZZ (IIU, IJU, IKU) with the height above sea level of every w level
// above every mass point, from the level heights over flat ground PZHAT
// (IKU; its last element is the model top), the orography PZS and, in the
// smooth-level form (OSLEVE), the smoothed orography PZSMT with the decay
// lengths PLEN1 (large scale) and PLEN2 (small scale). The first level is
// extrapolated from the next two; with fewer than three levels there is
// nothing to extrapolate from and it keeps its own value. The inputs must
// have the shape of PZZ (std::invalid_argument otherwise).
void vert_coord(bool osleve, const support::FArray<float, 2> &pzs, const support::FArray<float, 2> &pzsmt,
                float plen1, float plen2, const support::FArray<float, 1> &pzhat, support::FArray<float, 3> &pzz);

// One column of vert_coord's PZZ: the heights of the levels PZHAT over a
// point of orography ZS (and smoothed orography ZSMT in the smooth-level
// form) into OUT (IKU values), value for value.
void vert_coord_column(bool osleve, float zs, float zsmt, float plen1, float plen2,
                       const support::FArray<float, 1> &pzhat, float *out);

}  // namespace model_files
