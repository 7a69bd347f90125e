// The "_FT1_" path of the time curves: several variables, one curve per
// superposed part, kept until the last one, then drawn on one set of axes
// with common bounds, a line style, colour and width per curve and a
// legend in the right margin; the titles, and the mask-count titles when
// the curves are the count sums of a mask.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/questions.hpp"
#include "zephlot/directives/per_variable_lookups.hpp"
#include "zephlot/directives/per_variable_store.hpp"
#include "zephlot/directives/request_ranges.hpp"
#include "zephlot/graphics/autograph.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/held_drawing.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/myheurx.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/graphics/user_viewport.hpp"
#include "zephlot/plots/curves/varfct.hpp"
#include "zephlot/plots/curves/varfct_stages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_varfct.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot::varfct_stages {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace ax = modd_ctl_axes_and_styl;
namespace lh = modd_type_and_lh;
namespace nc = modn_ncar;
namespace tit = modd_tit;
namespace ttl = modd_title;
namespace kept = saved_varfct;

// Width given to support::fit for curve and legend titles; legend_entry also uses it for its blank
// buffer.
constexpr int kTitleLength = 30;
// Must match the length of the four tables in user_curve. Callers compare j with it before they
// index those tables.
constexpr int kUserCurves = 15;

// When this holds, draw_curve passes the curve's own ist to part_times as the part count; for the
// other types it passes 1.
bool station_type() {
  const std::string_view t = support::trim(lh::CTYPE);
  return t == "DRST" || t == "RAPL" || t == "RSPL";
}

// A style outside 1 to 4 leaves the current AUTOGRAPH pattern untouched, so callers passing an
// unchecked style keep whatever pattern was set before.
void dash_pattern(int style) {
  static constexpr float kPatterns[] = {65535.f, 30583.f, 21845.f, 10023.f};
  if (style >= 1 && style <= 4) c_agsetr("DAS/PA/1.", kPatterns[style - 1]);
}

void set_colour(int c) {
  gset_line_colr_ind(c);
  gset_text_colr_ind(c);
}

// The per-curve settings of curve J (1 to 15).
struct UserCurve {
  // Raw settings, not checked here: curve_style replaces colour 0 by j + 1 and uses line type 1
  // for a style outside 1 to 4.
  int style, colour;
  float width;
  // Refers to the string in modd_resolvcar itself, so it stays valid after user_curve returns and
  // follows later changes to that setting.
  const std::string &title;
};
// Needs j from 1 to 15 and does not check it. The tables are rebuilt at each call so that they
// hold the current settings; making them static would freeze the first values read.
UserCurve user_curve(int j) {
  const int styles[] = {rc::NFT1STY1,  rc::NFT1STY2,  rc::NFT1STY3,  rc::NFT1STY4,  rc::NFT1STY5,
                        rc::NFT1STY6,  rc::NFT1STY7,  rc::NFT1STY8,  rc::NFT1STY9,  rc::NFT1STY10,
                        rc::NFT1STY11, rc::NFT1STY12, rc::NFT1STY13, rc::NFT1STY14, rc::NFT1STY15};
  const int colours[] = {rc::NFT1COL1,  rc::NFT1COL2,  rc::NFT1COL3,  rc::NFT1COL4,  rc::NFT1COL5,
                         rc::NFT1COL6,  rc::NFT1COL7,  rc::NFT1COL8,  rc::NFT1COL9,  rc::NFT1COL10,
                         rc::NFT1COL11, rc::NFT1COL12, rc::NFT1COL13, rc::NFT1COL14, rc::NFT1COL15};
  const float widths[] = {rc::XFT1LW1,  rc::XFT1LW2,  rc::XFT1LW3,  rc::XFT1LW4,  rc::XFT1LW5,
                          rc::XFT1LW6,  rc::XFT1LW7,  rc::XFT1LW8,  rc::XFT1LW9,  rc::XFT1LW10,
                          rc::XFT1LW11, rc::XFT1LW12, rc::XFT1LW13, rc::XFT1LW14, rc::XFT1LW15};
  const std::string *titles[] = {&rc::CFT1TIT1,  &rc::CFT1TIT2,  &rc::CFT1TIT3,  &rc::CFT1TIT4,  &rc::CFT1TIT5,
                                 &rc::CFT1TIT6,  &rc::CFT1TIT7,  &rc::CFT1TIT8,  &rc::CFT1TIT9,  &rc::CFT1TIT10,
                                 &rc::CFT1TIT11, &rc::CFT1TIT12, &rc::CFT1TIT13, &rc::CFT1TIT14, &rc::CFT1TIT15};
  const auto k = static_cast<std::size_t>(j - 1);
  return {styles[k], colours[k], widths[k], *titles[k]};
}

