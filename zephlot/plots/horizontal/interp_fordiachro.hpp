// The horizontal section of PTAB (third index the model levels KD..KF) at
// model level KLREF when CTYPHOR is "K"; otherwise the field interpolated to
// the surface named by CTYPHOR at the value KLREF (or XLOOPZ when LCHREEL is
// set). Points where the surface lies outside the column get XSPVAL.
#pragma once

#include "support/farray.hpp"

namespace zephlot {

void interp_fordiachro(int klref, int kd, int kf, const support::FArray<float, 3> &ptab, support::FArray<float, 2> &zstab);

}  // namespace zephlot
