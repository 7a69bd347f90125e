// The missing value: one rule for every test of a point without data. A
// point of a field is missing when it holds XSPVAL. The curves against
// time and their kin have one variant: with LSPVALT, a value equal to
// XSPVALT is left out of them too.
#pragma once

#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot {

// The test of the missing value, with XSPVAL read when it is made: a loop
// over a field makes one before it and tests each point with it.
struct MissingValue {
  float value = modn_ncar::XSPVAL;  // what a missing result is given
  bool operator()(float v) const { return v == value; }
};

// Whether V is XSPVAL.
inline bool is_missing(float v) { return v == modn_ncar::XSPVAL; }

// The variant of the curves: whether V is XSPVALT while LSPVALT is set.
inline bool is_xspvalt(float v) { return modd_resolvcar::LSPVALT && v == modd_resolvcar::XSPVALT; }

// Whether a value of a curve is not drawn: missing, or its variant.
inline bool is_missing_in_curve(float v) { return is_missing(v) || is_xspvalt(v); }

}  // namespace zephlot
