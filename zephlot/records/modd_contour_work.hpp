// The CONPACK work arrays that the horizontal image and the vertical-plane
// image share (one image is drawn at a time): the real and integer work
// arrays (the real one grows with the pieces of contour line of large
// fields), the area map (allocated at its first use), the polygon buffers
// of the area scan and the area and group identifiers.
#pragma once

#include <vector>

namespace modd_contour_work {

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

inline void reset() {
  ZRWRK.assign(kRealWork, 0.f);
  IWRK.assign(kIntegerWork, 0);
  std::vector<int>().swap(IIMAP);
  ZXWRK.assign(kPolygonBuffer, 0.f);
  ZYWRK.assign(kPolygonBuffer, 0.f);
  IAAI.assign(kAreaGroups, 0);
  IAGI.assign(kAreaGroups, 0);
}

}  // namespace modd_contour_work
