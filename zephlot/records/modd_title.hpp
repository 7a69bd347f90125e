// The two legend lines of the time drawn, rebuilt for every time.
#pragma once

#include <string>

namespace modd_title {

// Experiment and segment dates and the projection name; positions 104 to
// 108 hold the label of the wind pair drawn.
inline std::string CLEGEND(110, ' ');
// Model and current dates.
inline std::string CLEGEND2(100, ' ');

}  // namespace modd_title
