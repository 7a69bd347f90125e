// The plotting program: start values, the directive loop, the end of run.
#pragma once

namespace zephlot {

// Runs the whole program on standard input; returns the exit status.
int zephlot_main();

}  // namespace zephlot
