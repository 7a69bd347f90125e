// The section wind: the wind on a vertical plane as arrows, streamlines or
// direction markers.
#pragma once

#include <string>
#include <string_view>

#include "support/farray.hpp"

namespace zephlot {

// Draws the wind pair U (along the plane) and W (vertical wind, or the
// second component) of a vertical plane, with the legend HLEGEND and the
// frame text HTEXT. Not built yet: says so and sets LPBREAD.
void imcouv_fordiachro(support::FArray<float, 2> &u, support::FArray<float, 2> &w, std::string &hlegend,
                       std::string_view htext);

}  // namespace zephlot
