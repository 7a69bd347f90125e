// The plotting program: start values, the directive loop, the end of run.
#pragma once

#include <string>
#include <string_view>

namespace zephlot {

// Runs the whole program on standard input; returns the exit status.
int zephlot_main();

// The session itself, once the program's routines are installed: start
// values, journal, the directive loop on the directive reader, the end of
// run. Returns the exit status. (zephlot_main is install_program_routines
// and then this; a harness that replaces some of the installed routines
// calls it directly.)
int zephlot_session();

// The normal end of the run, without the exit: links removed, values file,
// workstations and graphics library closed, the journal flushed and closed,
// standard output flushed. Also taken by a plot request whose group is QUIT.
void end_of_run();

// Joins a line's text to the directive being read: TEXT goes directly
// behind the last non-blank character of DIRECTIVE (2400 characters), with
// no separator. A directive that would pass 2400 characters is dropped
// (blanked) with a message; returns false then.
bool append_directive_text(std::string &directive, std::string_view text);

}  // namespace zephlot
