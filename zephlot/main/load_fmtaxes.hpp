// The axis-format directives CFMTAXEX, CFMTAXEY and CFMTRTRAJ.
#pragma once

#include <string_view>

namespace zephlot {

// Stores the label format that follows the keyword at POSITION (1-based) of
// DIRECTIVE (without trailing blanks), quoted or not, into the matching
// 10-character field of modd_resolvcar. An axis format (CFMTAXEX, CFMTAXEY)
// that the axis package cannot read is refused with a message, the format
// in force kept.
void load_fmtaxes(std::string_view directive, int position);

}  // namespace zephlot
