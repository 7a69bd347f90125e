// What the time sections (pvfct) keep from one call to the next: the
// number of layers drawn in the current frame, the frame's window, the
// vertical range the user left before the frame's defaults replaced it.
#pragma once

namespace saved_pvfct {

// Layers of the current frame drawn so far; 0 between frames.
inline int ICOMPT = 0;
// Abscissa and ordinate range of the frame, in user units.
inline float ZWL = 0.f, ZWR = 0.f, ZWB = 0.f, ZWT = 0.f;
// XHMIN and XHMAX as the user left them at the first part of the request.
inline float ZHMIN = 0.f, ZHMAX = 0.f;
// ZHMIN, ZHMAX hold the user's range while the frame's defaults are in
// XHMIN, XHMAX.
inline bool ranges_kept = false;

inline void reset() {
  ICOMPT = 0;
  ZWL = ZWR = ZWB = ZWT = 0.f;
  ZHMIN = ZHMAX = 0.f;
  ranges_kept = false;
}

}  // namespace saved_pvfct
