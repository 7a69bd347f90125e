// What the vertical-plane image and the section wind share: the axis label
// formats and the window of the axis labels, the description of the
// section, the hatched ground, and the pieces of their values listings.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/plots/contours/contour_stages.hpp"

namespace zephlot::section_plot {

// The user's axis format FORMAT when USER is on and the axis package can
// read it, else FALLBACK; padded to 10 characters.
std::string axis_format(bool user, const std::string &format, const char *fallback);

// The window in which the axes of the plot mapping M are labelled: the
// abscissae and heights times their factors (LFACTAXEX, LFACTAXEY), else
// the user's ranges (LAXEXUSER, LAXEYUSER); with HEIGHTS_ONLY only the
// heights change. Sets it and returns true when one applies, so that the
// caller puts M back after the axes.
bool axis_window(const gks::Mapping &m, bool heights_only = false);

// Whether the window WL..WR, WB..WT of a picture in the vertical plane can
// be set: neither extent empty. When not, ROUTINE says so and LPBREAD is
// set: the picture is abandoned before the package sees the window.
bool window_drawable(std::string_view routine, float wl, float wr, float wb, float wt);

// The description of the section (the first top title): how the section
// was given, its angle and its number of points, or with PROFILE the point
// NPROFILE in place of the number.
std::string section_title(bool profile);
// The first title of a time-height diagram at a point of a section: the
// section's text, or, at the first point of a section given by two points,
// that point itself ("Vertical profile IND I,J =(...)" and its twins).
std::string time_height_title();

// Where the unit of the time axis of a time diagram ("(H)", "(X)" or
// "(Sec.)", the right title under the abscissa) starts, left-justified,
// beside a plot whose viewport ends at VR: right of the axis's end, as on
// the curves against time, clear of the vector legends of a wind drawn
// over the diagram.
inline float time_unit_x(float vr) { return vr + 0.03f; }

// Where the label bar or the legend of the levels right of a vertical-plane
// image begins, beside a plot whose viewport ends at VR.
using contour::right_legend_x;

// Draws the outline of the ground polygon X, Z (current user coordinates)
// and hatches it with lines 0.008 apart at 45 degrees.
void hatched_ground(std::vector<float> &x, std::vector<float> &z);

// Listings in the values file.
// The title of the process drawn and the time of its record are those of
// contour::listing_process_title and contour::listing_record_time.
// The title line: CTITB3 of a sum or difference, else CTITGAL.
void second_line(int unit);
// The line that says how the section was given, with the levels IKU and
// the number of blocks NB (none for a two-point section of no known kind).
void section_line(int unit, int iku, int nb);
// The table of the dates of the plotted times; without them, MISSING on
// standard output.
void date_lines(int unit, const char *missing);
// Blocks of five of the columns COLUMNS of VALUE(i, k), levels from IKU
// down to 1: TITLE (when given), FIRST, the column numbers in COLUMN_FORMAT,
// a line of dots, the rows in ROW_FORMAT, a closing line of stars; with
// DATES the date table before each block.
void blocks(int unit, const std::vector<int> &columns, int iku, const char *title, const char *first,
            const char *column_format, const char *row_format, const std::function<float(int, int)> &value,
            bool dates, const char *missing_dates);
// The columns 1 to NP.
std::vector<int> all_columns(int np);
// The latitude and longitude of the N points whose conformal x and y POINT
// gives (none, all 0, on a Cartesian grid; the given start of a section
// between two latitudes and longitudes for the first).
void point_latlons(int n, const std::function<void(int, float &, float &)> &point, std::vector<float> &la,
                   std::vector<float> &lo);
// The table of the N points of a section: abscissa X(i), ground height
// GROUND(i) and, unless the grid is Cartesian, latitude and longitude.
void point_table(int unit, int n, const std::function<float(int)> &x, const std::function<float(int)> &ground,
                 const std::vector<float> &la, const std::vector<float> &lo);

}  // namespace zephlot::section_plot
