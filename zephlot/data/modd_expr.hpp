// Expression modifiers of the decoded request (the stored multiplier and
// divisor fields join this record with the expression work).
#pragma once

#include <string>

#include "support/farray.hpp"

namespace modd_expr {

// Expression modifier of each part: 0 none, 1 multiply, 2 divide.
inline constexpr int kMaxParts = 100;
inline support::FArray<int, 1> NMULTDIV(kMaxParts);

// Name of the expression field of parts 1 to 50 ("*EXPR1" to "/EXPR9",
// 6 characters); parts 51 to 100 have no entry.
inline constexpr int kMaxExpressionParts = 50;
inline support::FArray<std::string, 1> CMULTDIV = [] {
  support::FArray<std::string, 1> a(kMaxExpressionParts);
  a.fill(std::string(6, ' '));
  return a;
}();

}  // namespace modd_expr
