// What the spectra (subspxy) keep from one call to the next: the last
// wave-number step read from a record comment along each axis, and the
// case of the last spectrum drawn.
#pragma once

namespace saved_subspxy {

inline float XOMEGAX = 0.f, XOMEGAY = 0.f, XOMEGAZ = 0.f;
inline bool LSPX = false, LSPY = false, LSPZ = false;
inline bool LSPSECTXY = false, LSPSECTXZ = false, LSPSECTYZ = false;

inline void reset() {
  XOMEGAX = XOMEGAY = XOMEGAZ = 0.f;
  LSPX = LSPY = LSPZ = false;
  LSPSECTXY = LSPSECTXZ = LSPSECTYZ = false;
}

}  // namespace saved_subspxy
