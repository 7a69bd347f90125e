// The filled areas and the coloured isolines of a contour image: the
// ramp of the areas, the colours typed at the terminal, the hatch stage,
// the fill of the colour areas and the colour of each isoline.
#include <algorithm>
#include <string>
#include <vector>

#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/questions.hpp"
#include "zephlot/graphics/color_fordiachro.hpp"
#include "zephlot/graphics/fill_callbacks.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/user_colour_table.hpp"
#include "zephlot/plots/contours/contour_stages.hpp"
#include "zephlot/records/colarea.hpp"
#include "zephlot/records/missing_value.hpp"
#include "zephlot/records/hacharea.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_contour_work.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_rsisocol.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot::contour {

namespace {
namespace ha = modd_hach;
namespace nc = modn_ncar;
namespace rc = modd_resolvcar;
namespace rs = modd_rsisocol;
namespace cw = modd_contour_work;

// Area 1 gets index 3, area 2 index 4 and so on; areas that would pass kMaxColourIndex all share
// that last index.
int ramp_index(int j) { return std::min(j + 2, kMaxColourIndex); }

// The hatch patterns typed at the terminal, after the question.
bool type_patterns(const Image &im) {
  // The reset runs before the question, so it has already happened when no answer comes and the
  // function returns false.
  hacharea::reset();
  const auto &question = im.plane.hatch_question;
  if (!question.empty()) say({std::string(question.front())});
  say({" >>>>>>>VOUS DEVEZ FOURNIR ", im.incl + 1, " INDICES"});
  for (std::size_t k = 1; k < question.size(); ++k) say({std::string(question[k])});
  const auto typed = typed_indices(" INTERACTIF : Entrez le nombre d indices ",
                                   " INTERACTIF : Entrez la valeur des indices ", im.plane.routine,
                                   im.plane.index_lines);
  if (!typed) return false;
  // The table counts from 1, so the first typed pattern belongs to area 1. The length of the list
  // is not compared here with the incl + 1 patterns the message asks for.
  for (std::size_t k = 0; k < typed->size(); ++k) hacharea::set(static_cast<int>(k + 1), (*typed)[k]);
  return true;
}

// The value and colour of each level on one line.
void list_level_colours(const Image &im) {
  Line pairs;
  for (int j = 1; j <= im.incl; ++j) {
    pairs.emplace_back(im.zlev[static_cast<std::size_t>(j - 1)]);
    pairs.emplace_back(colarea::at(j));
  }
  say(pairs);
}

// Each level's colour from the area colour table to CONPACK.
void set_line_colours(const Image &im) {
  // PAI selects the level that the next CLC applies to, so the two calls must stay in this order.
  for (int j = 1; j <= im.incl; ++j) {
    c_cpseti("PAI", j);
    c_cpseti("CLC", colarea::at(j));
  }
}

// Isolines of the one colour NCOLISONE1.
void single_line_colour(Image &im) {
  // The colour goes into colarea as well as to CONPACK, because level_legend takes its colours
  // from colarea.
  for (int j = 1; j <= im.incl; ++j) {
    colarea::set(j, rs::NCOLISONE1);
    c_cpseti("PAI", j);
    c_cpseti("CLC", colarea::at(j));
    read_level(im, j);
  }
  if (im.plane.single_colour_as_item)
    say({std::string(im.plane.header), im.frame_text, " NB ISOC. : ", im.incl, " COULEUR UNIQUE : ", colarea::at(1)});
  else
    level_header(im, " COULEUR UNIQUE : " + std::to_string(rs::NCOLISONE1));
  Line values;
  for (const float v : im.zlev) values.emplace_back(v);
  say(values);
}

}  // namespace

// LSPOT counts only together with LCOLAREA; the three selection switches each suffice alone.
bool stages_ask_answers() {
  return nc::LCOLAREASEL || nc::LCOLINESEL || ha::LHACHSEL || (nc::LSPOT && nc::LCOLAREA);
}

