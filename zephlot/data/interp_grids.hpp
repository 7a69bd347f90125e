// Moving a field from one staggered grid position to another.
#pragma once

namespace zephlot {

// Moves, in place, the field of superposed part KPART in the loaded group
// from its grid position to NGRIDIAM; with LPRESYT set, moves the pressure
// XPRES from position 1 to NMGRID instead.
void interp_grids(int kpart);

}  // namespace zephlot
