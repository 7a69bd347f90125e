// Coordinates of the seven staggered grid positions.
#pragma once

namespace model_files {

// K = 0: builds the tables of modd_coord and the kept heights of the w
// levels above the mass points for the grid in memory (nothing when no grid
// is in memory). K = 1 to 7: sets XZZ of modd_grid1 to the heights of the
// points of position K, from the kept heights; for a one-level file (no
// kept heights) XZZ gets the ground height under the points of position K;
// before any K = 0 nothing changes. Any other K does nothing.
void compcoord_fordiachro(int k);

}  // namespace model_files
