// Latitudes of the current grid position.
#pragma once

#include "support/farray.hpp"

namespace model_files {

// Fills PLAT (IIU, IJU) with the latitude of every point of grid position
// NMGRID. std::invalid_argument when PLAT does not have the grid's shape or
// NMGRID is not a grid position.
void complat(support::FArray<float, 2> &plat);

}  // namespace model_files
