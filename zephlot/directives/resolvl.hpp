// Reader of the logical value of a keyword.
#pragma once

#include <string_view>

namespace zephlot {

// True or false by the first "T" or "F" after the first "=" at or after
// COLUMN (1-based), echoed with the line up to the "=" and " FOURNI ".
// Without a T or F, a message and VALUE is kept.
void resolvl(std::string_view line, int column, bool &value);

}  // namespace zephlot
