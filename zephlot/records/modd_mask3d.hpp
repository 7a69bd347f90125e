// 3-D mask settings.
#pragma once

#include <string>
#include <vector>

#include "support/farray.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"

namespace modd_mask3d {

// Group used as the source of the 3-D mask (16 characters).
inline std::string CGROUPSV3(16, ' ');

// Box of the 3-D mask (metres); markers on the mask frames.
inline float XXL = 0.f, XXH = 0.f, XYL = 0.f, XYH = 0.f, XZL = 0.f, XZH = 0.f;
inline bool LMARKER = false;

// Request switches: the part carries "_XYZ_" (one entry per part,
// allocated for every request) and its copy for the part being drawn;
// levels of the tracer named by CGROUPSV3 ("_SV3_"); mask top ("_MSKTOP_").
inline support::FArray<bool, 1> LXYZT;
inline bool LXYZ = false;
inline bool LSV3 = false;
inline bool LMSKTOP = false;

// 3-D mask frames and their variants: mask built from the X0, Y0, Z0
// groups; frames in all planes, XY, XZ, YZ.
inline bool LXYZ00 = false;
inline bool LMASK3D = false, LMASK3D_XY = false, LMASK3D_XZ = false, LMASK3D_YZ = false;

// The 3-D mask computed by tramask3d (I, J, K, time): the points whose
// tracer origin lies inside the box; not allocated until computed.
inline support::FArray<bool, 4> LMASK3;

// The time in seconds of each time index of LMASK3 (those of the tracer
// group it was built from); set with LMASK3.
inline std::vector<float> XMASK3T;

// The time index of LMASK3 for time index T of the loaded group: the mask
// time of the same time in seconds; 0 when the mask has no such time. A
// field is masked by the mask of its own time, never by the mask of another
// time that happens to have its index.
inline int mask_time_index(long t) {
  const auto &times = modd_alloc_fordiachro::XTRAJT;
  if (!LMASK3.allocated() || !times.allocated() || t < 1 || t > times.extent(1)) return 0;
  const float seconds = times(t, 1);
  const long nt = LMASK3.extent(4);
  for (long m = 1; m <= nt && static_cast<std::size_t>(m) <= XMASK3T.size(); ++m)
    if (XMASK3T[static_cast<std::size_t>(m - 1)] == seconds) return static_cast<int>(m);
  return 0;
}

}  // namespace modd_mask3d
