// XY curves: each call brings one curve of ordinates against abscissae;
// the curves of a picture are kept until the call that completes it, then
// drawn together in one window with one pair of axes, a legend and a style
// sample per curve, the frame titles and, under a horizontal track, the
// map or relief (traxy_frame.cpp). The caller advances the picture.
#include "zephlot/plots/curves/traxy.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/values_file.hpp"
#include "zephlot/directives/request_ranges.hpp"
#include "zephlot/graphics/autograph.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/graphics/user_viewport.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/plots/curves/traxy_stages.hpp"
#include "zephlot/plots/curves/varfct.hpp"
#include "zephlot/plots/curves/varfct_stages.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_traxy.hpp"
#include "zephlot/records/missing_value.hpp"
#include "model_files/modd_conf.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace ax = modd_ctl_axes_and_styl;
namespace lh = modd_type_and_lh;
namespace nc = modn_ncar;
namespace tit = modd_tit;
namespace kept = saved_traxy;
using support::write_formatted;
using traxy_stages::Frame;
using traxy_stages::kNull;

std::string text_of(std::string_view s, std::size_t n) { return support::fit(s, n); }

// The block of the curve in FICVAL.
void listing(const std::vector<float> &x, const std::vector<float> &y, std::string_view htitx, std::string_view htity,
             float t1, float t2) {
  const int unit = values_file_unit();
  if (unit < 0) return;
  const int n = static_cast<int>(x.size());
  write_formatted(unit, "('TRAXY  ','G:',A16,' P:',A25,' TD:',F8.0,'s',' TF:',  F8.0,'s')",
                  {text_of(rc::CGROUP, 16), text_of(rc::CTITGAL, 25), t1, t2});
  write_formatted(unit, "('TITX:',A25,' TITY:',A25,' NBVAL:',I8)",
                  {std::string(htitx), std::string(htity), n});
  if (rc::LPLUS || rc::LMINUS) write_formatted(unit, "(A70)", {text_of(tit::CTITB3, 70)});
  else write_formatted(unit, "(A40)", {text_of(rc::CTITGAL, 40)});
  if (rc::LPRDAT) values_file_dates(unit, " **TRAXY XPRDAT NON ALLOUE. Dates non ecrites ds FICVAL .");
  const auto &lat = rc::XLATCV;
  const auto &lon = rc::XLONCV;
  if (!rc::LCV || modd_conf::LCARTESIAN) {
    write_formatted(unit, "(1X,45(1H*))", {});
    write_formatted(unit, "(16X,'X',19X,'Y')", {});
    write_formatted(unit, "(1X,45(1H*))", {});
    for (int i = 1; i <= n; ++i)
      write_formatted(unit, "(I5,4X,E15.8,4X,E15.8)", {i, x[static_cast<std::size_t>(i - 1)], y[static_cast<std::size_t>(i - 1)]});
  } else {
    write_formatted(unit, "(1X,78(1H*))", {});
    write_formatted(unit, "(16X,'X',19X,'Y',16X,'LAT',16X,'LON')", {});
    write_formatted(unit, "(1X,78(1H*))", {});
    for (int i = 1; i <= n; ++i) {
      const bool known = lat.allocated() && lon.allocated() && i <= lat.extent(1) && i <= lon.extent(1);
      write_formatted(unit, "(I5,4X,E15.8,4X,E15.8,3X,E15.7,3X,E15.7)",
                      {i, x[static_cast<std::size_t>(i - 1)], y[static_cast<std::size_t>(i - 1)],
                       known ? lat(i) : 0.f, known ? lon(i) : 0.f});
    }
  }
}

// The first call of a picture: the number of curves it waits for.
void start_picture(int kloop) {
  const int nsup = rc::NSUPERDIA;
  const bool relief = nsup >= 2 && nsup <= rc::kMaxParts &&
                      (support::equal_padded(rc::CGROUPS(nsup), "ZSBIS") || support::equal_padded(rc::CGROUPS(nsup), "ZS")) &&
                      !(rc::LCH && rc::LCV);
  if (relief) {
    rc::LRELIEF = true;
    rc::NSUPERDIA = nsup - 1;
  } else {
    rc::LRELIEF = false;
  }
  kept::ISUPERDIA = std::max(rc::NSUPERDIA, 1);
  if (rc::LMINUS || rc::LPLUS) kept::ISUPERDIA = 1;
  if (traxy_stages::over_earlier_section(kloop)) kept::ISUPERDIA = 1;
  kept::curves.clear();
  kept::curves.reserve(static_cast<std::size_t>(std::min(kept::ISUPERDIA, rc::kMaxParts)));
}

