// Trajectory settings (fields used so far).
#pragma once

#include <string>

namespace modd_traj3d {

// Group used for trajectories (16 characters).
inline std::string CTRAJ_GROUP(16, ' ');

}  // namespace modd_traj3d
