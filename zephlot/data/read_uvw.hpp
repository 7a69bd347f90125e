// Loading the component groups of a composite wind request.
#pragma once

#include <string_view>

namespace zephlot {

// After read_type has set a wind flag for HGROUP: the first horizontal
// component goes to XU, the second stays in the loaded group (for ULMWM and
// ULTWT it goes to XV and the vertical component stays loaded), each joined
// along time over a series of files. NGRIU and NGRIV take the grid
// positions of the two horizontal components. A missing component sets
// LPBREAD after its message; XU (and XV) keep what was loaded before it.
void read_uvw(std::string_view hfilem, std::string_view hluout, std::string_view hgroup);

}  // namespace zephlot
