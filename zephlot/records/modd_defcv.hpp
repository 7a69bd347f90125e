// Section given by two points.
#pragma once

namespace modd_defcv {

// The current section is given by two end points; its direction in radians
// counter-clockwise from the grid's x axis.
inline bool LDEFCV2CC = false;
inline float XANGLECV = 0.f;

// End points of an oblique section: grid indices, conformal coordinates,
// latitude and longitude ("LL").
inline int NIDEBCV = 0, NJDEBCV = 0, NIFINCV = 0, NJFINCV = 0;
inline float XIDEBCV = 0.f, XJDEBCV = 0.f, XIFINCV = 0.f, XJFINCV = 0.f;
inline float XIDEBCVLL = 0.f, XJDEBCVLL = 0.f, XIFINCVLL = 0.f, XJFINCVLL = 0.f;
// Which of the three forms gives the end points (at most one is true).
inline bool LDEFCV2 = false, LDEFCV2LL = false, LDEFCV2IND = false;

}  // namespace modd_defcv
