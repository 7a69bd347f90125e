// Radars drawn on map backgrounds.
#pragma once

#include <string>

#include "support/farray.hpp"

namespace modd_radar {

// Positions of four radars (latitude and longitude, degrees).
inline float XLATRAD1 = 0.f, XLATRAD2 = 0.f, XLATRAD3 = 0.f, XLATRAD4 = 0.f;
// Radar overlay switches: radars drawn, range circles, rays.
inline bool LRADAR = false, LRADIST = false, LRADRAY = false;
inline float XLONRAD1 = 0.f, XLONRAD2 = 0.f, XLONRAD3 = 0.f, XLONRAD4 = 0.f;

// Range circles of each radar: ranges and their count, line widths (lists
// closed by 9999.); marker of each radar.
inline constexpr int kMaxRanges = 6;
inline support::FArray<float, 1> XPORTRAD1(kMaxRanges), XPORTRAD2(kMaxRanges), XPORTRAD3(kMaxRanges),
    XPORTRAD4(kMaxRanges);
inline int NPORTRAD1 = 0, NPORTRAD2 = 0, NPORTRAD3 = 0, NPORTRAD4 = 0;
inline support::FArray<float, 1> XLWRAD1(kMaxRanges), XLWRAD2(kMaxRanges), XLWRAD3(kMaxRanges),
    XLWRAD4(kMaxRanges);
inline std::string CSYMRAD1 = "+", CSYMRAD2 = "+", CSYMRAD3 = "+", CSYMRAD4 = "+";

}  // namespace modd_radar
