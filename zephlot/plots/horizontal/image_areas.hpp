// Filled kinds of the horizontal image and its colour lines: entry points
// of pictures still to be built. Each prints one line saying so and sets
// LPBREAD; the image then still draws its isolines and texts.
#pragma once

namespace zephlot {

// Hatched areas between the contour levels (LHACH1 to LHACH4).
void image_hatched_areas();
// Colour areas (LCOLAREA), as pixel boxes (LSPOT) or markers (LMARKER).
void image_colour_areas();
// Grey areas (LGREY).
void image_grey_areas();
// Isolines coloured per level or per layer (LCOLINE).
void image_colour_lines();

}  // namespace zephlot
