// The PRINT directive: listings of settings, groups and values.
#pragma once

#include <string_view>

namespace zephlot {

// Lists what the PRINT directive DIRECTIVE (without trailing blanks) asks.
void prints(std::string_view directive);

}  // namespace zephlot
