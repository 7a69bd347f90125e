// Reader of the real value of a keyword.
#pragma once

#include <string_view>

namespace zephlot {

// The real written after the first "=" at or after COLUMN (1-based): the
// first run of the characters 0-9 + - . E e, read in free form. A run
// longer than 15 characters prints its message and throws DirectiveDropped.
// No such run, or one that is not a number, prints a message and keeps
// VALUE.
void resolvx(std::string_view line, int column, float &value);

}  // namespace zephlot
