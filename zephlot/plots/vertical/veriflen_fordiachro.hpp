// Computes and checks the geometry of the current cross-section: distances,
// the coordinates of its points for each grid position, their latitude and
// longitude, and its angle.
#pragma once

namespace zephlot {

void veriflen_fordiachro();

}  // namespace zephlot
