// One number read in free form from a text field already cut out.
#pragma once

#include <string_view>

namespace zephlot {

// The text read as one real (careal) or one integer (carint) in free form.
// False, with the value unchanged, when the text is blank or not a number;
// the caller says what went wrong.
bool careal(std::string_view text, float &value);
bool carint(std::string_view text, int &value);

}  // namespace zephlot
