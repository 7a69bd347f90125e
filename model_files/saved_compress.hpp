// What the readers of packed fields (compress) keep from one call to the
// next: the reading position in the data words, the word index (from 1) and
// the bits still unread in that word.
#pragma once

#include <cstdint>

namespace saved_compress {

inline std::int64_t word = 1;
inline int unread = 64;

inline void reset() {
  word = 1;
  unread = 64;
}

}  // namespace saved_compress
