// Reader of a list of reals that follows a keyword.
#pragma once

#include <span>
#include <string_view>

namespace zephlot {

// Fills VALUES with 9999., then reads the comma-separated list that follows
// the first "=" at or after START (1-based, the position of the keyword)
// into it, from its first element on, the terminator 9999. included. At
// most values.size() values are read: a longer list is cut, with a line
// that says so. A list that cannot be read leaves VALUES all 9999., with a
// message.
void resolvxisolev(std::string_view directive, int start, std::span<float> values);

}  // namespace zephlot
