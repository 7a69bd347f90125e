// The loaded group (fields used so far) and the failure flag of the
// current directive.
#pragma once

#include <string>

#include "support/farray.hpp"

namespace modd_alloc_fordiachro {

// Comment of each process of the loaded group (100 characters each); not
// allocated while no group is loaded.
inline support::FArray<std::string, 1> CCOMMENT;

// Set by a failing step after its message; tested and cleared by the main
// routine, the cascade and the superposition loop.
inline bool LPBREAD = false;

}  // namespace modd_alloc_fordiachro
