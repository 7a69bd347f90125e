// Least and greatest value of a field, a table or a curve: one rule for
// every bound taken from data. The special value XSPVAL, the 1.E36 of a
// point without a value and values that are not finite never enter bounds.
#pragma once

#include <algorithm>
#include <cmath>

#include "support/farray.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

// The value of a point without a value (curves, tracks): AUTOGRAPH leaves
// it out of its lines.
inline constexpr float kNoValue = 1.e36f;

// Whether V stays out of bounds: missing, 1.E36, or not finite.
inline bool left_out_of_bounds(float v) {
  return is_missing(v) || v == kNoValue || !std::isfinite(v);
}

struct ValidExtremes {
  bool any = false;  // some value is valid
  float min = 0.f, max = 0.f;

  // Takes V into the extremes unless it stays out of bounds. They start
  // from the first valid value, so that no special value can seed them.
  void add(float v) {
    if (left_out_of_bounds(v)) return;
    min = any ? std::min(min, v) : v;
    max = any ? std::max(max, v) : v;
    any = true;
  }
};

// The extremes of the values of FIELD in storage order, leaving out the
// values that stay out of bounds and those for which SKIP is true.
template <class Field, class Skip>
ValidExtremes valid_extremes(const Field &field, Skip skip) {
  ValidExtremes e;
  for (const float v : field)
    if (!skip(v)) e.add(v);
  return e;
}
template <class Field>
ValidExtremes valid_extremes(const Field &field) {
  return valid_extremes(field, [](float) { return false; });
}

// The extremes of rows FIRST to LAST (clamped to the table) of every
// column of TABLE.
inline ValidExtremes table_extremes(const support::FArray<float, 2> &table, long first, long last) {
  ValidExtremes e;
  if (!table.allocated()) return e;
  for (long c = 1; c <= table.extent(2); ++c)
    for (long r = std::max(first, 1L); r <= std::min(last, table.extent(1)); ++r) e.add(table(r, c));
  return e;
}

}  // namespace zephlot