// Stores the curve as the next one of the picture.
void store_curve(const std::vector<float> &x, const std::vector<float> &y, std::string_view htity, float t1,
                 float t2) {
  kept::Curve c;
  c.x = x, c.y = y;
  const int n = static_cast<int>(x.size());
  const int runs = std::clamp(rc::NBRECOUV, 0, rc::kMaxTimeRuns);
  if (runs <= 1 && t1 == t2) {
    c.runs = {1, n};
  } else if (runs == 0) {
    c.runs = {1, n};
  } else {
    for (int k = 1; k <= 2 * runs; ++k) c.runs.push_back(rc::NRECOUV(k));
  }
  c.ist = rc::NLOOPN;
  c.name = support::fit(support::adjustl(rc::CTITGAL), 40);
  const std::string ytity = support::fit(support::adjustl(htity), 40);
  if (kept::curves.empty()) {
    kept::YTITY = ytity;
  } else if (ytity != kept::YTITY) {
    c.name = support::fit(std::string(support::trim_right(c.name)) + " " + std::string(support::trim_right(ytity)), 40);
  }
  kept::curves.push_back(std::move(c));
}

// A value that is no point of a curve: the gap value, XSPVAL, and XSPVALT
// with LSPVALT.
bool special(float v) { return v == kNull || is_missing_in_curve(v); }

bool time_plot() { return rc::LXT || rc::LYT || rc::LZT; }

// The times of curve C that count for the time axis: all but the gaps
// (and XSPVALT with LSPVALT).
std::vector<float> axis_times(const kept::Curve &c) {
  std::vector<float> t;
  for (float x : c.x)
    if (x != kNull && !is_xspvalt(x)) t.push_back(x);
  return t;
}

// Whether the curves of a time plot keep a time axis once their offsets
// are added, by the rule of the curves against time. When not, it is said
// and LPBREAD set: the picture is abandoned before any of it is drawn.
bool offsets_drawable() {
  if (!time_plot()) return true;
  bool any = false;
  float lo = 0.f, hi = 0.f;
  for (std::size_t j = 0; j < kept::curves.size(); ++j) {
    const int curve = static_cast<int>(j) + 1;
    const float t0 = varfct_stages::time_offset(curve, true);
    const std::vector<float> times = axis_times(kept::curves[j]);
    if (!varfct_stages::offset_curve_drawable(curve, t0, times, "TRAXY")) return false;
    for (float t : times) {
      lo = any ? std::min(lo, t + t0) : t + t0, hi = any ? std::max(hi, t + t0) : t + t0;
      any = true;
    }
  }
  if (!any) return true;
  // One time alone gets the window that abscissa_bounds gives it.
  if (lo == hi) lo -= 1.f, hi += 1.f;
  return varfct_stages::time_window_drawable(lo, hi, "TRAXY");
}

// The time offsets of the curves of a time plot (their warnings said by
// offsets_drawable).
void time_offsets() {
  if (!time_plot()) return;
  for (std::size_t j = 0; j < kept::curves.size(); ++j) {
    const float t0 = varfct_stages::time_offset(static_cast<int>(j) + 1, false);
    if (t0 == 0.f) continue;
    for (float &x : kept::curves[j].x)
      if (x != kNull) x += t0;
  }
}

// Abscissa bounds. The gap value never counts; with LSPVALT neither
// does XSPVALT. These are not the valid extremes of the values: an
// abscissa equal to XSPVAL is a point of the curve, drawn and counted, as
// the listing line says ("valeurs speciales comprises").
void abscissa_bounds() {
  bool any = false;
  float lo = 0.f, hi = 0.f;
  for (const kept::Curve &c : kept::curves)
    for (float x : c.x) {
      if (x == kNull || is_xspvalt(x)) continue;
      if (!any) lo = hi = x, any = true;
      lo = std::min(lo, x), hi = std::max(hi, x);
    }
  if (any) kept::ZMINX = lo, kept::ZMAXX = hi;
  say({rc::LSPVALT ? " ZMINX,ZMAXX trouves, (eventuelles valeurs speciales non comprises "
                   : " ZMINX,ZMAXX trouves, (eventuelles valeurs speciales comprises ",
       kept::ZMINX, kept::ZMAXX});
  if (kept::ZMAXX == kept::ZMINX) kept::ZMAXX += 1.f, kept::ZMINX -= 1.f;
  say({" ZMINX,ZMAXX utilisees ", kept::ZMINX, kept::ZMAXX});
}

