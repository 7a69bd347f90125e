// What the horizontal image (image_fordiachro) keeps for the whole run: the
// CONPACK work arrays, the area map of the below-ground mask (allocated at
// the first mask) with its polygon buffers and area and group identifiers,
// the hatch counters of the
// picture (the position of the current hatched layer among the hatched
// layers after the first, and their number), the size of the texts of
// layers 4 and more, and the position of the bottom title 3 of the last
// first layer.
#pragma once

#include <vector>

namespace saved_image_fordiachro {

// Lengths of the CONPACK work arrays (the real one grows with the pieces of
// contour line of large fields), of the area map, of the polygon buffers
// and of the area identifier tables.
inline constexpr int kRealWork = 50000;
inline constexpr int kIntegerWork = 50000;
inline constexpr int kAreaMap = 8000000;
inline constexpr int kPolygonBuffer = 50000;
inline constexpr int kAreaGroups = 300;

inline std::vector<float> ZRWRK(kRealWork, 0.f);
inline std::vector<int> IWRK(kIntegerWork, 0);
inline std::vector<int> IIMAP;
inline std::vector<float> ZXWRK(kPolygonBuffer), ZYWRK(kPolygonBuffer);
inline std::vector<int> IAAI(kAreaGroups), IAGI(kAreaGroups);
inline int IH = 0, IHT = 0;
// Size of the texts of layers 4 and more: 999. once a layer 1 has written
// its text (0.007 is then used), 0.005 after the text of any layer 1 to 3;
// before any of them, 0.007 too.
inline float ZSC = 0.f;
inline float ZXPOSTITB3 = 0.f, ZXYPOSTITB3 = 0.f;

inline void reset() {
  ZRWRK.assign(kRealWork, 0.f);
  IWRK.assign(kIntegerWork, 0);
  std::vector<int>().swap(IIMAP);
  ZXWRK.assign(kPolygonBuffer, 0.f);
  ZYWRK.assign(kPolygonBuffer, 0.f);
  IAAI.assign(kAreaGroups, 0);
  IAGI.assign(kAreaGroups, 0);
  IH = 0;
  IHT = 0;
  ZSC = 0.f;
  ZXPOSTITB3 = 0.f;
  ZXYPOSTITB3 = 0.f;
}

}  // namespace saved_image_fordiachro
