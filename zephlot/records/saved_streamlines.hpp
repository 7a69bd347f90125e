// What the program's streamline set-up (stinit) hands to the drawing
// (stream): whether the last set-up gave a grid to draw, the first and last
// row of its band, where those rows start in the caller's arrays (words
// from their first element), and the caller's y coordinates of the first
// and last rows ('YC1', 'YCN'), replaced by those of the band until the
// drawing is over.
#pragma once

namespace saved_streamlines {

inline bool ready = false;
inline int first_row = 0, last_row = 0;
inline long offset_u = 0, offset_v = 0, offset_p = 0;
inline bool band_y = false;
inline float yc1 = 0.f, ycn = 0.f;

inline void reset() {
  ready = false;
  first_row = last_row = 0;
  offset_u = offset_v = offset_p = 0;
  band_y = false;
  yc1 = ycn = 0.f;
}

}  // namespace saved_streamlines
