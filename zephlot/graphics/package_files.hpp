// The files that the graphics package reads (the map outline database,
// the character font): the program's versions of the package's own open,
// read, seek and close routines. A file opened for reading is read whole
// into memory once per session, and every later open of it (unchanged on
// the disk: same file, size and time of change) is served from that copy:
// the outlines that each map frame draws are otherwise read again, frame
// after frame, in thousands of reads of a few bytes. Any other file
// descriptor, or a file that cannot be held, is read from the disk as the
// package's own routines read it.
#pragma once

// Open for reading: the descriptor in FD, STATUS 0, or STATUS 1 when the
// file cannot be opened. NAME ends with a null character.
extern "C" void ngofro_(const char *name, int *fd, int *status);
// Close.
extern "C" void ngclfi_(int *fd);
// Read N bytes (ngrdch_) or N words of 4 bytes (ngrdfl_, ngrdin_) into
// BUFFER: STATUS is the count read (bytes or words), 0 at the end of the
// file, -1 on failure (for words, also after a part of a word; from a copy
// in memory, also for a negative N).
extern "C" void ngrdch_(int *fd, char *buffer, int *n, int *status);
extern "C" void ngrdfl_(int *fd, void *buffer, int *n, int *status);
extern "C" void ngrdin_(int *fd, void *buffer, int *n, int *status);
// Move the position to OFFSET from the start (WHENCE 0), the position (1)
// or the end (2): STATUS is the new position, -1 on failure.
extern "C" void ngseek_(int *fd, int *offset, int *whence, int *status);

namespace zephlot {

// How many times a file was read whole into memory in this session.
int package_file_loads();

}  // namespace zephlot
