// The whole state of the plotting program, from the bottom floor up: the
// open units, the record library's tables, the file-name table and the
// fatal-stop hooks, the grid, the graphics library, the module records and
// the settings' start values.
#pragma once

namespace zephlot {

// Puts the program's state back as a fresh process has it: the graphics
// library closed (a metafile still open is completed), every unit closed,
// the record library and the file-name table as never used, no fatal-stop
// hook, the records of every floor at the values the process began with
// (the links made so far forgotten, not removed). The start values that a
// session gives the settings are the session's own (inidef); the routines
// installed for the lower floors stay as they are. The program calls it
// before anything else, which keeps the records' start values; the tests
// call it before each test.
void reset_program_state();

}  // namespace zephlot
