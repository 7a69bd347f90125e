#include "zephlot/graphics/label_formats.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/axis_formats.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/genf.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {
namespace rc = modd_resolvcar;

namespace {

constexpr int kAxisFormatLength = 10;

// Format of an axis with magnitude M and extent R.
std::string magnitude_format(float m, float r) {
  const float g = std::log10(m);
  if (g >= 6.f || g <= -1.f) return "(E8.2)";
  return r >= 1.f ? "(F8.1)" : "(F8.2)";
}

// Powers of ten 10^-k, k = 1 to 38, in single precision.
const std::array<float, 39> &negative_powers() {
  static const std::array<float, 39> t = [] {
    std::array<float, 39> p{};
    for (int k = 1; k <= 38; ++k) p[static_cast<std::size_t>(k)] = static_cast<float>(std::pow(10.0, -k));
    return p;
  }();
  return t;
}

// The bound that replaces V: outward, down for a minimum, up for a maximum.
float widened(float v, bool minimum) {
  const float s = std::signbit(v) ? -1.f : 1.f;
  const float a = std::fabs(v);
  // For a negative value the magnitude moves the other way.
  const bool down = (minimum == (s > 0.f));
  float r = v;
  if (a >= 2147483648.f) {
    r = std::trunc(down ? a - 1.f : a + 1.f);
  } else if (a >= 1.f) {
    r = std::round(down ? a - 1.f : a + 1.f);
  } else if (a >= 0.1f) {
    int k = 9;
    for (int c = 1; c <= 9; ++c)
      if (static_cast<float>(c) * 0.1f <= a && a < static_cast<float>(c + 1) * 0.1f) {
        k = c;
        break;
      }
    r = static_cast<float>(down ? k : k + 1) * 0.1f;
  } else if (a >= 1e-37f) {
    const auto &t = negative_powers();
    int j = 0;
    for (int c = 1; c <= 37; ++c)
      if (t[static_cast<std::size_t>(c + 1)] <= a && a < t[static_cast<std::size_t>(c)]) {
        j = c;
        break;
      }
    if (j == 0) return v;
    r = down ? t[static_cast<std::size_t>(j + 1)] : t[static_cast<std::size_t>(j)];
  } else if (a < 1e-37f) {
    r = 0.f;
  } else {
    return v;  // not a number
  }
  return s * r;
}

}  // namespace

std::pair<std::string, int> label_format(float value) {
  if (std::isnan(value)) return {"", 0};
  const float a = std::fabs(value);
  const float g = std::log10(a);
  if (value == 0.f || (a >= 0.01f && a <= 1.f)) return {"(F6.3)", 6};
  if (a < 0.01f) {
    if (value > 0.f) return {"(E7.2)", 7};
    return std::fabs(g) <= 10.f ? std::pair<std::string, int>{"(E7.2E1)", 7} : std::pair<std::string, int>{"(E8.2)", 8};
  }
  if (g >= 5.f) return value > 0.f ? std::pair<std::string, int>{"(E7.2)", 7} : std::pair<std::string, int>{"(E8.2)", 8};
  if (g >= 4.f) return {"(F7.0)", 7};
  if (g >= 3.f) return {"(F6.0)", 6};
  if (g >= 2.f) return {"(F6.1)", 6};
  if (g >= 1.f) return {"(F6.2)", 6};
  return {"(F6.3)", 6};
}

int whole_number_width(float v) {
  const double a = std::round(std::fabs(static_cast<double>(v)));
  int digits = 1;
  for (double ten = 10.; a >= ten && digits < 40; ten *= 10.) ++digits;
  return digits + 1 + (v < 0.f ? 1 : 0);
}

std::string whole_number_format(float a, float b, int least) {
  int w = least;
  for (float v : {a, b})
    if (std::isfinite(v)) w = std::max(w, whole_number_width(v));
  const std::string format = "(F" + std::to_string(w) + ".0)";
  // A label wider than the axis package can write never reaches it (the
  // rule of the user's formats): such values are written with an exponent.
  return usable_axis_format(format).empty() ? "(E8.2)" : format;
}

std::string whole_number(float v, int least) { return support::format(whole_number_format(v, v, least), {v}); }

std::string station_position(int n) {
  namespace al = modd_alloc_fordiachro;
  auto first = [n](const support::FArray<float, 3> &a) {
    return a.allocated() && n >= 1 && n <= a.extent(3) && a.extent(1) >= 1 && a.extent(2) >= 1 ? a(1, 1, n) : 0.f;
  };
  return "(" + whole_number(first(al::XTRAJX), 5) + "," + whole_number(first(al::XTRAJY), 5) + ")";
}

void genformat_fordiachro(float value, std::string &label) {
  label.assign(kLabelLength, ' ');
  const auto [format, width] = label_format(value);
  genf::NWIDTH = width;
  if (format.empty()) return;
  label = support::fit(support::adjustl(support::format(format, {value})), kLabelLength);
}