// The curve kept, with its title.
void keep_curve(const std::vector<float> &times, const std::vector<float> &values) {
  // ICOMPT is the 1-based number of the curve being added. It is raised before anything is stored,
  // so the curve goes in slot ICOMPT - 1.
  ++kept::ICOMPT;
  // Starts a new picture on the first curve, or when the count passes the number expected. With
  // ISUPERDIA 3 and ICOMPT reaching 4, the curves still held are dropped and this one becomes
  // number 1.
  if (kept::ICOMPT == 1 || kept::ICOMPT > kept::ISUPERDIA) {
    if (kept::ICOMPT > 1) {
      say({" **VARFCT courbes d'une image precedente abandonnees"});
      kept::release();
      kept::ICOMPT = 1;
    }
    int nb = 0;
    for (int j = 1; j <= std::min(rc::NBPM, rc::kMaxSeparators); ++j)
      if (rc::NUMPM(j) == 1 || rc::NUMPM(j) == 2) ++nb;
    // Separators coded 1 or 2 join two parts without adding a curve of their own, so they are
    // taken off: 5 superposed parts with 2 such separators give 3 curves. The floor of 1 keeps the
    // slot list from being empty and dy in draw_frame from dividing by zero.
    kept::ISUPERDIA = std::max(rc::NSUPERDIA - nb, 1);
    kept::level_tables = false;
    // The slots are created before store_curve runs, because the slot ICOMPT - 1 is indexed right
    // after it.
    kept::curves.assign(static_cast<std::size_t>(kept::ISUPERDIA), kept::Curve{});
  }
  store_curve(times, values);
  kept::Curve &c = kept::curves[static_cast<std::size_t>(kept::ICOMPT - 1)];
  if (kept::ICOMPT > 1)
    trace({" varfct ICOMPT,IC,ICOMPTSZ(ICOMPT) ", kept::ICOMPT, static_cast<int>(times.size()),
           static_cast<int>(c.times.size())});
  c.title = support::fit(rc::CTITGAL, kTitleLength);
  // For a difference or a sum of parts the title just stored is replaced by DIFF, and the text of
  // CTITB3, if not blank, is kept apart in YDIFF.
  if (rc::LMINUS || rc::LPLUS) {
    say({" ** varfct LMINUS or LPLUS=T , CTITGAL , CTITB3 "});
    say({std::string(support::trim(rc::CTITGAL))});
    say({std::string(support::trim(tit::CTITB3))});
    say({" Le titre est mis a DIFF "});
    c.title = support::fit("DIFF", kTitleLength);
    kept::YDIFF.assign(100, ' ');
    if (!support::trim(tit::CTITB3).empty()) kept::YDIFF = support::fit(support::adjustl(support::trim(tit::CTITB3)), 100);
    say({"YDIFF ** ", kept::YDIFF});
  }
}

