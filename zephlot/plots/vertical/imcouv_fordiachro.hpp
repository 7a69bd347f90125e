// The section wind: one wind field in a vertical plane (an oblique or
// grid-aligned section, or a profile at its point NPROFILE with LPV) drawn
// as arrows, as streamlines (LSTREAM; on regular heights with
// LINTERPOLSTR) or, for the wind direction (LDIRWIND), as stars coloured by
// the sector the wind blows from, with a key; around them the hatched
// ground, the model levels (LXZ), the axes, the titles, the wind speed
// range (LVECTMNMX) and the values listings. One call draws one layer of a
// frame; the frame is advanced by the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/farray.hpp"
#include "zephlot/graphics/frame_texts.hpp"

namespace zephlot {

// PU, PW (NLMAX section points by NKMAX + 2 levels): the wind along the
// section and the vertical wind (LULMWM, LULTWT; the vertical part drawn
// stretched by the aspect ratio of the plot with LDILW), or the U and V
// components (the other wind requests). HLEGEND (110 characters) is the
// layer's legend line, HTEXT the field's title; both are replaced by the
// titles drawn.
void imcouv_fordiachro(support::FArray<float, 2> &pu, support::FArray<float, 2> &pw, std::string &hlegend,
                       std::string_view htext);

// The vertical part W of the streamlines times ZRAP, where it is not
// missing: a missing value stays missing, never a wind.
void stretch_vertical_wind(support::FArray<float, 2> &w, float zrap);

// What the last section wind drew.
struct SectionWindRecord {
  std::string drawn;              // "arrows", "streamlines", "direction markers", or empty
  int colour = 0;                 // of its arrows or streamlines (NCOLUVG)
  float zrap = 1.f;               // factor of the vertical part
  float zvl = 0.f, zvr = 0.f, zvb = 0.f, zvt = 0.f;  // viewport of the plot
  float zwl = 0.f, zwr = 0.f, zwb = 0.f, zwt = 0.f;  // its window
  int columns = 0, rows = 0;      // of the drawing arrays (and of the table)
  std::vector<std::pair<int, int>> bands;  // rows of each streamline pass
  float smin = 999.f, smax = -999.f;       // speed range of the drawn points
  bool ground = false;            // the ground was drawn
  int markers = 0;                // direction stars drawn
  std::vector<PlacedText> texts;  // texts drawn by the routine itself
};
const SectionWindRecord &last_section_wind();

}  // namespace zephlot
