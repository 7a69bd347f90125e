/*
 * Draws one row or column of a mask as a curve as soon as it is called, in a picture that several
 * parts may share. The number of the curve and the window live in shared records between calls, so
 * part 1 must come first: it resets the count, and the ordinate range found for it serves the
 * parts that follow. In each call the line attributes come first, since they advance the count
 * that the later steps test. The curve then fixes the abscissa window, and the viewport read back
 * after it places the legend, the axes and the titles.
 */
#include "zephlot/plots/curves/tramask.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/autograph.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_tramask.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace d1 = modd_dim1;
namespace nc = modn_ncar;
namespace su = modd_super;
namespace tit = modd_tit;
namespace ax = modd_ctl_axes_and_styl;
namespace kept = saved_tramask;

constexpr float kNull = kNoValue;

// Colour, width and line type of the curve.
void line_attributes() {
  // A curve drawn alone leaves NSUPER at 0, which the later tests (below 2, at most 1) treat like
  // the first curve of a shared picture.
  if (!su::LSUPER) {
    gset_linetype(1);
    gset_line_colr_ind(1);
    gset_text_colr_ind(1);
    return;
  }
  ++su::NSUPER;
  if (su::NSUPER == 1) tabcol_fordiachro();
  if (nc::LCOLINE) {
    gset_linetype(1);
    // Colour indices start at 2 for the first curve; index 1 is the one tramask goes back to for
    // the axes and texts.
    gset_line_colr_ind(su::NSUPER + 1);
    gset_text_colr_ind(su::NSUPER + 1);
    return;
  }
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  const int n = su::NSUPER;
  // The width changes every four curves while the line type cycles through 1 to 4, which gives 16
  // distinct looks: curve 6 has width 2 and type 2. Curve 17 looks like curve 1 again.
  gset_linewidth(n <= 4 ? 1. : n <= 8 ? 2. : n <= 12 ? 3. : n <= 16 ? 4. : 1.);
  const int type = n % 4;
  gset_linetype(type == 0 ? 4 : type);
}

// The value range of the first part, missing values left out.
void value_range(const support::FArray<float, 3> &ptab) {
  const ValidExtremes e = valid_extremes(ptab);
  float lo = e.min, hi = e.max;
  if (!e.any) say({" TRAMASK : aucune valeur du masque a tracer"});
  valmnmx(lo, hi);
  // A flat mask would give a window of no height. It is opened by one on each side, so a constant
  // 1 is drawn on a range of 0 to 2. The test follows valmnmx so that it judges the final bounds.
  if (std::fabs(hi - lo) < 1.e-4f) hi += 1.f, lo -= 1.f;
  kept::ZMIN = lo, kept::ZMAX = hi;
  kept::ZWB = lo, kept::ZWT = hi;
}

// The curve along y (a column) or x (a row); false when the window is neither.
bool curve(const support::FArray<float, 3> &ptab) {
  const long na = ptab.extent(1), nb = ptab.extent(2);
  // A window of a single point counts as a column.
  const bool column = na == 1;
  if (!column && nb != 1) return false;
  const auto &coord = column ? modd_coord::XXY : modd_coord::XXX;
  const int first = column ? d1::NJINF : d1::NIINF, last = column ? d1::NJSUP : d1::NISUP;
  const int g = modd_nmgrid::NMGRID;
  const int n = last - first + 1;
  // The coordinates are indexed by grid position and the table from 1, so both ranges are checked.
  // With NJINF at 10 and NJSUP at 14, n is 5 and point 1 pairs coordinate 10 with table row 1.
  if (n < 1 || !coord.allocated() || g < 1 || g > coord.extent(2) || first < 1 || last > coord.extent(1) ||
      n > (column ? nb : na)) {
    say({" TRAMASK : fenetre hors de la grille ; pas de courbe"});
    return false;
  }
  kept::ZWL = coord(first, g), kept::ZWR = coord(last, g);
  // A window of one point has equal ends, which would leave the abscissa axis without width.
  if (kept::ZWL == kept::ZWR) kept::ZWR = kept::ZWL + 1.f;
  // The ordinate bounds are those kept from the first curve, so later parts fall on the same
  // scale. The mapping must be set before the curve because the SET. value of 4 makes Autograph
  // use the one in force.
  c_set(0.1f, 0.9f, 0.1f, 0.9f, kept::ZWL, kept::ZWR, kept::ZWB, kept::ZWT, 1);
  std::vector<float> x(static_cast<std::size_t>(n)), y(x.size());
  for (int m = 1; m <= n; ++m) {
    x[static_cast<std::size_t>(m - 1)] = coord(first + m - 1, g);
    const float v = column ? ptab(1, m, 1) : ptab(m, 1, 1);
    y[static_cast<std::size_t>(m - 1)] = is_missing(v) ? kNull : v;
  }
  int count = n;
  ezxy_(x.data(), y.data(), &count, "\0", 1);
  // The buffered line is flushed before the caller changes colour, type or width.
  c_sflush();
  return true;
}