// The value bounds of the frame; false when no value is left.
bool frame_bounds(float &zmin, float &zmax) {
  // Only values that are not missing count. When none is left, zmin and zmax keep the caller's
  // values and false is returned.
  ValidExtremes e;
  for (int j = 1; j <= kept::ICOMPT; ++j)
    for (float v : kept::curves[static_cast<std::size_t>(j - 1)].values)
      if (!is_missing_in_curve(v)) e.add(v);
  if (e.any) zmin = e.min, zmax = e.max;
  if (!e.any) {
    say({" FT1 : aucune valeur valide dans les courbes ; rien n'est trace"});
    return false;
  }
  say({" FT1 ZMIN,ZMAX TROUVES : ", zmin, zmax});
  bool user = false;
  // With several curves one common pair applies, and an equal pair counts as not set, so the
  // automatic bounds are used. A single curve has its bounds looked up under its own name in the
  // other branch.
  if (rc::LMNMXUSER && kept::ISUPERDIA != 1) {
    if (rc::XFT1MAX - rc::XFT1MIN != 0.f) zmin = rc::XFT1MIN, zmax = rc::XFT1MAX, user = true;
  } else if (rc::LMNMXUSER) {
    std::string name(support::trim(rc::CTITGAL));
    float lo = zmin, hi = zmax;
    // The lookup works on copies, so the bounds found in the data survive when LOK says no entry
    // matched. LOK is cleared once used, so it cannot be taken for the answer to a later lookup.
    readmnmx_ft_pvkt(name, lo, hi);
    if (rc::LOK) rc::LOK = false, zmin = lo, zmax = hi, user = true;
    else say_bounds_naming_no_curve();
  }
  if (!user) {
    if (rc::LFT1BAUTO) {
      // This widening only shows around zero. For bounds both equal to 5 it is lost in float
      // rounding, and the equality test further down then gives 4 to 6.
      if (zmax - zmin == 0.f) zmin -= 2.938736E-38f, zmax += 2.938736E-38f;
    } else {
      valmnmx(zmin, zmax);
      // Nearly flat curves get room on both sides: if valmnmx leaves 2 and 2.0005, the axis runs
      // from 1 to 3.0005.
      if (std::fabs(zmax - zmin) <= 0.001f) zmin -= 1.f, zmax += 1.f;
    }
  }
  // Equal bounds give the mapping no window.
  if (zmax == zmin) zmin -= 1.f, zmax += 1.f;
  say({" FT1 BORNES EFFECTIVEMENT UTILISEES ", zmin, zmax});
  return true;
}

// The style of curve J; ISTY returned. False when abandoned.
bool curve_style(int j, int &isty) {
  // Style 1 stands unless the user's settings, a typed answer or the monochrome cycle gives
  // another one. The value is handed on unclamped, and legend_entry and draw_curve each turn one
  // outside 1 to 4 into line type 1.
  isty = 1;
  const kept::Curve &c = kept::curves[static_cast<std::size_t>(j - 1)];
  if (nc::LCOLINE) {
    gset_linetype(1);
    if (rc::LFT1LUSER) {
      if (j <= kUserCurves) {
        const UserCurve u = user_curve(j);
        gset_linetype(u.style >= 1 && u.style <= 4 ? u.style : 1);
        isty = u.style;
        gset_linewidth(u.width);
        // Colour 0 means no choice: curve 1 then takes index 2, curve 2 index 3, which leaves
        // index 1 to the axes and titles.
        set_colour(u.colour != 0 ? u.colour : j + 1);
      }
      dash_pattern(isty);
      gset_linetype(isty >= 1 && isty <= 4 ? isty : 1);
    } else if (rc::LCOLUSER) {
      std::string t = support::adjustl(c.title);
      const std::string_view tt = support::trim(t);
      const std::size_t blank = tt.find(' ');
      // The lookup key is the first word of the title, so "TEMP K" is searched as "TEMP"; a title
      // without a blank is used whole.
      std::string name = blank == std::string_view::npos || blank == 0 ? std::string(tt) : std::string(tt.substr(0, blank));
      trace({" YGP ", name});
      trace({" YGROUP ", c.title});
      int icol = 0;
      readcol_ft_pvkt(name, icol);
      trace({" ICOL ", icol});
      // Index 0 means that no colour is known for this name. The user is asked, and the answer is
      // filed under a key built from the same name.
      if (icol == 0) {
        const std::string q = " INDICE DE COULEUR POUR " + std::string(tt) + " ? ";
        say({q});
        if (!ask_colour(icol)) return false;
        loadmnmx_ft_pvkt("XPVKTCOL_" + name + "=", 1, static_cast<float>(icol), 7);
      }
      set_colour(icol);
    } else {
      set_colour(j + 1);
    }
    return true;
  }
  set_colour(1);
  // Without colour, width and style together tell curves apart: the width grows every four curves
  // while the style cycles through four. Curve 6 gets width 2 and style (6 - 1) % 4 + 1 = 2. From
  // curve 17 on, the width is 1 again.
  gset_linewidth(j <= 4 ? 1. : j <= 8 ? 2. : j <= 12 ? 3. : j <= 16 ? 4. : 1.);
  if (ax::LFT1STYLUSER) {
    say({" Rentrez le type de trait voulu :"});
    say({" Trait plein : 1, Tiretes : 2, Pointilles : 3, Tiretes longs-courts : 4"});
    // An abandoned question returns false through draw_frame, and several_variables then leaves
    // the held drawing unreleased.
    if (!ask_integer(isty)) return false;
    say({" Epaisseur des traits ? (valeur de base 1) "});
    if (!ask_line_width(kept::EPAIS)) return false;
    gset_linewidth(kept::EPAIS);
  } else {
    isty = (j - 1) % 4 + 1;
  }
  gset_linetype(1);
  dash_pattern(isty);
  return true;
}

