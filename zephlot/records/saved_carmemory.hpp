// What the request memory (carmemory) holds for the whole run: the last line
// remembered as a plot request, the length of the first group name of the
// last decoded request, and the stored length (a trace only).
#pragma once

#include <cstddef>
#include <string>

namespace saved_carmemory {

inline constexpr std::size_t kRequestLength = 2400;

inline std::string YCAR(kRequestLength, ' ');
inline std::size_t ILENGP1 = 0;
inline int ILENC = 0;

inline void reset() {
  YCAR.assign(kRequestLength, ' ');
  ILENGP1 = 0;
  ILENC = 0;
}

}  // namespace saved_carmemory