// Hatching is tested first and wins over colour, and colour wins over grey. Only the first layer
// gets a colour or grey fill; a later layer with either switch on is reported as lying over areas.
LayerFill layer_fill() {
  if (hatched_layer()) return LayerFill::Hatching;
  if (nc::LCOLAREA) return first_layer() ? LayerFill::Colour : LayerFill::OverAreas;
  if (ha::LGREY) return first_layer() ? LayerFill::Grey : LayerFill::OverAreas;
  return LayerFill::Lines;
}

// The levels cut the value range into one interval more than their number: 4 levels need 5 fills.
std::vector<int> area_colours(const Image &im) { return area_fills(im.incl + 1, false); }
std::vector<int> area_patterns(const Image &im) { return area_fills(im.incl + 1, true); }

void list_fills(const Image &im, std::span<const int> fills) { say_level_fills(im.levels(), fills); }

void blank_zero_interval(const Image &im, bool hatched) { blank_interval(hatched, im.plane.routine); }

// Fills colarea for the incl + 1 areas. With 4 levels, areas 1 to 5 ask for indices 3 to 7, each
// capped by ramp_index. The levels are read back before reverse_ramp uses them, and the zero
// interval comes last so that it is handled on the ramp in its final order.
void area_ramp(Image &im, int mode) {
  color_fordiachro(im.incl + 1, mode);
  level_header(im);
  read_back_levels(im, true);
  const std::string tag(im.plane.trace_tag);
  for (int j = 1; j <= im.incl + 1; ++j) {
    colarea::set(j, ramp_index(j));
    // The loop runs one step past the last level, for the area above it; zlev has no entry there,
    // hence the test on j.
    if (!tag.empty() && j <= im.incl && rc::NVERBIA >= 3 && mode == 1)
      say({tag + " AV GENFORMAT ZCLV ", im.zlev[static_cast<std::size_t>(j - 1)]});
  }
  if (!tag.empty()) trace({tag + " ICOL(INCL+1) ", colarea::at(im.incl + 1)});
  const int top = im.incl + 1;
  // reverse_ramp stands first in the condition so that it is called in every mode; the other tests
  // only decide whether the reversal is listed.
  if (reverse_ramp(im.levels(), top) && mode == 2 && im.plane.says_grey_reversal)
    say({im.zlev.back(), im.zlev.front(), colarea::at(1), colarea::at(top)});
  blank_zero_interval(im, false);
}

bool type_colours(Image &im, int fallback, std::string_view meaning, bool list_levels) {
  if (!table_for_typed_colours()) return false;
  if (list_levels) {
    level_header(im);
    read_back_levels(im, true);
  }
  // Every entry starts from the fallback, so none keeps a colour from an earlier image, even if
  // the question then fails.
  colarea::ICOL.fill(fallback);
  const auto typed = typed_indices(" INTERACTIF : Entrez le nb d indices de couleur",
                                   " INTERACTIF : Entrez la valeur des indices de couleur", im.plane.routine,
                                   im.plane.index_lines);
  if (!typed) return false;
  enter_typed_colours(*typed, im.plane.routine, fallback, im.plane.refuse_negative_colours, meaning);
  return true;
}

// An empty result means that the typed patterns were not obtained; it is returned before any area
// is scanned. Otherwise the caller receives the fills that were listed, taken after the zero
// interval was handled.
std::optional<std::vector<int>> hatch_stage(Image &im, float *field) {
  level_header(im);
  read_back_levels(im, true);
  if (ha::LHACHSEL) {
    if (!type_patterns(im)) return std::nullopt;
  } else {
    default_hatch_patterns(im.incl);
  }
  blank_zero_interval(im, true);
  std::vector<int> fills = area_patterns(im);
  list_fills(im, fills);
  gset_fill_int_style(GSTYLE_SOLID);
  gset_linetype(1);
  gset_line_colr_ind(1);
  scan_areas(field, sfillh, "Hach", im.plane.routine, true, im.plane.tiling);
  // Hollow style is put back so that later fill areas are not painted solid unless they ask for
  // it.
  gset_fill_int_style(GSTYLE_HOLLOW);
  return fills;
}