// The legend entry of curve J.
void legend_entry(int j, int isty, float x1, float x2, float dy, float zwb, float zwt) {
  const kept::Curve &c = kept::curves[static_cast<std::size_t>(j - 1)];
  // Entries climb from the bottom of the window in steps of dy. With bounds 0 to 10 and 5 curves,
  // dy is 2 and curve 3 sits at 4; its text is then raised by 10/60, to about 4.17, to clear the
  // sample line.
  float zy = static_cast<float>(j - 1) * dy + zwb;
  // The legend lies to the right of the time window, so clipping would cut it away. It is switched
  // back on before the curve is drawn.
  gset_clip_ind(GIND_NO_CLIP);
  const int type = isty >= 1 && isty <= 4 ? isty : 1;
  gset_linetype(type);
  // A sample of the line is drawn only in monochrome; in colour the entry is the text alone.
  if (!nc::LCOLINE && !rc::LBLFT1SUP) {
    Gpoint pts[2] = {{x1, zy}, {x2, zy}};
    Gpoint_list line{2, pts};
    gpolyline(&line);
  }
  zy += (zwt - zwb) / 60.f;
  // Saves the width chosen by curve_style, since the text is written at width 1; it is put back at
  // the end for draw_curve.
  const Gdouble width = gks::line_width();
  gset_linetype(1);
  gset_linewidth(1.);
  say({" LFT1LUSER ****", rc::LFT1LUSER, j});
  if (rc::LFT1LUSER) say({" LFT1LUSER ****", rc::LFT1LUSER, j});
  std::string ycar30(kTitleLength, ' ');
  const std::string group_title = support::fit(support::adjustl(support::trim(c.title)), kTitleLength);
  if (rc::LFT1LUSER && j <= kUserCurves) {
    const UserCurve u = user_curve(j);
    ycar30 = support::fit(support::adjustl(u.title), kTitleLength);
    if (j <= 2) say({"YCAR30=", ycar30});
    if (j == 1) say({"CFT1TIT1 ", rc::CFT1TIT1});
    const std::string_view t = support::trim(ycar30);
    // The word "white" asks for a blank entry, whereas an empty user title falls back to the title
    // kept with the curve.
    if (t == "white" || t == "WHITE") ycar30.assign(kTitleLength, ' ');
    else if (t.empty()) ycar30 = group_title;
  } else {
    ycar30 = group_title;
  }
  say({"YCAR30=", ycar30});
  if (!rc::LBLFT1SUP) c_plchhq(x1, zy, std::string(support::trim_right(ycar30)).c_str(), 0.01f, 0.f, -1.f);
  gset_clip_ind(GIND_CLIP);
  dash_pattern(isty);
  gset_linewidth(width);
}

