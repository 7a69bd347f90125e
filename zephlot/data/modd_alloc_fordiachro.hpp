// The loaded group (fields used so far) and the failure flag of the
// current directive.
#pragma once

#include <string>

#include "support/farray.hpp"

namespace modd_alloc_fordiachro {

// Comment of each process of the loaded group (100 characters each); not
// allocated while no group is loaded.
inline support::FArray<std::string, 1> CCOMMENT;

// The loaded group (I, J, K, time, N, process); not allocated while no
// group is loaded.
inline support::FArray<float, 6> XVAR;
// Per time: the dates of the experiment, segment, model and current time
// as year, month, day and seconds (16 values).
inline support::FArray<float, 2> XDATIME;

// Set by a failing step after its message; tested and cleared by the main
// routine, the cascade and the superposition loop.
inline bool LPBREAD = false;

// Grid position of the saved first operand of a sum or difference.
inline int NGRIDIAM = 0;

}  // namespace modd_alloc_fordiachro
