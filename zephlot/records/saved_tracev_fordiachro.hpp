// The vertical range the first drawn part of a frame of vertical sections
// leaves for the later parts (tracev_fordiachro), given back to the user's
// values at the end of the frame.
#pragma once

namespace saved_tracev_fordiachro {

inline float ZHMIN = 0.f, ZHMAX = 0.f;

inline void reset() { ZHMIN = ZHMAX = 0.f; }

}  // namespace saved_tracev_fordiachro
