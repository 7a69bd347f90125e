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

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/color_fordiachro.hpp"
#include "zephlot/graphics/contour_rules.hpp"
#include "zephlot/graphics/fill_callbacks.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/graphics/user_colour_table.hpp"
#include "zephlot/plots/horizontal/image_answers.hpp"
#include "zephlot/plots/horizontal/image_stages.hpp"
#include "zephlot/records/colarea.hpp"
#include "zephlot/records/hacharea.hpp"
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

using Fill = int (*)(float *, float *, int *, int *, int *, int *);

// The colour indices or patterns of identifiers 1..INCL+1.
std::vector<int> colours(int incl) { return contour::area_fills(incl + 1, false); }
std::vector<int> patterns(int incl) { return contour::area_fills(incl + 1, true); }
std::span<const float> levels_of(const Call &c) { return {c.zlev.data(), static_cast<std::size_t>(c.incl)}; }

// The pairs (level, index) of the levels, then the index above the last.
void list_pairs(const Call &c, const std::vector<int> &fills) { contour::say_level_fills(levels_of(c), fills); }

// LCOLZERO: the interval NCOLZERO stays blank.
void colour_zero(bool hatched) { contour::blank_interval(hatched, "image_fordiachro"); }

// LCOLBR: the colours of identifiers 1..INCL+1 in reverse order, when the
// levels rise and the ramp does too; the grey ramp says the levels and
// colours of its two ends as they were before.
void reverse_colours(const Call &c, bool grey) {
  const int top = c.incl + 1;
  if (contour::reverse_ramp(levels_of(c), top) && grey)
    say({c.zlev.back(), c.zlev.front(), colarea::at(1), colarea::at(top)});
}

// The ramp of INCL+1 hues (MODE 1) or greys (MODE 2) in indices 3 and up,
// identifier J taking J+2, with the level loop. Intervals beyond the last
// colour index share it.
void ramp_colours(Call &c, int mode) {
  color_fordiachro(c.incl + 1, mode);
  level_header(c);
  level_loop(c);
  for (int j = 1; j <= c.incl; ++j) {
    colarea::set(j, std::min(j + 2, kMaxColourIndex));
    if (rc::NVERBIA >= 3 && mode == 1) say({" ** image AV GENFORMAT ZCLV ", c.zlev[static_cast<std::size_t>(j - 1)]});
  }
  colarea::set(c.incl + 1, std::min(c.incl + 3, kMaxColourIndex));
  trace({" ** image ICOL(INCL+1) ", colarea::at(c.incl + 1)});
}

// The contour areas of the field, each handed to FILL (a field too large
// for the area map scanned in tiles as wide as the field).
void scan_areas(Call &c, Fill fill, const char *tag, contour::Tiling tiling = contour::Tiling::Rows) {
  contour::scan_areas(c.ptab.data(), fill, tag, "image_fordiachro", true, tiling);
}

// Colour of a value by the class of the levels it falls in.
int class_colour(const Call &c, float v, int previous) { return contour::class_colour(levels_of(c), v, previous); }

// Coloured markers at the grid points of valid values.
void draw_markers(Call &c) {
  gset_marker_type(3);
  int colour = colarea::at(1);
  for (int j = 1; j <= temh::NY; ++j)
    for (int i = 1; i <= temh::NX; ++i) {
      const float v = c.ptab(i, j);
      if (v == nc::XSPVAL) continue;
      colour = class_colour(c, v, colour);
      gset_marker_colr_ind(colour);
      Gpoint p{temh::X(i), temh::Y(j)};
      Gpoint_list list{1, &p};
      gpolymarker(&list);
    }
}

