// What the fill routines of the area maps keep for the whole run: the
// SOFTFILL work arrays of the hatching routine sfillh and of the mask
// routine sfill, which grow when a polygon needs more than they hold, and
// the switch that makes the label bar's box fill draw nothing while the
// program's label bar writes only its labels.
#pragma once

#include <vector>

namespace saved_fill_callbacks {

// Start lengths of the work arrays.
inline constexpr int kHatchWork = 50000;
inline constexpr int kMaskWork = 10000;

inline std::vector<float> DSTH(kHatchWork);
inline std::vector<int> INDH(kHatchWork);
inline std::vector<float> DST(kMaskWork);
inline std::vector<int> IND(kMaskWork);
inline bool labels_only = false;

inline void reset() {
  DSTH.assign(kHatchWork, 0.f);
  INDH.assign(kHatchWork, 0);
  DST.assign(kMaskWork, 0.f);
  IND.assign(kMaskWork, 0);
  labels_only = false;
}

}  // namespace saved_fill_callbacks