// Ordinate bounds: never the gap value or the missing values, whose
// points are left out of the curves; the user's when XVARMIN < XVARMAX.
void ordinate_bounds() {
  bool set_aside = false;
  ValidExtremes e;
  for (const kept::Curve &c : kept::curves)
    for (float y : c.y) {
      if (special(y)) set_aside = true;
      else e.add(y);
    }
  const bool any = e.any;
  const float lo = e.min, hi = e.max;
  if (any) kept::ZMINY = lo, kept::ZMAXY = hi;
  if (rc::LSPVALT) {
    say({" ZMINY,ZMAXY trouves, (eventuelles valeurs speciales non comprises ", kept::ZMINY, kept::ZMAXY});
  } else {
    say({" TRAXY : Bornes en Y trouvees : ", kept::ZMINY, kept::ZMAXY});
    say({"        (Eventuelles valeurs speciales : XSPVALT(ou XSPVAL pour trace instantane) ou 1.E36 comprises "
         "<--> relief)"});
    say({"        (Actuellement les valeurs XSPVALT(ou XSPVAL pour trace instantane)  sont tracees, pas les valeurs "
         "1.E36)"});
    say({"        Pour les supprimer, affecter sa valeur a XSPVALT (ou XSPVAL) etfournir LSPVALT=T "});
  }
  if (!any) {
    say({" TRAXY : aucune valeur a tracer (toutes manquantes ou speciales) ; bornes en Y de la courbe precedente : ",
         kept::ZMINY, kept::ZMAXY});
  } else if (set_aside) {
    say({"         Bornes en Y trouvees : ", lo, hi});
    say({"        (Abstraction faite des valeurs speciales)"});
  }
  if (kept::ZMAXY == kept::ZMINY) kept::ZMAXY += 1.f, kept::ZMINY -= 1.f;
  if (rc::XVARMAX - rc::XVARMIN > 0.f) {
    say({"         Bornes en Y fournies : ", rc::XVARMIN, rc::XVARMAX});
    say({" Si elles ne conviennent pas, donnez de nouvelles valeurs dans XVARMIN et XVARMAX "});
    say({" (Retour au calcul automatique des bornes avec XVARMIN=0 et XVARMAX=0)"});
    kept::ZMINY = rc::XVARMIN, kept::ZMAXY = rc::XVARMAX;
    if (any && (hi < rc::XVARMIN || lo > rc::XVARMAX))
      say({" TRAXY : aucune valeur entre XVARMIN et XVARMAX : les courbes sont hors du cadre"});
  } else {
    say({" Vous pouvez fournir des bornes en Y dans XVARMIN et XVARMAX"});
    say({" (Retour au calcul automatique des bornes avec XVARMIN=0 et XVARMAX=0)"});
  }
}

// The window of the plot.
void frame_of_plot(Frame &f, int kloop) {
  if ((rc::LCONT || rc::LRELIEF) && rc::LXYDIA) {
    traxy_stages::track_background(f);
    return;
  }
  const gks::Mapping m = gks::getset();
  f.zvl = m.vl, f.zvr = m.vr, f.zvb = m.vb, f.zvt = m.vt;
  f.zzvt = m.vt;
  const float xl = kept::ZMINX, xr = kept::ZMAXX, yb = kept::ZMINY, yt = kept::ZMAXY;
  const std::optional<Viewport> user = xy_user_viewport();
  if (kloop > 1 && rc::NHISTORY(kloop) == 3 && f.over) {
    const float b = user ? user->b : f.zvb, t = user ? user->t : f.zvt;
    c_set(f.zvl, f.zvr, b, t, xl, xr, yb, yt, 1);
  } else if (user) {
    c_set(user->l, user->r, user->b, user->t, xl, xr, yb, yt, 1);
  } else if (!rc::LXYWINCUR || (kloop > 1 && rc::NHISTORY(kloop) == 3)) {
    c_set(0.13f, 0.9f, 0.1f, 0.9f, xl, xr, yb, yt, 1);
  }
}

// The style number of curve J (none: 0).
int style_number(int kloop, int j) {
  const int m = std::min(kloop, j);
  return m >= 1 && m <= 8 ? m : 0;
}

float line_width_setting(int m) {
  const float w[] = {rc::XLWPH1, rc::XLWPH2, rc::XLWPH3, rc::XLWPH4, rc::XLWPH5, rc::XLWPH6, rc::XLWPH7, rc::XLWPH8};
  return w[m - 1];
}
int style_setting(int m) {
  const int s[] = {rc::NPHSTY1, rc::NPHSTY2, rc::NPHSTY3, rc::NPHSTY4, rc::NPHSTY5, rc::NPHSTY6, rc::NPHSTY7, rc::NPHSTY8};
  return s[m - 1];
}

