/*
 * Draws one vertical profile, values across and heights up, on a picture that a single curve or
 * several superposed ones share. Each call picks the levels, fixes the height window, draws the
 * curve and its zero line, adds the value scale, then changes to 0-1 page coordinates for titles,
 * captions and curve names. The line type, colour and width are read from the GKS state, so they
 * must be set before the call. What passes from one superposed curve to the next (scales drawn,
 * captions, stations listed) lives in saved_pro1d_fordiachro and is started by the curve with
 * NSUPER = 1, which must therefore come first. The height window in modn_para is shared in the
 * same way until the last curve clears it.
 */
#include "zephlot/plots/profiles/pro1d_fordiachro.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_dim1.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/axis_formats.hpp"
#include "zephlot/graphics/autograph.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/graphics/user_viewport.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_pro1d_fordiachro.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace lh = modd_type_and_lh;
namespace su = modd_super;
namespace tit = modd_tit;
namespace ax = modd_ctl_axes_and_styl;
namespace cv = modd_defcv;
namespace kept = saved_pro1d_fordiachro;
using support::trim;
using support::trim_right;

constexpr float kNull = kNoValue;  // a point left out of a curve

bool blank(std::string_view s) { return trim(s).empty(); }
std::string type() { return std::string(trim(lh::CTYPE)); }
bool station_type() {
  const std::string t = type();
  return t == "DRST" || t == "RAPL" || t == "RSPL" || t == "SSOL";
}
// The picture's height window is cleared from its last part's curve on
// (a part of several processes or times counts beyond NSUPERDIA).
bool last_curve() { return !su::LSUPER || su::NSUPER >= rc::NSUPERDIA; }

constexpr float kDashPatterns[] = {65535.f, 30583.f, 21845.f, 10023.f, 16191.f, 990.f, 3855.f, 24415.f, 13107.f, 63903.f};
// ISTYL counts from 1; a style outside 1 to 10 leaves the pattern set before in force.
void dash_pattern(int istyl) {
  if (istyl >= 1 && istyl <= 10) c_agsetr("DAS/PA/1.", kDashPatterns[istyl - 1]);
}

void text(float x, float y, std::string_view s, float size, float centring) {
  c_plchhq(x, y, std::string(s).c_str(), size, 0.f, centring);
}

// The levels drawn: first and count, within the group's levels.
struct Levels {
  int first = 1, count = 0;
};
// Station types use all N levels. The others start at level 2 at the lowest and stop at NKMAX + 1,
// at NKH or at the end of the array, whichever comes first: NKL = 1, NKH = 52, NKMAX = 50 and N =
// 52 give first = 2 and count = 50. An empty range gives count 0, not a negative one.
Levels levels_of(int n) {
  if (station_type()) return {1, n};
  const int first = std::max(2, lh::NKL);
  const int last = std::min(modd_dim1::NKMAX + 1, lh::NKH);
  return {first, std::max(0, std::min(last, n) - first + 1)};
}

void height_window(const support::FArray<float, 1> &ptabz, const Levels &lv) {
  namespace pa = modn_para;
  // A window already open is kept: it was set before the drawing or by the first superposed curve,
  // and all curves of the picture must share it for their heights to agree.
  if (pa::XHMAX > pa::XHMIN) return;
  const std::string t = type();
  // At least 1, so that the array is never read at index 0 when no level is drawn.
  const int m = std::max(lv.count, 1);
  if (t == "DRST" || t == "RSPL" || t == "SSOL") {
    pa::XHMIN = ptabz(1), pa::XHMAX = ptabz(std::min<long>(m, ptabz.extent(1)));
  } else if (t == "RAPL") {
    // These heights may run downwards, so the bounds are sorted: 1500 down to 200 gives the window
    // 200 to 1500.
    const float a = ptabz(1), b = ptabz(std::min<long>(m, ptabz.extent(1)));
    pa::XHMIN = std::min(a, b), pa::XHMAX = std::max(a, b);
  } else {
    pa::XHMIN = 0.f;
    const auto &zz = model_files::position_heights();
    const long top = modd_dim1::NKMAX + 1;
    // The top comes from the first column of the position heights, so it does not depend on the
    // profile's own column; without enough levels there, the last height of the profile serves.
    pa::XHMAX = zz.allocated() && zz.extent(3) >= top ? zz(1, 1, top) : ptabz(ptabz.extent(1));
  }
  // A window of no height still gets an extent.
  if (pa::XHMAX <= pa::XHMIN) pa::XHMAX = pa::XHMIN + 1.f;
}

