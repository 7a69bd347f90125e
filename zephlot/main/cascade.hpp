// The directives handled before the parser, and the hand-over to it.
#pragma once

#include <string>

namespace zephlot {

// Runs one directive (the 2400-character buffer, left-adjusted and
// upper-cased); WORK is the caller's work buffer.
void directive_cascade(std::string &directive, std::string &work);

}  // namespace zephlot
