// Axes and closing steps of the vertical-plane image: the line sample of a
// superposed layer, the axes with their label formats (hours of a
// time-height diagram, a user hour axis, a log-pressure ordinate), the
// model levels drawn again over the contours, the end of CONPACK's work for
// the frame, the viewport kept for the end of frame, the time of an
// animation.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/axis_formats.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/myheurx.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/plots/vertical/imcou_stages.hpp"
#include "zephlot/plots/vertical/section_plot.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_imcou_fordiachro.hpp"

namespace zephlot {

namespace {
namespace ax = modd_ctl_axes_and_styl;
namespace ha = modd_hach;
namespace nc = modn_ncar;
namespace pa = modn_para;
namespace pv = modd_pvt;
namespace rc = modd_resolvcar;
namespace su = modd_super;
namespace kept = saved_imcou_fordiachro;
// Finishes a contoured vertical-plane picture once its lines are drawn, working from the SET call
// in force. The closing stage copies that mapping into the saved record, moves to unit coordinates
// for the line sample, then puts the mapping back before any axis is drawn. Hour ticks are placed
// in the data window; the frame and the other labels follow in the window that the user's factors
// or bounds may have replaced. The data window must come back before the model levels are traced
// and the viewport is recorded. The stage ends in unit coordinates.
constexpr float kUnset = -999.f;

// The ticks and labels of the hours of a time-height diagram: labels on
// the whole hours of the label period, ticked or not, long ticks at them,
// and the two ends of the window labelled.
void hour_axis() {
  const float zwl = kept::ZWL, zwr = kept::ZWR, zwb = kept::ZWB, zwt = kept::ZWT;
  // Without the user's own period, labels come every 6 hours when the window exceeds 24 hours,
  // otherwise every 3: a window of 0 to 172800 s is 48 hours and takes 6.
  const int period = rc::LMYHEURX ? rc::NHEURXLBL : (zwr - zwl) / 3600.f > 24.f ? 6 : 3;
  if ((rc::LMYHEURX && rc::NHEURXGRAD <= 0) || period <= 0 || (rc::LAXEXUSER && rc::LNOLABELX)) return;
  HourAxisRule rule;
  rule.labels_on_whole_hours = true, rule.factor = false, rule.hundredths_below_one = false;
  // Turns a fixed distance on the frame into ordinate units. With a viewport 0.8 high and heights
  // from 0 to 16000, 0.02 becomes 16000 / 40 = 400. On pressures the top value is the smaller, so
  // the offset is negative and subtracting it gives a higher pressure, still below the foot.
  const float offset = (zwt - zwb) / ((kept::ZVT - kept::ZVB) / (pv::LPRESY ? 0.05f : 0.02f));
  for (const HourMark &m : hour_marks(zwl, zwr, rule)) {
    const float zj = static_cast<float>(m.seconds);
    if (m.ticked) {
      const bool on_period = std::fmod(m.seconds / 3600., static_cast<double>(period)) == 0.;
      const float q = pv::LPRESY ? 60.f : (on_period ? 90.f : 120.f);
      c_frstpt(zj, zwb);
      c_vector(zj, zwb + (zwt - zwb) / q);
    }
    if (!rc::LNOLABELX && m.labelled) c_plchhq(zj, zwb - offset, m.label.c_str(), 0.01f, 0.f, 0.f);
  }
}

// The user hour axis (hours.minutes bounds, NCVITVXMJ intervals).
void user_hour_axis() {
  // Hours.minutes to minutes: 6.30 gives 360 + 30 = 390.
  auto minutes = [](float hm) {
    const float whole = std::trunc(hm);
    return 60.f * whole + 100.f * (hm - whole);
  };
  const int n = ax::NCVITVXMJ;
  if (n < 1) return;
  const float d = minutes(rc::XAXEXUSERD), f = minutes(rc::XAXEXUSERF);
  std::vector<float> ztdx(static_cast<std::size_t>(n));
  for (int j = 1; j <= n; ++j) ztdx[static_cast<std::size_t>(j - 1)] = d + static_cast<float>(j - 1) * (f - d) / static_cast<float>(n);
  // GRIDAL draws the ticks but no abscissa labels, since it would write plain numbers; the loop
  // below writes the hours instead.
  c_gridal(n, ax::NCVITVXMN, 0, 0, 0, 1, 5, 0.f, 0.f);
  const gks::Mapping w = gks::getset();
  // N intervals need N + 1 labels, the last taken from the end bound itself. From 6.00 to 18.00
  // with 4 intervals the step is 180 minutes: 06H00, 09H00, 12H00, 15H00, 18H00.
  for (int j = 1; j <= n + 1; ++j) {
    const float t = j == n + 1 ? f : ztdx[static_cast<std::size_t>(j - 1)];
    float hours = std::trunc(t / 60.f);
    const float mins = t - 60.f * hours;
    if (rc::L24H)
      for (int pass = 0; pass < 10; ++pass) {
        // Each pass removes at most one day, so 49H30 becomes 25H30, then 01H30. An exact 24H00 is
        // kept, while 24H30 becomes 00H30.
        if (hours > 24.f) hours -= 24.f;
        else if (hours == 24.f && mins != 0.f) hours = 0.f;
      }
    const std::string label = support::format("(I2.2,\"H\",I2.2)", {static_cast<int>(std::lround(hours)),
                                                                     static_cast<int>(std::lround(mins))});
    // The step is in the user's hours.minutes units, so the window with the user's bounds must
    // still be in force here.
    const float x = w.wl + static_cast<float>(j - 1) * (rc::XAXEXUSERF - rc::XAXEXUSERD) / static_cast<float>(n);
    c_plchhq(x, w.wb - (w.wt - w.wb) / 40.f, label.c_str(), 0.01f, 0.f, 0.f);
  }
}

}  // namespace

namespace section_plot {

std::string axis_format(bool user, const std::string &format, const char *fallback) {
  // The qualification matters: the unqualified name would find this same function and recurse
  // without end.
  return support::fit(zephlot::axis_format(user, format, fallback), kLongestAxisFormat);
}

// Replaces the window while keeping viewport and mapping mode, and returns true only if it did, so
// the caller knows to put its saved mapping back. A factor on either axis takes precedence over
// typed bounds on both. With heights_only the abscissa settings are ignored.
bool axis_window(const gks::Mapping &m, bool heights_only) {
  float wl = m.wl, wr = m.wr, wb = m.wb, wt = m.wt;
  const bool fact_x = rc::LFACTAXEX && !heights_only, user_x = rc::LAXEXUSER && !heights_only;
  if (fact_x || rc::LFACTAXEY) {
    if (fact_x) wl *= rc::XFACTAXEX, wr *= rc::XFACTAXEX;
    if (rc::LFACTAXEY) wb *= rc::XFACTAXEY, wt *= rc::XFACTAXEY;
  } else if (user_x || rc::LAXEYUSER) {
    if (user_x) wl = rc::XAXEXUSERD, wr = rc::XAXEXUSERF;
    if (rc::LAXEYUSER) wb = rc::XAXEYUSERD, wt = rc::XAXEYUSERF;
  } else {
    return false;
  }
  c_set(m.vl, m.vr, m.vb, m.vt, wl, wr, wb, wt, m.mode);
  return true;
}

// Only equal bounds are refused; a reversed window passes, as a pressure ordinate needs its larger
// value at the foot. On refusal LPBREAD is raised as well as false returned.
bool window_drawable(std::string_view routine, float wl, float wr, float wb, float wt) {
  if (wl != wr && wb != wt) return true;
  say({" " + std::string(routine) + " : fenetre vide (", wl, " - ", wr, " , ", wb, " - ", wt, ") ; dessin abandonne"});
  modd_alloc_fordiachro::LPBREAD = true;
  return false;
}

}  // namespace section_plot

// Expects the foot pressure in phmin and the top in phmax, so labels run downwards in value. Both
// are references and may be rescaled for the caller too.
void axelogpres(float &phmin, float &phmax) {
  if (!pv::LPRESY) return;
  const gks::Mapping m = gks::getset();
  auto label = [&](long j, float x, float value) {
    std::string t = support::format("(F5.0)", {value});
    t = support::fit(std::string(support::trim_right(t)), 5);
    const std::string r = std::string(5 - std::string(support::trim_right(t)).size(), ' ') +
                          std::string(support::trim_right(t));
    c_plchhq(x, static_cast<float>(j), r.c_str(), 13.f, 0.f, 1.f);
    c_frstpt(m.wl, static_cast<float>(j));
    // The tick is 0.015 of the frame long, converted to abscissa units by the ratio of window
    // width to viewport width.
    c_vector(m.wl + (m.wr - m.wl) / (m.vr - m.vl) * 0.015f, static_cast<float>(j));
    return r;
  };
  // The bounds are sorted because a pressure window is reversed, and rounded so that an edge held
  // as 99999.99 still admits the label at 100000.
  const float lo = std::round(std::min(m.wt, m.wb)), hi = std::round(std::max(m.wt, m.wb));
  auto inside = [&](long j) { return static_cast<float>(j) >= lo && static_cast<float>(j) <= hi; };
  if (pv::XPMAX != 0.f && pv::XPMIN != 0.f && pv::XPINT != 0.f) {
    // Values below 1300 are scaled by 100 and stored back, so 1000 becomes 100000 and is not
    // scaled again on the next call.
    if (pv::XPMIN < 1300.f) pv::XPMIN *= 100.f, pv::XPMAX *= 100.f, pv::XPINT *= 100.f;
    const long first = static_cast<long>(pv::XPMIN), last = static_cast<long>(pv::XPMAX);
    const long step = static_cast<long>(std::abs(pv::XPINT));
    // The step is truncated to an integer; an interval of 0.5 would become 0 and the loop below
    // would never end.
    if (step < 1) {
      say({" axelogpres : pas XPINT ", pv::XPINT, " nul en Pa ; pas d'etiquettes de pression"});
      return;
    }
    for (long j = first; j >= last; j -= step)
      if (inside(j)) label(j, m.wl - m.wl / 110.f, pv::XPINT > 1000.f ? static_cast<float>(j) / 100.f : static_cast<float>(j));
    return;
  }
  if (phmin < 1300.f) phmin *= 100.f, phmax *= 100.f;
  const long first = static_cast<long>(phmin), last = static_cast<long>(phmax);
  // Without user bounds, labels are 10000 Pa apart: 1000 and 200 become 100000 and 20000, giving
  // 1000, 900 and so on down to 200, less those outside the window.
  for (long j = first; j >= last; j -= 10000) {
    if (!inside(j)) continue;
    const float value = phmax > 1300.f ? static_cast<float>(j) / 100.f : static_cast<float>(j);
    say({" **axelogpres PHMIN,PHMAX ", phmin, phmax});
    const std::string t = label(j, m.wl - m.wl / 100.f, value);
    say({" **axelogpres ZWL-ZWL/20.,FLOAT(J),YCAR ", m.wl - m.wl / 20.f, static_cast<float>(j), t});
  }
}

namespace imcou {

void axes_and_closing(Call &c) {
  // The line sample of a superposed layer.
  c_getset(&kept::ZVL, &kept::ZVR, &kept::ZVB, &kept::ZVT, &kept::ZWL, &kept::ZWR, &kept::ZWB, &kept::ZWT, &kept::ID);
  c_setusv("MI", 1);
  // Unit coordinates let the sample be placed in fractions of the frame, whatever the data window.
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  const bool sample = !hatched_layer() && su::LSUPER && su::NSUPER > 1 &&
                      (nc::LCOLAREA || (!ha::LHACH1 && !ha::LHACH2) || rc::NSUPERDIA != 2);
  if (sample) {
    // Each layer has its own slot, 0.24 wide: layer 2 starts at 0.1, layer 3 at 0.34.
    const float x0 = static_cast<float>(su::NSUPER - 2) * 0.24f + 0.1f;
    const bool bars = rc::NSUPERDIA >= 2 && (ha::LHACH2 || ha::LHACH3);
    if (c.kind == Kind::TimeHeight) {
      const float d = bars ? 0.036f : 0.016f;
      c_frstpt(x0, kept::ZVT + d);
      c_vector(x0 + 0.03f, kept::ZVT + d);
    } else {
      gset_linewidth(nc::XLWIDTH);
      // Starts the sample after the frame text, at 0.009 per character plus two spare: 20
      // characters shift it by 0.198.
      const float len = static_cast<float>(support::trim_right(c.frame_text).size() + 2) * 0.009f;
      const float d = bars ? 0.05f : 0.03f;
      c_frstpt(x0 + len, kept::ZVT + d);
      c_vector(x0 + len + 0.03f, kept::ZVT + d);
    }
  }

  // Axes.
  c_setusv("MI", kept::IMI);
  c_set(kept::ZVL, kept::ZVR, kept::ZVB, kept::ZVT, kept::ZWL, kept::ZWR, kept::ZWB, kept::ZWT, kept::ID);
  gset_linewidth(1.);
  gset_linetype(1);
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  // Ticks and labels may lie outside the viewport and would be cut off by clipping.
  gset_clip_ind(GIND_NO_CLIP);
  // Makes GRIDAL write its labels through PLCHHQ.
  c_gaseti("LTY", 1);
  const bool hours = c.kind == Kind::TimeHeight && rc::LHEURX;
  const std::string fx = section_plot::axis_format(rc::LFMTAXEX, rc::CFMTAXEX, "(F8.0)");
  // The ordinate labels of a time diagram take the width its heights or
  // distances need.
  const std::string fy = section_plot::axis_format(
      rc::LFMTAXEY, rc::CFMTAXEY, hours ? whole_number_format(kept::ZWB, kept::ZWT, 7).c_str() : "(F8.0)");
  c_labmod(fx.c_str(), fy.c_str(), 0, 0, rc::NSZLBX, rc::NSZLBY, 0, 0, 0);
  const int ixlb = rc::LNOLABELX ? 0 : 1, iylb = rc::LNOLABELY ? 0 : 1;
  if (hours) {
    // Must precede axis_window: the marks are placed in seconds of the data window.
    hour_axis();
    const gks::Mapping m = gks::getset();
    const bool windowed = section_plot::axis_window(m);
    if (pv::LPRESY) {
      axelogpres(pa::XHMIN, pa::XHMAX);
      // Draws the bare frame only, as the hours and pressures have their own labels.
      c_gridal(0, 0, 0, 0, 0, 0, 5, 0.f, 0.f);
    } else {
      c_gridal(0, 0, ax::NCVITVYMJ, ax::NCVITVYMN, 0, iylb, 5, 0.f, 0.f);
    }
    // Takes over in the case where hour_axis returns without drawing, and must run before the data
    // window is restored.
    if (rc::LAXEXUSER && rc::LHEURX && rc::LNOLABELX) user_hour_axis();
    if (windowed) gks::set(m);
  } else if (first_layer() || (superposed_layer(2) && rc::LISOWHI2) || (superposed_layer(3) && rc::LISOWHI3)) {
    const gks::Mapping m = gks::getset();
    const bool windowed = section_plot::axis_window(m);
    if (pv::LPRESY) {
      axelogpres(pa::XHMIN, pa::XHMAX);
      c_gridal(ax::NCVITVXMJ, ax::NCVITVXMN, 0, 0, ixlb, 0, 5, 0.f, 0.f);
    } else {
      c_gridal(ax::NCVITVXMJ, ax::NCVITVXMN, ax::NCVITVYMJ, ax::NCVITVYMN, ixlb, iylb, 5, 0.f, 0.f);
    }
    if (windowed) gks::set(m);
  }

  // The model levels of an x-z plane, the end of CONPACK, and the viewport
  // kept for the texts.
  if (!modd_defcv::LDEFCV2CC && pa::NLANGLE == 0 && pa::XIDEBCOU == kUnset && nc::LXZ) {
    gset_clip_ind(GIND_NO_CLIP);
    tracexz();
    gset_clip_ind(GIND_CLIP);
  }
  // 16 is CONPACK's default level selection, put back after each layer; the full reset waits for
  // the last layer of a superposition.
  c_cpseti("CLS", 16);
  if (!su::LSUPER || su::NSUPER == rc::NSUPERDIA) c_cprset();
  gset_linetype(1);
  c_getset(&kept::ZVL, &kept::ZVR, &kept::ZVB, &kept::ZVT, &kept::ZWL, &kept::ZWR, &kept::ZWB, &kept::ZWT, &kept::ID);
  // Recorded before the final SET call, which would otherwise leave the whole frame as the
  // viewport.
  rc::XCURVPTL = kept::ZVL, rc::XCURVPTR = kept::ZVR, rc::XCURVPTB = kept::ZVB, rc::XCURVPTT = kept::ZVT;
  if (rc::LANIMT) {
    const float x = (0.002f - kept::ZVL) * (kept::ZWR - kept::ZWL) / (kept::ZVR - kept::ZVL);
    const float y = (0.05f - kept::ZVB) * (kept::ZWT - kept::ZWB) / (kept::ZVT - kept::ZVB);
    c_plchhq(x, y, support::fit(rc::CTIMEC, 16).c_str(), 0.009f, 0.f, -1.f);
  }
  c_setusv("MI", 1);
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
}

}  // namespace imcou

}  // namespace zephlot