// Padding to 16 characters first keeps the cut at characters 8 to 15 valid for a short or empty
// text.
std::string time_of_curve() { return std::string(support::trim(support::fit(rc::CTIMEC, 16).substr(7, 8))); }

// The legend sample of the curve.
void legend_sample(std::size_t ilen) {
  if (!su::LSUPER) return;
  const float w = kept::ZVR - kept::ZVL;
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  if (su::NSUPER <= 3) {
    // The first three curves get one row each at the bottom of the frame, at heights 0.007, 0.024
    // and 0.041; legend_texts uses the same formula, so sample and text line up.
    const float y = static_cast<float>(su::NSUPER - 1) * 0.017f + 0.007f;
    // The sample moves right with the length of the title, by at least 0.18: 20 characters give
    // 0.18, 30 give 0.27.
    const float x1 = kept::ZVR - 0.25f * w + std::max(0.009f * static_cast<float>(ilen), 0.18f);
    c_line(x1, y, x1 + 0.03f, y);
  } else {
    // From the fourth curve on the entries stand above the plot, a quarter of the frame apart:
    // curve 5 starts 0.25 to the right of curve 4.
    const float x = kept::ZVL + static_cast<float>(su::NSUPER - 4) * 0.25f;
    c_plchhq(x, kept::ZVT + 0.01f, time_of_curve().c_str(), 0.007f, 0.f, -1.f);
    c_line(x + 0.08f, kept::ZVT + 0.01f, x + 0.11f, kept::ZVT + 0.01f);
  }
  c_sflush();
}

// The legend texts.
void legend_texts(const std::string &title) {
  // With the window equal to the viewport, user coordinates are again fractions of the frame, as
  // in legend_sample.
  c_set(kept::ZVL, kept::ZVR, kept::ZVB, kept::ZVT, kept::ZVL, kept::ZVR, kept::ZVB, kept::ZVT, 1);
  const float w = kept::ZVR - kept::ZVL;
  if (su::LSUPER && su::NSUPER > 3) {
    c_plchhq(kept::ZVL + static_cast<float>(su::NSUPER - 4) * 0.25f, kept::ZVT + 0.03f, title.c_str(), 0.009f, 0.f, -1.f);
  } else if (su::LSUPER) {
    const float y = static_cast<float>(su::NSUPER - 1) * 0.017f + 0.007f;
    c_plchhq(kept::ZVR - 0.25f * w - 0.04f, y, title.c_str(), 0.009f, 0.f, -1.f);
    c_plchhq(kept::ZVR - 0.25f * w - 0.12f, y, time_of_curve().c_str(), 0.007f, 0.f, -1.f);
  } else {
    const std::string t = title + " " + support::fit(rc::CTIMEC, 16).substr(7, 8) + " ";
    c_plchhq(std::max(kept::ZVR, 0.99f), 0.007f, t.c_str(), 0.011f, 0.f, 1.f);
  }
}

void draw_title(std::string_view slot, std::string preset, float x, float y, float size, float centring,
                std::size_t length = 60) {
  std::string text = support::fit(preset, length);
  resolv_tit(slot, text);
  if (!title_shown(text)) return;
  // Centred text loses its blanks on both sides, which would shift it; other text keeps its
  // leading blanks as an indent.
  c_plchhq(x, y, std::string(centring == 0.f ? support::trim(text) : support::trim_right(text)).c_str(), size, 0.f, centring);
}

