// Least and greatest value of a field, missing values (XSPVAL) left out.
#pragma once

#include <algorithm>

#include "zephlot/records/modn_ncar.hpp"

namespace zephlot {

struct ValidExtremes {
  bool any = false;  // some value is valid
  float min = 0.f, max = 0.f;
};

// The extremes of the values of FIELD in storage order, leaving out XSPVAL
// and values for which SKIP is true. They start from the first valid value,
// so that no special value can seed them.
template <class Field, class Skip>
ValidExtremes valid_extremes(const Field &field, Skip skip) {
  ValidExtremes e;
  const float spval = modn_ncar::XSPVAL;
  for (const float v : field) {
    if (v == spval || skip(v)) continue;
    e.min = e.any ? std::min(e.min, v) : v;
    e.max = e.any ? std::max(e.max, v) : v;
    e.any = true;
  }
  return e;
}
template <class Field>
ValidExtremes valid_extremes(const Field &field) {
  return valid_extremes(field, [](float) { return false; });
}

}  // namespace zephlot
