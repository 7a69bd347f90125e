// Grid positions of the loaded wind components.
#pragma once

namespace modd_memgriuv {

inline int NGRIU = 2;
inline int NGRIV = 3;

}  // namespace modd_memgriuv
