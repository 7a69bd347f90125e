// The stages of the time curves, shared by their source files.
#pragma once

#include "zephlot/graphics/valid_extremes.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zephlot::varfct_stages {

// AUTOGRAPH leaves points of this value out.
inline constexpr float kNull = kNoValue;

// The drawing stage of "_FT_", "_PVKT_" and "_PVKT1_" once the picture has
// its curves; frees them at its end.
void draw_curves();

// The "_FT1_" path: keeps the curve, and when the picture has them all,
// draws them with their legend and frees them. True when it drew.
bool several_variables(const std::vector<float> &times, const std::vector<float> &values);

// Stores the curve in column ICOMPT of the kept tables (growing the
// columns' length as needed).
void store_curve(const std::vector<float> &times, const std::vector<float> &values);

// Time offset XFT_ADTIMn of curve J (n = J modulo 8, 8 for multiples).
float time_offset(int j, bool warn);

// Whether the time window WL..WR of a picture can be drawn: finite ends
// apart by more than single precision blurs (a time offset or range of
// 1e38 seconds is not). When it cannot, says so (the message begins with
// ROUTINE, the routine that draws the picture) and sets LPBREAD: the
// picture is abandoned.
bool time_window_drawable(float wl, float wr, std::string_view routine = "VARFCT");

// Whether curve J, of times TIMES (before its offset T0), still has times
// that stand apart once T0 is added (or the one time it has, finite).
// When not, says so as above and sets LPBREAD: the picture is abandoned.
bool offset_curve_drawable(int j, float t0, const std::vector<float> &times, std::string_view routine = "VARFCT");

// Reads one answer to a question of the curves that the caller has
// written (it is not written again when the reading goes on at the
// terminal): an integer, a real, or a text. False when no answer can be had
// (the picture is then abandoned).
bool ask_integer(int &value);
bool ask_real(float &value);
bool ask_text(std::string &value);

// The answers that reach the graphics package: a colour index of 0 to 255,
// a line width above 0. Any other answer abandons the picture with a
// message, the value unchanged.
bool ask_colour(int &value);
bool ask_line_width(float &value);
bool colour_accepted(int colour);

// With LMNMXUSER, one line for each name of registered curve bounds that
// names none of the kept curves, when a curve has no bounds of its own:
// bounds go by the variable's name, not the group's.
void say_bounds_naming_no_curve();

}  // namespace zephlot::varfct_stages
