// Colour switches of the isolines of horizontal images and soundings.
#pragma once

namespace modd_rsisocol {

// One colour per layer for its isolines; one colour for the curves of a
// single sounding; one colour per sounding of a series.
inline bool LCOLISONE = false;
inline bool LCOLRSONE = false;
inline bool LCOLRS1ONE = false;

// Colour index of the isolines of layers 1 to 5 (with LCOLISONE); of the
// curves of the first five soundings of a series (with LCOLRS1ONE) and of
// a single sounding (with LCOLRSONE).
inline int NCOLISONE1 = 0, NCOLISONE2 = 0, NCOLISONE3 = 0, NCOLISONE4 = 0, NCOLISONE5 = 0;
inline int NCOLRS1ONE1 = 0, NCOLRS1ONE2 = 0, NCOLRS1ONE3 = 0, NCOLRS1ONE4 = 0, NCOLRS1ONE5 = 0;
inline int NCOLRSONE = 0;

}  // namespace modd_rsisocol
