// Area stage of the horizontal image: the choice between hatched, colour
// and grey areas (colour areas also as pixel boxes or markers) or none,
// the patterns and colours of the intervals between contour levels (by
// default or typed by the user, from the default table, a hue or grey ramp
// or the user's colour-table file), the fill of the contour areas through
// the area package, and the label bar beside or above the picture. When
// no area is filled, the line stage gives the isolines their colours or
// line types.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/contour_rules.hpp"
#include "zephlot/graphics/fill_callbacks.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/plots/horizontal/image_answers.hpp"
#include "zephlot/plots/horizontal/image_stages.hpp"
#include "zephlot/records/colarea.hpp"
#include "zephlot/records/missing_value.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_resolvcar_requests.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modd_contour_work.hpp"
#include "zephlot/records/temh.hpp"

namespace zephlot::image {

namespace {

namespace ha = modd_hach;
namespace su = modd_super;
namespace nc = modn_ncar;
namespace rc = modd_resolvcar;
namespace kept = saved_image_fordiachro;
namespace cw = modd_contour_work;

// Coloured markers at the grid points of valid values.
void draw_markers(Call &c) {
  contour::class_markers(
      c, temh::NX, temh::NY, [&](int i, int j) { return c.ptab(i, j); },
      [](int i, int j) { return Gpoint{temh::X(i), temh::Y(j)}; });
}

// Coloured boxes around the grid points of valid values: half the mesh in
// the middle of the window each way, or the window shared in nx by ny boxes.
bool draw_boxes(Call &c) {
  gset_fill_int_style(GSTYLE_SOLID);
  const int nx = temh::NX, ny = temh::NY;
  float dx = (temh::X(nx / 2 + 1) - temh::X(nx / 2)) / 2.f;
  float dy = (temh::Y(ny / 2 + 1) - temh::Y(ny / 2)) / 2.f;
  const std::optional<BoxSize> size = ask_box_size(c);
  if (!size) return false;
  if (size->resized) {
    dx = static_cast<float>(nx) * dx / static_cast<float>(size->nx);
    dy = static_cast<float>(ny) * dy / static_cast<float>(size->ny);
    int solid = 65535;
    c_dashdb(&solid);
  }
  const MissingValue missing;
  int colour = colarea::at(1);
  for (int j = 1; j <= ny; ++j)
    for (int i = 1; i <= nx; ++i) {
      const float v = c.ptab(i, j);
      if (missing(v)) continue;
      colour = contour::class_colour(c.levels(), v, colour);
      const float x = temh::X(i), y = temh::Y(j);
      contour::class_box(x - dx, x + dx, y - dy, y + dy, colour, size->outlined);
    }
  return true;
}

// ---------------------------------------------------------------------------
// Label bars

void draw_bar(Call &c, const LabelBarRecord &bar) {
  LabelBarRecord &r = record().label_bar;
  r = bar;
  record().bar = true;
  lblbar_fordiachro(bar.ihov, bar.xl, bar.xr, bar.yb, bar.yt, c.incl + 1, bar.wsfb, bar.hsfb, bar.fills, bar.iftp,
                    bar.labels, bar.lbab);
}

LabelBarRecord vertical_bar(const Call &c, int iftp, std::vector<int> fills) {
  LabelBarRecord b;
  b.ihov = 1;
  b.wsfb = 0.15f;
  b.hsfb = 1.f;
  b.lbab = 1;
  b.iftp = iftp;
  b.fills = std::move(fills);
  b.labels = level_labels(c.zlev);
  b.yb = c.map.vb;
  b.yt = c.map.vt;
  return b;
}

// The bar right of the picture of colour areas.
void colour_bar(Call &c) {
  LabelBarRecord b = vertical_bar(c, 1, contour::area_colours(c));
  const float vr = c.map.vr;
  if (vr >= 0.9f) {
    b.xl = vr + (1.f - vr) / 10.f;
    b.xr = 1.f;
  } else {
    const float r = std::min(vr + 0.2f, 1.f);
    b.xl = vr + (r - vr) / 10.f;
    b.xr = r;
  }
  draw_bar(c, b);
}

// The bar right of the picture of grey areas or of a first hatched layer.
void side_bar(Call &c, int iftp, std::vector<int> fills) {
  LabelBarRecord b = vertical_bar(c, iftp, std::move(fills));
  const float vr = c.map.vr, vb = c.map.vb, vt = c.map.vt;
  if (vr < 0.8999999f) {
    say({" ZVR < .9 ", vr});
    const float r = std::min(vr + 0.2f, 1.f);
    b.xl = vr + (r - vr) / 10.f;
    b.xr = r;
  } else if (c.incl > 8) {
    trace({" INCL > 8 ", c.incl});
    b.xl = vr + (1.f - vr) / 10.f;
    b.xr = 1.f;
  } else {
    trace({" INCL <= 8 ", c.incl});
    b.xl = vr + (1.f - vr) / 10.f;
    b.xr = 1.f;
    b.yb = vb + (vt - vb) / 4.f;
  }
  draw_bar(c, b);
}

// A horizontal bar above the picture, in the slot of the hatched layer.
void slot_bar(Call &c) {
  const float vl = c.map.vl, vr = c.map.vr, vt = c.map.vt;
  const float zvera = vr - (vr - vl) / 3.f;
  const int iht = kept::IHT, ih = kept::IH;
  float zd = 0.f, zf = 0.f;
  if (iht >= 1) {
    const float zinte = (zvera - c.zvldef) / static_cast<float>(iht);
    if (iht == 1) {
      zd = vl;
      zf = zvera;
    } else {
      zd = c.zvldef + static_cast<float>(ih - 1) * zinte;
      zf = c.zvldef + static_cast<float>(ih) * zinte - 0.01f;
    }
  } else if (su::NSUPER == 2 && nc::LARROVL && rc::NSUPERDIA >= 3) {
    zd = vl;
    zf = zvera;
  } else {
    say({" ** Image IHT=0 -> pas de trace de la table de hachures. Cas imprevu .. A voir.. "});
    return;
  }
  if (c.incl == 1) zf -= (zf - zd) / 2.f;
  else if (c.incl >= 2 && c.incl <= 4) zf -= (zf - zd) / 4.f;
  c.zd = zd;
  LabelBarRecord b;
  b.ihov = 0;
  b.xl = zd;
  b.xr = zf;
  b.yb = vt + 0.01f;
  b.yt = vt + 0.04f;
  b.wsfb = 1.f;
  b.hsfb = 0.33f;
  b.iftp = 2;
  b.lbab = 2;
  b.fills = contour::area_patterns(c);
  b.labels = level_labels(c.zlev);
  draw_bar(c, b);
}

// ---------------------------------------------------------------------------
// The three kinds of areas

bool hatched_areas(Call &c) {
  record().areas = "hatching";
  const std::optional<std::vector<int>> hatched = contour::hatch_stage(c, c.ptab.data());
  if (!hatched) return false;
  const std::vector<int> &fills = *hatched;
  record().fills = fills;
  c.map = gks::getset();
  gset_fill_int_style(GSTYLE_SOLID);
  c_lbseti("CBL", 1);
  const bool side = !su::LSUPER || su::NSUPER == 1 || (su::NSUPER == 2 && nc::LARROVL && rc::NSUPERDIA == 2);
  if (side) side_bar(c, 2, fills);
  else slot_bar(c);
  return true;
}

bool colour_areas(Call &c) {
  if (nc::LCOLAREASEL) {
    if (!contour::type_colours(c, 0, kPlane.area_fallback, true)) return false;
    const std::vector<int> fills = contour::area_colours(c);
    contour::list_fills(c, fills);
    contour::list_fills(c, fills);
  } else {
    trace({" ** image AV COLOR_FORDIACHRO(INCL+1) ,INCL", c.incl});
    contour::area_ramp(c, 1);
    contour::list_fills(c, contour::area_colours(c));
  }
  record().fills = contour::area_colours(c);

  const bool markers = modd_mask3d::LMARKER && !nc::LSPOT;
  const bool boxes = nc::LSPOT && !modd_mask3d::LMARKER;
  if (markers) {
    record().areas = "markers";
    draw_markers(c);
  } else if (boxes) {
    record().areas = "boxes";
    if (!draw_boxes(c)) return false;
  } else {
    record().areas = "colour";
    trace({" ** image AV CALL ARINAM ", cw::kAreaMap});
    contour::colour_stage(c, c.ptab.data(), "Col");
  }
  c.map = gks::getset();
  gset_fill_int_style(GSTYLE_SOLID);
  c_lbseti("CBL", 0);
  colour_bar(c);
  return true;
}

bool grey_areas(Call &c) {
  record().areas = "grey";
  trace({" ** image GREY av COLOR_FORDIACHRO(INCL+1,2) ,INCL", c.incl});
  contour::area_ramp(c, 2);
  const std::vector<int> fills = contour::area_colours(c);
  record().fills = fills;
  contour::list_fills(c, fills);
  contour::colour_stage(c, c.ptab.data(), "Grey");
  c.map = gks::getset();
  gset_fill_int_style(GSTYLE_SOLID);
  c_lbseti("CBL", 0);
  side_bar(c, 1, fills);
  return true;
}


// A filled kind; without contour levels there is nothing to fill.
bool filled(Call &c, bool (*kind)(Call &)) {
  if (!c.contoured || c.incl < 1) {
    if (c.contoured) say({" image_fordiachro : pas de niveau d'isocontour, pas de surfaces"});
    return true;
  }
  const bool drawn = kind(c);
  if (drawn) contour::end_of_fill();
  return drawn;
}

}  // namespace

bool area_stage(Call &c) {
  c.areas_wanted = nc::LCOLAREA || ha::LHACH1 || ha::LGREY;
  c.line_type = 1;
  gset_fill_int_style(GSTYLE_HOLLOW);

  bool drawn = true;
  switch (contour::layer_fill()) {
    case contour::LayerFill::Hatching: {
      const bool layer_one = ha::LHACH1 && first_layer() && (su::LSUPER || su::NSUPER <= 1);
      if (!layer_one) {
        ++kept::IH;
        trace({" image: HACHures IHT IH ", kept::IHT, kept::IH});
      }
      drawn = filled(c, hatched_areas);
      break;
    }
    case contour::LayerFill::Colour: drawn = filled(c, colour_areas); break;
    case contour::LayerFill::Grey: drawn = filled(c, grey_areas); break;
    case contour::LayerFill::OverAreas: drawn = line_stage(c, true); break;
    case contour::LayerFill::Lines: drawn = line_stage(c, false); break;
  }
  record().line_type = c.line_type;
  if (!drawn) record().abandoned = true;
  return drawn;
}

}  // namespace zephlot::image
