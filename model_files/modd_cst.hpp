// Physical constants, stored by ini_cst; 0 before its first call.
#pragma once

namespace modd_cst {

inline float XPI = 0.f;      // pi
inline float XRADIUS = 0.f;  // Earth radius (m)
inline float XRD = 0.f;      // gas constant of dry air (J/kg/K)
inline float XCPD = 0.f;     // heat capacity of dry air at constant pressure (J/kg/K)
inline float XP00 = 0.f;     // reference pressure (Pa)
inline float XTT = 0.f;      // triple-point temperature of water (K)

}  // namespace modd_cst
