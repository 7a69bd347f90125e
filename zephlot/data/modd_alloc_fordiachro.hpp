// The loaded group (fields used so far) and the failure flag of the
// current directive.
#pragma once

namespace modd_alloc_fordiachro {

// Set by a failing step after its message; tested and cleared by the main
// routine, the cascade and the superposition loop.
inline bool LPBREAD = false;

}  // namespace modd_alloc_fordiachro
