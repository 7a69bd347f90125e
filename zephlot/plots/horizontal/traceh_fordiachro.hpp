// The horizontal plot driver: draws the horizontal section of a field at one
// level (a model level, or a value of the level kind named by CTYPHOR), as
// an image, a curve (one-row or one-column window), wind arrows, modulus or
// direction, or the profile along a section. Sets LSUPER and NSUPER for part
// KLOOP; never advances the picture. The group name "QUIT" ends the run.
#pragma once

#include "support/farray.hpp"

namespace zephlot {

void traceh_fordiachro(int &klref, support::FArray<float, 3> &p3d, int kloop);

}  // namespace zephlot
