// What the mask curves (tramask) keep from one part of a picture to the
// next: the value range of its first part and the window and viewport of
// its curves.
#pragma once

namespace saved_tramask {

inline float ZMIN = 0.f, ZMAX = 0.f;
inline float ZWL = 0.f, ZWR = 1.f, ZWB = 0.f, ZWT = 1.f;
inline float ZVL = 0.1f, ZVR = 0.9f, ZVB = 0.1f, ZVT = 0.9f;

inline void reset() {
  ZMIN = ZMAX = 0.f;
  ZWL = 0.f, ZWR = 1.f, ZWB = 0.f, ZWT = 1.f;
  ZVL = 0.1f, ZVR = 0.9f, ZVB = 0.1f, ZVT = 0.9f;
}

}  // namespace saved_tramask