void colour_stage(const Image &im, float *field, const char *tag) {
  gset_fill_int_style(GSTYLE_SOLID);
  scan_areas(field, ccolr, tag, im.plane.routine, true, im.plane.tiling);
  gset_line_colr_ind(1);
  gset_fill_int_style(GSTYLE_HOLLOW);
}

// Colours one line per level, so incl colours are used here and not the incl + 1 of the areas. The
// colours are typed, or the single NCOLISONE1, or a ramp, tested in that order. False comes only
// from the typed case.
bool line_colour_stage(Image &im) {
  // read_level writes into zlev and labels by index without growing them, so they must be sized
  // first.
  clear_levels(im);
  if (nc::LCOLINESEL) {
    const bool before = im.plane.levels_before_typed_line_colours;
    if (!type_colours(im, 1, im.plane.line_fallback, before)) return false;
    for (int j = 1; j <= im.incl; ++j) {
      c_cpseti("PAI", j);
      c_cpseti("CLC", colarea::at(j));
      read_level(im, j);
    }
    // type_colours has already written the header when the levels were listed before the question;
    // this keeps it to one header in both cases.
    if (!before) level_header(im);
    list_level_colours(im);
  } else if (rs::LCOLISONE) {
    single_line_colour(im);
  } else {
    color_fordiachro(im.incl, 1);
    level_header(im);
    for (int j = 1; j <= im.incl; ++j) {
      colarea::set(j, ramp_index(j));
      read_level(im, j);
    }
    // The reversal needs the levels read in the loop above, and CONPACK is given the colours only
    // afterwards, so that lines and listing show the final order.
    reverse_ramp(im.levels(), im.incl);
    set_line_colours(im);
    list_level_colours(im);
  }
  return true;
}

void class_markers(const Image &im, int nx, int ny, const std::function<float(int, int)> &value,
                   const std::function<Gpoint(int, int)> &at) {
  gset_marker_type(3);
  const MissingValue missing;
  // The colour last used is handed to class_colour with each value, starting from that of area 1.
  // Missing points are skipped and leave it unchanged.
  int colour = colarea::at(1);
  for (int j = 1; j <= ny; ++j)
    for (int i = 1; i <= nx; ++i) {
      const float v = value(i, j);
      if (missing(v)) continue;
      colour = class_colour(im.levels(), v, colour);
      gset_marker_colr_ind(colour);
      Gpoint p = at(i, j);
      Gpoint_list list{1, &p};
      gpolymarker(&list);
    }
}

// Only the first non-blank character counts and is journaled: "oui" gives 'o', and a blank line
// gives a space, which is still an answer. End of input gives no value and sets LPBREAD, so the
// request is abandoned.
std::optional<char> box_answer(const Image &im, std::span<const std::string_view> lines) {
  for (const std::string_view l : lines) say({std::string(l)});
  support::units::flush(kStdout);
  std::string line;
  if (!read_answer(line, lines.empty() ? std::string_view() : lines.front())) {
    say({" " + std::string(im.plane.routine) + " : fin des entrees a la question LSPOT ; dessin abandonne"});
    modd_alloc_fordiachro::LPBREAD = true;
    return std::nullopt;
  }
  const std::string_view answer = support::trim(line);
  const char a = answer.empty() ? ' ' : answer.front();
  journal_answer(std::string(1, a));
  return a;
}

