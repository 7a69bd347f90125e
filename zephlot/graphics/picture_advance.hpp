// The picture advance of two-dimensional pictures.
#pragma once

namespace zephlot {

// Ends the picture on the metafile (NGPICT(1, 1)) and, when an X11 window is
// open besides it, on the window too (NGPICT(2, 3): wait for the user).
void advance_picture_2d();

}  // namespace zephlot