// Missing values stay in the arrays as kNull instead of being dropped, so the curve breaks there
// and does not join the levels on either side.
void draw_curve(const support::FArray<float, 1> &ptabz, const support::FArray<float, 1> &ptab, const Levels &lv) {
  std::vector<float> x, y;
  for (int k = lv.first; k < lv.first + lv.count && k <= ptab.extent(1) && k <= ptabz.extent(1); ++k) {
    const float v = ptab(k);
    x.push_back(is_missing(v) ? kNull : v);
    y.push_back(ptabz(k));
  }
  int n = static_cast<int>(x.size());
  if (n < 1) return;
  // GKS stays on its solid line type, so that the dashes come only from the Autograph pattern
  // chosen by dash_pattern.
  gset_linetype(1);
  c_agsetr("DAS/SE.", 1.f);
  ezxy_(x.data(), y.data(), &n, "\0\0\0\0", 4);
}

// The line runs over the whole height window at value 0, so height_window and the c_set of the
// frame must come before it.
void zero_line() {
  if (!rc::LINZEROPV) return;
  dash_pattern(rc::NSTYLINZEROPV);
  gset_linetype(rc::NSTYLINZEROPV);
  float x[2] = {0.f, 0.f}, y[2] = {modn_para::XHMIN, modn_para::XHMAX};
  c_curved(x, y, 2);
}

// A nonzero NPVITVYMJ wins. Otherwise a window of 2000 or more gets about one division per 1000,
// so 12400 gives 12, and a smaller one gets 5.
int height_divisions() {
  if (ax::NPVITVYMJ != 0) return ax::NPVITVYMJ;
  const float extent = modn_para::XHMAX - modn_para::XHMIN;
  return extent >= 2000.f ? static_cast<int>(std::lround(extent / 1000.f)) : 5;
}

// A usable user format replaces the computed one, and the label size then stays the user's as
// well, since size10 is only set by profile_value_format. IYDC moves the value labels down, which
// lets value_scales stack several scales under one frame.
void labels(float pmin, float pmax, int iydc) {
  bool size10 = false;
  const std::string user_x = rc::LFMTAXEX ? usable_axis_format(rc::CFMTAXEX) : std::string();
  const std::string fx = user_x.empty() ? profile_value_format(pmin, pmax, su::LSUPER, size10) : user_x;
  const std::string fy = axis_format(rc::LFMTAXEY, rc::CFMTAXEY, "(F6.0)");
  const int szx = size10 ? 10 : rc::NSZLBX, szy = size10 ? 10 : rc::NSZLBY;
  c_labmod(support::fit(fx, 10).c_str(), support::fit(fy, 10).c_str(), 0, 0, szx, szy, 0, iydc, 0);
}

void axes(int knpvitvx) {
  c_gridal(knpvitvx, ax::NPVITVXMN, height_divisions(), ax::NPVITVYMN, rc::LNOLABELX ? 0 : 1,
           rc::LNOLABELY ? 0 : 1, 5, 0.f, 0.f);
}

