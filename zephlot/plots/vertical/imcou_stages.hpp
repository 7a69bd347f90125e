// The stages of the vertical-plane image and what they hand one another:
// the field and its variable name, the plane kind, the contour levels and
// their labels, the work copies that CONPACK contours. Used by the
// imcou_*.cpp files only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/farray.hpp"
#include "zephlot/graphics/contour_rules.hpp"
#include "zephlot/plots/vertical/imcou_fordiachro.hpp"

namespace zephlot::imcou {

// Length of the level tables.
inline constexpr int kLevelTable = 300;

// The plane drawn.
enum class Kind { Oblique, PlaneXZ, PlaneYZ, TimeHeight, TimeX, TimeY };

// One call of the image.
struct Call {
  Call(support::FArray<float, 2> &field, std::string &legend, std::string_view text)
      : ptabv(field), hlegend(legend), htext(text) {}
  support::FArray<float, 2> &ptabv;
  std::string &hlegend;
  std::string htext;
  std::string ytext;  // the variable's name (40)
  Kind kind = Kind::Oblique;
  int nx = 0, nz = 0;  // columns (points or times) and rows (levels)
  float pint = 0.f, zint = 0.f, zmin = 0.f, zmax = 0.f;
  int mode = 0;        // level mode of this image (NIMNMX after the lookups)
  std::vector<float> zisolevp;
  int ile = 0;
  int incl = 0;
  int incl2 = 0;
  std::vector<float> zlev;            // the levels read back from CONPACK
  std::vector<std::string> labels;    // their labels, 8 characters, left-adjusted
  support::FArray<float, 2> work;     // the copy CONPACK contours
  bool contoured = false;             // the work copy went to CONPACK
  bool abandoned = false;             // an answer was missing
};

// The record of the last image.
VerticalImageRecord &record();

// Layer state of the frame.
using contour::first_layer;
using contour::layer_number;
using contour::superposed_layer;
using contour::hatched_layer;
bool time_diagram(const Call &c);

// Draws a text with PLCHHQ (trailing blanks dropped; a blank text is not
// drawn) and records it.
void text(float x, float y, std::string_view s, float size, float angle, float centring);

// The steps of one call, in their order.
void values_listing(const Call &c);       // LPRINT
void coordinate_listing(const Call &c);   // LPRINTXY
bool choose_levels(Call &c);              // levels, labels, CONPACK set-up; false: given up
void dash_patterns(Call &c);              // CLD per level
bool area_stage(Call &c);                 // fills, label bars; false: abandoned
bool line_stage(Call &c);                 // isoline colours and line attributes
void contour_lines(Call &c);              // labels and isolines
void axes_and_closing(Call &c);           // line sample, axes, model levels, end of CONPACK
void titles(Call &c);                     // titles and legends, then the graphics state back

// The model-level lines of an x-z plane along row NJDEBCOU from column
// NIDEBCOU (drawn with clipping off by the caller).
void tracexz();

// The level and label read back for level J (ZLEV, labels).
void read_level(Call &c, int j);
// The header line of the levels on the listing unit.
void level_header(const Call &c, std::string_view tail = " VALEURS:");

}  // namespace zephlot::imcou
