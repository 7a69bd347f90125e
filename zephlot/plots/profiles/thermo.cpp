/*
 * Relates temperature, pressure and moisture for saturated air. The saturation mixing ratio built
 * on esat feeds both os, which labels a moist adiabat, and tsa, which inverts os by search, so the
 * two must keep the same formula.
 */
#include "zephlot/plots/profiles/thermo.hpp"

#include <cmath>

namespace zephlot {

namespace {
constexpr float kCelsiusZero = 273.16f;
constexpr float kMagnusFactor = 6.1078f;
constexpr float kMagnusA = 17.269388f;
constexpr float kMagnusB = 237.3f;
constexpr float kMolarRatio = 622.f;  // g/kg
constexpr float kMissingTemperature = 999.f;
constexpr float kReferencePressure = 1000.f;
constexpr float kDryExponent = 0.286f;
constexpr float kMoistFactor = -2.6518986f;
constexpr float kSmallestMixingRatio = 1e-16f;

float dry_factor(float p) { return std::pow(kReferencePressure / p, kDryExponent); }
}  // namespace

float esat(float t) {
  const float tc = t - kCelsiusZero;
  return kMagnusFactor * std::exp(kMagnusA * tc / (tc + kMagnusB));
}

float wsous(float t, float p) {
  const float es = esat(t);
  if (t >= kMissingTemperature) return 0.f;
  return kMolarRatio * es / (p - es);
}

float os(float t, float p) {
  const float theta = t * dry_factor(p);
  return theta / std::exp(kMoistFactor * wsous(t, p) / t);
}

float tsa(float os_value, float p) {
  float tq = 253.16f, d = 120.f;
  for (int step = 1; step <= 12; ++step) {
    // x falls as tq rises, so a positive x means the trial is too cold. The first move is 60 K,
    // and the twelfth is about 0.03 K.
    const float x = os_value * std::exp(kMoistFactor * wsous(tq, p) / tq) - tq * dry_factor(p);
    if (std::fabs(x) < 0.01f) return tq;
    d *= 0.5f;
    tq = x > 0.f ? tq + d : tq - d;
  }
  return tq;
}

float dewp(float w, float p) {
  const float wv = w > 0.f ? w : kSmallestMixingRatio;
  // Inverts the mixing-ratio formula, then the Magnus one: e = 6.1078 gives b = 0 and a dew point
  // of 0 Celsius.
  const float e = p * wv / (wv + kMolarRatio);
  const float b = std::log(e / kMagnusFactor);
  return kMagnusB * b / (kMagnusA - b);
}

}  // namespace zephlot
