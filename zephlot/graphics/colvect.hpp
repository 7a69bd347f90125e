// Colour of each wind vector of a time-height plot, from a third field.
#pragma once

#include "support/farray.hpp"

namespace zephlot {

// Allocates NCOL2DUV (times, KDIM), sets LCOLPVT and gives each vector the
// colour of the class of PTAB(level, time): the user classes (LCOLUSERUV)
// or six automatic thresholds from the field's range. Missing values keep
// colour 1. Levels beyond KDIM are not coloured.
void colvect(int kdim, const support::FArray<float, 2> &ptab);

}  // namespace zephlot
