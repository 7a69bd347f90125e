// What the horizontal image (image_fordiachro) keeps for the whole run: the
// hatch counters of the picture (the position of the current hatched layer
// among the hatched layers after the first, and their number), the size of
// the texts of layers 4 and more, and the position of the bottom title 3 of
// the last first layer. Its CONPACK work arrays and area map are those of
// modd_contour_work.
#pragma once

namespace saved_image_fordiachro {

inline int IH = 0, IHT = 0;
// Size of the texts of layers 4 and more: 999. once a layer 1 has written
// its text (0.007 is then used), 0.005 after the text of any layer 1 to 3;
// before any of them, 0.007 too.
inline float ZSC = 0.f;
inline float ZXPOSTITB3 = 0.f, ZXYPOSTITB3 = 0.f;

inline void reset() {
  IH = 0;
  IHT = 0;
  ZSC = 0.f;
  ZXPOSTITB3 = 0.f;
  ZXYPOSTITB3 = 0.f;
}

}  // namespace saved_image_fordiachro
