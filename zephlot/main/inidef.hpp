// Start values of the settings that have no declared start value.
#pragma once

namespace zephlot {

// Gives the plot window, the user contour levels, the named points, the
// contour, map, vector and viewport settings and the line widths their
// start values. Called once at program start; tests call it for a clean
// state.
void inidef();

}  // namespace zephlot
