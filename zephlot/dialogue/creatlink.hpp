// Links to data files: makes a file of a data directory (named by an
// environment variable) reachable from the working directory through a
// symbolic link, and removes the links this run made at the end of run.
#pragma once

#include <string>
#include <string_view>

namespace zephlot {

// Most links one run makes; a further creation is refused with a message
// and LPBREAD.
inline constexpr int kMaxLinks = 200;

// KEY      environment variable holding the directory ("DIRZDX" for the
//          record files of model files, "DIRCOL" colour tables, "DIRFDC" map
//          contour files); blank with the option "CLEAN".
// NAME     file name; a name of more than 28 characters is replaced on
//          return by its first 28 characters (the name of the link).
// OPTION   "CLEAN" removes the links this run made; anything else makes one.
// TRACE    NVERBIA; above 4 the removal of a record-file link is printed.
// A name holding "/" or "..", which would place a link outside the working
// directory, is refused with a message and LPBREAD. The removal takes away
// only a symbolic link that this run made and that still points where it
// was made to point.
void creatlink(std::string_view key, std::string &name, std::string_view option, int trace_level);

// True when NAME (trailing and leading blanks ignored) is a plain file name
// of the working directory: not empty, no "/", no "..".
bool is_plain_file_name(std::string_view name);

// True when NAME is a file name of the working directory without any
// character that a shell or a path would interpret: letters, digits, ".",
// "_", "+" and "-", and not "." or a name holding "..".
bool is_safe_file_name(std::string_view name);

// Number of links made and not yet removed.
int links_in_place();

}  // namespace zephlot
