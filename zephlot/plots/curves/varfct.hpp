// Curves of variables against time. Each call brings one curve (the times
// in seconds and the values of one variable at one point, level or
// station); the curves are kept until the picture has all of them, then
// drawn together: in bands and pages for "_FT_", "_PVKT_" and "_PVKT1_",
// several variables on one set of axes with their legend for "_FT1_".
// With LPRINT every call lists its curve in FICVAL. No picture advance
// after the last page: the caller advances it.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zephlot {

// Adds the curve PVAR(PTIME) at model level KLEV (1 when not taken at a
// level). Called with LPBREAD set, it drops the curves kept for the
// picture and draws nothing (the arguments are then not read).
void varfct(std::span<const float> ptime, std::span<const float> pvar, int klev);

// Number of curves kept for the current picture.
int varfct_curve_count();

// The superposed part KLOOP brings no curve (a refused combination of
// switches): the picture is complete without it. True when the curves
// kept are thereby complete and have been drawn (the caller advances the
// picture). The curves of the levels of every part on one frame (_PVKT1_)
// are laid out part by part: a refused part leaves them undrawn, said in
// one line.
bool varfct_part_refused(int kloop);
// A part of the request's _PVKT1_ frame was refused, which was said: its
// other curves wait in vain.
bool varfct_frame_refused();

// Drops the curves of a picture that will not be completed (a request
// refused or abandoned before its last curve); nothing is drawn.
void varfct_discard();

namespace varfct_detail {

// Positions (from 1) JD', JF' among the selected time indices SELECTED of
// the run from time index JD to JF of the loaded series.
std::pair<int, int> run_positions(int jd, int jf, const std::vector<int> &selected);

// Bottom and top of the band of position JJ on a page of INB curves, IBC a
// band (fractions of the frame), and the extent of the page's time axis.
struct Band {
  float bottom = 0.f, top = 0.f;
  float axis_bottom = 0.f, axis_top = 0.f;  // ZDEBYB, ZDEBYT
};
std::vector<Band> page_bands(int inb, int ibc);

// The first and second title lines that list the N indices of the kept
// curves (with the station positions for SSOL groups); blank for CART.
std::pair<std::string, std::string> station_title_lines();

// The formats of the time and value axes for the window.
std::pair<std::string, std::string> axis_formats(float zwl, float zwr, float zwb, float zwt);

}  // namespace varfct_detail

}  // namespace zephlot
