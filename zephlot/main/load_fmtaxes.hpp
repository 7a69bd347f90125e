// The axis-format directives CFMTAXEX, CFMTAXEY and CFMTRTRAJ.
#pragma once

#include <string_view>

namespace zephlot {

// Stores the label format that follows the keyword at POSITION (1-based) of
// DIRECTIVE (without trailing blanks), quoted or not, into the matching
// 10-character field of modd_resolvcar.
void load_fmtaxes(std::string_view directive, int position);

}  // namespace zephlot