// The runs of curve J.
void draw_curve(int j, int isty) {
  const kept::Curve &c = kept::curves[static_cast<std::size_t>(j - 1)];
  // Works on copies: missing values are overwritten with kNull below, and the kept curve must not
  // change.
  std::vector<float> times = c.times, values = c.values;
  for (float &v : values)
    if (is_missing_in_curve(v)) v = kNull;
  const int n = static_cast<int>(values.size());
  const int nn = station_type() ? c.ist : 1;
  const PartTimes asked = part_times(j, nn);
  const std::vector<int> selected = asked.times();
  const bool range = asked.range;
  std::vector<int> runs = c.runs;
  // Runs are pairs of first and last positions, counted from 1. A curve without any is treated as
  // one run over all its points.
  if (runs.empty()) runs = {1, n};
  for (std::size_t r = 0; r + 1 < runs.size(); r += 2) {
    auto [jd, jf] = varfct_detail::run_positions(runs[r], runs[r + 1], selected);
    if (range) say({" JD JF APRES ", jd, jf});
    // The positions are clamped to the stored points, so 0 to 12 becomes 1 to 10 when n is 10. A
    // run left empty by the time selection is skipped rather than passed on with a count of zero
    // or less.
    jd = std::max(jd, 1), jf = std::min(jf, n);
    if (jf < jd) {
      trace({" ** varfct 1 JD,JF JD > JF .Suppression appel EZXY", jd, jf});
      continue;
    }
    gset_linetype(isty >= 1 && isty <= 4 ? isty : 1);
    c_agsetr("DAS/SE.", 1.f);
    int count = jf - jd + 1;
    // Fortran entry point: arguments go by address, and the last one is the length of the label.
    // Positions count from 1, so a run from 11 to 20 passes the address of element 10 and a count
    // of 10.
    ezxy_(&times[static_cast<std::size_t>(jd - 1)], &values[static_cast<std::size_t>(jd - 1)], &count, "\0", 1);
    // Empties the plotting buffer so that the line just drawn is out before the attributes change.
    c_sflush();
    c_agsetr("DAS/PA/1.", 65535.f);
  }
}

