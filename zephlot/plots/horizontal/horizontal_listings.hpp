// The listings of a horizontal picture in the values file FICVAL: the
// plotted values of the window in blocks of five columns, and the plot
// coordinates of its columns and rows; both appended after what the run
// wrote before, the file attached at its first use.
#pragma once

#include "support/farray.hpp"

namespace zephlot {

// What the title line says when the field is no sum or difference (which
// shows its CTITB3): the field's title CTITGAL, or the wind direction.
enum class ListingTitle { Field, WindDirection };

// The values of FIELD (IL x JL, element (i, j) at grid point NIINF+i-1,
// NJINF+j-1) at level KLREF, north first, in blocks of five columns, with
// the date table when LPRDAT is set. Returns the number of blocks.
int horizontal_values_listing(const support::FArray<float, 2> &field, int il, int jl, int klref, ListingTitle title);

// The x of the first IL columns and the y of the first JL rows of the
// coordinate tables, at level KLREF.
void horizontal_coordinate_listing(int il, int jl, int klref, ListingTitle title);

}  // namespace zephlot
