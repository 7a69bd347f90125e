#include "zephlot/graphics/myheurx.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;

// Most labels of an axis thinned to kMostHourMarks marks.
constexpr long kMostThinnedLabels = 12;
// An end of the window gets its own label unless it would run into a
// label near it: a character of a label takes about this fraction of an
// axis (labels of size 0.01 on an axis of three quarters of the frame),
// and labels keep this fraction apart.
constexpr double kCharOfAxis = 0.0165;
constexpr double kLabelGap = 0.01;
// Beyond this many seconds an end is written in hours only.
constexpr double kMinutesUpTo = 1.e12;

// Tick step in seconds and label step in hours.
struct Steps {
  double tick = 3600.;
  int label = 3;
};

Steps steps_of(float wl, float wr) {
  if (rc::LMYHEURX) return {3600. * rc::NHEURXGRAD, rc::NHEURXLBL};
  if ((wr - wl) / 3600.f > 24.f) return {10800., 6};
  return {3600., 3};
}

// The hour label of a mark at T seconds.
std::string mark_text(double t, const HourAxisRule &rule) {
  const float h = static_cast<float>(t / 3600.);
  return hour_text(rule.factor && rc::LFACTAXEX ? h * rc::XFACTAXEX : h, rule.hundredths_below_one);
}

// The label of an end of the window at T seconds: in the unit of the other
// labels when the factor scales them or T is a whole hour, else in hours
// and minutes ("0H10").
std::string end_text(double t, const HourAxisRule &rule) {
  if ((rule.factor && rc::LFACTAXEX) || std::fmod(t, 3600.) == 0. || std::fabs(t) >= kMinutesUpTo)
    return mark_text(t, rule);
  const double minutes = std::round(std::fabs(t) / 60.);
  const long hours = static_cast<long>(minutes / 60.), rest = static_cast<long>(minutes - 60. * hours);
  return (t < 0. ? "-" : "") + std::to_string(hours) + "H" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// The ticks of the window LO..HI (its ends truncated to whole seconds):
// the multiples of STEP, or, with the whole-hour rule, the whole hours
// that are ticks or labels; at most kMostHourMarks of them, every k-th
// beyond with a line that says so.
std::vector<HourMark> ticks_of(double lo, double hi, const Steps &s, const HourAxisRule &rule) {
  std::vector<HourMark> marks;
  const double lo_t = std::trunc(lo), hi_t = std::trunc(hi);
  // With the whole-hour rule every mark is a multiple of the tick step or
  // of the label period: their largest common step is visited.
  double visit = s.tick;
  if (rule.labels_on_whole_hours) {
    const double period = 3600. * s.label;
    visit = period > 0. && period < 1.e12 && s.tick < 1.e12
                ? static_cast<double>(std::gcd(static_cast<long>(s.tick), static_cast<long>(period)))
                : 3600.;
  }
  double first = std::ceil(lo_t / visit) * visit;
  const double count = first <= hi_t ? std::floor((hi_t - first) / visit) + 1. : 0.;
  if (count <= static_cast<double>(kMostHourMarks)) {
    // Counted, not stepped: far from 0 a step may not move a double.
    for (long j = 0; j < static_cast<long>(count); ++j) {
      const double t = first + static_cast<double>(j) * visit;
      HourMark m;
      m.seconds = t;
      const float h = static_cast<float>(t / 3600.);
      m.ticked = std::fmod(t, s.tick) == 0.;
      m.labelled = s.label != 0 && std::fmod(h, static_cast<float>(s.label)) == 0.f;
      if (!m.ticked && !m.labelled) continue;
      if (m.labelled) m.label = mark_text(t, rule);
      marks.push_back(std::move(m));
    }
    return marks;
  }
  // A window of years (a mistyped range, times far too large): every k-th
  // tick, and a dozen labels among them.
  const double k = std::ceil(count / static_cast<double>(kMostHourMarks));
  const double step = s.tick * k;
  say({" **myheurx fenetre de ", static_cast<float>((hi - lo) / 3600.), " heures : une graduation sur ",
       static_cast<float>(k)});
  first = std::ceil(lo_t / step) * step;
  const long n = first <= hi_t ? static_cast<long>(std::min(std::floor((hi_t - first) / step) + 1., 1. * kMostHourMarks)) : 0;
  const long every = std::max(1L, (n + kMostThinnedLabels - 1) / kMostThinnedLabels);
  for (long j = 0; j < n; ++j) {
    HourMark m;
    m.seconds = first + static_cast<double>(j) * step;
    m.labelled = j % every == 0;
    if (m.labelled) m.label = mark_text(m.seconds, rule);
    marks.push_back(std::move(m));
  }
  return marks;
}

// A label at the end T of a window of SPAN seconds, unless it would run
// into a label near it.
void label_end(std::vector<HourMark> &marks, double t, double span, bool at_front, const HourAxisRule &rule) {
  const std::string text = end_text(t, rule);
  for (const HourMark &m : marks) {
    if (!m.labelled) continue;
    const double room = (static_cast<double>(text.size() + m.label.size()) / 2. * kCharOfAxis + kLabelGap) * span;
    if (std::fabs(m.seconds - t) <= room) return;
  }
  for (HourMark &m : marks)
    if (m.seconds == t) {
      m.labelled = true;
      m.label = text;
      return;
    }
  HourMark end;
  end.seconds = t;
  end.ticked = false;
  end.labelled = true;
  end.label = text;
  marks.insert(at_front ? marks.begin() : marks.end(), std::move(end));
}

void trace_window(const char *what, float l, float r, float b, float t) { say({what, l, r, b, t}); }

}  // namespace

