// The state that the model-file floor and the floors below it hold for a
// process: the open units, the record library's tables, the file-name
// table, the fatal-stop hooks, the grid and file-head records and what the
// readers keep from one call to the next.
#pragma once

namespace model_files {

// Puts all of it back as a fresh process has it: every unit closed (a named
// file kept as it stands), the record library never initialised, no name
// attached, no fatal-stop hook, no grid read. The abort rule of the record
// library stays as it was set. The first call keeps the records' values as
// their start values: a program makes it before anything has changed them.
void reset_model_files_state();

}  // namespace model_files
