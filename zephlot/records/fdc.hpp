// Outline selector of the map drawing, set by the map background: 0 none,
// 1 database outlines, 2 user contour file only, 3 both.
#pragma once

namespace fdc {

inline int NFDC = 0;

inline void reset() { NFDC = 0; }

}  // namespace fdc
