// Plane switches of the mapping routines:
//   LOGI(1) vertical plane: the mappings read temv;
//   LOGI(2) horizontal plane: the vector mapping reads temh;
//   LOGI(3) time-distance diagram along x;
//   LOGI(4) distance on the abscissa of a time-distance diagram.
#pragma once

#include "support/farray.hpp"

namespace logi {

inline support::FArray<bool, 1> LOGI(4);

}  // namespace logi