// Colour, width and style of curve J.
void curve_style(int kloop, int j, int &style) {
  if (nc::LCOLINE) {
    gset_line_colr_ind(j + 1);
    gset_text_colr_ind(j + 1);
    return;
  }
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  gset_linewidth(j <= 4 ? 1. : j <= 8 ? 2. : j <= 12 ? 3. : 1.);
  if (rc::LPHSTYUSER) {
    static constexpr float kPatterns[] = {65535.f, 30583.f, 21845.f, 10023.f, 16191.f,
                                          990.f,   3855.f,  24415.f, 13107.f, 63903.f};
    c_agsetr("DAS/SE.", 1.f);
    const int m = style_number(kloop, j);
    if (m > 0) style = style_setting(m);
    if (style >= 1 && style <= 10) c_agsetr("DAS/PA/1.", kPatterns[style - 1]);
  } else {
    gset_linetype((j - 1) % 4 + 1);
  }
}

// Positions in curve J of the run from time index A to B.
std::pair<int, int> run_positions(const kept::Curve &c, int j, int a, int b, bool one_time) {
  if (one_time) return {a, b};
  const int nn = traxy_stages::station_type() ? c.ist : 1;
  const std::vector<int> selected = part_times(j, nn).times();
  if (selected.empty()) return {a, std::min(b, 0)};
  return varfct_detail::run_positions(a, b, selected);
}

// A run of one point is no line: a circle in the colour of the curve
// shows where it is.
void lone_point(float x, float y) {
  if (x == kNull || y == kNull) return;
  gset_marker_colr_ind(gks::line_colour());
  gset_marker_size(1.5);
  c_points(&x, &y, 1, -gks::kCircle, 0);
  c_sflush();
  gset_marker_size(1.);
  gset_marker_colr_ind(1);
}

// The curves, each run a separate line.
void draw_curves(Frame &f, int kloop, float t1, float t2) {
  int style = 1;
  for (std::size_t jj = 0; jj < kept::curves.size(); ++jj) {
    const int j = static_cast<int>(jj) + 1;
    const kept::Curve &c = kept::curves[jj];
    std::vector<float> x = c.x, y = c.y;
    for (float &v : y)
      if (special(v)) v = kNull;
    for (float &v : x)
      if (is_xspvalt(v)) v = kNull;
    gset_linetype(1);
    gset_linewidth(1.);
    gset_text_colr_ind(1);
    gset_line_colr_ind(1);
    gset_clip_ind(GIND_NO_CLIP);
    if (rc::LXYNVARTOP) traxy_stages::curve_legend(f, kloop, j);
    curve_style(kloop, j, style);
    if (rc::LXYSTYLTOP) traxy_stages::style_sample(f, j);
    gset_clip_ind(GIND_CLIP);
    const int n = static_cast<int>(x.size());
    for (std::size_t r = 0; r + 1 < c.runs.size(); r += 2) {
      auto [p, q] = run_positions(c, j, c.runs[r], c.runs[r + 1], t1 == t2);
      p = std::max(p, 1), q = std::min(q, n);
      if (q < p) continue;
      const Gdouble saved = gks::line_width();
      float w = 2.f;
      if (rc::LXYDIA && rc::LCONT) {
        w = 3.f;
      } else if (!(rc::LXT || rc::LYT || rc::LXYDIA)) {
        if (const int m = style_number(kloop, j); m > 0) {
          w = line_width_setting(m);
          trace({" ** traxy KLOOP XLWPH ", kloop, w});
        }
      }
      gset_linewidth(w);
      int count = q - p + 1;
      ezxy_(&x[static_cast<std::size_t>(p - 1)], &y[static_cast<std::size_t>(p - 1)], &count, "\0", 1);
      c_sflush();
      if (count == 1) lone_point(x[static_cast<std::size_t>(p - 1)], y[static_cast<std::size_t>(p - 1)]);
      gset_linewidth(saved);
    }
  }
}

