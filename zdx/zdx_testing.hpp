// Test seams of the ZDX library: not for the programs.
#pragma once

#include <cstdint>

#include "zdx/zdx.hpp"

namespace zdx {

// Fixes the date (YYYYMMDD) and time (HHMMSS) that the library reads, so that
// messages and header words are reproducible; date 0 goes back to the clock.
void zdx_fix_clock(std::int64_t date, std::int64_t time);

}  // namespace zdx