// The frame and its value scales: one for a curve alone, up to three for
// superposed curves of different bounds.
void value_scales(float pmin, float pmax, int knpvitvx, float vl, float vr, float vb, float vt) {
  c_gaseti("LTY", 1);
  if (!su::LSUPER) {
    labels(pmin, pmax, 0);
    axes(knpvitvx);
    return;
  }
  if (su::NSUPER == 1) {
    kept::NSUP = 1;
    // 999 means that no name size has been used yet; curve_name lowers it and later tests for it.
    kept::ZSCMIN = 999.f;
    kept::ZMNM = pmin, kept::ZMXM = pmax;
    labels(pmin, pmax, 3);
    axes(knpvitvx);
    return;
  }
  // Only the first curve's bounds are kept for comparison. A curve with exactly those bounds reads
  // on the first scale; any other takes a new one, even if it repeats the bounds of the second.
  if (pmin == kept::ZMNM && pmax == kept::ZMXM) return;
  ++kept::NSUP;
  // From the fourth scale on, only the message appears. The curve itself is already drawn, scaled
  // to its own bounds, but its values are not written.
  if (kept::NSUP > 3) {
    say({" ** PRO1D_FORDIACHRO NB DE SUPERPOSITIONS TROP ELEVE. IMPOSSIBILITE D'ECRIRE LES BORNES "});
    say({"    DES VARIABLES INSCRITES A DROITE DU DESSIN"});
    say({" ** IL SUFFIRAIT PEUT-ETRE DE METTRE EN TETE DES VAR. a SUPERPOSER CELLE DONT "});
    say({"    LES BORNES ENGLOBENT LES LIMITES DES AUTRES"});
    return;
  }
  // Each scale goes 15 units below the one before: the first is at 3, the second at 18, the third
  // at 33.
  const int iydc = 15 * (kept::NSUP - 1) + 3;
  labels(pmin, pmax, iydc);
  axes(knpvitvx);
  // A sample of the curve's line right of the frame, beside its labels.
  gset_line_colr_ind(kept::ICOL);
  gset_linetype(1);
  c_agsetr("DAS/SE.", 1.f);
  gset_linewidth(kept::ZLWSC);
  // The sample lies below and to the right of the window, so clipping would remove it.
  gset_clip_ind(GIND_NO_CLIP);
  namespace pa = modn_para;
  // The offset in 1/1024 of the page is turned into height units. For the second scale, with a
  // window of 0 to 16000 and a frame from 0.1 to 0.9, it is 16000 * 28 / 819.2, about 547 below
  // XHMIN.
  const float y = pa::XHMIN - std::fabs((pa::XHMAX - pa::XHMIN) * (15.f * (kept::NSUP - 1) + 13.f) / ((vt - vb) * 1024.f));
  // Turns a page fraction into a value on the curve's scale, as the frame's mapping is still in
  // force. With pmin = 0, pmax = 77, vl = 0.13 and vr = 0.9, the fractions 0.96 and 1.0 become 83
  // and 87. The limits in the next line keep the sample on the page.
  auto at = [&](float f) { return pmin + (f - vl) * std::fabs(pmax - pmin) / (vr - vl); };
  float x[2] = {at(std::min(vr + 0.06f, 0.96f)), at(std::min(vr + 0.1f, 1.0f))}, yy[2] = {y, y};
  c_curved(x, yy, 2);
  gset_linewidth(1.);
  gset_line_colr_ind(1);
  gset_linetype(1);
}

// ---------------------------------------------------------------------------
// Texts

void resolved(std::string_view slot, std::string &into) { resolv_tit(slot, into); }

void frame_titles(float vl, float vr, float vb, float vt, std::string &hlegend) {
  // These titles belong to the frame, so only the first curve writes them; repeating them would
  // overprint the same text.
  if (su::LSUPER && su::NSUPER != 1) return;
  if (rc::LFACTIMP) factimp();
  std::string first = hlegend.substr(0, std::min<std::size_t>(100, hlegend.size()));
  resolved("CTITB1", first);
  // Only the first 100 characters go through the title slot, and the result is fitted to the same
  // count, so the caller's HLEGEND is changed in place but keeps its length.
  hlegend.replace(0, std::min<std::size_t>(100, hlegend.size()), support::fit(first, std::min<std::size_t>(100, hlegend.size())));
  if (!blank(hlegend))
    text(or_default(tit::XPOSTITB1, 0.002f), or_default(tit::XYPOSTITB1, 0.005f), trim_right(hlegend), or_default(tit::XSZTITB1, 0.007f), -1.f);
  namespace ttl = modd_title;
  resolved("CTITB2", ttl::CLEGEND2);
  if (!blank(ttl::CLEGEND2))
    text(or_default(tit::XPOSTITB2, 0.002f), or_default(tit::XYPOSTITB2, 0.025f), trim_right(ttl::CLEGEND2),
         or_default(tit::XSZTITB2, 0.007f), -1.f);
  // Halfway down the bottom margin, but at most 0.05 under the frame: vb = 0.06 gives 0.03, vb =
  // 0.2 gives 0.15.
  const float y = vb - std::min(0.5f * vb, 0.05f);
  const struct {
    const char *slot;
    float x, size, centring;
  } kX[] = {{"CTITXL", vl, ax::XSZTITXL, -1.f}, {"CTITXM", 0.5f * (vl + vr), ax::XSZTITXM, 0.f},
            {"CTITXR", vr, ax::XSZTITXR, 1.f}};
  for (const auto &t : kX) {
    std::string ytem(100, ' ');
    resolved(t.slot, ytem);
    if (title_shown(ytem)) text(t.x, y, trim_right(ytem), t.size, t.centring);
  }
  resolv_tity("CTITYT", vl, vr, vb, vt, " ");
  resolv_tity("CTITYM", vl, vr, vb, vt, "ALTITUDE;(M)");
  resolv_tity("CTITYB", vl, vr, vb, vt, " ");
  std::string ytem(100, ' ');
  resolved("CTITT3", ytem);
  if (title_shown(ytem))
    text(or_default(tit::XPOSTITT3, 0.002f), or_default(tit::XYPOSTITT3, 0.93f), trim_right(ytem), or_default(tit::XSZTITT3, 0.008f), -1.f);
}

