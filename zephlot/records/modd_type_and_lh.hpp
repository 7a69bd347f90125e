// Type and sub-domain of the current group.
#pragma once

#include <string>

namespace modd_type_and_lh {

// Group type: "CART", "MASK", "SSOL", "SPXY", "DRST", "RAPL" or "RSPL".
inline std::string CTYPE(4, ' ');

// Extent of the loaded field in grid indices (halo included); NKL, NKH the
// lowest and highest model level held.
inline int NIL = 0, NIH = 0, NJL = 0, NJH = 0, NKL = 0, NKH = 0;

// The values were compressed along I, J or K into a single position.
inline bool LICP = false, LJCP = false, LKCP = false;

}  // namespace modd_type_and_lh
