// The user's colour-table file of the colour dialogues: its name (blank
// until a name has been given and its file attached) and the unit it is
// read on. Both live for the run, so a table named once is read again by
// every later picture without asking.
#pragma once

#include <string>

namespace saved_user_colour_table {

inline constexpr std::size_t kNameLength = 32;

inline std::string YNAMTABCOL(kNameLength, ' ');
inline int ILUCOL = 0;

inline void reset() {
  YNAMTABCOL.assign(kNameLength, ' ');
  ILUCOL = 0;
}

}  // namespace saved_user_colour_table
