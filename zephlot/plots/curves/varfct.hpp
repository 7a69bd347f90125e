// Curves of variables against time.
#pragma once

#include <span>

namespace zephlot {

// Adds the curve PVAR(PTEMPS) at level KLEV to the curves of the current
// picture. Called with LPBREAD set, it forgets the curves accumulated for
// the current picture instead and draws nothing (the arguments are then
// not used).
void varfct(std::span<const float> ptemps, std::span<const float> pvar, int klev);

// Number of curves accumulated for the current picture.
int varfct_curve_count();

}  // namespace zephlot
