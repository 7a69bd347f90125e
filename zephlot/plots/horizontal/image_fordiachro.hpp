// One horizontal image of PTAB over the plot window: contour levels,
// isolines and their labels, areas, label bar, map background, mask, texts
// and titles. KLREF is the level reference, INTERVAL the contour interval,
// KNHI and KNDOT the high/low labels and the dash pattern, HTEXT the frame
// text. No picture advance.
#pragma once

#include <string>

#include "support/farray.hpp"

namespace zephlot {

void image_fordiachro(support::FArray<float, 2> &ptab, int klref, float interval, int knhi, int kndot, std::string &htext);

// Coordinate tables of the mapping: the x of the plot window's first IL
// columns and the y of its first JL rows on grid position GRID (at most the
// tables' 4000 points; indices beyond the grid's tables take the nearest
// end), and the counts.
void horizontal_coordinate_tables(int il, int jl, int grid);

// Lines of the model grid over the plot window (LXY): the lines of grid
// position 4 dotted, then those of the field's grid position NMGRID in a
// line type of its own, in the current user coordinates (conformal).
void tracexy();

}  // namespace zephlot
