// The graphics library's session: opened with the metafile at the first
// file attachment, the X11 window opened and closed on request, and all of
// it closed at the end of the run or at a fatal stop.
#pragma once

namespace zephlot {

// GKS workstations of the program.
inline constexpr int kMetafile = 1;      // the metafile "gmeta"
inline constexpr int kWindow = 2;        // the X11 window
inline constexpr int kSegmentStore = 9;  // the segment store of animations

// Opens the library with the metafile when it is closed (and sets the
// colour table then), and sets the text font and the aspect source flags.
void open_graphics();

// Ends the graphics output: closes the segment store and the X11 window,
// ends a picture left open in the metafile and closes the library, which
// completes the metafile. Nothing to do when the library is closed. TRACED
// prints the workstation counts when NVERBIA is above 0.
void close_graphics(bool traced);

// Registers, once in a run, the closing of the graphics output with the
// fatal stop. Called wherever the library is opened: the first file
// attachment, and the directive that opens the X11 window before any file
// is attached.
void close_graphics_at_fatal_stop();

// VISU (OPEN true) opens the X11 window (the library too when it is still
// closed) and sets its colours; NOVISU (OPEN false) closes it. The calls
// are made whatever the window's state: the library's error handler
// reports a window already open, or not open. Only the activation is
// skipped when the window is active already: the library reports that
// error but still enters the window a second time in its list of active
// workstations, and one NOVISU could then no longer close it.
void graphics_window(bool open);

// The group name QUIT ends the run: the X11 window is closed when a second
// workstation is active, then the program's normal end completes the
// picture and closes the library (NGPICT, CLSGKS, the segment store of an
// animation first), removes the links, closes the values file and the
// journal; the run ends with status 0.
[[noreturn]] void quit_on_request();

}  // namespace zephlot
