// The normal end of the run, reachable from every floor: a plot request
// whose group is QUIT ends the run from inside the drawing. The main
// routine installs its end-of-run steps at its start.
#pragma once

#include <functional>

namespace zephlot {

// The steps of the normal end (links, values file, graphics, journal).
void set_end_of_run(std::function<void()> steps);

// Runs the installed end-of-run steps, flushes standard output and ends the
// process with status 0.
[[noreturn]] void quit_run();

}  // namespace zephlot
