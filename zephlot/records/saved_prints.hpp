// What the PRINT directive (prints) keeps between calls: the group
// catalogue of the last PRINT GROUP, the names and their count.
#pragma once

#include <string>

#include "support/farray.hpp"

namespace saved_prints {

inline constexpr int kMaxGroups = 5000;

inline support::FArray<std::string, 1> YGROUP(kMaxGroups);
inline int IGROUP = 0;

inline void reset() {
  YGROUP.resize(kMaxGroups);
  IGROUP = 0;
}

}  // namespace saved_prints
