// Section given by two points (fields used so far).
#pragma once

namespace modd_defcv {

// The current section is given by two end points; its direction in radians
// counter-clockwise from the grid's x axis.
inline bool LDEFCV2CC = false;
inline float XANGLECV = 0.f;

}  // namespace modd_defcv
