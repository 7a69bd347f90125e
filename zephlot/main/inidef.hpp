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

// What the routines keep from one call to the next starts afresh (the
// saved_* records, fdc, epaiscont, the dispatcher's work arrays). Left
// alone: the links made so far (saved_creatlink), which the end of the run
// must still remove, and the metafile's picture state
// (saved_picture_state), which follows the graphics library from its
// opening to its close. Part of inidef.
void reset_kept_state();

}  // namespace zephlot
