// The wind-direction sectors of the direction maps and markers: twelve
// sectors of 30 degrees centred on 0, 30, ... 330 degrees (the northern one
// split at 0 and 360), each with a colour of the default colour table; the
// star that marks a point; the key of the sectors right of a plot.
#pragma once

#include "zephlot/graphics/ncarg.hpp"

namespace zephlot {

// Colour of the direction D (degrees, where the wind blows from): the
// colour of the sector holding it, a lower bound belonging to its sector;
// CURRENT for a direction outside 0 to 360.
int wind_sector_colour(float d, int current);

// Sets the marker colour of the direction D when it differs from IN_FORCE
// (the colour set last, -1 at first), which it then holds; a direction
// outside 0 to 360 leaves the colour as it is.
void direction_colour(float d, int &in_force);

// A star of three markers (plus, asterisk and cross) at (X, Y) of the
// current user coordinates, in the marker colour in force.
void direction_star(float x, float y);

// The key right of the viewport of M, in fractions of the frame, with
// clipping off: the 14 sector bounds from the viewport's bottom up to its
// top, each but the last followed by six stars of its sector's colour.
// Leaves the mapping in fractions of the frame.
void wind_direction_key(const gks::Mapping &m);

}  // namespace zephlot
