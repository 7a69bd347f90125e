// Connects the routines that lower floors start through callables: the X11
// window, the Lagrangian computations and the file attachment that
// directives start, the curve plots of the horizontal driver, and the
// normal end of the run that a QUIT request takes.
#pragma once

namespace zephlot {

// Called once at the start of the program (and by tests that go through
// these paths).
void install_program_routines();

}  // namespace zephlot
