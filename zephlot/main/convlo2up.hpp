// Upper-casing of a joined directive, keeping the case of what the user
// means literally: quoted texts, the text of title, variable-name and
// point-name directives, and the variable names after per-variable list
// keys. Records the quote positions for the file part.
#pragma once

#include <string>

namespace zephlot {

// Length of the converted directive.
inline constexpr int kDirectiveLength = 2400;
// Most quote characters a directive may hold: NMGUIL keeps one more entry
// for the end marker.
inline constexpr int kMaxQuoteCharacters = 179;

// SOURCE is the directive without its trailing blanks; its case may be
// changed in place (callers treat it as consumed). RESULT receives the
// converted directive, left-adjusted, in 2400 characters; it is blank when
// the directive is refused (odd quote count, too many quotes), which also
// sets LPBREAD after a message. Sets NBGUIL and NMGUIL.
void convlo2up(std::string &source, std::string &result);

}  // namespace zephlot
