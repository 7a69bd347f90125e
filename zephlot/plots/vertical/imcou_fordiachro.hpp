// The vertical-plane image: one field drawn in a vertical plane (an oblique
// section, an x-z or y-z plane, a time-height, x-time or y-time diagram) as
// contour lines with their labels, hatched, colour or grey areas with their
// label bar, over the hatched ground and the model levels, with its axes,
// titles, legends and values listings. One call draws one layer of a frame;
// the frame is advanced by the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/farray.hpp"
#include "zephlot/graphics/frame_texts.hpp"

namespace zephlot {

// Draws PTABV (columns along the abscissa, rows the levels) with the
// contour interval PINT, the legend HLEGEND (110 characters, replaced by
// the bottom title drawn) and the frame text HTEXT (the variable's name
// first).
void imcou_fordiachro(support::FArray<float, 2> &ptabv, float pint, std::string &hlegend, std::string_view htext);

// The variable name of a frame text: its first word, or for a text that
// begins with the word MASK the text up to its second blank without its
// first six characters; 40 characters, left-adjusted.
std::string imcou_variable_name(std::string_view htext);

// What the last vertical-plane image chose and drew.
struct VerticalImageRecord {
  std::string ytext;                 // variable name
  int mode = 0;                      // level mode used
  int count = 0;                     // contour levels (INCL)
  std::vector<float> values;         // their values
  std::vector<int> labels;           // CLU of each: 1 line, 3 line and label
  std::vector<int> dashes;           // CLD of each
  float zwl = 0.f, zwr = 0.f, zwb = 0.f, zwt = 0.f;  // window of the plot
  int mapping = 1;                   // SPPS mapping type (2: log ordinate)
  bool ground = false;               // the ground was drawn and hatched
  std::vector<float> ground_x, ground_z;  // the ground polygon
  std::string areas;                 // "hatching", "colour", "grey", "markers", "boxes" or empty
  std::vector<int> fills;            // colour index or pattern of areas 1..count+1
  bool bar = false;                  // a label bar was drawn
  std::vector<int> line_colours;     // per-level colours of coloured isolines
  bool isolines = false;             // CPCLDR drew the lines
  bool abandoned = false;            // an answer was missing
  std::vector<PlacedText> texts;     // texts drawn by the image itself
};
const VerticalImageRecord &last_vertical_image();

// Labels a pressure ordinate (Pa, the larger at the bottom) in the current
// mapping: every 100 hPa from PHMIN down to PHMAX, or from XPMIN to XPMAX
// by XPINT when all three are given (hPa values below 1300 are taken as hPa
// and turned into Pa, in place).
void axelogpres(float &phmin, float &phmax);

}  // namespace zephlot
