// What the last horizontal image chose and wrote: its contour levels with
// their label flags and dash patterns (read back from CONPACK once they were
// all set, since the package is reset before the image returns), the line
// type of its isolines, and the texts it placed on the frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/farray.hpp"
#include "zephlot/graphics/frame_texts.hpp"

namespace zephlot {

// A label bar as the image asked for it.
struct LabelBarRecord {
  int ihov = 0;                        // 0 horizontal, 1 vertical
  float xl = 0.f, xr = 0.f, yb = 0.f, yt = 0.f;
  float wsfb = 0.f, hsfb = 0.f;
  int iftp = 0;                        // 1 colour boxes, 2 hatched boxes
  int lbab = 0;                        // 1 labels right or below, 2 left or above
  std::vector<int> fills;              // one per box
  std::vector<std::string> labels;     // one per level
};

// A text of the line legend of coloured isolines.
struct LegendText {
  std::string text;
  float x = 0.f, y = 0.f, size = 0.f;
  int colour = 1;
};

struct ImageRecord {
  int mode = 0;                        // level mode used (NIMNMX, -1 after a fallback)
  int count = 0;                       // number of contour levels (INCL)
  std::vector<float> values;           // CLV of levels 1..count
  std::vector<int> labels;             // CLU: 1 line only, 3 line and label
  std::vector<int> dashes;             // CLD: 16-bit dash pattern
  int neu = 0, nsd = 0;                // CONPACK's numeric label form ("NEU", "NSD")
  bool contoured = false;              // the field went to CONPACK
  bool isolines = false;               // CPCLDR drew the isolines of the layer
  int line_type = 1;                   // GKS line type of the isolines
  std::string constant_field_text;     // CFT given for a field without valid values
  float zminv = 0.f, zmaxv = 0.f;      // valid extremes
  std::string yminmax;                 // their text
  bool masked = false;                 // the below-ground mask was drawn
  // Area stage: what was filled ("hatching", "colour", "grey", "boxes",
  // "markers", or empty), the colour index or pattern per area identifier
  // 1..count+1, and the label bar; with coloured lines, the colour of each
  // level ("CLC") and the legend, or the colour of the layer's lines.
  std::string areas;
  std::vector<int> fills;
  bool bar = false;
  LabelBarRecord label_bar;
  std::vector<int> line_colours;
  std::vector<LegendText> legend;
  int layer_colour = 0;                // 0: not set by the stage
  bool abandoned = false;              // an answer was missing: the image stopped after the area stage
  std::vector<PlacedText> texts;       // texts drawn by the image itself
};

// The record of the last call of image_fordiachro.
const ImageRecord &last_image();

// Text of the top title of a horizontal section over the window NIINF,
// NISUP, NJINF, NJSUP (70 characters).
std::string horizontal_section_title(int niinf, int nisup, int njinf, int njsup);

// The field of an altitude section at KLREF metres prepared for the
// below-ground mask: the points of the plot window whose ground height
// XXZS (grid position NMGRID) is above KLREF become 888.; then every value
// other than 888. becomes 7777. and, in rows 1, 3, 5, ..., 888. becomes
// 888.001. PTAB itself is not changed.
support::FArray<float, 2> below_ground_field(const support::FArray<float, 2> &ptab, int klref);

// Draws the below-ground mask of an altitude section at KLREF metres over
// the plot window of PTAB (IL x JL): hatching between the grid rows where
// the ground lies above the level, as CONPACK's single contour level 888
// hands it to the fill routine sfill; with CONTOUR false (a field CONPACK
// does not take) only the contouring parameters are set. PTAB itself is not
// changed.
void draw_below_ground_mask(const support::FArray<float, 2> &ptab, int klref, bool contour);

// The third bottom title of a sum or difference: the user's CTITB3MEM
// (MEMORY true) unless default titles are asked for it (LTITDEFM, or a
// default word), a blank word giving a blank title; else the operation's
// CTITB3 through the title chooser. CALLER names the image in the trace
// line.
std::string operation_title(bool &memory, std::string_view caller);

// Text of the constant-field label for a field without any valid value; it
// names the missing value XSPVAL in use.
std::string constant_field_label();

}  // namespace zephlot
