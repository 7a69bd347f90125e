// Reader of the integer list value of a keyword.
#pragma once

#include <span>
#include <string_view>

namespace zephlot {

// Fills VALUES with 9999, then reads the comma-separated integers written
// after the first "=" at or after COLUMN (1-based) into its first COUNT
// elements. The list is the keyword's own value: it ends at a value 9999
// (not stored), at the first blank behind a value that no comma follows, or
// before an item that is not an integer (with a message). A list longer
// than VALUES is cut at its size, with a message.
void resolviarray(std::string_view line, int column, std::span<int> values, int &count);

}  // namespace zephlot
