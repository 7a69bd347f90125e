// The PRINT directive: listings of settings, files, groups and values.
#pragma once

#include <string_view>

namespace zephlot {

// Lists what the PRINT directive DIRECTIVE (without trailing blanks) asks.
// The sub-keywords are found anywhere in the directive; the first of
// DIRCUR, VPTCUR, NITV, NAM, FILE that is there is served alone; GROUP
// lists the catalogue of the current file and goes on with the listings of
// the group named after "PRINT" (limits in parentheses, DIM, PROC, TIME,
// VAL, MNMX or MINMAX). Leaves LPBREAD clear.
void prints(std::string_view directive);

// The group catalogue of the last PRINT GROUP is kept in saved_prints.

// Positions (1-based, 0 when absent) of the sub-keywords of a PRINT
// directive.
struct PrintKeys {
  int dircur = 0, vptcur = 0, nitv = 0, nam = 0, file = 0, group = 0;
  int dim = 0, proc = 0, time = 0, val = 0, mnmx = 0, open = 0, close = 0, print = 0;
};

// The group listings of one PRINT directive, on the group of the current
// file held in slot SLOT.
void print_group(std::string_view directive, const PrintKeys &keys, int slot);

}  // namespace zephlot
