// Draws TABLE (one column per time of TIMES) as a time-height section, a
// time-x or time-y diagram, or one curve per level, for part KLOOP. No
// picture advance.
#pragma once

#include "support/farray.hpp"

namespace zephlot {

void pvfct(support::FArray<float, 1> &times, support::FArray<float, 2> &table, int kloop);

}  // namespace zephlot
