// Start values of the settings that have no declared start value, and of
// what the routines keep from one call to the next.
#pragma once

namespace zephlot {

// Gives the plot window, the user contour levels, the named points, the
// contour, map, vector and viewport settings and the line widths their
// start values, and puts back the start values of the records of what the
// routines keep between calls (the saved_* records, fdc, epaiscont). Called
// once at program start; tests call it for a clean state.
void inidef();

}  // namespace zephlot
