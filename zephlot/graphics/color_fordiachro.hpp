// Colour ramps for filled contour intervals and coloured contour lines.
#pragma once

namespace zephlot {

// Largest colour index the workstations hold (the metafile declares 255);
// a ramp longer than that keeps its first colours only.
inline constexpr int kMaxColourIndex = 255;

// Overwrites indices 2 to N+2: index 2 light grey, then N hues (MODE 1:
// fully saturated, the reddish hues of at most 36 degrees moved to the top
// indices in reverse order) or N grey levels (MODE 2) from index 3. Every
// open workstation but the segment store receives them; background and
// foreground are set again on the first open one. N < 1 changes nothing.
void color_fordiachro(int n, int mode);

}  // namespace zephlot
