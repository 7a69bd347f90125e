// The coordinate-conversion tables: grid indices to conformal coordinates,
// all grid indices to latitude and longitude, conformal coordinates to grid
// indices.
#pragma once

#include <string_view>

namespace zephlot {

// Each takes the whole 2400-character directive buffer and sets LPBREAD
// after its message when the conversion cannot be made.
void convij2xy(std::string_view directive);
void convallij2ll(std::string_view directive);
void convxy2ij(std::string_view directive);

}  // namespace zephlot
