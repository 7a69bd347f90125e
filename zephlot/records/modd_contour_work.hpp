// The CONPACK work arrays that the horizontal image and the vertical-plane
// image share (one image is drawn at a time): the real and integer work
// arrays (the real one grows with the pieces of contour line of large
// fields), the area map (allocated at its first use, its pages taken only
// as the package writes them), the polygon buffers of the area scan and
// the area and group identifiers, and the side of the tiles in which the
// areas of a field too large for the area map are scanned (or their rows,
// for tiles as wide as the field).
#pragma once

#include <vector>

#include "support/zeroed_storage.hpp"

namespace modd_contour_work {

inline constexpr int kRealWork = 50000;
inline constexpr int kIntegerWork = 50000;
inline constexpr int kAreaMap = 8000000;
inline constexpr int kPolygonBuffer = 50000;
inline constexpr int kAreaGroups = 300;
// Points on a side of a tile of the area scan: a field whose lines do not
// fit in the area map is scanned tile by tile, each tile's area map holding
// only the lines that cross it (the cost of adding a line to a map grows
// with what the map already holds). Chosen by measurement: with fewer
// points the tiles' own costs take over, with more the maps' preprocessing
// grows; a vertical plane of up to 64 levels is cut along its columns only
// (its rows bend with the ground).
inline constexpr int kTilePoints = 64;
// Rows of a tile of a horizontal field, scanned in tiles as wide as the
// field: the preprocessing of a map sweeps its edges across X, and works
// through fewer of them at a time in a low, wide tile than in a square one
// of as many points (about 12 % fewer instructions for 500 x 500 colour
// areas than squares of 64, by measurement from 6 to 40 rows).
inline constexpr int kTileRows = 24;

using AreaMap = std::vector<int, support::ZeroedAllocator<int>>;

inline std::vector<float> ZRWRK(kRealWork, 0.f);
inline std::vector<int> IWRK(kIntegerWork, 0);
inline AreaMap IIMAP;
inline std::vector<float> ZXWRK(kPolygonBuffer), ZYWRK(kPolygonBuffer);
inline std::vector<int> IAAI(kAreaGroups), IAGI(kAreaGroups);

// The length of the area map and the side of the tiles: the program's
// tuning, not the state of a session, so that reset() leaves them. Tests
// shorten them to make a map overflow or a small field tiled, and lengthen
// them to scan any field in one map; reset_tuning() puts them back.
inline int area_map_words = kAreaMap;
inline int tile_points = kTilePoints;
inline int tile_rows = kTileRows;
inline void reset_tuning() {
  area_map_words = kAreaMap;
  tile_points = kTilePoints;
  tile_rows = kTileRows;
}

inline void reset() {
  ZRWRK.assign(kRealWork, 0.f);
  IWRK.assign(kIntegerWork, 0);
  AreaMap().swap(IIMAP);
  ZXWRK.assign(kPolygonBuffer, 0.f);
  ZYWRK.assign(kPolygonBuffer, 0.f);
  IAAI.assign(kAreaGroups, 0);
  IAGI.assign(kAreaGroups, 0);
}

}  // namespace modd_contour_work
