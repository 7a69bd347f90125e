// The values file "FICVAL": blocks of listed and plotted values, one after
// the other for the whole run; the first line written in a run replaces
// what the file held.
#pragma once

#include <string_view>

namespace zephlot {

// Unit of the values file for a writer about to write a block. The first
// writer of the run attaches "FICVAL" in the file-name table, opens it
// (created when missing; an existing file keeps its lines until the first
// line of this run replaces them) and prints its NOTICE format line on
// standard output; later writers get the same unit and print nothing, and
// their blocks follow the earlier ones. Returns -1
// after a message when the file cannot be attached or opened: the writer
// then writes nothing.
int values_file_unit(std::string_view notice);

// The notice of the plots that list their values because LPRINT is set.
inline constexpr std::string_view kPrintNotice =
    "(' LPRINT=T --> Les valeurs seront mises dans le fichier FICVAL ')";

// The unit of the values file for a plot listing its values (LPRINT).
inline int values_file_unit() { return values_file_unit(kPrintNotice); }

// Writes to UNIT the table of the dates of the plotted times (the current,
// model, experiment and segment dates of each time in XPRDAT); without a
// table, prints MISSING on standard output instead.
void values_file_dates(int unit, std::string_view missing);

}  // namespace zephlot