std::string f(std::string_view format, std::initializer_list<support::Item> items) {
  return support::fit(support::format(format, items), 80);
}

// Fills YCARCOU, the first caption line, and YCAR, the second, for caption_lines to write. The
// tests go from special to general: LDEFCV2CC alone means conformal coordinates, so the index and
// latitude-longitude cases must be tried before it. YCAR stays blank where the section is given by
// grid indices.
void section_caption(int kpro) {
  namespace pa = modn_para;
  kept::YCAR.assign(80, ' ');
  const std::string point = f("('Vertical profile IPRO=',I4,'  --> LAT=',F10.5,' ,LON=',F10.5)",
                              {kpro, kept::XIPROFV, kept::XJPROFV});
  const bool cartesian = modd_conf::LCARTESIAN;
  if (pa::XIDEBCOU == -999.f) {
    kept::YCARCOU = f("('Vertical section IDEB=',I4,' JDEB=',I4,' ANG.=',I3,' IPRO=',I4)",
                      {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLANGLE, kpro});
  } else if (cv::LDEFCV2CC && cv::LDEFCV2IND) {
    kept::YCARCOU = f("('Vertical section IND I,J (BEGIN)-(END)=(',I4,',',I4,')-(',I4,',',I4,')')",
                      {cv::NIDEBCV, cv::NJDEBCV, cv::NIFINCV, cv::NJFINCV});
    kept::YCAR = point;
  } else if (cv::LDEFCV2CC && cv::LDEFCV2LL) {
    kept::YCARCOU = f("('Vertical section LAT,LON (BEGIN)-(END)=(',F5.1,',',F6.1,')-(',F5.1,',',F6.1,')')",
                      {cv::XIDEBCVLL, cv::XJDEBCVLL, cv::XIFINCVLL, cv::XJFINCVLL});
    kept::YCAR = point;
  } else if (cv::LDEFCV2CC) {
    kept::YCARCOU = f("('Vert. section CONF. COORD.(BEGIN)-(END)=(',F8.0,',',F8.0,')-(',F8.0,',',F8.0,')')",
                      {cv::XIDEBCV, cv::XJDEBCV, cv::XIFINCV, cv::XJFINCV});
    kept::YCAR = point;
  } else {
    // Five digits and the decimal point fill F6.0, so a start of 99999 or more is written with
    // E7.2.
    const bool xs = pa::XIDEBCOU < 99999.f, ys = pa::XJDEBCOU < 99999.f;
    const char *fmt = xs && ys   ? "('Vertical section XDEB=',F6.0,' YDEB=',F6.0,' ANG.=',I3,' IPRO=',I4)"
                      : xs       ? "('Vertical section XDEB=',F6.0,' YDEB=',E7.2,' ANG.=',I3,' IPRO=',I4)"
                      : ys       ? "('Vertical section XDEB=',E7.2,' YDEB=',F6.0,' ANG.=',I3,' IPRO=',I4)"
                                 : "('Vertical section XDEB=',E7.2,' YDEB=',E7.2,' ANG.=',I3,' IPRO=',I4)";
    kept::YCARCOU = f(fmt, {pa::XIDEBCOU, pa::XJDEBCOU, pa::NLANGLE, kpro});
    if (xs && !cartesian) kept::YCAR = point;
  }
}

// Writes TEXT into LINE from position P (1-based) when it fits in the 80
// characters; an entry that does not fit is left out.
bool put(std::string &line, int p, const std::string &s) {
  // LINE must already hold 80 characters, because the text replaces some in place. An entry of 30
  // characters at position 51 ends exactly at 80 and is accepted; one of 31 is refused.
  if (p < 1 || p - 1 + static_cast<int>(s.size()) > 80) return false;
  line.replace(static_cast<std::size_t>(p - 1), s.size(), s);
  return true;
}

// ISTM holds the stations already met on this picture, so that a station drawn again for another
// variable is named once.
void start_station_list() {
  kept::ISTM.assign(1, rc::NLOOPN);
}
bool listed(int n) { return std::find(kept::ISTM.begin(), kept::ISTM.end(), n) != kept::ISTM.end(); }

