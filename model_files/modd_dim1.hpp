// Dimensions of the grid of the current file and the plot window.
#pragma once

namespace modd_dim1 {

// Physical points in I, J and K of the file whose grid header was read last;
// NIMAX = 0 means that no grid is available.
inline int NIMAX = 0;
inline int NJMAX = 0;
inline int NKMAX = 0;

// Plot window in grid indices, halo included; 0 means unset.
inline int NIINF = 0;
inline int NISUP = 0;
inline int NJINF = 0;
inline int NJSUP = 0;

}  // namespace modd_dim1