// The fifth point repeats the first to close the outline. The fill style is not set here, so the
// caller must have chosen it; the line width is restored after the outline.
void class_box(float x0, float x1, float y0, float y1, int colour, bool outlined) {
  float xs[5] = {x0, x0, x1, x1, x0};
  float ys[5] = {y0, y1, y1, y0, y0};
  gset_fill_colr_ind(colour);
  int five = 5;
  gfa_(&five, xs, ys);
  if (!outlined) return;
  const Gdouble width = gks::line_width();
  gset_linewidth(nc::XLWIDTH);
  c_curved(xs, ys, 5);
  gset_linewidth(width);
}

std::optional<int> user_layer_colour(int n) {
  const int user[] = {rs::NCOLISONE1, rs::NCOLISONE2, rs::NCOLISONE3, rs::NCOLISONE4, rs::NCOLISONE5};
  if (n < 1 || n > 5) return std::nullopt;
  return user[n - 1];
}

// The line colours run 2, 4, 3, 7 by layer. When the first layer is an area, the sequence starts
// at layer 2 instead, so layer 3 gets 4 rather than 3. Layers outside 1 to 4 have no colour here.
std::optional<int> layer_place_colour(int n, bool area_first) {
  switch (n) {
    case 1: return 2;
    case 2: return area_first ? 2 : 4;
    case 3: return area_first ? 4 : 3;
    case 4: return area_first ? 3 : 7;
    default: return std::nullopt;
  }
}

// The tests depend on their order. With vr 0.85, 24 levels give 0.015, 27 give 0.012 and 35 fall
// through to 0.009; from vr 0.95 on the size is 0.007 whatever the count.
float legend_text_size(float vr, int incl) {
  if (vr < 0.9f && incl <= 24) return 0.015f;
  if (vr < 0.9f && incl <= 29) return 0.012f;
  if (vr >= 0.95f) return 0.007f;
  return 0.009f;
}

void level_legend(const Image &im, float vr, float vb, float vt, int first, int last, const LegendDraw &draw) {
  gset_fill_int_style(GSTYLE_HOLLOW);
  // Window and viewport are the same, so the positions handed to draw are plain fractions of the
  // frame.
  c_set(vr, 1.f, vb, vt, vr, 1.f, vb, vt, 1);
  gset_clip_ind(GIND_NO_CLIP);
  const int n = last - first + 1;
  // With vb 0.1, vt 0.9 and 5 labels the step is 0.791 / 4 = 0.19775, which puts the labels from
  // 0.104 up to 0.895. A single label gets step 0, avoiding a division by zero.
  const float step = n > 1 ? (vt - vb - 0.009f) / static_cast<float>(n - 1) : 0.f;
  const float size = legend_text_size(vr, im.incl);
  const float x = right_legend_x(vr);
  const std::vector<std::string> labels = level_labels(im.zlev);
  for (int j = first, k = 1; j <= last; ++j, ++k) {
    const int colour = colarea::at(j);
    gset_line_colr_ind(colour);
    gset_text_colr_ind(colour);
    const std::string label(support::trim(labels[static_cast<std::size_t>(j - 1)]));
    draw(label, x, vb + 0.004f + static_cast<float>(k - 1) * step, size, colour);
  }
  gset_clip_ind(GIND_CLIP);
}

// White sets line and text to colour index 0 together, so that labels match their lines. Otherwise
// only the width changes and the current colours stay.
void isoline_attributes(bool white) {
  gset_linewidth(nc::XLWIDTH);
  if (!white) return;
  gset_linetype(1);
  gset_line_colr_ind(0);
  gset_text_colr_ind(0);
}

void draw_isolines(const Image &im, float *field) {
  c_cpcldr(field, cw::ZRWRK.data(), cw::IWRK.data());
  check_workspace("isolignes", im.plane.routine);
}

// Complements high_low_labels, which draws only when there are levels, so the labels are not drawn
// twice for one image.
void no_level_label(float *field, int incl) {
  if (incl == 0) c_cplbdr(field, cw::ZRWRK.data(), cw::IWRK.data());
}

}  // namespace zephlot::contour