void column_caption() {
  const std::string t = type();
  const bool first = !su::LSUPER || su::NSUPER == 1;
  if (t == "CART" || t == "MASK") {
    kept::YCARCOU = lh::NIL == 1 || lh::NJL == 1 ? f("('Vertical profile (1D)')", {})
                                                  : f("('Vertical profile (1D) I=',I4,' J=',I4)", {lh::NIL, lh::NJL});
    kept::YCAR.assign(80, ' ');
    return;
  }
  const int n = rc::NLOOPN;
  if (t == "SSOL") {
    // Positions too large for five characters widen their entry; the next
    // entries follow it.
    if (first) {
      kept::YCARCOU.assign(80, ' ');
      kept::YCAR.assign(80, ' ');
      const std::string head = "SSOL N." + support::format("(I3)", {n}) + "  " + station_position(n);
      put(kept::YCARCOU, 1, head);
      // Two blanks follow the heading on the first line; entries that go to the second line start
      // at column 8.
      kept::ISUIT = static_cast<int>(head.size()) + 3, kept::ISUI = 8;
      start_station_list();
      return;
    }
    if (listed(n)) return;
    kept::ISTM.push_back(n);
    const std::string entry = support::format("(I4)", {n}) + "  " + station_position(n) + "  ";
    const int size = static_cast<int>(entry.size());
    // The first line takes entries while the next position is below 51 and the entry fits;
    // otherwise the second line is tried. A position moves only after a successful put, so a
    // refused entry leaves no gap.
    if (kept::ISUIT < 51 && put(kept::YCARCOU, kept::ISUIT, entry)) kept::ISUIT += size;
    else if (put(kept::YCAR, kept::ISUI, entry)) kept::ISUI += size;
    return;
  }
  if (first) {
    kept::YCARCOU.assign(80, ' ');
    kept::YCAR.assign(80, ' ');
    put(kept::YCARCOU, 1, support::fit(t, 4) + " N." + support::format("(I3)", {n}));
    // Type, " N." and the number take 4 + 3 + 3 = 10 columns. Fourteen more numbers of 5 columns
    // follow, the last in 76 to 80; later ones are left out.
    kept::ISUIT = 11;
    start_station_list();
    return;
  }
  if (listed(n)) return;
  kept::ISTM.push_back(n);
  if (put(kept::YCARCOU, kept::ISUIT, support::format("(I5)", {n}))) kept::ISUIT += 5;
}

void caption_lines() {
  const float t1x = or_default(tit::XPOSTITT1, 0.002f), t1y = or_default(tit::XYPOSTITT1, 0.98f);
  const float t2x = or_default(tit::XPOSTITT2, 0.002f), t2y = or_default(tit::XYPOSTITT2, 0.95f);
  const std::string t = type();
  if (!su::LSUPER) {
    std::string line = kept::YCARCOU;
    resolved("CTITT1", line);
    text(t1x, t1y, support::fit(line, 80), or_default(tit::XSZTITT1, 0.012f), -1.f);
    if (!blank(kept::YCAR)) text(t2x, t2y, kept::YCAR, or_default(tit::XSZTITT2, 0.012f), -1.f);
    return;
  }
  if (t == "CART" || t == "MASK") {
    if (su::NSUPER == 1) {
      // Records how the picture began, 1 for a column and 2 for a section. The value 3 set below
      // matches neither mixed case, so the caption of the other kind is written once only.
      kept::I1D = rc::L1DT ? 1 : 2;
      std::string line = kept::YCARCOU;
      resolved("CTITT1", line);
      text(t1x, t1y, support::fit(line, 80), or_default(tit::XSZTITT1, 0.012f), -1.f);
      if (!rc::L1DT) {
        std::string second = kept::YCAR;
        resolved("CTITT2", second);
        text(t2x, t2y, support::fit(second, 80), or_default(tit::XSZTITT2, 0.012f), -1.f);
      }
      return;
    }
    // The caption of a section profile after a column profile takes the
    // second title line, which the column left free: lower down it would
    // run over the names of the curves.
    const bool mixed = (kept::I1D == 1 && !rc::L1DT) || (kept::I1D == 2 && rc::L1DT);
    if (!mixed) return;
    std::string line = kept::YCARCOU;
    resolved("CTITT2", line);
    text(t2x, t2y, support::fit(line, 80), or_default(tit::XSZTITT2, 0.012f), -1.f);
    kept::I1D = 3;
    return;
  }
  // The station list grows with each curve, so it is written only when the count reaches
  // NSUPERDIA; writing it earlier would print partial lists on top of each other.
  if (su::NSUPER != rc::NSUPERDIA) return;
  std::string line = kept::YCARCOU, second = kept::YCAR;
  resolved("CTITT1", line);
  if (!blank(line)) text(t1x, t1y, support::fit(line, 80), or_default(tit::XSZTITT1, 0.01f), -1.f);
  resolved("CTITT2", second);
  if (!blank(second)) text(t2x, t2y, support::fit(second, 80), or_default(tit::XSZTITT2, 0.01f), -1.f);
  kept::ISTM.clear();
}

