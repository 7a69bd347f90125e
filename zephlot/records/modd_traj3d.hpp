// Trajectory settings (fields used so far).
#pragma once

#include <string>

#include "support/farray.hpp"

namespace modd_traj3d {

// Group used for trajectories (16 characters).
inline std::string CTRAJ_GROUP(16, ' ');

// Trajectories of the group CTRAJ_GROUP.
inline bool LTRAJ_GROUP = false;
// Start points of the particles (lists closed by 9999.) and their count.
inline constexpr int kMaxParticles = 100;
inline support::FArray<float, 1> XXPART = [] {
  support::FArray<float, 1> a(kMaxParticles);
  a.fill(0.f);
  return a;
}();
inline support::FArray<float, 1> XYPART(kMaxParticles), XZPART(kMaxParticles);
inline int NPART = 0;

// Back-trajectory and flux-line frames.
inline bool LTRAJ3D = false;
inline bool LFLUX3D = false;

}  // namespace modd_traj3d