std::string hour_text(float h, bool hundredths) {
  if (!std::isfinite(h)) return "";
  const float a = std::fabs(h);
  const int sign = h < 0.f ? 1 : 0;
  if (hundredths && a < 1.f) return support::format(sign ? "(F5.2)" : "(F4.2)", {h});
  return support::format("(F" + std::to_string(whole_number_width(h)) + ".0)", {h});
}

std::vector<HourMark> hour_marks(float wl, float wr, const HourAxisRule &rule) {
  if (!std::isfinite(wl) || !std::isfinite(wr)) {
    say({" **myheurx fenetre de temps non finie (", wl, ",", wr, ") : axe des heures sans graduation"});
    return {};
  }
  const Steps s = steps_of(wl, wr);
  if (!(s.tick > 0.)) return {};
  const double lo = std::min<double>(wl, wr), hi = std::max<double>(wl, wr);
  std::vector<HourMark> marks = ticks_of(lo, hi, s, rule);
  label_end(marks, lo, hi - lo, true, rule);
  if (hi != lo) label_end(marks, hi, hi - lo, false, rule);
  return marks;
}

void myheurx(int, int, int mjry, int mnry, int ixlb, int iylb, int igph, float xint, float yint) {
  // The mapping at entry, restored at the end.
  const gks::Mapping entry = gks::getset();
  const float wl = entry.wl, wr = entry.wr, wb = entry.wb, wt = entry.wt;
  // Hour ticks and labels.
  for (const HourMark &m : hour_marks(wl, wr)) {
    const float x = static_cast<float>(m.seconds);
    if (ixlb == 1 && m.ticked) {
      c_frstpt(x, wb);
      c_vector(x, wb + (wt - wb) / 90.f);
      c_frstpt(x, wt);
      c_vector(x, wt - (wt - wb) / 90.f);
    }
    gset_clip_ind(GIND_NO_CLIP);
    if (ixlb == 1 && !rc::LNOLABELX && m.labelled)
      c_plchhq(x, wb - (wt - wb) / 40.f, m.label.c_str(), 0.01f, 0.f, 0.f);
  }
  // Scaled or user axes.
  gks::Mapping w = gks::getset();
  trace_window("**myheurx ZWLL,ZWRR,ZWBB,ZWTT ", w.wl, w.wr, w.wb, w.wt);
  if (rc::LFACTAXEX || rc::LFACTAXEY) {
    if (rc::LFACTAXEX) w.wl *= rc::XFACTAXEX, w.wr *= rc::XFACTAXEX;
    if (rc::LFACTAXEY) w.wb *= rc::XFACTAXEY, w.wt *= rc::XFACTAXEY;
    gks::set(w);
  } else if (rc::LAXEXUSER || rc::LAXEYUSER) {
    if (rc::LAXEXUSER) w.wl = rc::XAXEXUSERD, w.wr = rc::XAXEXUSERF;
    if (rc::LAXEYUSER) w.wb = rc::XAXEYUSERD, w.wt = rc::XAXEYUSERF;
    gks::set(w);
  }
  trace_window("**myheurx ZWLL,ZWRR,ZWBB,ZWTT ", w.wl, w.wr, w.wb, w.wt);
  w = gks::getset();
  trace_window("**myheurx ZWLL,ZWRR,ZWBB,ZWTT ", w.wl, w.wr, w.wb, w.wt);
  // The x window in hours.
  w.wl /= 3600.f, w.wr /= 3600.f;
  gks::set(w);
  trace_window("**myheurx ZWLL/3600,ZWRR/3600,ZWBB,ZWTT ", w.wl, w.wr, w.wb, w.wt);
  // Frame and y axis; GRIDAL writes no x labels.
  int xs = 0, ys = 0;
  if (rc::LNOLABELX) xs = ixlb == -1 ? -1 : 0, ys = rc::LNOLABELY ? 0 : iylb;
  else if (rc::LNOLABELY) xs = ixlb == 1 ? 0 : ixlb, ys = 0;
  else xs = ixlb == 1 ? 0 : ixlb, ys = iylb;
  c_gridal(0, 0, mjry, mnry, xs, ys, igph, xint, yint);
  // The mapping of entry; clipping on.
  gks::set(entry);
  gset_clip_ind(GIND_CLIP);
}

}  // namespace zephlot
