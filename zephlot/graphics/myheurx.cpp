#include "zephlot/graphics/myheurx.hpp"

#include <algorithm>
#include <cmath>

#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;

// Most ticks drawn on one axis, and the widest window (seconds) whose ends
// are taken as they are.
constexpr long kMostTicks = 10000;
constexpr float kLongestWindow = 1.e15f;

// Tick step in seconds and label step in hours.
struct Steps {
  long tick = 3600;
  int label = 3;
};

Steps steps_of(float wl, float wr) {
  if (rc::LMYHEURX) return {3600L * rc::NHEURXGRAD, rc::NHEURXLBL};
  if ((wr - wl) / 3600.f > 24.f) return {10800, 6};
  return {3600, 3};
}

// Smallest multiple of STEP not below T (STEP > 0).
long first_multiple(long t, long step) {
  const long q = t / step;
  return q * step >= t ? q * step : (q + 1) * step;
}

// An hour value as the axis writes it: two decimals below one hour, whole
// hours otherwise, in as many characters as the value needs (one more for
// a sign).
std::string hour_text(float h) {
  const float a = std::fabs(h);
  const int sign = h < 0.f ? 1 : 0;
  if (a < 1.f) return support::format(sign ? "(F5.2)" : "(F4.2)", {h});
  const int width = (a < 10.f ? 2 : a < 100.f ? 3 : 4) + sign;
  return support::format("(F" + std::to_string(width) + ".0)", {h});
}

void trace_window(const char *what, float l, float r, float b, float t) { say({what, l, r, b, t}); }

}  // namespace

std::vector<HourMark> hour_marks(float wl, float wr) {
  std::vector<HourMark> marks;
  const Steps s = steps_of(wl, wr);
  if (s.tick <= 0) return marks;
  // Truncated ends, either order, held where a long holds them.
  auto held = [](float w) { return static_cast<long>(std::clamp(w, -kLongestWindow, kLongestWindow)); };
  long lo = held(wl), hi = held(wr);
  if (lo > hi) std::swap(lo, hi);
  // A window of years (a mistyped time range) gets every k-th tick only.
  const long first = first_multiple(lo, s.tick);
  long step = s.tick;
  if (first <= hi && (hi - first) / s.tick >= kMostTicks) {
    step = s.tick * ((hi - first) / s.tick / kMostTicks + 1);
    say({" **myheurx fenetre de ", static_cast<float>(hi - lo) / 3600.f, " heures : une graduation sur ",
         static_cast<int>(step / s.tick)});
  }
  for (long t = first; t <= hi; t += step) {
    HourMark m;
    m.seconds = t;
    const float h = rc::LMYHEURX ? static_cast<float>(t / s.tick) * static_cast<float>(rc::NHEURXGRAD)
                                 : static_cast<float>(t) / 3600.f;
    m.labelled = s.label != 0 && std::fmod(h, static_cast<float>(s.label)) == 0.f;
    if (m.labelled) m.label = hour_text(rc::LFACTAXEX ? h * rc::XFACTAXEX : h);
    marks.push_back(std::move(m));
  }
  return marks;
}

void myheurx(int, int, int mjry, int mnry, int ixlb, int iylb, int igph, float xint, float yint) {
  // 1. The mapping at entry, restored at the end.
  const gks::Mapping entry = gks::getset();
  const float wl = entry.wl, wr = entry.wr, wb = entry.wb, wt = entry.wt;
  // 2-3. Hour ticks and labels.
  for (const HourMark &m : hour_marks(wl, wr)) {
    const float x = static_cast<float>(m.seconds);
    if (ixlb == 1) {
      c_frstpt(x, wb);
      c_vector(x, wb + (wt - wb) / 90.f);
      c_frstpt(x, wt);
      c_vector(x, wt - (wt - wb) / 90.f);
    }
    gset_clip_ind(GIND_NO_CLIP);
    if (ixlb == 1 && !rc::LNOLABELX && m.labelled)
      c_plchhq(x, wb - (wt - wb) / 40.f, m.label.c_str(), 0.01f, 0.f, 0.f);
  }
  // 4-5. Scaled or user axes.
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
  // 6. The x window in hours.
  w.wl /= 3600.f, w.wr /= 3600.f;
  gks::set(w);
  trace_window("**myheurx ZWLL/3600,ZWRR/3600,ZWBB,ZWTT ", w.wl, w.wr, w.wb, w.wt);
  // 7. Frame and y axis; GRIDAL writes no x labels.
  int xs = 0, ys = 0;
  if (rc::LNOLABELX) xs = ixlb == -1 ? -1 : 0, ys = rc::LNOLABELY ? 0 : iylb;
  else if (rc::LNOLABELY) xs = ixlb == 1 ? 0 : ixlb, ys = 0;
  else xs = ixlb == 1 ? 0 : ixlb, ys = iylb;
  c_gridal(0, 0, mjry, mnry, xs, ys, igph, xint, yint);
  // 8. The mapping of entry; clipping on.
  gks::set(entry);
  gset_clip_ind(GIND_CLIP);
}

}  // namespace zephlot
