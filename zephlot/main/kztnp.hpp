// Selection of the processes, N indices, times and model levels of a
// superposed part, resolved against the group just loaded.
#pragma once

namespace zephlot {

// Resolves the selections of part KLOOP (1 to NSUPERDIA) in the request
// tables against the extents of the loaded group: a selection of all
// becomes the whole list or range, ranges are cut to the group, times in
// seconds become time indices (and indices get their times), model levels
// are limited to the levels that hold data. For the types drawn as
// horizontal sections it sets CTYPHOR, LHORIZ and LVERTI, and asks the user
// to confirm a request of more than 35 horizontal plots; the answer is
// journaled. A selection that cannot be resolved (a list entry past the
// group, a process or level step of zero or less, a step in seconds that
// cannot be turned into one in indices), a refused confirmation and an end
// of input while waiting for the answer set LPBREAD after a message.
void kztnp(int kloop);

}  // namespace zephlot
