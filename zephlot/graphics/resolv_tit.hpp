// The title chooser.
#pragma once

#include <string>
#include <string_view>

namespace zephlot {

// Replaces TEXT, the caller's built-in title for SLOT (one of the twenty
// title slots, or "CTITALL"), by the text to draw: the user's text, blanks
// for a blank word, the record comment for a comment word, or the caller's
// text for a default word. While default titles are wanted (LTITDEF), every
// call resets all twenty slots to "DEFAULT" and leaves TEXT as it is.
void resolv_tit(std::string_view slot, std::string &text);

}  // namespace zephlot
