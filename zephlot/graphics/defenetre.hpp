// Cartesian frame of horizontal plots on a grid without map projection,
// and the conformal window that horizontal backgrounds share.
#pragma once

namespace zephlot {

// A rectangle: viewport in fractions of the frame, or window in plot units.
struct Rect {
  float l = 0.f, r = 0.f, b = 0.f, t = 0.f;
};

// Conformal window of the plot window NIINF..NISUP, NJINF..NJSUP on grid
// position NMGRID: x of the first and last column, y of the first and last
// row. Indices beyond the coordinate tables are brought to their nearest
// end, with a message. A window of zero width or height is widened by half
// a mesh on both sides (one metre when the grid has one point only), with a
// message, so that the mappings never divide by zero.
Rect horizontal_window();

// Viewport of a Cartesian frame for a window of DX by DY: the user
// viewport when LVPTUSER is set, else 0.1 to 0.9 along the longer side,
// shrunk along the other so that the window keeps its aspect ratio.
Rect defenetre_viewport(float dx, float dy);

// Sets the viewport and the mapping from the conformal window to it,
// draws the labelled axes (grid indices with LINDAX, metres otherwise, or
// the user's formats) and the perimeter, and leaves the mapping set in
// conformal coordinates for the caller.
void defenetre();

}  // namespace zephlot
