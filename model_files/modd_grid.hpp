// Projection parameters of the current file (degrees).
#pragma once

namespace modd_grid {

// Reference latitude (map factor 1) and longitude; every longitude that the
// projection routines return lies within 180 degrees of XLON0.
inline float XLAT0 = 0.f;
inline float XLON0 = 0.f;
// Rotation of the grid axes.
inline float XBETA = 0.f;
// Cone factor: 0 Mercator, between 0 and 1 Lambert, 1 polar stereographic;
// negative for the same projection mirrored into the southern hemisphere.
inline float XRPK = 0.f;
// Position of the point whose conformal coordinates are (0, 0).
inline float XLATORI = 0.f;
inline float XLONORI = 0.f;

}  // namespace modd_grid
