// How numbers look on pictures: contour and label-bar labels by magnitude,
// axis label formats of curve plots, and round bounds of value axes.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zephlot {

// Length of the labels that genformat_fordiachro makes.
inline constexpr int kLabelLength = 8;

// The format (with its parentheses) and width chosen for VALUE; a value
// that is not a number gives an empty format and width 0.
std::pair<std::string, int> label_format(float value);

// LABEL := VALUE written in the format of its magnitude and sign,
// left-adjusted in 8 characters (blank for a value that is not a number);
// genf gets the format's width.
void genformat_fordiachro(float value, std::string &label);

// The labels of the levels of a label bar (or a line legend), LEVELS in
// their order: each in the format of genformat_fordiachro, with as many
// more digits for all of them as makes every label read back as its level
// to a hundredth of the smallest step between levels (labels of distinct
// levels then read as distinct values), as far as 8 characters allow.
// genf gets the width of the last label's format.
std::vector<std::string> level_labels(std::span<const float> levels);

// The width of V written without decimals ("(Fw.0)"): its digits, the
// point and a sign (2 for a value below 10 in size).
int whole_number_width(float v);

// "(Fw.0)" for labels of values from A to B: the width the larger of them
// needs, and LEAST at least; "(E8.2)" when that width is more than the axis
// package can write (usable_axis_format).
std::string whole_number_format(float a, float b, int least);

// V written without decimals in LEAST characters, or in as many as it
// needs: with 5, 3600. takes five and 25000. six.
std::string whole_number(float v, int least);

// "(x,y)" of station N of the loaded group in titles: its first values of
// XTRAJX and XTRAJY (0 when it has none), each in five characters or as
// many as it needs.
std::string station_position(int n);

// The X and Y label formats for the window XMIN..XMAX, YMIN..YMAX: the
// user's when given (LFMTAXEX, LFMTAXEY), else chosen from the window's
// magnitude and extent.
std::pair<std::string, std::string> axis_formats(float xmin, float xmax, float ymin, float ymax);

// Hands the axis formats to the axis package (LABMOD). A profile along a
// section line at given levels drawn over an earlier cross-section part
// keeps the X format that part left in force.
void formatxy(float xmin, float xmax, float ymin, float ymax);

// Widens VMIN down and VMAX up to simple numbers: by one and to an integer
// in the unit range, to the enclosing tenth below 1, to the enclosing power
// of ten below 0.1.
void valmnmx(float &vmin, float &vmax);

}  // namespace zephlot
