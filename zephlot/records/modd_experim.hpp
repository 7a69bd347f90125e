// Station levels of the time sections of SSOL groups.
#pragma once

#include "support/farray.hpp"

namespace modd_experim {

// Vertical position of each row of the last SSOL time section, in the order
// of its rows (the station's selected levels, in increasing height). Held
// until the next SSOL time section replaces it.
inline support::FArray<float, 1> XZSOL;

inline void reset() {
  if (XZSOL.allocated()) XZSOL.deallocate();
}

}  // namespace modd_experim
