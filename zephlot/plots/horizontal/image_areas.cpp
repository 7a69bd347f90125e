// Area stage of the horizontal image: the choice between hatched, colour
// and grey areas (with their pixel-box and marker forms) or none, and, when
// no area is filled with colour lines off, the line types that tell the
// layers of a superposed picture apart. The filled kinds and the colour
// lines are entry points still to be built: each says so in one line and
// sets LPBREAD, and the image goes on with its isolines and texts.
#include "zephlot/plots/horizontal/image_areas.hpp"

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/not_built.hpp"
#include "zephlot/plots/horizontal/image_stages.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_resolvcar_requests.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot {

void image_hatched_areas() { not_built_yet("image_fordiachro", "surfaces hachurees (LHACH1..4)"); }
void image_colour_areas() {
  if (modn_ncar::LSPOT) not_built_yet("image_fordiachro", "paves de couleur (LSPOT)");
  else if (modd_mask3d::LMARKER) not_built_yet("image_fordiachro", "marqueurs de couleur (LMARKER)");
  else not_built_yet("image_fordiachro", "surfaces colorees (LCOLAREA)");
}
void image_grey_areas() { not_built_yet("image_fordiachro", "surfaces en niveaux de gris (LGREY)"); }
void image_colour_lines() { not_built_yet("image_fordiachro", "isolignes en couleur (LCOLINE)"); }

namespace image {

namespace {

namespace ha = modd_hach;
namespace su = modd_super;

// Line types of the layers of a superposed picture when no area is filled:
// solid for layer 1, dotted and dashed (or the reverse with LINVPTIR) for
// layers 2 and 3, solid for the layers over a hatched or arrow layer 1.
int line_type_over_lines(int n, int current) {
  const bool inv = modd_resolvcar::LINVPTIR;
  const bool plain_first = !modn_ncar::LARROVL && !ha::LHACH1;
  switch (n) {
    case 1: return 1;
    case 2: return plain_first ? (inv ? 2 : 3) : 1;
    case 3:
      if (plain_first) return inv ? 3 : 2;
      return ha::LHACH2 ? 1 : (inv ? 2 : 3);
    default: return current;
  }
}

// Line types of the later layers of a picture whose first layer has colour
// or grey areas.
int line_type_over_areas(int n) {
  const bool inv = modd_resolvcar::LINVPTIR;
  switch (n) {
    case 2: return 1;
    case 3: return ha::LHACH2 ? 1 : (inv ? 2 : 3);
    case 4: return inv ? 3 : 2;
    default: return 1;
  }
}

// The isolines of the layer: colour lines, or the line types.
void line_stage(Call &c, bool over_areas) {
  if (modn_ncar::LCOLINE) {
    image_colour_lines();
    return;
  }
  gset_line_colr_ind(1);
  const int n = su::NSUPER;
  if (over_areas) {
    gset_linetype(1);
    c.line_type = line_type_over_areas(n);
  } else if (su::LSUPER) {
    c.line_type = line_type_over_lines(n, c.line_type);
  }
  gset_linetype(c.line_type);
}

}  // namespace

void area_stage(Call &c) {
  c.areas_wanted = modn_ncar::LCOLAREA || ha::LHACH1 || ha::LGREY;
  c.line_type = 1;
  gset_fill_int_style(GSTYLE_HOLLOW);

  const bool first = !su::LSUPER || su::NSUPER == 1;
  const bool hatch = (ha::LHACH1 && first) || (ha::LHACH2 && su::NSUPER == 2) || (ha::LHACH3 && su::NSUPER == 3) ||
                     (ha::LHACH4 && su::NSUPER == 4);
  if (hatch) {
    const bool layer_one = ha::LHACH1 && first && (su::LSUPER || su::NSUPER <= 1);
    if (!layer_one) {
      namespace kept = saved_image_fordiachro;
      ++kept::IH;
      trace({" image: HACHures IHT IH ", kept::IHT, kept::IH});
    }
    image_hatched_areas();
  } else if (modn_ncar::LCOLAREA) {
    if (first) image_colour_areas();
    else line_stage(c, true);
  } else if (ha::LGREY) {
    if (first) image_grey_areas();
    else line_stage(c, true);
  } else {
    line_stage(c, false);
  }
  record().line_type = c.line_type;
}

}  // namespace image
}  // namespace zephlot
