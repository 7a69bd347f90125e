// The colour table of the user: a text file of a colour count followed by
// one record of index, red, green and blue per colour, named once at the
// terminal and linked from the directory named by DIRCOL, then read again
// by every picture that asks for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephlot {

// One colour of a colour-table file.
struct TableColour {
  int index = 0;
  float r = 0.f, g = 0.f, b = 0.f;
};

// Result of reading a colour-table file: the colours, or the reason why
// the file is refused (empty when it is not).
struct ColourTableFile {
  std::vector<TableColour> colours;
  std::string refusal;
};

// Reads the text of a colour-table file: the count N (1 to 256), then N
// records of an index (0 to 255) and three intensities (0 to 1), in free
// form, a record running over further lines when it needs to. A file that
// ends before its N records, or a value that is not of its kind or outside
// its range, refuses the whole table.
ColourTableFile parse_colour_table(std::string_view text);

// Loads the user's colour table on every open workstation but the segment
// store. The first time (or after a table that could not be used) the
// name is asked (" Entrez le nom de VOTRE TABLE de COULEURS "), read
// through the directive reader and journalled; the file is linked from
// DIRCOL and attached. A name holding "/", ".." or a shell character, a
// file that cannot be opened, one that is not a regular file (a pipe or a
// device would block or never end) or is longer than the largest table
// (257 records of 256 characters), and a short or malformed table are refused
// with a message: the default table is loaded instead and the name will
// be asked again. Returns false only when no answer could be read (end of
// the input), after a message and with LPBREAD set: the caller abandons
// its picture.
bool user_colour_table();

// The colour table that colour indices typed at the terminal refer to: the
// default one with LTABCOLDEF (" <<< TABCOLDEF >>>"), else the user's file
// (user_colour_table). False when the picture is abandoned.
bool table_for_typed_colours();

}  // namespace zephlot
