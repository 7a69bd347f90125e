// Trajectory settings.
#pragma once

#include <algorithm>
#include <string>

#include "support/farray.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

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

// Number of values of a start list: up to its last value other than the
// list end 9999.
inline int listed(const support::FArray<float, 1> &list) {
  for (long k = list.extent(1); k >= 1; --k)
    if (list(k) != modd_resolvcar::kListEnd) return static_cast<int>(k);
  return 0;
}
// The particles that can start: NPART, but no more than each of the lists
// XXPART, XYPART, XZPART holds.
inline int startable_particles() {
  const int n = std::min({NPART, listed(XXPART), listed(XYPART), listed(XZPART)});
  return std::clamp(n, 0, kMaxParticles);
}

// Back-trajectory and flux-line frames.
inline bool LTRAJ3D = false;
inline bool LFLUX3D = false;

}  // namespace modd_traj3d
