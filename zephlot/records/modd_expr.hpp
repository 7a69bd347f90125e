// Expression modifiers of the decoded request and the stored multiplier and
// divisor fields.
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

// Stored expression fields, kept from one directive to the next: the
// multiplier fields *EXPR1 to *EXPR9 and the divisor fields /EXPR1 to
// /EXPR9 (held as reciprocals), each over the first five extents of the
// group it was taken from and one process; not allocated until defined.
inline support::FArray<float, 6> XEXPR1, XEXPR2, XEXPR3, XEXPR4, XEXPR5, XEXPR6, XEXPR7, XEXPR8, XEXPR9;
inline support::FArray<float, 6> XDEXPR1, XDEXPR2, XDEXPR3, XDEXPR4, XDEXPR5, XDEXPR6, XDEXPR7, XDEXPR8,
    XDEXPR9;

}  // namespace modd_expr
