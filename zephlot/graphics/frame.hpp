// Frame advance: the program's version of the library's FRAME, which every
// caller in the program and in the library (AUTOGRAPH, AREAS) reaches.
#pragma once

extern "C" void frame_();

namespace zephlot {

// Ends the current picture: flushes, updates and clears the output
// workstations; on an X11 window waits for Return before clearing it.
void frame();

// Keeps the picture in the X11 window until the user ends a line at the
// terminal; a directive line is never taken for it, and nothing goes to the
// journal, whose replay waits in the same way.
void wait_for_return();

// Number of frame advances made so far in the run (for checks).
int frame_count();

}  // namespace zephlot
