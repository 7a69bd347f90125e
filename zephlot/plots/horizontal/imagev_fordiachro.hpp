// The wind image of a horizontal section: arrows or streamlines of the
// components U and V over the plot window at level KLREF, with the frame
// text TEXT. No picture advance.
#pragma once

#include <string_view>

#include "support/farray.hpp"

namespace zephlot {

void imagev_fordiachro(support::FArray<float, 2> &u, support::FArray<float, 2> &v, int klref, std::string_view text);

}  // namespace zephlot
