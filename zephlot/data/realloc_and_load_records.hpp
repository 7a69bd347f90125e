// Joins along time: a numbered series of groups of one model file.
#pragma once

#include <string_view>

namespace zephlot {

// After the group check has read the first member of the numbered series
// described in modd_several_records (CGPNAM, NAM1, NAM2, NINCRNAM, NBCNUM),
// reads the other members from the model file HFILEM and joins them along
// time into the loaded group, which keeps the titles, units, comments and
// grid positions of the first member. A member that is missing, or whose
// type or extents other than time differ from the first's, refuses the
// series: a message, LPBREAD set, nothing loaded.
void realloc_and_load_records(std::string_view hfilem, std::string_view hluout);

}  // namespace zephlot