// Axes and titles.
void axes_and_titles(float zvl, float zvr, float zvb, float zvt) {
  // Undoes the colour, type and width left by the last curve, which would otherwise carry over to
  // the axes.
  set_colour(1);
  gset_linetype(1);
  gset_linewidth(1.);
  const int ixlb = rc::LNOLABELX ? 0 : 1, iylb = rc::LNOLABELY ? 0 : 1;
  if (!rc::LNOLABELX && rc::LHEURX)
    myheurx(ax::NFT1ITVXMJ, ax::NFT1ITVXMN, ax::NFT1ITVYMJ, ax::NFT1ITVYMN, ixlb, iylb, 5, 0.f, 0.f);
  else
    c_gridal(ax::NFT1ITVXMJ, ax::NFT1ITVXMN, ax::NFT1ITVYMJ, ax::NFT1ITVYMN, ixlb, iylb, 5, 0.f, 0.f);
  // The viewport has to be read before the c_set that follows, which replaces the mapping by the
  // unit square in which the titles are placed.
  const gks::Mapping m = gks::getset();
  rc::XCURVPTL = m.vl, rc::XCURVPTR = m.vr, rc::XCURVPTB = m.vb, rc::XCURVPTT = m.vt;
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  if (rc::LFACTIMP) factimp();
  const bool one_band = rc::LFT || rc::LPVKT;
  trace({one_band ? " **Passage LFT LPVKT 1" : " **Passage PAS LFT LPVKT 1"});
  // The axis titles sit below the frame by a share of the bottom margin, at most 0.05. With zvb at
  // 0.1, the LFT or LPVKT case gives about 0.067 and the other case 0.05.
  const float yx = zvb - std::min(one_band ? zvb / 3.f : zvb / 2.f, 0.05f);
  draw_slot_title("CTITXL", "", zvl, yx, kAxisTitleSize, -1.f);
  draw_slot_title("CTITXM", "", (zvl + zvr) / 2.f, yx, kAxisTitleSize, 0.f);
  draw_slot_title("CTITXR", rc::LHEURX ? "(H.)" : "(Sec.)", zvr + 0.03f, yx, kAxisTitleSize, -1.f);
  resolv_tity("CTITYT", zvl, zvr, zvb, zvt, "");
  resolv_tity("CTITYM", zvl, zvr, zvb, zvt, rc::LCNSUM ? "SUM(.TRUE.=1)" : "");
  resolv_tity("CTITYB", zvl, zvr, zvb, zvt, "");
  // The top titles in their built-in places; only their sizes can be set.
  for (const auto &[slot, where, size] : {std::tuple{"CTITT3", TitleSlot::T3, tit::XSZTITT3},
                                          std::tuple{"CTITT2", TitleSlot::T2, tit::XSZTITT2},
                                          std::tuple{"CTITT1", TitleSlot::T1, tit::XSZTITT1}}) {
    const TitlePlace p = built_in_place(where);
    draw_slot_title(slot, "", p.x, p.y, or_default(size, p.size), -1.f);
  }
  // The time line (B3) a little higher than the built-in one; smaller
  // without a sum.
  const TitlePlace b1 = title_place(TitleSlot::B1), b2 = title_place(TitleSlot::B2);
  const TitlePlace b3 = title_place(TitleSlot::B3, {kTitleX, 0.05f, rc::LCNSUM ? 0.009f : 0.008f});
  if (rc::LCNSUM) {
    draw_slot_title("CTITB1", ttl::CLEGEND, b1.x, b1.y, b1.size, -1.f);
    draw_slot_title("CTITB3", rc::CTIMECS, b3.x, b3.y, b3.size, -1.f);
    if (!support::trim(ttl::CLEGEND2).empty()) draw_slot_title("CTITB2", ttl::CLEGEND2, b2.x, b2.y, b2.size, -1.f);
  } else {
    draw_slot_title("CTITB3", "", b3.x, b3.y, b3.size, -1.f);
    draw_slot_title("CTITB2", "", b2.x, b2.y, b2.size, -1.f);
    draw_slot_title("CTITB1", "", b1.x, b1.y, b1.size, -1.f);
  }
}

// The time window of the frame, the curves' time offsets included; with
// APPLY the offsets are added to the kept times, with their warnings.
std::pair<float, float> time_window(bool apply) {
  // Tells a first time from the initial zeros, so that 0 does not slip into the window when every
  // time is larger.
  bool any = false;
  float zwl = 0.f, zwr = 0.f;
  for (int j = 1; j <= kept::ICOMPT; ++j) {
    const float t0 = time_offset(j, apply);
    for (float &kept_time : kept::curves[static_cast<std::size_t>(j - 1)].times) {
      const float t = kept_time + t0;
      // The shifted times are written back because draw_curve plots the kept times as they are. A
      // second call with apply set on the same curves would add the offsets twice.
      if (apply) kept_time = t;
      if (!any) zwl = zwr = t, any = true;
      zwl = std::min(zwl, t), zwr = std::max(zwr, t);
    }
  }
  // The user's window replaces the computed one only after the loop, so the offsets are still
  // applied to the curves.
  if (rc::LTIMEUSER) zwl = rc::XTIMEMIN, zwr = rc::XTIMEMAX;
  // A window of no width is opened by 1800 on each side: a single time of 3600 gives 1800 to 5400.
  if (zwl == zwr) zwl -= 1800.f, zwr += 1800.f;
  return {zwl, zwr};
}

