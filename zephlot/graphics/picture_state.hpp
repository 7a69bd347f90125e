// Whether the metafile's current picture holds anything.
//
// The library's metafile workstation writes a picture for every clear, even
// when nothing was drawn since the last one, so that the end of the run,
// which must close a picture left open, would otherwise add an empty last
// frame after every run whose pictures were all advanced. The program sees
// every output primitive and every clear of the metafile (the linker routes
// the library's entry points through the wrappers of picture_state.cpp).
#pragma once

namespace zephlot {

// Something was drawn since the metafile's last clear.
bool picture_pending();
// Number of metafile pictures ended with something drawn in them.
int pictures_ended();

}  // namespace zephlot
