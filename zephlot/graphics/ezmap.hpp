// The program's version of EZMAP's MAPDRW; the map background sets the two
// global areas it reads (fdc, epaiscont).
#pragma once

#include "zephlot/records/epaiscont.hpp"
#include "zephlot/records/fdc.hpp"

// Draws the map: initialises EZMAP when it asks for it, the latitude and
// longitude grid, labels and perimeter, then the outlines chosen by `fdc`
// with the line width scale of `epaiscont` (only selectors 1 and 3 draw
// database outlines here).
extern "C" void mapdrw_();

namespace zephlot {

// Number of maps drawn through the program's MAPDRW (for checks).
int mapdrw_call_count();

// True while EZMAP waits for its initialisation (a projection, position or
// limit changed since the last one).
bool ezmap_needs_init();

}  // namespace zephlot
