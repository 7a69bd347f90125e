// Halo widths of the model grid.
#pragma once

namespace modd_parameters {

// Extra points on each horizontal side of the grid; the record "JPHEXT" of
// the first attached file may change it.
inline int JPHEXT = 1;

// Extra levels at the bottom and the top of the grid.
inline constexpr int JPVEXT = 1;

}  // namespace modd_parameters
