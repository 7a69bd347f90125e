// Time list of one part of a plot request ("_T_"): times in seconds or time indices.
#pragma once

#include <string_view>

namespace zephlot {

// YCARIN: the part of the request (its trimmed text); KPOS: the column of
// the token "_T_", the list starting at column KPOS + 3; KJ: the part number.
// Writes the selection of part KJ; a list that cannot be used is reported
// and drops the directive (DirectiveDropped).
void resolvt(std::string_view ycarin, int kpos, int kj);

}  // namespace zephlot