// The frame, once it has all its curves: bounds, window, then each curve
// with its style and legend entry, then axes and titles. False when given
// up at a question.
bool draw_frame() {
  float zmin = 0.f, zmax = 1.f;
  // No valid value is not an abandoned question: true is returned, so the held drawing is released
  // with no curve or axis in it.
  if (!frame_bounds(zmin, zmax)) return true;
  const Viewport v = user_viewport(rc::LVPTFT1USER, {rc::XVPTFT1L, rc::XVPTFT1R, rc::XVPTFT1B, rc::XVPTFT1T}, "FT1",
                                   "XVPTFT1L,XVPTFT1R,XVPTFT1B,XVPTFT1T")
                         .value_or(Viewport{0.13f, 0.9f, 0.1f, 0.9f});
  const float zvl = v.l, zvr = v.r, zvb = v.b, zvt = v.t;
  // Time offsets and window.
  const auto [zwl, zwr] = time_window(true);
  const float zwb = zmin, zwt = zmax;
  formatxy(zwl, zwr, zwb, zwt);
  c_set(zvl, zvr, zvb, zvt, zwl, zwr, zwb, zwt, 1);
  // AUTOGRAPH is told to keep the mapping of the c_set above, to draw no background of its own and
  // not to advance the frame, so that each ezxy_ call adds its curve to the same axes.
  c_agsetf("SET.", 4.f);
  c_agsetf("BAC.", 4.f);
  c_agsetf("FRA.", 2.f);
  // Legend geometry.
  const float x1 = zwr + (zwr - zwl) / 50.f, x2 = x1 + (zwr - zwl) * 0.0625f;
  const float dy = (zwt - zwb) / static_cast<float>(kept::ISUPERDIA);
  // The order within a turn matters: curve_style sets the attributes and isty, legend_entry
  // changes some and restores the width, and draw_curve relies on the result.
  for (int j = 1; j <= std::min(kept::ISUPERDIA, kept::ICOMPT); ++j) {
    int isty = 1;
    if (!curve_style(j, isty)) return false;
    legend_entry(j, isty, x1, x2, dy, zwb, zwt);
    draw_curve(j, isty);
  }
  axes_and_titles(zvl, zvr, zvb, zvt);
  return true;
}

}  // namespace

// Returns false while more curves are awaited, and true once the picture is finished with, whether
// it was drawn, refused or abandoned.
bool several_variables(const std::vector<float> &times, const std::vector<float> &values) {
  keep_curve(times, values);
  if (kept::ICOMPT < kept::ISUPERDIA) return false;
  // An offset that blurs a curve's times, or a window no axis can be drawn
  // over, abandons the picture before any of it.
  bool drawable = true;
  // Offsets are only tested here, without being applied, so the kept times stay as stored until
  // draw_frame shifts them. The loop stops at the first curve refused.
  for (int j = 1; j <= kept::ICOMPT && drawable; ++j)
    drawable = offset_curve_drawable(j, time_offset(j, false), kept::curves[static_cast<std::size_t>(j - 1)].times);
  if (drawable) {
    const auto [wl, wr] = time_window(false);
    drawable = time_window_drawable(wl, wr);
  }
  if (!drawable) {
    kept::release();
    return true;
  }
  // The date stamp once the picture has all its curves: a request refused
  // after its first part leaves no page that holds only the date.
  // Colours and styles may be asked curve by curve: until the frame has
  // them all, what it draws is held back from the metafile.
  {
    HeldDrawing held(rc::LCOLUSER || ax::LFT1STYLUSER);
    if (nc::LDATFILE) datfile_fordiachro();
    // The date stamp is drawn inside the same hold, so when draw_frame returns false it is not
    // released either.
    if (draw_frame()) held.release();
  }
  // Restores the unit mapping and plain line attributes for whatever is drawn next, on the
  // abandoned path as well.
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  set_colour(1);
  gset_linewidth(1.);
  gset_linetype(1);
  c_agsetr("DAS/PA/1.", 65535.f);
  kept::release();
  return true;
}

}  // namespace zephlot::varfct_stages
