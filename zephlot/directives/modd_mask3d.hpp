// 3-D mask settings (fields used so far).
#pragma once

#include <string>

namespace modd_mask3d {

// Group used as the source of the 3-D mask (16 characters).
inline std::string CGROUPSV3(16, ' ');

}  // namespace modd_mask3d
