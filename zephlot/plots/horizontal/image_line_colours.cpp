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
  contour::level_legend(c, saved.vr, saved.vb, saved.vt, 1, c.incl,
                        [](const std::string &label, float x, float y, float size, int colour) {
                          record().legend.push_back({label, x, y, size, colour});
                          if (!label.empty()) c_plchhq(x, y, label.c_str(), size, 0.f, -1.f);
                        });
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
