// Coordinates of the seven staggered grid positions.
#pragma once

namespace model_files {

// K = 0: builds the tables of modd_coord and the kept heights of the w
// levels above the mass points for the grid in memory (nothing when no grid
// is in memory). K = 1 to 7: sets XZZ of modd_grid1 to the heights of the
// points of position K, from the kept heights; for a one-level file (no
// kept heights) XZZ gets the ground height under the points of position K;
// before any K = 0 nothing changes. Any other K does nothing.
// The heights of a position are computed once: a later call for the same
// position finds them in XZZ, until K = 0 or heights_replaced.
void compcoord_fordiachro(int k);

// Says that XZZ no longer holds the heights of the last position given
// (a caller wrote other values into it, such as pressures).
void heights_replaced();

}  // namespace model_files
