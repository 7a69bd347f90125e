// The background of the sounding chart (skewed temperature against the
// logarithm of pressure): its coordinates, its mapping, and its fixed lines
// (outline, moist adiabats, mixing-ratio lines, isotherms, dry adiabats,
// isobars, temperature ticks) with their labels.
#pragma once

namespace zephlot {

// Chart ordinate of a pressure (hPa): about 0 at 1000 hPa, 44.061 at 100.
float chart_y(float p_hpa);
// Chart abscissa of a temperature (Celsius) at ordinate Y.
inline float chart_x(float t_celsius, float y) { return 0.54f * t_celsius + 0.90692f * y; }

// The chart mapping: viewport 0.05 to 0.95 of the picture, window X from
// -19.0 to 27.1, Y from 0 to 44.061.
void set_chart_mapping();
// The mapping of fractions of the picture.
void set_frame_mapping();

// Draws the background with colour indices 2 (red), 3 (green) and 62
// (orange), whose representations the caller sets; leaves the chart
// mapping in force.
void sounding_background();

}  // namespace zephlot
