// What the directive interpreter (caresolv) keeps from one directive to the
// next: "XIRS" (GXI) or "XJRS" (GXJ) given since the last conversion of the
// sounding point to conformal coordinates.
#pragma once

namespace saved_caresolv {

inline bool GXI = false;
inline bool GXJ = false;

inline void reset() {
  GXI = false;
  GXJ = false;
}

}  // namespace saved_caresolv
