// Areas and lines of the vertical-plane image: the hatched, colour or grey
// areas of the first layer (or its values as markers or boxes) with the
// label bar, the colours asked at the terminal or read from the user's
// colour table; the per-level colours of unfilled isolines with their
// legend, the colour and line type of each superposed layer, and the
// contour lines with their labels.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/questions.hpp"
#include "zephlot/graphics/contour_rules.hpp"
#include "zephlot/graphics/fill_callbacks.hpp"
#include "zephlot/graphics/contour_work.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/plots/vertical/imcou_stages.hpp"
#include "zephlot/plots/vertical/section_plot.hpp"
#include "zephlot/records/colarea.hpp"
#include "zephlot/records/missing_value.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_cvert.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_rsisocol.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modd_contour_work.hpp"
#include "zephlot/records/saved_imcou_fordiachro.hpp"
#include "zephlot/records/temv.hpp"

#include "model_files/modd_nmgrid.hpp"

namespace zephlot::imcou {

namespace {

namespace ha = modd_hach;
namespace su = modd_super;
namespace nc = modn_ncar;
namespace rc = modd_resolvcar;
namespace rs = modd_rsisocol;
namespace kept = saved_imcou_fordiachro;
namespace cw = modd_contour_work;


// Planes on which colour_areas draws neither markers nor boxes: it prints a message in their place
// and goes on to the label bar.
bool marker_plane(const Call &c) { return c.kind == Kind::TimeY || c.kind == Kind::PlaneXZ || c.kind == Kind::PlaneYZ; }

void draw_markers(const Call &c) {
  // The two callbacks give the value at a grid point and its position. X depends on the column
  // alone but Z on column and level, so the markers follow heights that differ from column to
  // column.
  contour::class_markers(
      c, c.nx, c.nz, [&](int i, int k) { return c.ptabv(i, k); },
      [](int i, int k) { return Gpoint{temv::X(i), temv::Z(i, k)}; });
}

// Boxes around the values, from half-way to the level below (the ground
// for the first row) to half-way to the level above. False when the
// question could not be answered.
bool draw_boxes(const Call &c) {
  gset_fill_int_style(GSTYLE_SOLID);
  // One half-width serves every box, taken from the spacing at the middle column: with nx = 10,
  // half of X(6) - X(5). With a single column both indices are 1 and the width is zero.
  const int mid = std::max(1, c.nx / 2);
  const float half = (temv::X(std::min(mid + 1, c.nx)) - temv::X(mid)) / 2.f;
  constexpr std::string_view kQuestion[] = {"LSPOT: contour du pave en noir ?",
                                            "       (o/O/y/Y recommande pour trace d observations ",
                                            "        epaisseur du contour gere avec XLW1)"};
  // No answer makes the function return false, which colour_areas and area_stage pass on before
  // any bar is drawn.
  const std::optional<char> a = contour::box_answer(c, kQuestion);
  if (!a) return false;
  const bool outlined = std::string_view("oOyY").find(*a) != std::string_view::npos;
  if (outlined) {
    // All sixteen bits of the dash pattern are set, so the outlines are unbroken.
    int solid = 65535;
    c_dashdb(&solid);
  }
  const int g = modd_nmgrid::NMGRID;
  const MissingValue missing;
  // The colour found for one box is handed to the search for the next, so it has to live outside
  // both loops.
  int colour = colarea::at(1);
  // Level nz gets no box and its height is not read; the row below it ends at its own height.
  for (int k = 1; k <= c.nz - 1; ++k)
    for (int i = 1; i <= c.nx; ++i) {
      const float v = c.ptabv(i, k);
      // A missing value leaves a hole and does not change the colour carried to the next box.
      if (missing(v)) continue;
      colour = contour::class_colour(c.levels(), v, colour);
      const float x = temv::X(i), z = temv::Z(i, k);
      // The ground height is used only if XWZ holds this column and grid; otherwise the first box
      // starts at the height of its own value.
      const bool ground = modd_cvert::XWZ.allocated() && i <= modd_cvert::XWZ.extent(1) && g <= modd_cvert::XWZ.extent(2);
      // With ground 0, heights 100, 200 and 400 and nz = 4, the boxes run 0 to 150, 150 to 300 and
      // 300 to 400, without gap or overlap.
      const float bottom = k == 1 ? (ground ? modd_cvert::XWZ(i, g) : z) : 0.5f * (temv::Z(i, k - 1) + z);
      const float top = k == c.nz - 1 ? z : 0.5f * (z + temv::Z(i, k + 1));
      contour::class_box(x - half, x + half, bottom, top, colour, outlined);
    }
  return true;
}

// The labels and boxes of the bar: under NIMNMX < 1 only those of the
// vertical window. FIRST and LAST are the labels shown (1-based).
void bar_range(const Call &c, int &first, int &last) {
  first = 1, last = c.incl;
  if (modn_ncar::NIMNMX >= 1 || kept::ZZCLV2.empty()) return;
  // The range begins one label before the first level above ZCLV1, so the class holding the lower
  // bound stays. For levels 0, 10, 20, 30, 40 and a window of 12 to 33, labels 2 to 4 (10, 20, 30)
  // are kept.
  int a = c.incl;
  for (int j = 1; j <= c.incl; ++j)
    if (c.zlev[static_cast<std::size_t>(j - 1)] > kept::ZCLV1) {
      a = std::max(1, j - 1);
      break;
    }
  int b = 0;
  for (int j = 1; j <= c.incl; ++j)
    if (c.zlev[static_cast<std::size_t>(j - 1)] <= kept::ZCLVN) b = j;
  b = std::min(c.incl, b);
  // A window lying wholly below the levels gives b = 0, and the full range then stands.
  if (b >= a) first = a, last = b;
}

void draw_bar(Call &c, int ihov, float xl, float xr, float yb, float yt, float wsfb, float hsfb, int iftp, int lbab) {
  int first = 1, last = c.incl;
  bar_range(c, first, last);
  const std::vector<int> all = iftp == 1 ? contour::area_colours(c) : contour::area_patterns(c);
  // N labels separate N + 1 boxes, so one more fill than labels is taken: labels 2 to 4 go with
  // fills 2 to 5. The list of fills must therefore hold at least last + 1 entries.
  const std::vector<int> fills(all.begin() + (first - 1), all.begin() + last + 1);
  const std::vector<std::string> every = level_labels(c.zlev);
  const std::vector<std::string> labels(every.begin() + (first - 1), every.begin() + last);
  lblbar_fordiachro(ihov, xl, xr, yb, yt, static_cast<int>(fills.size()), wsfb, hsfb, fills, iftp, labels, lbab);
  record().bar = true;
  // Only a bar at the right of the plot raises this flag; the flat bar of superposed hatching
  // leaves it as it was.
  if (ihov == 1) kept::LRIGHTLEGEND = true;
}

void colour_bar(Call &c) {
  const float zvr = kept::ZVR;
  draw_bar(c, 1, contour::right_legend_x(zvr), 1.f, kept::ZVB, kept::ZVT, 0.15f, 1.f, 1, 1);
}

void hatch_bar(Call &c) {
  const float zvr = kept::ZVR, zvb = kept::ZVB, zvt = kept::ZVT;
  if (su::LSUPER && su::NSUPER != 1) {
    // Each superposed layer has its own slot in a row above the plot. With NSUPERDIA = 4, layers
    // 2, 3 and 4 get 0.05 to 0.29, 0.31 to 0.55 and 0.57 to 0.81.
    const float zinte = rc::NSUPERDIA < 3 ? 0.4f : 0.26f;
    const float zd = static_cast<float>(su::NSUPER - 2) * zinte + (rc::NSUPERDIA < 3 ? 0.1f : 0.05f);
    float zf = zd + zinte - 0.02f;
    int first = 1, last = c.incl;
    bar_range(c, first, last);
    const int shown = last - first + 1;
    // Few labels shorten the bar: a slot from 0.1 to 0.48 ends at 0.29 for one label and at 0.385
    // for two to four.
    if (shown == 1) zf -= 0.5f * (zf - zd);
    else if (shown <= 4) zf -= 0.25f * (zf - zd);
    draw_bar(c, 0, zd, zf, zvt + 0.01f, zvt + 0.04f, 1.f, 0.33f, 2, 2);
  } else if (zvr < 0.9f) {
    say({" ZVR < .9 ", zvr});
    // The bar takes at most 0.2 of the frame beyond the plot: for zvr = 0.7 it spans 0.72 to 0.9.
    // The cap at 1 matters once zvr passes 0.8.
    const float r = std::min(zvr + 0.2f, 1.f);
    draw_bar(c, 1, zvr + (r - zvr) / 10.f, r, zvb, zvt, 0.15f, 1.f, 2, 1);
  } else if (c.incl > 8) {
    say({" INCL > 8 ", c.incl});
    draw_bar(c, 1, zvr + (1.f - zvr) / 10.f, 1.f, zvb, zvt, 0.15f, 1.f, 2, 1);
  } else {
    say({" INCL <= 8 ", c.incl});
    // With few levels the bar starts a quarter of the way up: for a plot from 0.1 to 0.9 it covers
    // 0.3 to 0.9.
    draw_bar(c, 1, zvr + (1.f - zvr) / 10.f, 1.f, zvb + 0.25f * (zvt - zvb), zvt, 0.15f, 1.f, 2, 1);
  }
}

// Copies the mapping in force into the kept variables. The bars and the legend are placed from
// ZVR, ZVB and ZVT, so this must run after the areas are drawn and before the bar.
void read_state() {
  c_getset(&kept::ZVL, &kept::ZVR, &kept::ZVB, &kept::ZVT, &kept::ZWL, &kept::ZWR, &kept::ZWB, &kept::ZWT, &kept::ID);
}

bool hatched_areas(Call &c) {
  record().areas = "hatching";
  const std::optional<std::vector<int>> fills = contour::hatch_stage(c, c.work.data());
  if (!fills) return false;
  record().fills = *fills;
  read_state();
  gset_fill_int_style(GSTYLE_SOLID);
  // The setting outlives the call, so each kind of area sets its own value before its bar;
  // colour_areas uses 0.
  c_lbseti("CBL", 1);
  hatch_bar(c);
  return true;
}

bool colour_areas(Call &c, bool grey) {
  if (grey) {
    contour::area_ramp(c, 2);
  } else if (nc::LCOLAREASEL) {
    if (!contour::type_colours(c, 0, kPlane.area_fallback, true)) return false;
  } else {
    contour::area_ramp(c, 1);
  }
  const std::vector<int> fills = contour::area_colours(c);
  record().fills = fills;
  contour::list_fills(c, fills);
  // LMARKER and LSPOT cancel each other: with both on, the ordinary colour areas are drawn. Grey
  // areas ignore both.
  const bool markers = !grey && modd_mask3d::LMARKER && !nc::LSPOT;
  const bool boxes = !grey && nc::LSPOT && !modd_mask3d::LMARKER;
  if ((markers || boxes) && marker_plane(c)) {
    const char *what = markers ? "LMARKER" : "LSPOT";
    say({"pas de ", what, " teste pour ce type de trac\xc3\xa9 (PYT, 2D vert //X ou 2D vert //Y)"});
    say({"essayer en modifiant le test IF(.NOT.LPVT... dans imcou_fordiachro"});
  } else if (markers) {
    record().areas = "markers";
    draw_markers(c);
  } else if (boxes) {
    record().areas = "boxes";
    if (!draw_boxes(c)) return false;
  } else {
    record().areas = grey ? "grey" : "colour";
    contour::colour_stage(c, c.work.data(), grey ? "Grey" : "Col");
  }
  read_state();
  gset_fill_int_style(GSTYLE_SOLID);
  c_lbseti("CBL", 0);
  colour_bar(c);
  return true;
}

// The legend of coloured isolines right of the plot.
void level_legend(Call &c) {
  // The mapping and MI are both put back at the end, so that the legend does not disturb what is
  // drawn next.
  const gks::Mapping saved = gks::getset();
  int mi = 1;
  c_getusv("MI", &mi);
  c_setusv("MI", 1);
  int first = 1, last = c.incl;
  if (modn_ncar::NIMNMX < 1 && !kept::ZZCLV2.empty()) {
    // Unlike bar_range, this keeps only levels inside the window: for levels 0 to 40 by 10 and a
    // window of 12 to 33, labels 3 and 4. When no level lies inside, first exceeds last and the
    // range is empty, with no return to the full one.
    first = c.incl + 1;
    for (int j = 1; j <= c.incl; ++j)
      if (c.zlev[static_cast<std::size_t>(j - 1)] >= kept::ZCLV1) {
        first = j;
        break;
      }
    int b = 0;
    for (int j = 1; j <= c.incl; ++j)
      if (c.zlev[static_cast<std::size_t>(j - 1)] <= kept::ZCLVN) b = j;
    last = std::min(c.incl, b);
  }
  kept::LRIGHTLEGEND = true;
  contour::level_legend(c, kept::ZVR, kept::ZVB, kept::ZVT, first, last,
                        [](const std::string &label, float x, float y, float size, int) {
                          text(x, y, label, size, 0.f, -1.f);
                        });
  c_setusv("MI", mi);
  gks::set(saved);
}

bool level_colours(Call &c) {
  if (!contour::line_colour_stage(c)) return false;
  // The colours are read back only after line_colour_stage has succeeded.
  for (int j = 1; j <= c.incl; ++j) record().line_colours.push_back(colarea::at(j));
  if (!rs::LCOLISONE) level_legend(c);
  gset_text_colr_ind(1);
  gset_line_colr_ind(1);
  return true;
}

void layer_colour(int colour) {
  gset_line_colr_ind(colour);
  gset_text_colr_ind(colour);
}

// The colour and line type of a layer without a fill of its own.
void layer_attributes(bool over_areas) {
  // With LCOLINE the superposed layers differ by colour; without it they are drawn in colour 1 and
  // differ by line type.
  const int n = su::NSUPER;
  if (nc::LCOLINE) {
    if (!su::LSUPER) return;
    // Grey areas count as a fill only for a layer drawn over areas.
    const bool fill_switch = over_areas ? (nc::LCOLAREA || ha::LGREY) : nc::LCOLAREA;
    const bool shifted = nc::LARROVL || ha::LHACH1 || fill_switch;
    const std::optional<int> colour =
        rs::LCOLISONE ? contour::user_layer_colour(n) : contour::layer_place_colour(n, shifted);
    // When no colour comes back, the one in force stays.
    if (colour) layer_colour(*colour);
    return;
  }
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  if (over_areas) {
    // Line type 1 is set first, so a layer over areas that is not superposed does not inherit an
    // earlier type.
    gset_linetype(1);
    if (su::LSUPER) gset_linetype(contour::line_type_over_areas(n));
    return;
  }
  // Beyond the third layer the line type in force is kept.
  if (su::LSUPER && n >= 1 && n <= 3) gset_linetype(contour::line_type_over_lines(n, 1));
}

}  // namespace

// Returns false only when a fill could not be completed; a layer with no levels or no fill of its
// own returns true. The early return also guarantees the bars at least one level.
bool area_stage(Call &c) {
  gset_fill_int_style(GSTYLE_HOLLOW);
  if (c.incl < 1) return true;
  bool drawn = true;
  switch (contour::layer_fill()) {
    case contour::LayerFill::Hatching: drawn = hatched_areas(c); break;
    case contour::LayerFill::Colour: drawn = colour_areas(c, false); break;
    case contour::LayerFill::Grey: drawn = colour_areas(c, true); break;
    default: return true;
  }
  if (drawn) contour::end_of_fill();
  return drawn;
}

// Takes the layers area_stage leaves unfilled and sets their colours or line types; contour_lines
// draws the isolines themselves.
bool line_stage(Call &c) {
  const contour::LayerFill fill = contour::layer_fill();
  if (fill != contour::LayerFill::OverAreas && fill != contour::LayerFill::Lines) return true;
  const bool over_areas = fill == contour::LayerFill::OverAreas;
  if (!over_areas && nc::LCOLINE) {
    tabcol_fordiachro();
    // Colour per level is kept for a layer standing alone, or for a pair in which hatching or
    // LARROVL is on. In other superpositions each layer gets a single colour.
    const bool per_level = !su::LSUPER || (rc::NSUPERDIA == 2 && (ha::LHACH1 || ha::LHACH2)) ||
                           (rc::NSUPERDIA == 2 && nc::LARROVL);
    if (per_level) return c.incl < 1 || level_colours(c);
  }
  layer_attributes(over_areas);
  return true;
}

void contour_lines(Call &c) {
  contour::high_low_labels(c.work.data(), nc::NHI, c.incl);
  const bool filled = nc::LCOLAREA || ha::LHACH1;
  // A layer with a fill of its own shows isolines only with LISO. With LHACH3 on and LISO off, for
  // example, layer 3 has none, while layer 2 still has them unless LHACH2 is on.
  const bool drawn = (!filled || nc::LISO || !first_layer()) && (!ha::LHACH2 || nc::LISO || su::NSUPER != 2) &&
                     (!ha::LHACH3 || nc::LISO || su::NSUPER != 3) && (!ha::LHACH4 || nc::LISO || su::NSUPER != 4);
  const bool white = (su::NSUPER == 2 && rc::LISOWHI2) || (su::NSUPER == 3 && rc::LISOWHI3);
  if (drawn) {
    contour::isoline_attributes(white);
    contour::draw_isolines(c, c.work.data());
    record().isolines = true;
    // Only the white isolines need the text colour put back to 1 for later texts.
    if (white) gset_text_colr_ind(1);
  }
  contour::no_level_label(c.work.data(), c.incl);
  // Runs even when no isoline was drawn, so the kept mapping is current for whatever follows.
  read_state();
}

}  // namespace zephlot::imcou
