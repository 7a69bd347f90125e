// Settings and request record of the directive language (fields used so far).
#pragma once

#include <string>

namespace modd_resolvcar {

// Trace level: traces above 0, more above 2 and above 4.
inline int NVERBIA = 0;

// Group of the current part (16 characters).
inline std::string CGROUP(16, ' ');

// Horizontal plot, vertical section requested.
inline bool LCH = false;
inline bool LCV = false;

// Wind components along or across a direction (set by read_type).
inline bool LULM = false;
inline bool LULT = false;
inline bool LVTM = false;
inline bool LVTT = false;

// Convert latitude and longitude positions of a group to conformal
// coordinates; NLATLON is non-zero when the positions of the process being
// drawn are latitude and longitude.
inline bool LCONV2XY = false;
inline int NLATLON = 0;

// Direction of the along and across wind components on horizontal plots,
// degrees counter-clockwise from the grid's x axis.
inline float XANGULVT = 0.f;

}  // namespace modd_resolvcar
