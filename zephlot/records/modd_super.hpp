// Superposition state of the current frame: whether layers are already
// drawn in it and how many. Reset per directive and by the plot drivers,
// counted by the plot routines.
#pragma once

namespace modd_super {

inline bool LSUPER = false;
inline int NSUPER = 0;

}  // namespace modd_super
