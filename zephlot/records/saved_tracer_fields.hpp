// What the tracer fields keep from one call to the next: the heights of the
// columns the particle steps read, in an array of the whole grid whose
// other columns nothing reads (the pages of those no step wrote are never
// touched).
#pragma once

#include "support/farray.hpp"

namespace saved_tracer_fields {

inline support::FArray<float, 3> column_heights;

inline void reset() {
  if (column_heights.allocated()) column_heights.deallocate();
}

}  // namespace saved_tracer_fields
