// Moist thermodynamics of the sounding chart, in single precision:
// temperatures in kelvin (dewp: Celsius), pressures in hPa, mixing ratios
// in g/kg.
#pragma once

namespace zephlot {

// Saturation vapour pressure over water at T (K), hPa (Magnus formula).
float esat(float t);
// Saturation mixing ratio at T (K) and P (hPa), g/kg; 0 for the missing
// temperature 999. and above. Not checked: P must exceed esat(T).
float wsous(float t, float p);
// Parameter of the moist adiabat through saturated air at T (K), P (hPa).
float os(float t, float p);
// Temperature (K) at P (hPa) on the moist adiabat of parameter OS: a
// halving search of twelve steps from 253.16 K.
float tsa(float os_value, float p);
// Dew point (Celsius) of air of mixing ratio W (g/kg) at P (hPa); a zero or
// negative W stands for 1e-16 g/kg.
float dewp(float w, float p);

}  // namespace zephlot
