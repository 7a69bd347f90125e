// Joins along time: a series of simultaneously attached files.
#pragma once

#include <string_view>

namespace zephlot {

// After HGROUP has been read from the first file of the current series,
// reads it from every further file of the series, appends it along time to
// the loaded group and cuts the joined times into runs of increasing time
// (NBRECOUV, NRECOUV). Sets LPBREAD after a message when a file lacks the
// group or its extents disagree.
void realloc_and_load(std::string_view hgroup);

// Cuts the times of the loaded group (first column of XTRAJT) into runs of
// increasing time: NBRECOUV and NRECOUV; a time equal to or before the one
// preceding it starts a new run. The table keeps 10 runs: the times after
// the 10th are left out, with a message.
void cut_time_runs();

}  // namespace zephlot
