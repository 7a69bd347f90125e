// Geographic background of horizontal plots on a conformal grid: the map
// projection fitted to the plot window, frame, axes, outlines, the
// latitude/longitude grid, a user contour file, named points and radar
// range circles.
#pragma once

#include <string>

namespace zephlot {

// Most records read from a user contour file.
inline constexpr int kMaxContourRecords = 200000;

// PASS 1 (before the field: projection, frame, axes, database outlines
// only with L2CONT) or 2 (after it: everything, on top of the field). On
// return the mapping is linear from the conformal window of the plot
// window to the map's viewport, so the caller draws in model x and y.
void bcgrd_fordiachro(int pass);

// One range circle of radius R (window units, metres) around (X, Y) in the
// current user coordinates, with the line width scale W; W of 0 or 9999.
// is set to 2. The mapping, the line width scale and a solid line type
// are restored; GKS clipping is left off.
void tracircle(float x, float y, float r, float &w);

// The name of the user contour file: blank until it is asked, then kept
// for the run (blank again after a name that could not be used).
std::string &contour_file_name();

// True when NAME is a file name of the working directory without any
// character a shell or a path would interpret: letters, digits, ".", "_",
// "+" and "-", and not "..".
bool is_safe_contour_name(const std::string &name);

}  // namespace zephlot
