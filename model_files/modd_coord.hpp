// Coordinates of the seven staggered grid positions (columns 1 to 7:
// mass, u, v, w, uv, uw, vw), built by compcoord_fordiachro at every grid
// header, and the point tables of the current vertical cross-section.
#pragma once

#include "support/farray.hpp"

namespace modd_coord {

inline constexpr int kPositions = 7;

inline support::FArray<float, 2> XXX;      // (IIU, 7) x of every column
inline support::FArray<float, 2> XXY;      // (IJU, 7) y of every row
inline support::FArray<float, 2> XXZ;      // (IKU, 7) height over flat ground of every level
inline support::FArray<float, 2> XXDXHAT;  // (IIU, 7) mesh size in x
inline support::FArray<float, 2> XXDYHAT;  // (IJU, 7) mesh size in y
inline support::FArray<float, 3> XXZS;     // (IIU, IJU, 7) ground height

// Cross-section tables (max(IIU, IJU) + 100, 7), filled by the section
// geometry: conformal x and y of every section point, distance from the
// first point, and length of the mesh that starts at every point.
inline support::FArray<float, 2> XDSX;
inline support::FArray<float, 2> XDSY;
inline support::FArray<float, 2> XDS;
inline support::FArray<float, 2> XXDS;

}  // namespace modd_coord
