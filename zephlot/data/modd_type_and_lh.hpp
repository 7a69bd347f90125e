// Type and sub-domain of the current group (fields used so far).
#pragma once

#include <string>

namespace modd_type_and_lh {

// Group type: "CART", "MASK", "SSOL", "SPXY", "DRST", "RAPL" or "RSPL".
inline std::string CTYPE(4, ' ');

}  // namespace modd_type_and_lh
