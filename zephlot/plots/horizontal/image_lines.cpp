// Line stage of the horizontal image: labels and isolines, the second
// background pass with the model grid lines, the below-ground mask of
// altitude sections, and the reset of the graphics state at the end.
#include <algorithm>
#include <string>
#include <vector>

#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/bcgrd_fordiachro.hpp"
#include "zephlot/graphics/defenetre.hpp"
#include "zephlot/graphics/fill_callbacks.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/plots/horizontal/image_fordiachro.hpp"
#include "zephlot/plots/horizontal/image_stages.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_out.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modd_contour_work.hpp"

namespace zephlot {

namespace rc = modd_resolvcar;
namespace ha = modd_hach;
namespace kept = saved_image_fordiachro;
namespace cw = modd_contour_work;
namespace nc = modn_ncar;
namespace d1 = modd_dim1;
namespace co = modd_coord;

namespace image {

// Given to the points where the ground is not above the level. draw_below_ground_mask also makes
// it CONPACK's special value, so these points take no part in the contouring.
constexpr float kMaskedOther = 7777.f;
// Lies just above the contour level 888, so odd and even rows of a below-ground zone differ.
// Floats near 888 are about 0.00006 apart, so the added 0.001 survives the rounding.
constexpr float kBelowGroundOddRow = 888.001f;

namespace {


// Polyline of two points in the current user coordinates.
void segment(float x1, float y1, float x2, float y2) {
  Gpoint points[2] = {{x1, y1}, {x2, y2}};
  Gpoint_list line{2, points};
  gpolyline(&line);
}

}  // namespace

void isolines(Call &c) {
  if (rc::NVERBIA >= 5) say({"image KNHI=", c.knhi});
  if (c.contoured) contour::high_low_labels(c.ptab.data(), c.knhi, c.incl);
  if (c.no_valid_value()) {
    record().constant_field_text = constant_field_label();
    // CONPACK writes this text in place of isolines when it finds the field constant, so it has to
    // be set before the drawing below.
    c_cpsetc("CFT", record().constant_field_text.c_str());
  }

  const bool white = (superposed_layer(2) && rc::LISOWHI2) || (superposed_layer(3) && rc::LISOWHI3);
  // Isolines are dropped when a fill replaces them. On the first layer LISO false does this
  // together with colour, hatching or grey, and colour with LSPOT or LMARKER does it even when
  // LISO is true. On layers 2 to 4 only the layer's own hatch flag counts, and from layer 5 on the
  // isolines stay.
  bool left_out = false;
  if (first_layer())
    left_out = (nc::LCOLAREA && !nc::LISO) || (nc::LCOLAREA && (nc::LSPOT || modd_mask3d::LMARKER)) ||
               (ha::LHACH1 && !nc::LISO) || (ha::LGREY && !nc::LISO);
  else
    left_out = !nc::LISO && ((superposed_layer(2) && ha::LHACH2) || (superposed_layer(3) && ha::LHACH3) ||
                         (superposed_layer(4) && ha::LHACH4));
  if (left_out) {
    // Both branches put the text colour back to index 1 for a white layer, so the no-level label
    // below is written from the same state either way.
    if (white) gset_text_colr_ind(1);
  } else {
    contour::isoline_attributes(white);
    if (rc::NVERBIA >= 5) say({"image av CPCLDR"});
    if (c.contoured) {
      contour::draw_isolines(c, c.ptab.data());
      // Set only here, so the record stays false both for lines left out and for a field that did
      // not go to CONPACK.
      record().isolines = true;
    }
    if (rc::NVERBIA >= 5) say({"image ap CPCLDR"});
    if (white) gset_text_colr_ind(1);
  }
  if (c.contoured) contour::no_level_label(c.ptab.data(), c.incl);
}

void background_pass2(Call &c) {
  // layer_legend saves the field's mapping in c.map and then makes the user coordinates equal to
  // frame fractions. The saved window has to come back before outlines and grid lines are drawn in
  // model coordinates.
  c_set(c.map.vl, c.map.vr, c.map.vb, c.map.vt, c.map.wl, c.map.wr, c.map.wb, c.map.wt, 1);
  gset_linewidth(1.);
  gset_linetype(1);
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  // Layers that do not redraw the background still leave with the mapping and the plain line
  // attributes set above.
  const bool again = first_layer() || (superposed_layer(2) && rc::LISOWHI2) || (superposed_layer(3) && rc::LISOWHI3);
  if (!again) return;
  if (modd_conf::LCARTESIAN) defenetre();
  else bcgrd_fordiachro(2);
  if (nc::LXY) {
    // Clipping stays off after the grid lines; reset turns it on again.
    gset_clip_ind(GIND_NO_CLIP);
    tracexy();
  }
}

void below_ground_mask(Call &c) {
  trace({" ** image AV CTYPHOR.EQ.Z"});
  // Only the first layer draws the mask, so superposing altitude sections does not hatch the
  // ground again.
  if (nc::CTYPHOR.empty() || nc::CTYPHOR[0] != 'Z' || !first_layer()) return;
  record().masked = true;
  draw_below_ground_mask(c.ptab, c.klref, c.contoured);
}

void reset(Call &c) {
  gset_clip_ind(GIND_CLIP);
  // c.map holds what viewport_record read before it changed to frame fractions, so this gives the
  // next user the field's own window.
  gks::set(c.map);
  c_cpseti("CLS", 16);
  // Puts the CONPACK parameters back to their defaults, which also drops the mask's special value
  // and single level.
  c_cprset();
  gset_linetype(1);
}

}  // namespace image

void draw_below_ground_mask(const support::FArray<float, 2> &ptab, int klref, bool contour) {
  using image::kBelowGround;
  using image::kMaskedOther;
  // The mask works on a copy: the caller's field keeps its values.
  support::FArray<float, 2> mask = below_ground_field(ptab, klref);
  // Zero switches off CONPACK's own choice of levels, so that the one level defined below is kept.
  c_cpseti("CLS", 0);
  c_cpseti("HCF", 1);
  c_cpsetc("CFT", " ");
  c_cpseti("NCL", 1);
  // PAI selects the array element that the following AIA, AIB, CLU and CLV calls write to, so it
  // has to come before them.
  c_cpseti("PAI", 1);
  // Areas above level 888 get identifier 2 and those below it identifier 1. The strips next to a
  // row of 888.001 therefore reach the fill routine as area 2.
  c_cpseti("AIA", 2);
  c_cpseti("AIB", 1);
  c_cpseti("CLU", 1);
  c_cpsetr("SPV", 0.f);
  c_cpsetr("CLV", kBelowGround);
  c_cpsetr("SPV", kMaskedOther);
  if (!contour || !mask.allocated()) return;
  const int il = static_cast<int>(mask.extent(1)), jl = static_cast<int>(mask.extent(2));
  trace({" ** image AV CPRECT"});
  auto &rwrk = cw::ZRWRK;
  auto &iwrk = cw::IWRK;
  // Takes the parameters as they stand and prepares the work arrays that the two calls after it
  // read, so it must follow the settings and precede the drawing. The copy has exactly the
  // window's size, hence il both as stored and as used row length.
  c_cprect(mask.data(), il, il, jl, rwrk.data(), static_cast<int>(rwrk.size()), iwrk.data(),
           static_cast<int>(iwrk.size()));
  c_cpcldr(mask.data(), rwrk.data(), iwrk.data());
  contour::scan_areas(mask.data(), sfill, "Mask", "image_fordiachro", false);
}

support::FArray<float, 2> below_ground_field(const support::FArray<float, 2> &ptab, int klref) {
  using image::kBelowGround;
  support::FArray<float, 2> mask = ptab;
  if (!mask.allocated()) return mask;
  const int il = static_cast<int>(mask.extent(1)), jl = static_cast<int>(mask.extent(2));
  const int g = modd_nmgrid::NMGRID;
  const auto &zs = model_files::ground_heights(g);
  const float level = static_cast<float>(klref);
  if (zs.allocated() && g >= 1 && g <= zs.extent(3))
    for (int j = d1::NJINF; j <= d1::NJSUP; ++j)
      for (int i = d1::NIINF; i <= d1::NISUP; ++i) {
        // Turns model indices into window indices starting at 1: with NIINF 10, model column 12 is
        // mask column 3.
        const int ii = i - d1::NIINF + 1, jj = j - d1::NJINF + 1;
        if (ii > il || jj > jl || i < 1 || j < 1 || i > zs.extent(1) || j > zs.extent(2)) continue;
        // The comparison is strict: ground exactly at the level is not masked.
        if (zs(i, j, g) > level) mask(ii, jj) = kBelowGround;
      }
  for (int j = 1; j <= jl; ++j)
    for (int i = 1; i <= il; ++i) {
      // This pass relies on exact equality with 888, so it runs after the marking is complete.
      // Four below-ground rows from row 1 become 888.001, 888, 888.001, 888.
      float &v = mask(i, j);
      if (v != kBelowGround) v = image::kMaskedOther;
      else if (j % 2 == 1) v = image::kBelowGroundOddRow;
    }
  return mask;
}

// Model grid lines over the window: those of grid position 4 dotted, then
// those of the field's own grid position in its line type.
void tracexy() {
  if (!co::XXX.allocated() || !co::XXY.allocated()) return;
  const int ni = static_cast<int>(co::XXX.extent(1)), nj = static_cast<int>(co::XXY.extent(1));
  const int positions = static_cast<int>(std::min(co::XXX.extent(2), co::XXY.extent(2)));
  // Clamping keeps the ends of a line inside the coordinate tables when the window reaches past
  // them. The loops below instead skip a line whose own index is outside.
  auto x = [&](int i, int g) { return co::XXX(std::clamp(i, 1, ni), g); };
  auto y = [&](int j, int g) { return co::XXY(std::clamp(j, 1, nj), g); };
  auto family = [&](int g) {
    if (g < 1 || g > positions) return;
    for (int i = 1; i <= modd_out::NIMAXT; ++i) {
      // With NIINF 5 and ni 40, step 37 would be column 41 and is skipped.
      if (d1::NIINF + i - 1 < 1 || d1::NIINF + i - 1 > ni) continue;
      image::segment(x(d1::NIINF + i - 1, g), y(d1::NJINF, g), x(d1::NIINF + i - 1, g), y(d1::NJSUP, g));
    }
    for (int j = 1; j <= modd_out::NJMAXT; ++j) {
      if (d1::NJINF + j - 1 < 1 || d1::NJINF + j - 1 > nj) continue;
      image::segment(x(d1::NIINF, g), y(d1::NJINF + j - 1, g), x(d1::NISUP, g), y(d1::NJINF + j - 1, g));
    }
  };
  gset_linetype(3);
  family(4);
  // GKS types 2, 3 and 4 are dashed, dotted and dash-dotted. For grid position 4 the same dotted
  // lines are simply drawn a second time.
  switch (modd_nmgrid::NMGRID) {
    case 4: gset_linetype(3); break;
    case 2: gset_linetype(2); break;
    case 3: gset_linetype(4); break;
    case 1: gset_linetype(5); break;
    default: gset_linetype(3); break;
  }
  family(modd_nmgrid::NMGRID);
  gset_linetype(1);
}

}  // namespace zephlot
