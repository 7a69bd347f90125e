// The moist thermodynamics of the sounding chart against their formulas
// worked out in double precision, over tables of cases from very cold to
// hot and moist air, and its moist adiabats against the pseudoadiabats of
// saturated air.
#include "zephlot/plots/profiles/thermo.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using zephlot::dewp;
using zephlot::esat;
using zephlot::os;
using zephlot::tsa;
using zephlot::wsous;

double esat_ref(double t) {
  const double tc = t - 273.16;
  return 6.1078 * std::exp(17.269388 * tc / (tc + 237.3));
}
double wsous_ref(double t, double p) { return 622. * esat_ref(t) / (p - esat_ref(t)); }

struct Air {
  double t, p;  // K, hPa
};
// From polar stratospheric air to a hot moist surface.
const Air kAir[] = {{183.16, 100.}, {213.16, 200.}, {233.16, 300.}, {253.16, 500.},
                    {273.16, 700.}, {283.16, 850.}, {293.16, 1000.}, {308.16, 1013.}};

TEST(Thermo, SaturationPressureAndMixingRatioFollowTheMagnusFormula) {
  EXPECT_FLOAT_EQ(esat(273.16f), 6.1078f);
  EXPECT_NEAR(esat(293.16f), 23.38f, 0.01f);
  for (const Air &a : kAir) {
    SCOPED_TRACE(a.t);
    EXPECT_NEAR(esat(a.t), esat_ref(a.t), 2e-6 * esat_ref(a.t) + 1e-9);
    EXPECT_NEAR(wsous(a.t, a.p), wsous_ref(a.t, a.p), 2e-5 * wsous_ref(a.t, a.p) + 1e-9);
  }
  // Very cold air holds almost nothing.
  EXPECT_LT(wsous(183.16f, 100.f), 1e-3f);
  EXPECT_GT(wsous(183.16f, 100.f), 0.f);
}

TEST(Thermo, MissingTemperatureHasNoSaturationMixingRatio) {
  EXPECT_EQ(wsous(999.f, 500.f), 0.f);
  EXPECT_EQ(wsous(1200.f, 1000.f), 0.f);
}

TEST(Thermo, DewPointInvertsTheSaturationMixingRatio) {
  for (const Air &a : kAir) {
    SCOPED_TRACE(a.t);
    const float w = wsous(a.t, a.p);
    EXPECT_NEAR(dewp(w, a.p), a.t - 273.16, 0.02);
  }
  // Half the saturation value: the dew point of the formula.
  const double w = 0.5 * wsous_ref(293.16, 1000.);
  const double e = 1000. * w / (w + 622.), b = std::log(e / 6.1078);
  EXPECT_NEAR(dewp(static_cast<float>(w), 1000.f), 237.3 * b / (17.269388 - b), 1e-3);
}

TEST(Thermo, DryAirGetsTheSmallestMixingRatio) {
  const double e = 1000. * 1e-16 / 622., b = std::log(e / 6.1078);
  const double expected = 237.3 * b / (17.269388 - b);
  EXPECT_NEAR(expected, -163., 1.);
  EXPECT_NEAR(dewp(0.f, 1000.f), expected, 0.01);
  EXPECT_NEAR(dewp(-3.f, 1000.f), expected, 0.01);
  EXPECT_FLOAT_EQ(dewp(0.f, 1000.f), dewp(1e-16f, 1000.f));
}

TEST(Thermo, MoistAdiabatParameterFollowsItsFormula) {
  for (const Air &a : kAir) {
    SCOPED_TRACE(a.t);
    const double theta = a.t * std::pow(1000. / a.p, 0.286);
    const double expected = theta / std::exp(-2.6518986 * wsous_ref(a.t, a.p) / a.t);
    EXPECT_NEAR(os(a.t, a.p), expected, 2e-5 * expected);
  }
}

TEST(Thermo, MoistAdiabatTemperatureFindsItsStartAgain) {
  for (double t : {243.16, 263.16, 273.16, 288.16, 298.16, 305.16}) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(tsa(os(t, 1000.f), 1000.f), t, 0.03);
  }
  // The chart's first moist adiabat, from 32 C at 1000 hPa, near -26.6 C at
  // 200 hPa.
  EXPECT_NEAR(tsa(os(305.16f, 1000.f), 200.f), 246.5f, 0.5f);
}

// Pseudoadiabats of saturated air leaving 1000 hPa at T0: the temperature
// at P, integrated from the saturated-adiabatic lapse rate (Bolton's
// vapour pressure, the latent heat falling with temperature); Bolton's
// equivalent potential temperature gives the same within 0.1 K. The chart's
// moist adiabats follow them within a few tenths of a kelvin; a moist
// factor or a dry exponent a few per cent off moves them by more.
TEST(Thermo, MoistAdiabatsFollowThePseudoadiabatsOfSaturatedAir) {
  constexpr double kZeroCelsius = 273.15;
  const struct {
    double t0, p, t;  // Celsius, hPa, Celsius
  } kPseudoadiabats[] = {{0., 700., -20.0},  {0., 500., -41.0},  {8., 500., -29.1},
                         {20., 700., 6.2},   {20., 500., -8.7},  {20., 300., -36.7},
                         {32., 500., 10.0},  {32., 300., -8.5},  {32., 200., -26.6}};
  for (const auto &c : kPseudoadiabats) {
    SCOPED_TRACE(std::to_string(c.t0) + " C to " + std::to_string(c.p) + " hPa");
    const float os1000 = os(static_cast<float>(c.t0 + kZeroCelsius), 1000.f);
    EXPECT_NEAR(tsa(os1000, static_cast<float>(c.p)), c.t + kZeroCelsius, 0.3);
  }
}

TEST(Thermo, MoistAdiabatSearchStaysWithinItsTwelveSteps) {
  // Air too cold to hold vapour follows the dry adiabat of Poisson's
  // equation, T = theta (P / 1000)^(R / cp).
  EXPECT_NEAR(tsa(250.f, 300.f), 250. * std::pow(0.3, 0.2857), 0.1);
  // Adiabats far beyond the chart: the search never leaves about 133.2 to
  // 373.1 K.
  const struct {
    double os, p;
  } kCases[] = {{30., 1000.}, {10., 1000.}, {700., 300.}};
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.os);
    const float t = tsa(static_cast<float>(c.os), static_cast<float>(c.p));
    EXPECT_GE(t, 133.18f);
    EXPECT_LE(t, 373.2f);
  }
  // Too cold for any air: every correction goes down, 60 + 30 + ... .
  double bottom = 253.16, d = 120.;
  for (int i = 0; i < 12; ++i) bottom -= (d *= 0.5);
  EXPECT_NEAR(tsa(10.f, 1000.f), bottom, 1e-3);
}

}  // namespace
