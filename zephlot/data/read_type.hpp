// Type of the group of a superposed part, and the composite wind requests.
#pragma once

#include <string_view>

namespace zephlot {

// HGROUP is the part's group name (trimmed), HFILEM and HLUOUT its model
// file and listing names. A composite wind name (UMVM, ULMWM1, LSUTVT, ...)
// sets its wind flag once every component group exists; any other name is
// checked as a group or a numbered range. CTYPE takes the type of the last
// group checked. A missing group sets LPBREAD after its message, with no
// wind flag set.
void read_type(std::string_view hfilem, std::string_view hluout, std::string_view hgroup);

// The composite wind names, with their components in the order they are
// checked and loaded (two or three, the last one's type is the part's).
struct CompositeWind {
  std::string_view name;
  std::string_view components[3];
  int count;
  bool suffixed;  // the components carry the suffix CSUFWIND
};
// The composite wind NAME (suffix removed), or nullptr.
const CompositeWind *composite_wind(std::string_view name);

// Any of the sixteen wind flags is set.
bool any_wind_flag();

}  // namespace zephlot
