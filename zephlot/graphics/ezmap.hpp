// The program's version of EZMAP's MAPDRW, and the two global areas the map
// background sets for it.
#pragma once

// Draws the map: initialises EZMAP when it asks for it, the latitude and
// longitude grid, labels and perimeter, then the outlines chosen by `fdc`
// with the line width scale of `epaiscont`.
extern "C" void mapdrw_();

// Outline selector: 0 none, 1 database outlines, 2 user contour file only,
// 3 both (only 1 and 3 draw database outlines here).
namespace fdc {
inline int NFDC = 0;
}

// Line width scale of the map outlines.
namespace epaiscont {
inline float XEPAIS = 5.f;
}

namespace zephlot {

// Number of maps drawn through the program's MAPDRW (for checks).
int mapdrw_call_count();

// True while EZMAP waits for its initialisation (a projection, position or
// limit changed since the last one).
bool ezmap_needs_init();

}  // namespace zephlot