// Bottom title 3: the time, or the user's title.
void bottom_title3(bool alone) {
  const float x = or_default(tit::XPOSTITB3, 0.75f), y = or_default(tit::XYPOSTITB3, 0.025f), size = or_default(tit::XSZTITB3, 0.011f);
  if (alone && tit::LTITDEFM) {
    text(x, y, support::fit(rc::CTIMEC, 16), size, -1.f);
    return;
  }
  const std::string before = tit::CTITB3;
  // CTITB3 is exchanged for CTITB3MEM only while the title is resolved, then put back, since it is
  // a shared record.
  if (!tit::LTITDEFM) tit::CTITB3 = support::fit(support::adjustl(tit::CTITB3MEM), before.size());
  std::string ytem(100, ' ');
  resolved("CTITB3", ytem);
  tit::CTITB3 = before;
  if (alone ? !blank(ytem) : title_shown(ytem)) text(x, y, trim_right(ytem), size, -1.f);
}

std::string user_name(int n) {
  const std::string *names[] = {&rc::CVARNPV1,  &rc::CVARNPV2,  &rc::CVARNPV3,  &rc::CVARNPV4, &rc::CVARNPV5,
                                &rc::CVARNPV6,  &rc::CVARNPV7,  &rc::CVARNPV8,  &rc::CVARNPV9, &rc::CVARNPV10,
                                &rc::CVARNPV11, &rc::CVARNPV12, &rc::CVARNPV13, &rc::CVARNPV14, &rc::CVARNPV15};
  return n >= 1 && n <= 15 ? *names[n - 1] : std::string();
}

// Leaves the curve's colour and width in force, so the text meant for colour 1 is written before
// it; texts resets them at the end.
void sample(float x1, float x2, float y) {
  gset_line_colr_ind(kept::ICOL);
  gset_text_colr_ind(kept::ICOL);
  gset_linetype(1);
  c_agsetr("DAS/SE.", 1.f);
  gset_linewidth(kept::ZLWSC);
  float x[2] = {x1, x2}, yy[2] = {y, y};
  c_curved(x, yy, 2);
}

