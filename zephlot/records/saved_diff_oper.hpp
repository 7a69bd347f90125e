// What the sum and difference (diff_oper) holds from one call to the next:
// the description of the pairs of the current request and the next position
// to write in it (from 1).
#pragma once

#include <cstddef>
#include <string>

namespace saved_diff_oper {

inline constexpr std::size_t kDescriptionLength = 800;

inline std::string YCAR(kDescriptionLength, ' ');
inline int ILENC = 1;

inline void reset() {
  YCAR.assign(kDescriptionLength, ' ');
  ILENC = 1;
}

}  // namespace saved_diff_oper
