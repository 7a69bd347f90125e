// Draws SECTION (NLMAX, levels) as a vertical cross-section for part KLOOP
// with the frame text TEXT. No picture advance.
#pragma once

#include <string_view>

#include "support/farray.hpp"

namespace zephlot {

void tracev_fordiachro(support::FArray<float, 2> &section, int kloop, std::string_view text);

}  // namespace zephlot
