// Physical constants of the plotting program.
#pragma once

namespace model_files {

// Stores the constants in modd_cst; every call stores the same values.
void ini_cst();

}  // namespace model_files
