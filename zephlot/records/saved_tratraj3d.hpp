// What the back-trajectories keep from one call to the next: the bottom
// legends of their frames, from the dates of the last X tracer group read.
#pragma once

#include <string>

namespace saved_tratraj3d {

inline std::string legend(110, ' '), legend2(100, ' ');

inline void reset() {
  legend.assign(110, ' ');
  legend2.assign(100, ' ');
}

}  // namespace saved_tratraj3d
