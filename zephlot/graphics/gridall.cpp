/*
 * Caps the tick counts of linear axes, then leaves the drawing to pkg_gridal_. gridal_ reads the
 * viewport and axis mode with getset and passes each linear axis's counts through bound, which
 * takes its limits from shown_divisions.
 */
#include "zephlot/graphics/gridall.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/ncarg.hpp"

namespace zephlot {

int axis_units(float extent) {
  return std::max(1, static_cast<int>(std::fabs(extent) * static_cast<float>(kPlotterUnitsAcross)));
}

AxisDivisions shown_divisions(AxisDivisions asked, float extent) {
  const int units = axis_units(extent);
  AxisDivisions d{std::clamp(asked.major, 0, units), std::max(asked.minor, 0)};
  // The product is taken in 64 bits because two large counts would overflow an int. With extent
  // 0.5 there are 512 units: 100 x 10 asked makes 1000, so minor becomes 512 / 100 = 5.
  if (d.major > 0 && static_cast<std::int64_t>(d.major) * d.minor > units) d.minor = std::max(1, units / d.major);
  return d;
}

namespace {

// Which axes of the mapping in force are logarithmic (SPPS's "LS": 2 the y
// axis, 3 the x axis, 4 both).
bool log_x(int mode) { return mode == 3 || mode == 4; }
bool log_y(int mode) { return mode == 2 || mode == 4; }

// The divisions of axis NAME as drawn; said when a count is lowered.
void bound(const char *name, int &major, int &minor, float extent) {
  const AxisDivisions shown = shown_divisions({major, minor}, extent);
  // Compared with the counts held at 0, so a negative count alone prints no message.
  if (shown.major != std::max(major, 0) || shown.minor != std::max(minor, 0))
    say({" GRIDAL : axe ", name, " de", axis_units(extent), " unites de trace pour", major, " x", minor,
         " divisions ;", shown.major, " x", shown.minor, " tracees"});
  major = shown.major, minor = shown.minor;
}

}  // namespace

}  // namespace zephlot

extern "C" void gridal_(int *mjrx, int *mnrx, int *mjry, int *mnry, int *ixlb, int *iylb, int *igph, float *xint,
                        float *yint) {
  const zephlot::gks::Mapping m = zephlot::gks::getset();
  // Local copies, because bound rewrites its arguments and the caller's counts must stay as they
  // were.
  int major_x = *mjrx, minor_x = *mnrx, major_y = *mjry, minor_y = *mnry;
  if (!zephlot::log_x(m.mode)) zephlot::bound("X", major_x, minor_x, m.vr - m.vl);
  if (!zephlot::log_y(m.mode)) zephlot::bound("Y", major_y, minor_y, m.vt - m.vb);
  pkg_gridal_(&major_x, &minor_x, &major_y, &minor_y, ixlb, iylb, igph, xint, yint);
}
