// The per-variable settings store: name/value lists kept in modd_resolvcar
// for the whole run. A directive gives a setting for one variable by
// writing the setting's stem, "_" and the variable's name before the "=";
// the loaders below register such a value under that name.
#pragma once

#include <span>
#include <string_view>

namespace zephlot {

// Kind codes of loadmnmx_ft_pvkt: the lower-bound list (1, 3, 5), the
// upper-bound list (2, 4, 6) and the colour list (7); the code also gives
// where the "_" stands in the keyword (7, 9 or 8 for both bounds; 9 for the
// colour).
// Kind codes of loadmnmxint_iso: 1 contour minimum, 2 maximum, 3 interval,
// 4 reference isoline ("_" always at 8). Any other code stores nothing.
//
// HCARIN is the directive line (read only), KIND the 1-based column of the
// keyword. The variable's name follows the "_" up to the first blank or
// "=" (or the end of the line), at most 99 characters; names keep their
// case and are compared with trailing blanks ignored. A name given again
// replaces its value in place.
void loadmnmx_ft_pvkt(std::string_view hcarin, int kind, float value, int code);
void loadmnmxint_iso(std::string_view hcarin, int kind, float value, int code);

// Registers a contour-level list (its closing 9999. included) for the
// variable named behind "XISOLEV_" at column KIND.
void loadxisolevp(std::string_view hcarin, int kind, std::span<const float> levels);

}  // namespace zephlot
