// The wind-direction map of the wind image: at every point of the plot
// window a star of three markers in the colour of the 30-degree sector the
// wind blows from, the colour key right of the plot, and the listings of
// the directions and coordinates in FICVAL. Used by imagev_fordiachro.
#pragma once

#include "support/farray.hpp"
#include "zephlot/graphics/ncarg.hpp"

namespace zephlot {

// Draws the map of the components U and V (along I and J) at level KLREF,
// the coordinate tables holding the window at full resolution; MAP gets
// the plot's mapping read after the background; BACKGROUND tells whether
// this layer drew it. False, after a message and with LPBREAD set, when
// the directions cannot be computed; nothing is drawn then.
bool wind_direction_map(const support::FArray<float, 2> &u, const support::FArray<float, 2> &v, int klref,
                        gks::Mapping &map, bool &background);

// The spacing in degrees of the latitude and longitude lines of the
// direction map of a window of NX by NY points (the coordinate tables
// holding it): 5 where the window spans two such lines each way, else
// USUAL, the spacing of the other maps.
int direction_map_latlon_spacing(int nx, int ny, int usual);

}  // namespace zephlot
