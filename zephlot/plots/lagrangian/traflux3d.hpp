// Flux lines of particles in one model file.
#pragma once

namespace zephlot {

// Computes and draws the flux lines from the start points XXPART, XYPART,
// XZPART of the particles; sets LPBREAD after its message on failure.
void traflux3d();

}  // namespace zephlot