// The first four names stand side by side above the frame, the later ones are stacked at the
// bottom right. With LVARNPVUSER the names are written in the curve's colour and no line sample is
// drawn.
void curve_name(std::string ytex, const std::string &yt, float vl, float vt, std::string_view htext) {
  const int n = su::NSUPER;
  const std::string ht(trim_right(htext));
  if (!rc::LVARNPVUSER) {
    gset_linetype(1);
    gset_line_colr_ind(1);
    gset_text_colr_ind(1);
    gset_linewidth(1.);
  }
  if (n <= 4 && !rc::LVARNPVUSER) {
    const float zsc = ht.size() > 25 ? 0.006f : 0.007f;
    kept::ZSCMIN = std::min(kept::ZSCMIN, zsc);
    // Names are 0.21 apart. With four curves or more they start at 0.1 whatever the frame, which
    // gives 0.1, 0.31, 0.52 and 0.73 and keeps the fourth on the page.
    const float x0 = rc::NSUPERDIA > 3 ? 0.1f : vl;
    const float dn = vt >= 0.9f ? 0.03f : 0.04f, dt = vt >= 0.9f ? 0.01f : 0.02f;
    const float x = x0 + 0.21f * (n - 1);
    text(x, vt + dn, trim_right(ytex), zsc, -1.f);
    text(x, vt + dt, yt, 0.006f, -1.f);
    // The sample starts after the time text, counted as 0.01 per character plus two: six
    // characters put it 0.08 to the right.
    const float xs = x + (static_cast<float>(trim_right(yt).size()) + 2.f) * 0.01f;
    sample(xs, xs + 0.03f, vt + dt);
    return;
  }
  const std::string user = user_name(n);
  if (rc::LVARNPVUSER && n <= 15) {
    if (n == 1 && !blank(user)) say({" ***pro1d CVARNPV1 ", user});
    // This name asks for no text at all, whereas a blank user name keeps the default one.
    if (trim(user) == "WHITE" || trim(user) == "white") {
      ytex.clear();
      if (n == 2) say({" NSUPER=2 YTEX ", ytex});
    } else if (!blank(user)) {
      ytex = std::string(trim(user));
    }
  }
  if (n <= 4) {
    const float zsc = or_default(rc::XSZVARNPVTOP, 0.008f);
    gset_text_colr_ind(kept::ICOL);
    gset_line_colr_ind(kept::ICOL);
    const float x = or_default(rc::XPOSXVARNPV1TOP, vl) + 0.21f * (n - 1);
    const float y = rc::XPOSYVARNPV1TOP != 0.f ? rc::XPOSYVARNPV1TOP : vt + 0.02f;
    say({" pro1d ZSC ", zsc});
    say({" YTEX ", ytex});
    say({" YT ", yt});
    text(x, y, trim_right(ytex), zsc, -1.f);
    if (!blank(ytex)) text(x, y + 0.02f, yt, zsc, -1.f);
    return;
  }
  if (!rc::LVARNPVUSER) {
    // The fifth curve is at 0.005 and each later one 0.017 higher. The name takes the smallest
    // size used above the frame, or 0.007 if none was recorded.
    const float y = 0.005f + 0.017f * (n - 5);
    text(0.75f, y, trim_right(ytex), kept::ZSCMIN == 999.f ? 0.007f : kept::ZSCMIN, -1.f);
    text(0.62f, y, yt, 0.007f, -1.f);
    sample(0.69f, 0.72f, y);
    return;
  }
  gset_text_colr_ind(kept::ICOL);
  gset_line_colr_ind(kept::ICOL);
  kept::ZSCMIN = or_default(rc::XSZVARNPVBOT, 0.008f);
  const float y = or_default(rc::XPOSYVARNPV5BOT, 0.005f) + 0.017f * (n - 5);
  say({" NSUPER YTEX ", n, ytex});
  text(or_default(rc::XPOSXVARNPV5BOT, 0.75f), y, trim_right(ytex), kept::ZSCMIN, -1.f);
}

void texts(int kpro, float vl, float vr, float vb, float vt, std::string &hlegend, std::string_view htext) {
  frame_titles(vl, vr, vb, vt, hlegend);
  if (!rc::L1DT) section_caption(kpro);
  else column_caption();
  // The caption of a domain reduced to the single column (1, 1) is boxed; the box flag is cleared
  // after caption_lines so that the later texts have none.
  if (rc::L1DT && lh::NIL == 1 && lh::NIH == 1 && lh::NJL == 1 && lh::NJH == 1) {
    c_pcseti("BF", 1);
    c_pcsetr("BL", 2.f);
    c_pcsetr("BM", 0.3f);
    c_pcseti("BC(1)", 1);
  }
  caption_lines();
  gset_fill_int_style(GSTYLE_HOLLOW);
  c_pcseti("BF", 0);
  // Must come before bottom_title3: it also puts the seconds mark into CTIMEC, which that title
  // prints.
  const std::string yt = profile_time_text();
  if (!su::LSUPER) {
    text(0.75f, 0.007f, trim_right(htext), 0.011f, -1.f);
    bottom_title3(true);
    return;
  }
  bottom_title3(false);
  const std::string ht(trim_right(htext));
  std::string ytex;
  if (station_type()) ytex = support::format("(I4)", {rc::NLOOPN}) + " " + ht.substr(0, std::min<std::size_t>(35, ht.size()));
  else ytex = ht.substr(0, std::min<std::size_t>(40, ht.size()));
  curve_name(std::string(trim(ytex)), yt, vl, vt, htext);
  gset_linetype(1);
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  gset_linewidth(1.);
}

}  // namespace

// Exponent form serves large bounds and nonzero ones below 1: 0 to 0.015 gives E8.2. Otherwise a
// range above 1 gets one decimal, with a wider field for superposed curves, a zero maximum or a
// negative minimum: 280 to 310 alone gives F8.1, -5 to 20 gives F9.1. A range up to 1 gets two
// decimals, and SIZE10 for a lone curve with a nonzero maximum.
std::string profile_value_format(float pmin, float pmax, bool superposed, bool &size10) {
  const float a = pmax, b = pmin;
  size10 = false;
  if ((a != 0.f && (std::fabs(a) >= 1e6f || std::fabs(a) < 1.f)) || (b != 0.f && (std::fabs(b) >= 1e5f || std::fabs(b) < 1.f)))
    return "(E8.2)";
  if (std::fabs(a - b) > 1.f) return superposed || a == 0.f || b < 0.f ? "(F9.1)" : "(F8.1)";
  if (!superposed && a != 0.f) size10 = true;
  return "(F8.2)";
}

