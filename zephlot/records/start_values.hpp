// The module records of the plotting program back at the values the
// process began with.
#pragma once

namespace zephlot {

// Puts back the start values of every record that does not give itself a
// reset of its own (the settings, the request, the loaded group, the
// titles, the graphics options, ...). The first call keeps the values it
// finds as the start values: the program's start makes it before anything
// has changed them.
void reset_records();

}  // namespace zephlot