// Coloured boxes around the grid points of valid values: half the mesh in
// the middle of the window each way, or the window shared in nx by ny boxes.
bool draw_boxes(Call &c) {
  gset_fill_int_style(GSTYLE_SOLID);
  const int nx = temh::NX, ny = temh::NY;
  float dx = (temh::X(nx / 2 + 1) - temh::X(nx / 2)) / 2.f;
  float dy = (temh::Y(ny / 2 + 1) - temh::Y(ny / 2)) / 2.f;
  const std::optional<BoxSize> size = ask_box_size();
  if (!size) return false;
  if (size->resized) {
    dx = static_cast<float>(nx) * dx / static_cast<float>(size->nx);
    dy = static_cast<float>(ny) * dy / static_cast<float>(size->ny);
    int solid = 65535;
    c_dashdb(&solid);
  }
  int colour = colarea::at(1);
  for (int j = 1; j <= ny; ++j)
    for (int i = 1; i <= nx; ++i) {
      const float v = c.ptab(i, j);
      if (v == nc::XSPVAL) continue;
      colour = class_colour(c, v, colour);
      const float x = temh::X(i), y = temh::Y(j);
      float xs[5] = {x - dx, x - dx, x + dx, x + dx, x - dx};
      float ys[5] = {y - dy, y + dy, y + dy, y - dy, y - dy};
      gset_fill_colr_ind(colour);
      int five = 5;
      gfa_(&five, xs, ys);
      if (size->outlined) {
        const Gdouble width = gks::line_width();
        gset_linewidth(nc::XLWIDTH);
        c_curved(xs, ys, 5);
        gset_linewidth(width);
      }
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
  LabelBarRecord b = vertical_bar(c, 1, colours(c.incl));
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
  b.fills = patterns(c.incl);
  b.labels = level_labels(c.zlev);
  draw_bar(c, b);
}

// ---------------------------------------------------------------------------
// The three kinds of areas

bool hatched_areas(Call &c) {
  record().areas = "hatching";
  level_header(c);
  level_loop(c);
  if (ha::LHACHSEL) {
    hacharea::reset();
    say({" >>>>>>>SELECTION DES HACHURES PAR L'UTILISATEUR"});
    say({" >>>>>>>VOUS DEVEZ FOURNIR ", c.incl + 1, " INDICES"});
    say({" Rentrez sur 1 premiere ligne le nombre d'indices fournis dans la ligne suivante"});
    say({" Puis sur la(es) ligne(s) suivante(s) les indices des figures pris dans la table"});
    say({" de reference correspondant aux isocontours ranges par ordre croissant"});
    say({" (Entiers separes par 1 blanc)"});
    const auto typed = typed_indices(" INTERACTIF : Entrez le nombre d indices ",
                                     " INTERACTIF : Entrez la valeur des indices ");
    if (!typed) return false;
    for (std::size_t k = 0; k < typed->size(); ++k) hacharea::set(static_cast<int>(k + 1), (*typed)[k]);
  } else {
    contour::default_hatch_patterns(c.incl);
  }
  colour_zero(true);
  const std::vector<int> fills = patterns(c.incl);
  record().fills = fills;
  list_pairs(c, fills);

  gset_fill_int_style(GSTYLE_SOLID);
  gset_linetype(1);
  gset_line_colr_ind(1);
  scan_areas(c, sfillh, "Hach");

  gset_fill_int_style(GSTYLE_HOLLOW);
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
    if (!table_for_typed_colours()) return false;
    level_header(c);
    level_loop(c);
    colarea::reset();
    const auto typed = typed_indices(" INTERACTIF : Entrez le nb d indices de couleur",
                                     " INTERACTIF : Entrez la valeur des indices de couleur");
    if (!typed) return false;
    contour::enter_typed_colours(*typed, "image_fordiachro", 0, false, "intervalle non colore");
    const std::vector<int> fills = colours(c.incl);
    list_pairs(c, fills);
    list_pairs(c, fills);
  } else {
    trace({" ** image AV COLOR_FORDIACHRO(INCL+1) ,INCL", c.incl});
    ramp_colours(c, 1);
    reverse_colours(c, false);
    colour_zero(false);
    list_pairs(c, colours(c.incl));
  }
  record().fills = colours(c.incl);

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
    gset_fill_int_style(GSTYLE_SOLID);
    trace({" ** image AV CALL ARINAM ", cw::kAreaMap});
    scan_areas(c, ccolr, "Col");
    gset_line_colr_ind(1);
    gset_fill_int_style(GSTYLE_HOLLOW);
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
  ramp_colours(c, 2);
  reverse_colours(c, true);
  colour_zero(false);
  const std::vector<int> fills = colours(c.incl);
  record().fills = fills;
  list_pairs(c, fills);
  gset_fill_int_style(GSTYLE_SOLID);
  scan_areas(c, ccolr, "Grey");
  gset_line_colr_ind(1);
  gset_fill_int_style(GSTYLE_HOLLOW);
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

void level_header(const Call &c) {
  say({" >>>>>>>IMAGE_FORDIACHRO VARIABLE : ", c.htext, " NB ISOC. : ", c.incl, " VALEURS:"});
}

void level_loop(Call &c) {
  c.zlev.assign(static_cast<std::size_t>(std::max(c.incl, 0)), 0.f);
  c.labels.assign(c.zlev.size(), std::string(kLabelLength, ' '));
  for (int j = 1; j <= c.incl; ++j) {
    c_cpseti("PAI", j);
    c_cpseti("AIB", j);
    c_cpseti("AIA", j + 1);
    float v = 0.f;
    c_cpgetr("CLV", &v);
    c.zlev[static_cast<std::size_t>(j - 1)] = v;
    std::string label;
    genformat_fordiachro(v, label);
    c.labels[static_cast<std::size_t>(j - 1)] = support::fit(support::adjustl(label), kLabelLength);
  }
}

bool area_stage(Call &c) {
  c.areas_wanted = nc::LCOLAREA || ha::LHACH1 || ha::LGREY;
  c.line_type = 1;
  gset_fill_int_style(GSTYLE_HOLLOW);

  const bool first = !su::LSUPER || su::NSUPER == 1;
  const bool hatch = (ha::LHACH1 && first) || (ha::LHACH2 && su::NSUPER == 2) || (ha::LHACH3 && su::NSUPER == 3) ||
                     (ha::LHACH4 && su::NSUPER == 4);
  bool drawn = true;
  if (hatch) {
    const bool layer_one = ha::LHACH1 && first && (su::LSUPER || su::NSUPER <= 1);
    if (!layer_one) {
      ++kept::IH;
      trace({" image: HACHures IHT IH ", kept::IHT, kept::IH});
    }
    drawn = filled(c, hatched_areas);
  } else if (nc::LCOLAREA) {
    drawn = first ? filled(c, colour_areas) : line_stage(c, true);
  } else if (ha::LGREY) {
    drawn = first ? filled(c, grey_areas) : line_stage(c, true);
  } else {
    drawn = line_stage(c, false);
  }
  record().line_type = c.line_type;
  if (!drawn) record().abandoned = true;
  return drawn;
}

}  // namespace zephlot::image
