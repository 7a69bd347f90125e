// What the coordinate tables (compcoord_fordiachro) keep from the last K = 0
// to the next: the heights above sea level of every w level above every mass
// point (not allocated before the first K = 0), and whether they hold
// heights (a one-level file has none). The tables that a picture may not
// need are computed at their first use: the kept heights, the ground
// heights of each position (planes of XXZS), and the heights that XZZ of
// modd_grid1 is to get at its next read through position_heights. Which
// position XZZ holds is kept so that the same heights are not computed twice.
#pragma once

#include <array>
#include <vector>

#include "model_files/grid_columns.hpp"
#include "support/farray.hpp"

namespace saved_compcoord_fordiachro {

inline support::FArray<float, 3> ZSZ;
inline bool zsz_has_heights = false;
// The kept heights are still to be computed.
inline bool zsz_pending = false;
// Planes of XXZS still to be filled (index 1 to 7).
inline std::array<bool, 8> ground_pending{};
// Heights XZZ is to get at its next read: those of grid position 1 to 7,
// those of the grid builder (kBuilderHeights), or none (0: XZZ holds what
// it must).
inline constexpr int kBuilderHeights = -1;
inline int xzz_pending = 0;
// The position whose heights XZZ holds, 0 when none.
inline int xzz_position = 0;
// The heights of the few columns a picture reads (a cross-section), kept
// for those columns alone, for the position they were computed for.
inline model_files::GridColumns xzz_columns;

inline void reset() {
  ZSZ.deallocate();
  zsz_has_heights = false;
  zsz_pending = false;
  ground_pending.fill(false);
  xzz_pending = 0;
  xzz_position = 0;
  xzz_columns.clear(0, 0);
}

}  // namespace saved_compcoord_fordiachro
