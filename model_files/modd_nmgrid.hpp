// Grid position (1 to 7) of the field being drawn.
#pragma once

namespace modd_nmgrid {

inline int NMGRID = 1;

}  // namespace modd_nmgrid
