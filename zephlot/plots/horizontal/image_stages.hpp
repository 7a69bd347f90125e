// The stages of the horizontal image and what they hand one another: the
// field and its extremes, the contour levels, the CONPACK work arrays, the
// viewport, and the picture state kept from one image to the next. Used
// by the image_*.cpp files only.
#pragma once

#include <string>
#include <vector>

#include "support/farray.hpp"
#include "zephlot/graphics/contour_rules.hpp"
#include "zephlot/graphics/contour_work.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/plots/contours/contour_stages.hpp"
#include "zephlot/plots/horizontal/image_record.hpp"
#include "zephlot/records/saved_image_fordiachro.hpp"

namespace zephlot::image {

// Length of the level tables. The CONPACK work arrays, the area map and
// the polygon buffers, kept for the whole run, have their lengths in
// saved_image_fordiachro (kept:: in the image_*.cpp files).
using contour::kLevelTable;
// Most contour levels CONPACK takes.
inline constexpr int kMaxConpackLevels = contour::kMaxConpackLevels;
// Value of a point below the ground.
inline constexpr float kBelowGround = 888.f;
// Extremes of a field without any valid value.
inline constexpr float kNoMinimum = 1.E16f;
inline constexpr float kNoMaximum = -1.E16f;

// The horizontal plane of the shared contour stages.
extern const contour::Plane kPlane;

// One call of the image: the shared stages' image, with the field over
// the plot window and what the horizontal image alone draws.
struct Call : contour::Image {
  Call(support::FArray<float, 2> &field, std::string &text) : Image(kPlane), ptab(field), htext(text) {}
  support::FArray<float, 2> &ptab;
  std::string &htext;
  int il = 0, jl = 0;
  int klref = 0, knhi = 0, kndot = 0;
  float zminv = 0.f, zmaxv = 0.f;
  std::string yminmax;          // "(Min: ... , Max: ...)" (32)
  float zvldef = 0.f, zvrdef = 0.f, zvbdef = 0.f, zvtdef = 0.f;
  float zd = 0.f;               // left end of the hatch label bar of the layer
  int line_type = 1;            // GKS line type left by the area stage
  bool areas_wanted = false;    // LCOLAREA, LHACH1 or LGREY (the layer text moves right)
  // Viewport and window read after the background (GETSET).
  gks::Mapping map;

  // The field has no valid value.
  bool no_valid_value() const { return zminv == kNoMinimum && zmaxv == kNoMaximum; }
};

// Layer state of the current picture (modd_super): the first layer of a
// frame, the number of the layer for the per-layer settings, layer N of a
// superposed picture.
using contour::first_layer;
using contour::layer_number;
using contour::superposed_layer;
using contour::hatched_layer;

// Records a text of the image and draws it with PLCHHQ (trailing blanks
// dropped); a blank text is neither drawn nor recorded.
void text(float x, float y, std::string_view s, float size, float angle, float centring);

// The record of the image being drawn, cleared at its entry.
ImageRecord &record();

// Stages.
void extremes(Call &c);                       // ZMINV, ZMAXV, YMINMAX
void values_listing(const Call &c);           // LPRINT
void coordinate_listing(const Call &c);       // LPRINTXY
void prepare_levels(Call &c);                 // by NIMNMX on entry
void width_and_background(Call &c);           // XLWIDTH, NSUPER, hatch counters, pass 1
bool choose_levels(Call &c);                  // the level modes with their labels; false: given up
void contour_setup(Call &c);                  // label form, CPRECT, CPPKCL, dash patterns
bool area_stage(Call &c);                     // areas, or the line colours and types of the layer;
                                              // false when the picture is abandoned
bool line_stage(Call &c, bool over_areas);    // colours and types of the isolines (no area filled)
void isolines(Call &c);                       // labels and isolines
void layer_legend(Call &c);                   // legend text and line of the layer
void background_pass2(Call &c);               // outlines, grid lines
void below_ground_mask(Call &c);              // altitude sections
void viewport_record(Call &c);                // XCURVPT*, non-monotonic warning
void layer_texts(Call &c);                    // layer text, time, extremes
void frame_texts(Call &c);                    // first layer: titles, print factor, date stamp
void reset(Call &c);                          // back to the state the next plot expects

}  // namespace zephlot::image
