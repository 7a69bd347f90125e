// Moving a field from one staggered grid position to another.
#pragma once

namespace zephlot {

// Moves, in place, the field of superposed part KPART in the loaded group
// from its grid position to NGRIDIAM; with LPRESYT set, moves the pressure
// XPRES from position 1 to NMGRID instead.
void interp_grids(int kpart);

// The mean of two neighbours, and the point beyond B continuing the line
// from A through B; missing (XSPVAL) when either is missing, so that a
// missing value is never averaged into a value.
float mean_of_valid(float a, float b);
float continued_from_valid(float a, float b);

}  // namespace zephlot
