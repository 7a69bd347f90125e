// Physical constants and the conformal projection: conversions both ways,
// longitude normalisation, the projection's pole, the mirrored southern
// projections and the second Lambert latitude.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/grid_test_util.hpp"
#include "fixtures/model_fixture.hpp"
#include "model_files/fatal_stop.hpp"
#include "model_files/ini_cst.hpp"
#include "model_files/modd_cst.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/mode_gridproj.hpp"

namespace {

using namespace model_files;

TEST(Constants, StoredValuesAndCpdIsThreeAndAHalfRd) {
  EXPECT_EQ(modd_cst::XPI, 0.f);
  ini_cst();
  EXPECT_EQ(modd_cst::XPI, 3.1415927f);
  EXPECT_EQ(modd_cst::XRADIUS, 6371229.f);
  EXPECT_FLOAT_EQ(modd_cst::XRD, 287.05966f);
  EXPECT_FLOAT_EQ(modd_cst::XCPD, 1004.7088f);
  EXPECT_EQ(modd_cst::XCPD, 3.5f * modd_cst::XRD);
  EXPECT_FLOAT_EQ(modd_cst::XRD / modd_cst::XCPD, 2.f / 7.f);
  EXPECT_EQ(modd_cst::XP00, 100000.f);
  EXPECT_EQ(modd_cst::XTT, 273.16f);
}

struct Projection {
  const char *name;
  float rpk, lat0, lon0, beta, latori, lonori;
};

void use(const Projection &p) {
  ini_cst();
  modd_grid::XRPK = p.rpk;
  modd_grid::XLAT0 = p.lat0;
  modd_grid::XLON0 = p.lon0;
  modd_grid::XBETA = p.beta;
  modd_grid::XLATORI = p.latori;
  modd_grid::XLONORI = p.lonori;
}

fixtures::ModelDescription description_of(const Projection &p) {
  fixtures::ModelDescription s;
  s.rpk = p.rpk;
  s.lat0 = p.lat0;
  s.lon0 = p.lon0;
  s.beta = p.beta;
  s.latori = p.latori;
  s.lonori = p.lonori;
  return s;
}

// Both hemispheres of each projection kind; the last Lambert domain crosses
// the date line.
const Projection kProjections[] = {
    {"polar stereographic north", 1.f, 60.f, 10.f, 0.f, 70.f, 0.f},
    {"polar stereographic south", -1.f, -60.f, -20.f, 15.f, -72.f, -30.f},
    {"Lambert north", 0.70710678f, 45.f, 5.f, 0.f, 44.6f, 4.5f},
    {"Lambert south", -0.6f, -35.f, 150.f, 10.f, -38.f, 145.f},
    {"Lambert across the date line", 0.8f, 50.f, 178.f, -5.f, 49.f, 175.f},
    {"Mercator north", 0.f, 20.f, -40.f, 0.f, 15.f, -45.f},
    {"Mercator south", 0.f, -15.f, 120.f, 12.f, -20.f, 118.f},
};

// Over a domain of 2000 km by 2000 km around the origin, latitude and
// longitude go to conformal coordinates and back within 1e-4 degrees; the
// inverse agrees with an independent double-precision evaluation, and every
// longitude lies within 180 degrees of XLON0.
TEST(Projection, RoundTripOverTheDomainInBothHemispheres) {
  for (const Projection &p : kProjections) {
    SCOPED_TRACE(p.name);
    use(p);
    const fixtures::ModelDescription desc = description_of(p);
    for (int a = -10; a <= 10; ++a) {
      for (int b = -10; b <= 10; ++b) {
        const float x = 100000.f * static_cast<float>(a);
        const float y = 100000.f * static_cast<float>(b);
        float lat = 0.f, lon = 0.f;
        sm_latlon_s(p.latori, p.lonori, x, y, lat, lon);
        double dlat = 0., dlon = 0.;
        fixtures::latlon(desc, x, y, dlat, dlon);
        ASSERT_NEAR(lat, dlat, 1e-4) << x << " " << y;
        ASSERT_NEAR(lon, dlon, 1e-4) << x << " " << y;
        ASSERT_LE(std::abs(lon - p.lon0), 180.f);

        float x2 = 0.f, y2 = 0.f;
        sm_xyhat_s(p.latori, p.lonori, lat, lon, x2, y2);
        ASSERT_NEAR(x2, x, 5.) << lat << " " << lon;
        ASSERT_NEAR(y2, y, 5.) << lat << " " << lon;
        float lat2 = 0.f, lon2 = 0.f;
        sm_latlon_s(p.latori, p.lonori, x2, y2, lat2, lon2);
        ASSERT_NEAR(lat2, lat, 1e-4);
        ASSERT_NEAR(lon2, lon, 1e-4);
      }
    }
  }
}

// The origin itself is at (0, 0), and a longitude given 360 degrees away
// gives the same point.
TEST(Projection, OriginAndLongitudesAFullTurnAway) {
  for (const Projection &p : kProjections) {
    SCOPED_TRACE(p.name);
    use(p);
    float x = 1.f, y = 1.f;
    sm_xyhat_s(p.latori, p.lonori, p.latori, p.lonori, x, y);
    EXPECT_NEAR(x, 0.f, 0.01f);
    EXPECT_NEAR(y, 0.f, 0.01f);
    const float lat = p.latori + 3.f;
    const float lon = p.lonori - 4.f;
    float x1 = 0.f, y1 = 0.f, x2 = 0.f, y2 = 0.f, x3 = 0.f, y3 = 0.f;
    sm_xyhat_s(p.latori, p.lonori, lat, lon, x1, y1);
    sm_xyhat_s(p.latori, p.lonori, lat, lon + 360.f, x2, y2);
    sm_xyhat_s(p.latori, p.lonori, lat, lon - 720.f, x3, y3);
    EXPECT_NEAR(x2, x1, 0.5f);
    EXPECT_NEAR(y2, y1, 0.5f);
    EXPECT_NEAR(x3, x1, 0.5f);
    EXPECT_NEAR(y3, y1, 0.5f);
  }
}

// A longitude exactly opposite XLON0 moves to the side opposite its sign.
TEST(Projection, LongitudeOppositeTheReferenceChangesSide) {
  use({"Mercator", 0.f, 0.f, 0.f, 0.f, 0.f, 0.f});
  const float c = modd_cst::XRADIUS * modd_cst::XPI / 180.f;
  float lat = 0.f, lon = 0.f;
  sm_latlon_s(0.f, 0.f, 180.f * c, 0.f, lat, lon);
  EXPECT_FLOAT_EQ(lon, -180.f);
  sm_latlon_s(0.f, 0.f, -180.f * c, 0.f, lat, lon);
  EXPECT_FLOAT_EQ(lon, 180.f);
}

// Mercator does not normalise the origin longitude: an origin a full turn
// away shifts x by 360 d R cos(LAT0).
TEST(Projection, MercatorOriginAFullTurnAwayShiftsX) {
  use({"Mercator", 0.f, 30.f, 10.f, 0.f, 0.f, 10.f});
  float x1 = 0.f, y1 = 0.f, x2 = 0.f, y2 = 0.f;
  sm_xyhat_s(0.f, 10.f, 5.f, 12.f, x1, y1);
  sm_xyhat_s(0.f, 370.f, 5.f, 12.f, x2, y2);
  const double shift = 360. * (3.1415927 / 180.) * 6371229. * std::cos(30. * 3.1415927 / 180.);
  EXPECT_NEAR(x1 - x2, shift, 10.);
  EXPECT_FLOAT_EQ(y1, y2);
}

// The pole of a conic projection: on the central meridian, next to the
// cone's apex, the latitude is 90 and the longitude beta / K + LON0.
TEST(Projection, PoleOfTheProjection) {
  for (const float k : {1.f, 0.9f}) {
    SCOPED_TRACE(k);
    use({"conic", k, 60.f, 10.f, 0.f, 70.f, 10.f});
    float x = 0.f, y = 0.f;
    sm_xyhat_s(70.f, 10.f, 90.f, 10.f, x, y);
    float lat = 0.f, lon = 0.f;
    sm_latlon_s(70.f, 10.f, x, y, lat, lon);
    EXPECT_NEAR(lat, 90.f, 1e-5f);
    EXPECT_EQ(lon, 10.f);
  }
}

// Negating RPK, LAT0, BETA and the origin latitude mirrors the projection:
// (x, -y) in the north and (x, y) in the south have opposite latitudes and
// the same longitude.
TEST(Projection, SouthernProjectionMirrorsTheNorthernOne) {
  for (const Projection &north : {Projection{"polar", 1.f, 60.f, 10.f, 20.f, 70.f, 0.f},
                                  Projection{"Lambert", 0.7f, 45.f, 5.f, -8.f, 44.f, 6.f}}) {
    SCOPED_TRACE(north.name);
    const Projection south{north.name, -north.rpk, -north.lat0, north.lon0, -north.beta, -north.latori,
                           north.lonori};
    for (const float x : {-300000.f, 0.f, 250000.f}) {
      for (const float y : {-200000.f, 50000.f, 400000.f}) {
        float latn = 0.f, lonn = 0.f, lats = 0.f, lons = 0.f;
        use(north);
        sm_latlon_s(north.latori, north.lonori, x, -y, latn, lonn);
        use(south);
        sm_latlon_s(south.latori, south.lonori, x, y, lats, lons);
        EXPECT_NEAR(lats, -latn, 1e-4f);
        EXPECT_NEAR(lons, lonn, 1e-4f);
      }
    }
  }
}

TEST(Projection, ArrayFormIsElementByElement) {
  use(kProjections[2]);
  support::FArray<float, 2> x(2, 3), y(2, 3), lat(2, 3), lon(2, 3);
  for (std::size_t k = 0; k < x.size(); ++k) {
    x[k] = 50000.f * static_cast<float>(k);
    y[k] = -30000.f * static_cast<float>(k);
  }
  sm_latlon_a(44.6f, 4.5f, x, y, lat, lon);
  for (std::size_t k = 0; k < x.size(); ++k) {
    float a = 0.f, b = 0.f;
    sm_latlon_s(44.6f, 4.5f, x[k], y[k], a, b);
    EXPECT_EQ(lat[k], a);
    EXPECT_EQ(lon[k], b);
  }
  support::FArray<float, 2> wrong(3, 2);
  EXPECT_THROW(sm_latlon_a(44.6f, 4.5f, x, y, wrong, lon), std::invalid_argument);
}

TEST(Latref2, SecondLatitudeOfTheSameMapFactor) {
  ini_cst();
  EXPECT_EQ(latref2(30.f, 0.f), 0.f);
  const float k = std::sin(45.f * 3.1415927f / 180.f);
  EXPECT_NEAR(latref2(30.f, k), 58.77f, 0.01f);
  EXPECT_NEAR(latref2(-30.f, -k), -58.77f, 0.01f);
  // The map factor at the result equals that at the given latitude.
  const double phi1 = 40. * 3.14159265 / 180.;
  const double phi2 = latref2(40.f, 0.6f) * 3.14159265 / 180.;
  auto factor = [](double phi, double kk) { return std::pow(std::cos(phi), kk - 1.) * std::pow(1. + std::sin(phi), -kk); };
  EXPECT_NEAR(factor(phi2, 0.6) / factor(phi1, 0.6), 1., 1e-5);
}

TEST(Latref2, NoConvergenceStopsTheRun) {
  const auto lines = grid_test::stop_lines(
      [] {
        ini_cst();
        latref2(30.f, 1.f);
      });
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "  Error in function LATREF2 (module MODE_GRIDPROJ)");
  EXPECT_EQ(lines[1], "  Function fails to converge after           10 iterations.");
  EXPECT_EQ(lines[2].rfind("  LATREF2=", 0), 0u);
  EXPECT_NE(lines[2].find(" Residual="), std::string::npos);
  EXPECT_NE(lines[2].find(" ZEPSI="), std::string::npos);
  EXPECT_NE(lines[2].find(" Last increment="), std::string::npos);
  EXPECT_EQ(lines[3], "  JOB ABORTS...");
}

}  // namespace
