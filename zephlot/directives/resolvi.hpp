// Reader of the integer value of a keyword.
#pragma once

#include <string_view>

namespace zephlot {

// The integer written after the first "=" at or after COLUMN (1-based, the
// keyword's position): the first run of digits, at most eight, negative
// when a "-" stands right before it. With no digit, or nine digits or more,
// a message and VALUE := 999999999.
void resolvi(std::string_view line, int column, int &value);

}  // namespace zephlot
