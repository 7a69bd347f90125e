/*
 * Draws the fixed lines and labels that lie behind a sounding curve, in chart units where height
 * follows the logarithm of pressure and isotherms lean to the right. The outline comes first
 * because it sets the mapping in which the later steps draw. Colours are state carried from step
 * to step: moist adiabats and mixing-ratio lines use the red text and green lines set just before
 * them, and the temperature ticks keep the orange left by the isobars. Reordering the steps
 * therefore changes colours.
 */
#include "zephlot/plots/profiles/sounding_background.hpp"

#include <cmath>
#include <algorithm>
#include <string>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/wtstr.hpp"
#include "zephlot/plots/profiles/thermo.hpp"

namespace zephlot {

namespace {

constexpr float kLeft = -19.0f, kRight = 27.1f, kTop = 44.061f;
// The corner cut along the line from (27.1, 9.0) to (18.6, 17.53).
constexpr float kCutRight = 18.6f;
constexpr int kOrange = 62, kRed = 2, kGreen = 3;

constexpr int kMoistPattern = 990, kMixingPattern = 29127, kDryPattern = 13107;

void colours(int text, int line) {
  gset_text_colr_ind(text);
  gset_line_colr_ind(line);
  gset_fill_colr_ind(line);
}

void dash(int pattern) { c_dashdb(&pattern); }

// INT(V) written with FORMAT, left-adjusted and trimmed.
std::string label(std::string_view format, int v) {
  return std::string(support::trim(support::format(format, {v})));
}

void outline() {
  colours(kOrange, kOrange);
  set_chart_mapping();
  float x[] = {kLeft, kRight, kRight, kCutRight, kCutRight, kLeft, kLeft};
  float y[] = {0.f, 0.f, 9.0f, 17.53f, kTop, kTop, 0.f};
  c_curve(x, y, 7);
}

void moist_adiabats() {
  for (int i = 1; i <= 7; ++i) {
    const float t0 = 32.f - 4.f * static_cast<float>(i - 1);
    dash(kMoistPattern);
    // The parameter is fixed by saturated air at t0 and 1000 hPa; tsa then recovers the
    // temperature of that same adiabat at each pressure, from 1000 down to 200 hPa in steps of 10.
    const float parameter = os(t0 + 273.16f, 1000.f);
    float x[81], y[81];
    for (int k = 1; k <= 81; ++k) {
      const float p = 1000.f - 10.f * static_cast<float>(k - 1);
      const float t = tsa(parameter, p);
      y[k - 1] = chart_y(p);
      x[k - 1] = chart_x(t - 273.16f, y[k - 1]);
    }
    c_curved(x, y, 81);
    wtstr(x[80], y[80] + 0.6f, label("(I2)", static_cast<int>(t0)), 1, 359, 0);
  }
}

void mixing_ratio_lines() {
  struct Line {
    const char *label;
    float bottom, top;  // X at Y = -0.1 and at Y = 6.824
  };
  constexpr Line kLines[] = {{"20", 13.284f, 16.283f}, {"12", 8.91f, 12.125f},     {" 8", 5.616f, 8.94f},
                             {" 5", 1.944f, 5.45f},    {" 3", -1.782f, 1.865f},    {" 2", -4.698f, -0.858f},
                             {" 1", -9.234f, -5.313f}, {".4", -14.796f, -10.686f}};
  for (const Line &l : kLines) {
    dash(kMixingPattern);
    // The upper end, 6.824, is the ordinate of 700 hPa, and the label sits slightly below it.
    c_lined(l.bottom, -0.1f, l.top, 6.824f);
    wtstr(l.top, 6.42f, support::trim(l.label), 1, 359, 0);
  }
}

void isotherms() {
  colours(kOrange, kOrange);
  // Isotherms from -40 down start on the left edge instead of at 1000 hPa: -40 at 855 hPa gives y
  // = 3.00 and x = -18.88, close to kLeft.
  constexpr float kBottom[] = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 855, 625, 459, 337, 247, 181, 132};
  constexpr float kTopP[] = {730, 580, 500, 430, 342, 251, 185, 135, 100, 100, 100, 100, 100, 100, 100};
  for (int i = 1; i <= 15; ++i) {
    const int t = 40 - 10 * (i - 1);
    const float tf = static_cast<float>(t);
    const float y1 = i == 1 ? 132.182f - 44.061f * 3.0f : chart_y(kBottom[i - 1]);
    const float y2 = chart_y(kTopP[i - 1]);
    const float x1 = chart_x(tf, y1), x2 = chart_x(tf, y2);
    c_line(x1, y1, x2, y2);
    if (t == 20) continue;
    float dx = 0.88f, dy = 0.451f;
    // The first match wins: -100 stops here, -90 to -40 take the second offsets, -30 to -10 the
    // third, and 0 or warmer keep the defaults.
    if (std::abs(t) > 90) dx = 0.4f, dy = 0.441f;
    else if (t > -100 && t < -30) dx = 0.4f, dy = 0.53f;
    else if (t > -40 && t < 0) dx = 0.76f, dy = 0.453f;
    wtstr(x2 + dx, y2 + dy, label("(I4  )", t), 2, 45, 0);
  }
}

void dry_adiabats() {
  colours(kGreen, kGreen);
  float a[162];
  a[0] = (5.762554f - 5.781237f) * 66.67f;
  for (int j = 2; j <= 162; ++j) {
    const float tj = 51.f - static_cast<float>(j - 1);
    // Entry j belongs to the temperature 52 - j Celsius, from 51 down to -110. Adding c below
    // cancels 5.762554 and leaves 66.67 * ln(theta / T), the height where the adiabat reaches that
    // temperature.
    a[j - 1] = (5.762554f - std::log(tj + 273.16f)) * 66.67f;
  }
  for (int m = 1; m <= 20; ++m) {
    const float theta = 450.f - 10.f * static_cast<float>(m);
    dash(kDryPattern);
    const float ln_theta = m == 1 ? 6.086775f : std::log(theta);
    const float c = (ln_theta - 5.762554f) * 66.67f;
    float x[162], y[162];
    int n = 0;
    for (int k = 1; k <= 162; ++k) {
      const float yk = a[k - 1] + c;
      // As k grows the air cools, so yk rises and xk falls. Passing the top or the left edge
      // therefore ends the curve, while points below the chart or beyond the right edge are
      // skipped, since later ones may fall inside.
      if (yk > kTop) break;
      if (yk < 0.f) continue;
      const float xk = 0.54f * static_cast<float>(52 - k) + 0.90692f * yk;
      if (xk < kLeft) break;
      if (xk > kRight) continue;
      if (xk > kCutRight && theta > 350.f) continue;
      x[n] = xk, y[n] = yk;
      ++n;
    }
    if (n >= 2) c_curved(x, y, n);
    // The label stands at the (n-3)-th point kept, or the first of a short
    // curve.
    if (n >= 1) {
      const int at = std::max(n - 3, 1) - 1;
      wtstr(x[at], y[at], support::format("(I3)", {static_cast<int>(theta)}), 1, 359, 0);
    }
  }
}

void isobars() {
  gset_text_colr_ind(kOrange);
  gset_line_colr_ind(kOrange);
  constexpr int kP[] = {100, 200, 300, 400, 500, 600, 700, 800, 850, 1000};
  // Right ends follow the cut corner, for example 22.83 at 500 hPa. The zeros for 100 and 1000 hPa
  // are not used, as the outline already draws those two levels.
  constexpr float kXr[] = {0.f, 18.6f, 18.6f, 18.6f, 22.83f, 26.306f, 27.1f, 27.1f, 27.1f, 0.f};
  for (int i = 1; i <= 10; ++i) {
    const float y = i == 1 ? 132.182f - 44.061f * 2.0f : chart_y(static_cast<float>(kP[i - 1]));
    if (i >= 2 && i <= 9) c_line(kLeft, y, kXr[i - 1], y);
    wtstr(i == 10 ? -20.4f : -20.3f, y, label("(I4  )", kP[i - 1]), 2, 359, 0);
  }
}

void temperature_ticks() {
  for (int t = -50; t <= 10; t += 2) {
    if (t % 10 == 0) continue;
    const float tf = static_cast<float>(t);
    // 13.2627 is the ordinate of 500 hPa, so the ticks stand on that isobar, and taking chart_x at
    // both heights slants them like the isotherms.
    c_line(chart_x(tf, 13.2627f), 13.2627f, chart_x(tf, 13.75f), 13.75f);
  }
}

}  // namespace

float chart_y(float p_hpa) { return 132.182f - 44.061f * std::log10(p_hpa); }

void set_chart_mapping() { c_set(0.05f, 0.95f, 0.05f, 0.95f, kLeft, kRight, 0.f, kTop, 1); }
void set_frame_mapping() { c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1); }

void sounding_background() {
  outline();
  colours(kRed, kGreen);
  moist_adiabats();
  mixing_ratio_lines();
  isotherms();
  dry_adiabats();
  isobars();
  temperature_ticks();
}

}  // namespace zephlot
