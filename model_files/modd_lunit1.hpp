// Listing name handed to the file-name table by routines that have none of
// their own; the program never gives it a value, so such routines write to
// standard output.
#pragma once

#include <string>

namespace modd_lunit1 {

inline std::string CLUOUT(16, ' ');

}  // namespace modd_lunit1
