// The entry point of a kind of picture that the program cannot draw yet.
#pragma once

#include <string_view>

namespace zephlot {

// Prints " ROUTINE : WHAT pas encore disponible" on standard output and sets
// LPBREAD, so that the caller abandons the picture instead of leaving a
// blank frame.
void not_built_yet(std::string_view routine, std::string_view what);

}  // namespace zephlot
