// The integer part of a real, for the values that are written or counted
// as integers (times in seconds, dates): a real that is not finite or whose
// integer part an int cannot hold has none.
#pragma once

#include <cmath>

namespace support {

// Whether X is finite and its integer part (truncated toward zero) fits an
// int.
inline bool has_int_part(float x) { return std::isfinite(x) && x >= -2147483648.f && x < 2147483648.f; }
inline bool has_int_part(double x) { return std::isfinite(x) && x > -2147483649. && x < 2147483648.; }

// The integer part of X, or NONE when it has none.
inline int int_part_or(float x, int none) { return has_int_part(x) ? static_cast<int>(x) : none; }

}  // namespace support
