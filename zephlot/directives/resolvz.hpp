// Level-value list of one part of a plot request ("_Z_", "_TK_", "_EV_",
// "_PR_", "_SV3_"): level values or level indices.
#pragma once

#include <string_view>

namespace zephlot {

// YCARIN: the part of the request (its trimmed text); KPOS: the column at
// which the list starts minus 3 (the column of "_Z_"; of "_TK_", "_EV_",
// "_PR_" plus 1; of "_SV3_" plus 2); KJ: the part number. Writes the level
// values of part KJ; a list that cannot be used is reported and drops the
// directive (DirectiveDropped).
void resolvz(std::string_view ycarin, int kpos, int kj);

}  // namespace zephlot
