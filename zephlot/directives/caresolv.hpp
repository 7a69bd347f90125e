// The settings and plot-request interpreter.
#pragma once

#include <string_view>

namespace zephlot {

// Applies the settings of DIRECTIVE, runs the actions they trigger and
// decodes a plot request into the request tables; sets LPBREAD after its
// message when the directive cannot be used.
void caresolv(std::string_view directive);

}  // namespace zephlot
