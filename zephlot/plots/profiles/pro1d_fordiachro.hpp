// One vertical profile drawn into the current picture: the curve of the
// values against the heights of the levels, its axes, up to three value
// scales for superposed curves of other bounds, and the texts around the
// plot (titles, the caption of where the profile was taken, the time and
// the names of superposed curves).
#pragma once

#include <string>
#include <string_view>

#include "support/farray.hpp"

namespace zephlot {

// KPRO: the profile point along a section (captions only); PTABZ, PTAB:
// heights (m) and values of the column; PMIN, PMAX: bounds of the value
// axis; KNPVITVX: its major divisions; HLEGEND: the legend buffer (bottom
// title 1 is resolved into it); HTEXT: the label of the curve. The caller
// has set the curve's line type, width and colour.
void pro1d_fordiachro(int kpro, const support::FArray<float, 1> &ptabz, const support::FArray<float, 1> &ptab,
                      float pmin, float pmax, int knpvitvx, std::string &hlegend, std::string_view htext);

// The value label format of a profile of bounds PMIN, PMAX (alone or
// superposed), and whether the labels take the size 10.
std::string profile_value_format(float pmin, float pmax, bool superposed, bool &size10);

// The time of the curve from CTIMEC (the unit letter s put into CTIMEC).
std::string profile_time_text();

}  // namespace zephlot
