// Settings and request record of the directive language (fields used so far).
#pragma once

#include <string>

#include "support/farray.hpp"

namespace modd_resolvcar {

// Trace level: traces above 0, more above 2 and above 4.
inline int NVERBIA = 0;

// Group of the current part (16 characters).
inline std::string CGROUP(16, ' ');

// Unit of the directive journal, written at start by the main routine;
// -1 while there is no journal (never 0, the unit of standard error).
inline int NDIR = -1;

// User contour levels (9999. where none) and the line widths of the first
// to fourth superposed layer (negative: not set); start values set by
// inidef.
inline constexpr int kMaxIsoLevels = 300;
inline support::FArray<float, 1> XISOLEV(kMaxIsoLevels);
inline float XLW1 = -1.f;
inline float XLW2 = -1.f;
inline float XLW3 = -1.f;
inline float XLW4 = -1.f;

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

// Colour table: white background and black foreground instead of the
// reverse; alternative ordering of the default table's ramps.
inline bool LINVWB = false;
inline bool LTABCOLDEF2 = false;

// Label formats of the X and Y axes of curve plots and of the trajectory
// labels (10 characters each, such as "(F6.1)").
inline std::string CFMTAXEX(10, ' ');
inline std::string CFMTAXEY(10, ' ');
inline std::string CFMTRTRAJ(10, ' ');

// Segment table: one point per row (latitude and longitude, or I and J
// grid indices), the kind of each row (0 free, 1 latitude/longitude point,
// -1 grid-index point, 2 point of a section trace) and the conformal
// coordinates of each point, computed when the overlay is drawn.
// Consecutive rows of one kind form a polyline; a free row separates them.
inline constexpr int kMaxSegmentRows = 100;
inline support::FArray<float, 2> XSEGMS(kMaxSegmentRows, 2);
inline support::FArray<int, 1> NSEGMS(kMaxSegmentRows);
inline support::FArray<float, 2> XCONFSEGMS(kMaxSegmentRows, 2);

// Process being drawn (written by the operation dispatcher).
inline int NLOOPP = 1;

}  // namespace modd_resolvcar

// The request tables of the record: one decoded plot request.
#include "zephlot/directives/modd_resolvcar_requests.hpp"
