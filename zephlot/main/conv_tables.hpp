// The coordinate-conversion tables: grid indices to conformal coordinates,
// all grid indices to latitude and longitude, conformal coordinates to grid
// indices.
#pragma once

#include <string_view>

namespace zephlot {

// Each takes the directive buffer (CONVXY2IJ reads its first 800
// characters) and sets LPBREAD after its message when the conversion cannot
// be made: no file attached, no grid in memory, or (CONVALLIJ2LL,
// CONVXY2IJ) a Cartesian grid, on which every point has the same latitude
// and longitude.
//   CONVIJ2XY=I1,J1,I2,J2,...,9999.    x, y, latitude, longitude of points
//                                      given by fractional grid indices
//   CONVALLIJ2LL[=K1,K2,...,9999.]     latitude and longitude of every grid
//                                      point of grid positions K (1, 2, 3
//                                      and 5 by default) into FICVAL
//   CONVXY2IJ=LAT1,LON1,...,9999.      x, y and fractional grid indices of
//                                      points given by latitude, longitude
void convij2xy(std::string_view directive);
void convallij2ll(std::string_view directive);
void convxy2ij(std::string_view directive);

}  // namespace zephlot
