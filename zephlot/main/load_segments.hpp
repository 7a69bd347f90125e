// The segment directives XSEGM (latitude/longitude points) and ISEGM
// (grid-index points).
#pragma once

#include <string_view>

namespace zephlot {

// Reads the list of values that follows the keyword at POSITION (1-based)
// of DIRECTIVE (without trailing blanks) as pairs, and stores them as one
// polyline in the segment table of modd_resolvcar, one free row after the
// rows already used. A polyline that does not fit in the table is refused
// with a message and nothing is stored.
void load_segments(std::string_view directive, int position);

}  // namespace zephlot
