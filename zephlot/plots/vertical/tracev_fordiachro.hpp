// The vertical plot driver: one superposed part of a cross-section request.
#pragma once

#include <string_view>

#include "support/farray.hpp"

namespace zephlot {

// Draws SECTION (NLMAX points, levels), cut by precou_fordiachro, as part
// KLOOP of the request with the frame text TEXT: a group named QUIT ends
// the run; the superposition state of the frame is set (LSUPER, NSUPER);
// the wind pairs go to the section wind, every other field (the wind
// direction as a field included) to the vertical-plane image. The vertical
// range the first drawn part of a frame settles holds for the later parts,
// and the user's range is given back at the end of the frame. XWCV is
// released. No picture advance.
void tracev_fordiachro(support::FArray<float, 2> &section, int kloop, std::string_view text);

}  // namespace zephlot
