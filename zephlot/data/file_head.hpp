// The head of an attached model file, read for the program.
#pragma once

namespace zephlot {

// Reads the head of the attached file in slot SLOT of the file table (its
// descriptor and listing names): the file's grid becomes the program's, and
// the group type that of the last group of its group list (unchanged when
// no type record reads). The reading's traces follow NVERBIA.
void read_filehead(int slot);

}  // namespace zephlot