// The axes.
void axes(Frame &f) {
  if (!rc::LNOLABELX && !rc::LNOLABELY && rc::LAXEXUSER)
    c_set(f.zvl, f.zvr, f.zvb, f.zvt, rc::XAXEXUSERD, rc::XAXEXUSERF, f.zwb, f.zwt, f.mode);
  gset_linewidth(1.);
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  gset_linetype(1);
  const gks::Mapping m = gks::getset();
  const bool factors = rc::LFACTAXEX || rc::LFACTAXEY;
  if (factors)
    c_set(m.vl, m.vr, m.vb, m.vt, rc::LFACTAXEX ? m.wl * rc::XFACTAXEX : m.wl, rc::LFACTAXEX ? m.wr * rc::XFACTAXEX : m.wr,
          rc::LFACTAXEY ? m.wb * rc::XFACTAXEY : m.wb, rc::LFACTAXEY ? m.wt * rc::XFACTAXEY : m.wt, m.mode);
  if (!rc::LXYWINCUR && f.gok == 0) {
    int ix = rc::LNOLABELX ? 0 : 1;
    const int iy = rc::LNOLABELY ? 0 : 1;
    if (f.over) ix = rc::LNOLABELX ? 0 : -1;
    c_gridal(ax::NXYITVXMJ, ax::NXYITVXMN, ax::NXYITVYMJ, ax::NXYITVYMN, ix, iy, 5, 0.f, 0.f);
  }
  if (factors) gks::set(m);
}

// The picture, during the call that completes it.
void draw_picture(int kloop, std::string_view htitx, std::string_view htity, float t1, float t2) {
  if (!offsets_drawable()) return;
  Frame f;
  f.over = traxy_stages::over_earlier_section(kloop);
  time_offsets();
  abscissa_bounds();
  ordinate_bounds();
  frame_of_plot(f, kloop);
  const gks::Mapping m = gks::getset();
  f.zvl = m.vl, f.zvr = m.vr, f.zvb = m.vb, f.zvt = m.vt;
  f.zwl = m.wl, f.zwr = m.wr, f.zwb = m.wb, f.zwt = m.wt, f.mode = m.mode;
  rc::XCURVPTL = f.zvl, rc::XCURVPTR = f.zvr, rc::XCURVPTB = f.zvb, rc::XCURVPTT = f.zvt;
  formatxy(f.zwl, f.zwr, f.zwb, f.zwt);
  if (nc::LCOLINE) tabcol_fordiachro();
  c_agsetf("SET.", 4.f);
  c_agsetf("BAC.", 4.f);
  c_agsetf("FRA.", 2.f);
  gset_clip_ind(GIND_CLIP);
  draw_curves(f, kloop, t1, t2);
  axes(f);
  traxy_stages::frame_titles(f, kloop, htitx, htity, t1, t2);
  // A relief part that no track background drew is not a curve either:
  // it is not loaded after the curves.
  if (rc::LRELIEF) traxy_stages::drop_relief_part();
  gset_linewidth(1.);
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  gset_linetype(1);
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
}

}  // namespace

void traxy(support::FArray<float, 1> &px, support::FArray<float, 1> &py, int kloop, std::string_view htitx,
           std::string_view htity, float t1, float t2) {
  const long n = std::min(px.allocated() ? px.extent(1) : 0L, py.allocated() ? py.extent(1) : 0L);
  std::vector<float> x(static_cast<std::size_t>(std::max(n, 0L))), y(x.size());
  for (long i = 1; i <= n; ++i) x[static_cast<std::size_t>(i - 1)] = px(i), y[static_cast<std::size_t>(i - 1)] = py(i);
  ++kept::ICOMPT;
  trace({" TRAXY ICOMPT,LCONT,LRELIEF ", kept::ICOMPT, rc::LCONT, rc::LRELIEF});
  if (rc::LPRINT) listing(x, y, htitx, htity, t1, t2);
  if (kept::ICOMPT == 1) start_picture(kloop);
  store_curve(x, y, htity, t1, t2);
  kept::last_kloop = kloop, kept::last_xtitle = htitx, kept::last_ytitle = htity;
  kept::last_t1 = t1, kept::last_t2 = t2;
  if (kept::ICOMPT < kept::ISUPERDIA) return;
  draw_picture(kloop, htitx, htity, t1, t2);
  kept::release();
  trace({" Sortie TRAXY "});
}

int traxy_curve_count() { return kept::ICOMPT; }

void traxy_draw_kept() {
  if (kept::curves.empty()) return;
  kept::ISUPERDIA = kept::ICOMPT;
  draw_picture(kept::last_kloop, kept::last_xtitle, kept::last_ytitle, kept::last_t1, kept::last_t2);
  kept::release();
  rc::LRELIEF = false;
}

void traxy_discard() {
  kept::release();
  // A relief part found by a picture that was never drawn is not kept for
  // the next request either.
  rc::LRELIEF = false;
}

}  // namespace zephlot
