// Back-trajectories of particles through the attached model files.
#pragma once

namespace zephlot {

// Computes and draws the back-trajectories from the start points XXPART,
// XYPART, XZPART of the particles; sets LPBREAD after its message on
// failure.
void tratraj3d();

}  // namespace zephlot
