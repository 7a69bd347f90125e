// The profile of TABLE along the current section for part KLOOP, with the
// frame text TEXT. No picture advance.
#pragma once

#include <string>
#include <string_view>

#include "support/farray.hpp"

namespace zephlot {

void trahtraxy(int kloop, support::FArray<float, 2> &table, std::string_view text);

// The top title that describes the current section line.
std::string trahtraxy_section_text();

}  // namespace zephlot
