// The vertical profile of a field at one point: the point, the line
// attributes that tell superposed curves apart (with the colour question),
// the height window, the value bounds, the values listing, then the plot.
#pragma once

#include "support/farray.hpp"

namespace zephlot {

// Draws the profile VALUES at the heights HEIGHTS (one per level) as part
// KLOOP of the request. A profile point beyond the section is asked again
// until it lies on it; at the end of input the curve is abandoned with a
// message and LPBREAD.
void trapro_fordiachro(support::FArray<float, 1> &values, support::FArray<float, 1> &heights, int kloop);

// A section point of the profile beyond the section (NPROFILE outside 1 to
// NLMAX) is asked of the user in five lines, the answer read as a number
// and journalled; asked again while it lies beyond the section. The answer
// becomes NPROFILE. False when no usable answer came (a line that is no
// answer, the end of input), said in one line. The dispatcher asks before
// it takes the column of a section given by its two end points, whose
// points are known only once it is cut.
bool ask_profile_point();

// The first superposed part of a request starts: its first curve starts
// the picture, its further curves (processes, times, stations) are counted
// on after it.
void trapro_new_request();

// The line type, width and colour of superposed curve N without the colour
// question: width, dash type (GKS 1 to 4) and the offset of a style beyond
// 4, as the curves are told apart.
struct CurveLook {
  float width = 2.f;
  int line_type = 1, colour = 1, offset = 0;
};
CurveLook superposed_look(int n, bool by_colour);

// The value bounds of the points of VALUES from FIRST to LAST that are not
// missing; false when every point is missing.
bool profile_bounds(const support::FArray<float, 1> &values, int first, int last, float &zmin, float &zmax);

}  // namespace zephlot
