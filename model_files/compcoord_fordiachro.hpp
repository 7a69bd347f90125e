// Coordinates of the seven staggered grid positions.
#pragma once

#include <span>
#include <utility>

#include "model_files/grid_columns.hpp"
#include "support/farray.hpp"

namespace model_files {

// K = 0: builds the tables of modd_coord and the kept heights of the w
// levels above the mass points for the grid in memory (nothing when no grid
// is in memory). K = 1 to 7: sets XZZ of modd_grid1 to the heights of the
// points of position K, from the kept heights; for a one-level file (no
// kept heights) XZZ gets the ground height under the points of position K;
// before any K = 0 nothing changes. Any other K does nothing.
// The heights and the ground heights (XXZS) are computed when they are
// first read, through position_heights and ground_heights: a picture that
// needs none of them costs none of them. The heights of a position are
// computed once: a later read for the same position finds them in XZZ,
// until K = 0, a grid header or heights_replaced.
void compcoord_fordiachro(int k);

// Says that XZZ no longer holds the heights of the last position given
// (a caller wrote other values into it, such as pressures): the next read
// of a position computes its heights again.
void heights_replaced();

// XZZ of modd_grid1 holding the heights that the last compcoord_fordiachro
// (or, after a grid header, the grid builder) set it to.
const support::FArray<float, 3> &position_heights();

// The same for a picture that reads a few columns of XZZ: the heights of
// the columns (I, J) given (and of those asked for before, for the same
// position), kept for those columns alone; XZZ itself is left to get the
// whole at its next read through position_heights().
const GridColumns &position_heights(std::span<const std::pair<int, int>> columns);

// XXZS of modd_coord with the ground heights of position K (1 to 7) filled.
const support::FArray<float, 3> &ground_heights(int k);

// The grid builder of a grid header leaves XZZ its heights (the w levels
// above the mass points, the ground for a file of one level) to compute at
// its next read through position_heights.
void defer_builder_heights();

}  // namespace model_files
