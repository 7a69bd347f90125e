// What the time curves (varfct) keep from one call to the next: the number
// of curves accumulated for the current picture.
#pragma once

namespace saved_varfct {

inline int ICOMPT = 0;

inline void reset() { ICOMPT = 0; }

}  // namespace saved_varfct
