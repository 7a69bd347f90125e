// Memory of the loaded group and of the saved first operand.
#pragma once

namespace zephlot {

// KMODE 1: allocates the loaded group with the shapes of its type CTYPE from
// the first six extents; 2: from the extents of a ".DIM" record (the order
// of its words, the mode in seventh place); any other mode (callers pass 3):
// frees whatever is allocated.
void alloc_fordiachro(int ii, int ij, int ik, int it, int in, int ip, int kmode, int intrajt, int iktrajx,
                      int iktrajy, int iktrajz, int ittrajx, int ittrajy, int ittrajz, int intrajx, int intrajy,
                      int intrajz, int iimask, int ijmask, int ikmask, int itmask, int inmask, int ipmask);

// Makes the values of the loaded group zeros, of the same bounds, in pages
// that only what is written later takes: for values left in their records
// (modd_alloc_fordiachro::values_later), of which a picture reads a few
// columns.
void zero_loaded_values();
// Allocates the values of the loaded group afresh, of the same extents, to
// be filled whole (the way the reader allocates them).
void fresh_loaded_values();

// Frees the loaded group (alloc_fordiachro in mode 3).
void free_loaded_group();

// KMODE 1: saves the loaded group (and the wind components XU, XV) as the
// first operand of a sum or difference; any other mode frees the copy.
void alloc2_fordiachro(int kmode);

}  // namespace zephlot