// The titles of the frame.
void titles() {
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  if (rc::LFACTIMP) factimp();
  const float zvl = kept::ZVL, zvr = kept::ZVR, zvb = kept::ZVB, zvt = kept::ZVT;
  // The drop below the axis shrinks with the bottom margin so that the title stays on the frame: a
  // margin of 0.1 puts it near 0.067.
  draw_title("CTITXL", "", zvl, zvb - std::min(zvb / 3.f, 0.05f), 0.008f, -1.f);
  draw_title("CTITXM", "", (zvl + zvr) * 0.5f, zvb - std::min(0.5f * zvb, 0.05f), 0.008f, 0.f);
  draw_title("CTITXR", "", zvr - 0.5f * zvb, zvb - std::min(zvb / 3.f, 0.05f), 0.008f, -1.f);
  resolv_tity("CTITYT", zvl, zvr, zvb, zvt, "");
  resolv_tity("CTITYM", zvl, zvr, zvb, zvt, "");
  resolv_tity("CTITYB", zvl, zvr, zvb, zvt, "");
  if (!support::is_blank(tit::CTITT3)) draw_title("CTITT3", "", 0.002f, 0.93f, 0.008f, -1.f);
  if (!support::is_blank(tit::CTITT2)) draw_title("CTITT2", "", 0.002f, 0.95f, 0.008f, -1.f);
  if (!support::is_blank(tit::CTITT1)) draw_title("CTITT1", "", 0.002f, 0.98f, 0.012f, -1.f);
  draw_title("CTITB1", modd_title::CLEGEND, 0.002f, 0.005f, 0.007f, -1.f, 110);
  if (rc::LCNCUM || rc::LCNSUM) {
    draw_title("CTITB3", rc::CTIMECS, 0.002f, 0.05f, 0.009f, -1.f, 100);
  } else if (rc::LMINUS || rc::LPLUS) {
    const std::string_view mem = support::trim(tit::CTITB3MEM);
    // The default word or LTITDEFM shows CTITB3, a blank word draws nothing, and other text is
    // drawn as it stands without passing through resolv_tit.
    if (tit::LTITDEFM || default_title_word(mem)) {
      draw_title("CTITB3", tit::CTITB3, 0.002f, 0.05f, 0.009f, -1.f, 100);
    } else if (!mem.empty() && !blank_title_word(mem)) {
      c_plchhq(0.002f, 0.05f, std::string(mem).c_str(), 0.009f, 0.f, -1.f);
    }
  } else {
    draw_title("CTITB3", support::adjustl(support::fit(rc::CTIMEC, 16)), 0.002f, 0.05f, 0.009f, -1.f, 16);
  }
  draw_title("CTITB2", modd_title::CLEGEND2, 0.002f, 0.025f, 0.007f, -1.f, 100);
  if (nc::LDATFILE) datfile_fordiachro();
}

}  // namespace

void tramask(support::FArray<float, 3> &ptab, int kloop) {
  if (support::trim(rc::CGROUP) == "QUIT") quit_on_request();
  su::LSUPER = rc::NSUPERDIA >= 2;
  // The reset must come before line_attributes, which adds one for this curve.
  if (kloop == 1) su::NSUPER = 0;
  trace({" TRAMASK KLOOP,NA,NB ", kloop, static_cast<int>(ptab.extent(1)), static_cast<int>(ptab.extent(2))});
  gset_clip_ind(GIND_CLIP);
  line_attributes();
  // True for a curve alone (0) and for the first of several (1). The Autograph settings and the
  // range then hold for the parts that follow.
  const bool first = su::NSUPER < 2;
  if (first) {
    c_agsetf("SET.", 4.f);
    c_agsetf("BAC.", 4.f);
    c_agsetf("FRA.", 2.f);
    value_range(ptab);
  }
  const std::string title(support::trim(support::adjustl(rc::CTITGAL)));
  if (curve(ptab)) {
    const gks::Mapping m = gks::getset();
    kept::ZVL = m.vl, kept::ZVR = m.vr, kept::ZVB = m.vb, kept::ZVT = m.vt;
    rc::XCURVPTL = m.vl, rc::XCURVPTR = m.vr, rc::XCURVPTB = m.vb, rc::XCURVPTT = m.vt;
  }
  // The legend and titles lie outside the viewport and would be cut with clipping on.
  gset_clip_ind(GIND_NO_CLIP);
  // The sample is drawn before the attributes are reset below, as it must show the colour, type
  // and width of the curve.
  legend_sample(title.size());
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  gset_linetype(1);
  gset_linewidth(1.);
  if (su::NSUPER <= 1) {
    // The legend sample may have changed the mapping, so the data window is put back before the
    // axes are labelled.
    c_set(kept::ZVL, kept::ZVR, kept::ZVB, kept::ZVT, kept::ZWL, kept::ZWR, kept::ZWB, kept::ZWT, 1);
    formatxy(kept::ZWL, kept::ZWR, kept::ZWB, kept::ZWT);
    c_gridal(ax::NMASKITVXMJ, ax::NMASKITVXMN, ax::NMASKITVYMJ, ax::NMASKITVYMN, 1, 1, 5, 0.f, 0.f);
  }
  legend_texts(title);
  titles();
  // The caller gets back the mapping of the data window, not the frame fractions used for the
  // titles.
  c_set(kept::ZVL, kept::ZVR, kept::ZVB, kept::ZVT, kept::ZWL, kept::ZWR, kept::ZWB, kept::ZWT, 1);
}

}  // namespace zephlot