// Changes CTIMEC in place and returns what follows its "=", in 8 characters: "TIME= 3600." becomes
// "TIME= 3600s" and yields "3600s". Each call adds a mark, so it is meant for one call per newly
// written CTIMEC.
std::string profile_time_text() {
  std::string &c = rc::CTIMEC;
  // The mark may go to index 15, so the string must have 16 characters.
  if (c.size() < 16) c.resize(16, ' ');
  int l = static_cast<int>(trim_right(c).size());
  if (l <= 15) {
    if (l >= 1 && c[static_cast<std::size_t>(l - 1)] == '.') {
      c[static_cast<std::size_t>(l - 1)] = 's';
    } else {
      c[static_cast<std::size_t>(l)] = 's';
      ++l;
    }
  }
  const std::size_t eq = c.find('=');
  const std::size_t from = eq == std::string::npos || eq >= static_cast<std::size_t>(l) ? 0 : eq + 1;
  return support::fit(support::adjustl(c.substr(from, static_cast<std::size_t>(l) - from)), 8);
}

void pro1d_fordiachro(int kpro, const support::FArray<float, 1> &ptabz, const support::FArray<float, 1> &ptab,
                      float pmin, float pmax, int knpvitvx, std::string &hlegend, std::string_view htext) {
  say({" +++pro1d entree   ISTYL ", kept::ISTYL, " CVARNPV1 ", rc::CVARNPV1});
  const int n = static_cast<int>(std::min(ptabz.extent(1), ptab.extent(1)));
  // NKL and NKH are shared records, replaced below for station types; a return added before they
  // are put back would leave them changed for the next drawing.
  const int nkl = lh::NKL, nkh = lh::NKH;
  if (station_type()) lh::NKL = 1, lh::NKH = n;
  const Levels lv = levels_of(n);
  const Viewport v = profile_user_viewport().value_or(Viewport{0.13f, 0.9f, 0.1f, 0.9f});
  const float vl = v.l, vr = v.r, vb = v.b, vt = v.t;
  height_window(ptabz, lv);
  c_set(vl, vr, vb, vt, pmin, pmax, modn_para::XHMIN, modn_para::XHMAX, 1);
  // Autograph must draw the bare curve: it takes the scales of the c_set above, adds no background
  // and does not advance the frame, since the axes and other curves still have to go on it.
  c_agsetf("SET.", 4.f);
  c_agsetf("BAC.", 4.f);
  c_agsetf("FRA.", 2.f);
  Gint err = 0, ltype = 1;
  // Line type, colour and width must be read before they are reset to 1 below; draw_curve already
  // resets the line type, so that one is read first.
  ginq_linetype(&err, &ltype);
  kept::ISTYL = ltype + kept::NGSLNP;
  dash_pattern(kept::ISTYL);
  draw_curve(ptabz, ptab, lv);
  zero_line();
  gset_linetype(std::clamp(kept::ISTYL, 1, 4));
  if (su::LSUPER) {
    Gint c = 1;
    ginq_line_colr_ind(&err, &c);
    kept::ICOL = c;
  }
  Gdouble w = 1.;
  ginq_linewidth(&err, &w);
  kept::ZLWSC = static_cast<float>(w);
  gset_linetype(1);
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  gset_linewidth(1.);
  if (station_type()) lh::NKL = nkl, lh::NKH = nkh;
  value_scales(pmin, pmax, knpvitvx, vl, vr, vb, vt);
  gset_clip_ind(GIND_NO_CLIP);
  // The frame's mapping is saved because the texts are placed in page fractions. It is put back
  // afterwards, so the picture is left with the curve's scales.
  const gks::Mapping m = gks::getset();
  rc::XCURVPTL = m.vl, rc::XCURVPTR = m.vr, rc::XCURVPTB = m.vb, rc::XCURVPTT = m.vt;
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  texts(kpro, m.vl, m.vr, m.vb, m.vt, hlegend, htext);
  if ((!su::LSUPER || su::NSUPER == 1) && modn_ncar::LDATFILE) datfile_fordiachro();
  gks::set(m);
  gset_clip_ind(GIND_CLIP);
  // Equal bounds mark the window as unset, so the next picture computes its own.
  if (last_curve()) modn_para::XHMIN = modn_para::XHMAX = 0.f;
}

}  // namespace zephlot