namespace {

// The format of genformat_fordiachro for VALUE with EXTRA more digits after
// the point (a fixed form) or in the mantissa (an exponent form); empty
// when that does not fit 8 characters.
std::string with_more_digits(float value, int extra) {
  const auto [format, width] = label_format(value);
  if (format.empty() || extra == 0) return format;
  const char kind = format[1];
  const std::size_t point = format.find('.');
  const int w = std::stoi(format.substr(2, point - 2));
  const int d = std::stoi(format.substr(point + 1));
  const std::size_t e = format.find('E', point);
  std::string exponent = e == std::string::npos ? std::string() : format.substr(e, format.size() - 1 - e);
  int wide = w + extra;
  if (kind == 'E' && wide > kLabelLength && exponent.empty()) {
    // An exponent of one digit leaves the room of one more digit.
    exponent = "E1";
    wide = w + extra - 1;
    if (std::fabs(std::log10(std::fabs(value))) >= 9.f) return {};
  }
  if (wide > kLabelLength) return {};
  return "(" + std::string(1, kind) + std::to_string(wide) + "." + std::to_string(d + extra) + exponent + ")";
}

// How far the label of VALUE in FORMAT reads from VALUE.
double label_error(float value, const std::string &format) {
  const std::string text = support::format(format, {value});
  double back = 0.;
  if (!support::read_real(text, back)) return std::numeric_limits<double>::infinity();
  return std::fabs(back - static_cast<double>(value));
}

// The smallest step between consecutive distinct levels, 0 when none.
double smallest_step(std::span<const float> levels) {
  double step = 0.;
  for (std::size_t k = 1; k < levels.size(); ++k) {
    const double d = std::fabs(static_cast<double>(levels[k]) - static_cast<double>(levels[k - 1]));
    if (d > 0. && std::isfinite(d) && (step == 0. || d < step)) step = d;
  }
  return step;
}

}  // namespace

std::vector<std::string> level_labels(std::span<const float> levels) {
  // The digits added to every label: the fewest that bring each level
  // (that can have them) within a hundredth of the smallest step.
  constexpr int kMostExtra = 6;
  const double tolerance = smallest_step(levels) / 100.;
  int extra = 0;
  if (tolerance > 0.)
    for (const float v : levels) {
      if (std::isnan(v)) continue;
      for (int k = extra; k <= kMostExtra; ++k) {
        const std::string f = with_more_digits(v, k);
        if (f.empty()) break;
        extra = std::max(extra, k);
        if (label_error(v, f) <= tolerance) break;
      }
    }
  std::vector<std::string> labels;
  labels.reserve(levels.size());
  for (const float v : levels) {
    std::string label;
    genformat_fordiachro(v, label);
    for (int k = std::min(extra, kMostExtra); k >= 1; --k) {
      const std::string f = with_more_digits(v, k);
      if (f.empty()) continue;
      label = support::fit(support::adjustl(support::format(f, {v})), kLabelLength);
      genf::NWIDTH = std::stoi(f.substr(2, f.find('.') - 2));
      break;
    }
    labels.push_back(label);
  }
  return labels;
}

std::pair<std::string, std::string> axis_formats(float xmin, float xmax, float ymin, float ymax) {
  const float mx = std::fabs(xmax == 0.f ? xmin : xmax);
  const float ry = std::fabs(ymax - ymin);
  const float my = xmax == 0.f ? ry : std::fabs(ymax == 0.f ? ymin : ymax);
  // The user's X format is handed over blank-padded to 10 characters.
  std::string fx = rc::LFMTAXEX ? usable_axis_format(rc::CFMTAXEX) : std::string();
  if (fx.empty()) fx = magnitude_format(mx, std::fabs(xmax - xmin));
  else fx.resize(kAxisFormatLength, ' ');
  return {fx, axis_format(rc::LFMTAXEY, rc::CFMTAXEY, magnitude_format(my, ry))};
}

void formatxy(float xmin, float xmax, float ymin, float ymax) {
  // A profile at given levels along a section line, over an earlier
  // cross-section part, keeps that part's X format.
  bool keep = false;
  std::string kept;
  const int part = rc::NLOOPSUPER;
  if (part >= 1 && part <= rc::kMaxParts && rc::NHISTORY(part) == 3) {
    for (int i = 1; i <= std::max(part - 1, 1); ++i)
      if (rc::NHISTORY(i) == 1) keep = true;
  }
  if (keep) {
    char buffer[kAxisFormatLength + 1] = {};
    c_gagetc("XLF", buffer, kAxisFormatLength + 1);
    kept = support::fit(buffer, kAxisFormatLength);
    say({" ** formatxy FORMAX ", kept});
  }
  const auto [fx, fy] = axis_formats(xmin, xmax, ymin, ymax);
  c_labmod(fx.c_str(), fy.c_str(), 0, 0, rc::NSZLBX, rc::NSZLBY, 0, 0, 0);
  if (keep) c_labmod(kept.c_str(), fy.c_str(), 0, 0, rc::NSZLBX, rc::NSZLBY, -25, 0, 0);
}

void valmnmx(float &vmin, float &vmax) {
  vmin = widened(vmin, true);
  vmax = widened(vmax, false);
}

}  // namespace zephlot
