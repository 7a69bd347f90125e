// Line width scale of the map outlines, set by the map background.
#pragma once

namespace epaiscont {

inline float XEPAIS = 5.f;

inline void reset() { XEPAIS = 5.f; }

}  // namespace epaiscont
