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
#include "zephlot/plots/contours/contour_stages.hpp"
#include "zephlot/plots/vertical/imcou_fordiachro.hpp"

namespace zephlot::imcou {

// Length of the level tables.
using contour::kLevelTable;

// The vertical plane of the shared contour stages.
extern const contour::Plane kPlane;

// The plane drawn.
enum class Kind { Oblique, PlaneXZ, PlaneYZ, TimeHeight, TimeX, TimeY };

// One call of the image: the shared stages' image (its YTEXT the
// variable's name, 40 characters; its frame text HTEXT), with the field
// and what the vertical-plane image alone draws.
struct Call : contour::Image {
  Call(support::FArray<float, 2> &field, std::string &legend, std::string_view text)
      : Image(kPlane), ptabv(field), hlegend(legend) {
    frame_text = text;
  }
  support::FArray<float, 2> &ptabv;
  std::string &hlegend;
  Kind kind = Kind::Oblique;
  int nx = 0, nz = 0;  // columns (points or times) and rows (levels)
  float pint = 0.f;
  int incl2 = 0;
  support::FArray<float, 2> work;     // the copy CONPACK contours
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

}  // namespace zephlot::imcou
