// Line stage of the horizontal image, when the layer fills no area: with
// LCOLINE the isolines coloured level by level (a hue ramp, one colour, or
// colours typed by the user) with a legend of the coloured levels right of
// the picture, or one colour per superposed layer; without it, line types
// that tell the layers of a superposed picture apart.
#include <algorithm>
#include <string>
#include <vector>

#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/color_fordiachro.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/contour_rules.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/plots/horizontal/image_stages.hpp"
#include "zephlot/records/colarea.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_resolvcar_requests.hpp"
#include "zephlot/records/modd_rsisocol.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot::image {

namespace {

namespace ha = modd_hach;
namespace su = modd_super;
namespace nc = modn_ncar;
namespace rc = modd_resolvcar;
namespace rs = modd_rsisocol;

void set_line_and_text_colour(int colour) {
  gset_line_colr_ind(colour);
  gset_text_colr_ind(colour);
  record().layer_colour = colour;
}

// C: the lines and texts of layer N in one colour: the user's with
// LCOLISONE (layers 1 to 5), else by the layer's place in the picture.
void layer_colour(int n) {
  if (rs::LCOLISONE) {
    if (const std::optional<int> user = contour::user_layer_colour(n)) set_line_and_text_colour(*user);
    return;
  }
  const bool area_first = nc::LARROVL || nc::LCOLAREA || ha::LHACH1 || ha::LGREY;
  const int colour = contour::layer_place_colour(n, area_first).value_or(2 * n - 1);
  set_line_and_text_colour(std::min(colour, kMaxColourIndex));
}

// The legend right of the picture: each level's label in its colour.
void legend(Call &c) {
  const gks::Mapping saved = gks::getset();
  const float vpr = saved.vr, vpb = saved.vb, vpt = saved.vt;
  gset_fill_int_style(GSTYLE_HOLLOW);
  c_set(vpr, 1.f, vpb, vpt, vpr, 1.f, vpb, vpt, 1);
  const float step = c.incl >= 2 ? (vpt - vpb - 0.009f) / static_cast<float>(c.incl - 1) : 0.f;
  gset_clip_ind(GIND_NO_CLIP);
  const float size = contour::legend_text_size(vpr, c.incl);
  const float x = contour::right_legend_x(vpr);
  const std::vector<std::string> labels = level_labels(c.zlev);
  for (int j = 1; j <= c.incl; ++j) {
    const int colour = colarea::at(j);
    const std::string label(support::trim(labels[static_cast<std::size_t>(j - 1)]));
    gset_line_colr_ind(colour);
    gset_text_colr_ind(colour);
    const float y = vpb + 0.004f + static_cast<float>(j - 1) * step;
    record().legend.push_back({label, x, y, size, colour});
    if (!label.empty()) c_plchhq(x, y, label.c_str(), size, 0.f, -1.f);
  }
  gset_clip_ind(GIND_CLIP);
  gks::set(saved);
}

// B: a colour per level ("CLC"), and the legend. False when the picture is
// abandoned (an answer was missing).
bool level_colours(Call &c) {
  if (!contour::line_colour_stage(c)) return false;
  for (int j = 1; j <= c.incl; ++j) record().line_colours.push_back(colarea::at(j));
  if (!rc::LNOLBLBAR && !rs::LCOLISONE) legend(c);
  gset_text_colr_ind(1);
  gset_line_colr_ind(1);
  return true;
}

}  // namespace

bool line_stage(Call &c, bool over_areas) {
  if (nc::LCOLINE) {
    tabcol_fordiachro();
    const bool per_level = !over_areas && (!su::LSUPER || ((ha::LHACH1 || ha::LHACH2) && rc::NSUPERDIA == 2) ||
                                           (nc::LARROVL && rc::NSUPERDIA == 2));
    if (!per_level) {
      layer_colour(su::NSUPER);
      return true;
    }
    if (!c.contoured || c.incl < 1) return true;
    return level_colours(c);
  }
  gset_line_colr_ind(1);
  const int n = su::NSUPER;
  if (over_areas) {
    gset_linetype(1);
    c.line_type = contour::line_type_over_areas(n);
  } else if (su::LSUPER) {
    c.line_type = contour::line_type_over_lines(n, c.line_type);
  }
  gset_linetype(c.line_type);
  return true;
}

}  // namespace zephlot::image
