// Vertical coordinate and the conformal and Cartesian grid builders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/grid_test_util.hpp"
#include "model_files/fatal_stop.hpp"
#include "model_files/ini_cst.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_cst.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/mode_gridcart.hpp"
#include "model_files/mode_gridproj.hpp"
#include "model_files/vert_coord.hpp"

namespace {

using namespace model_files;
using support::FArray;

FArray<float, 1> values(const std::vector<float> &v) {
  FArray<float, 1> a(v.size());
  for (std::size_t k = 0; k < v.size(); ++k) a[k] = v[k];
  return a;
}

FArray<float, 2> field(long ni, long nj, float base, float step) {
  FArray<float, 2> a(ni, nj);
  for (long j = 1; j <= nj; ++j)
    for (long i = 1; i <= ni; ++i) a(i, j) = base + step * static_cast<float>(i + 3 * j);
  return a;
}

// Stretched levels: 1 below ground, 2 at the ground, top at 6000 m.
const std::vector<float> kLevels = {-300.f, 0.f, 300.f, 700.f, 1300.f, 2500.f, 6000.f};

TEST(VertCoord, TopLevelIsTheModelTopInBothForms) {
  const FArray<float, 1> zhat = values(kLevels);
  const FArray<float, 2> zs = field(4, 3, 100.f, 40.f);
  const FArray<float, 2> zsmt = field(4, 3, 50.f, 10.f);
  for (const bool sleve : {false, true}) {
    FArray<float, 3> zz(4, 3, 7);
    vert_coord(sleve, zs, zsmt, 7500.f, 2500.f, zhat, zz);
    for (long j = 1; j <= 3; ++j)
      for (long i = 1; i <= 4; ++i) {
        EXPECT_NEAR(zz(i, j, 7), 6000.f, 1e-3f) << sleve;
        // Level 2 is the ground, level 1 extrapolated from levels 2 and 3.
        EXPECT_NEAR(zz(i, j, 2), zs(i, j), 1e-3f) << sleve;
        EXPECT_FLOAT_EQ(zz(i, j, 1), 2.f * zz(i, j, 2) - zz(i, j, 3));
      }
  }
}

// One column of the vertical coordinate is the column of the whole, value
// for value, in both forms and with fewer than three levels.
TEST(VertCoord, OneColumnIsTheColumnOfTheWhole) {
  const FArray<float, 2> zs = field(4, 3, 100.f, 40.f);
  const FArray<float, 2> zsmt = field(4, 3, 50.f, 10.f);
  for (const std::vector<float> &levels : {kLevels, std::vector<float>{0.f, 500.f}}) {
    const FArray<float, 1> zhat = values(levels);
    for (const bool sleve : {false, true}) {
      FArray<float, 3> zz(4, 3, zhat.extent(1));
      vert_coord(sleve, zs, zsmt, 7500.f, 2500.f, zhat, zz);
      std::vector<float> column(static_cast<std::size_t>(zhat.extent(1)));
      for (long j = 1; j <= 3; ++j)
        for (long i = 1; i <= 4; ++i) {
          vert_coord_column(sleve, zs(i, j), zsmt(i, j), 7500.f, 2500.f, zhat, column.data());
          for (long k = 1; k <= zhat.extent(1); ++k) ASSERT_EQ(column[static_cast<std::size_t>(k - 1)], zz(i, j, k));
        }
    }
  }
}

TEST(VertCoord, FlatGroundGivesTheLevelHeights) {
  const FArray<float, 1> zhat = values(kLevels);
  FArray<float, 2> zs(3, 2);
  FArray<float, 3> zz(3, 2, 7);
  // The classical form reads neither the smoothed orography nor the lengths.
  vert_coord(false, zs, FArray<float, 2>(), 0.f, 0.f, zhat, zz);
  for (long k = 2; k <= 7; ++k) EXPECT_EQ(zz(2, 2, k), kLevels[k - 1]);
  EXPECT_EQ(zz(2, 2, 1), -300.f);
  // On a grid stretched near the ground the first level differs from ZHAT(1).
  const FArray<float, 1> stretched = values({-100.f, 0.f, 300.f, 700.f});
  FArray<float, 3> zz4(3, 2, 4);
  vert_coord(false, zs, zs, 1.f, 1.f, stretched, zz4);
  EXPECT_EQ(zz4(1, 1, 1), -300.f);
}

// Smooth levels: with the smoothed orography equal to the orography the
// second length has no effect; with a smoothed orography of 0 the first has
// none.
TEST(VertCoord, SmoothLevelLengths) {
  const FArray<float, 1> zhat = values(kLevels);
  const FArray<float, 2> zs = field(3, 3, 200.f, 30.f);
  const FArray<float, 2> flat(3, 3);
  FArray<float, 3> a(3, 3, 7), b(3, 3, 7);
  vert_coord(true, zs, zs, 7500.f, 2500.f, zhat, a);
  vert_coord(true, zs, zs, 7500.f, 900.f, zhat, b);
  for (std::size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a[k], b[k]);
  vert_coord(true, zs, flat, 7500.f, 2500.f, zhat, a);
  vert_coord(true, zs, flat, 4000.f, 2500.f, zhat, b);
  for (std::size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a[k], b[k]);
  // And the two lengths do matter when both parts are there.
  vert_coord(true, zs, field(3, 3, 0.f, 5.f), 7500.f, 2500.f, zhat, a);
  vert_coord(true, zs, field(3, 3, 0.f, 5.f), 7500.f, 900.f, zhat, b);
  EXPECT_NE(a(2, 2, 4), b(2, 2, 4));
}

// Fewer than three levels leave nothing to extrapolate from: no element
// outside the arrays is read or written.
TEST(VertCoord, FewLevelsStayInsideTheArrays) {
  const FArray<float, 2> zs = field(2, 2, 10.f, 1.f);
  FArray<float, 3> one(2, 2, 1);
  vert_coord(false, zs, zs, 7500.f, 2500.f, values({500.f}), one);
  EXPECT_FLOAT_EQ(one(1, 1, 1), 500.f);
  FArray<float, 3> two(2, 2, 2);
  vert_coord(true, zs, zs, 7500.f, 2500.f, values({0.f, 500.f}), two);
  EXPECT_FLOAT_EQ(two(1, 2, 2), 500.f);
  FArray<float, 3> wrong(3, 2, 2);
  EXPECT_THROW(vert_coord(false, zs, zs, 1.f, 1.f, values({0.f, 500.f}), wrong), std::invalid_argument);
}

struct Grid {
  FArray<float, 1> xhat = values({-15000.f, -5000.f, 5000.f, 15000.f, 25000.f});
  FArray<float, 1> yhat = values({0.f, 10000.f, 20000.f, 30000.f});
  FArray<float, 1> zhat = values(kLevels);
  FArray<float, 2> zs = field(5, 4, 0.f, 20.f);
  FArray<float, 2> map, lat, lon;
  FArray<float, 1> dx, dy;
  FArray<float, 3> zz;
};

void lambert() {
  ini_cst();
  modd_conf::CCONF = "POSTP";
  modd_conf::CSTORAGE_TYPE = "MT";
  modd_grid::XRPK = 0.70710678f;
  modd_grid::XLAT0 = 45.f;
  modd_grid::XLON0 = 5.f;
  modd_grid::XBETA = 0.f;
}

TEST(GridBuilders, ConformalBuilderFillsTheGridAndReportsItsConfiguration) {
  lambert();
  Grid g;
  const auto lines = fixtures::output_of([&] {
    sm_gridproj("LISTING", g.xhat, g.yhat, g.zhat, g.zs, false, 7500.f, 2500.f, g.zs, 45.f, 5.f, g.map, g.lat,
                g.lon, g.dx, g.dy, g.zz);
  });
  EXPECT_EQ(lines, std::vector<std::string>{" CCONF=POSTP CSTORAGE_TYPE=MT"});
  ASSERT_EQ(g.lat.extent(1), 5);
  ASSERT_EQ(g.zz.extent(3), 7);
  // Mass point (2, 1) sits at x = 0, y = 5000 m; the last column continues
  // the midpoint rule.
  float lat = 0.f, lon = 0.f;
  sm_latlon_s(45.f, 5.f, 0.f, 5000.f, lat, lon);
  EXPECT_EQ(g.lat(2, 1), lat);
  EXPECT_EQ(g.lon(2, 1), lon);
  sm_latlon_s(45.f, 5.f, 30000.f, 35000.f, lat, lon);
  EXPECT_EQ(g.lat(5, 4), lat);
  // The map factor is 1 on the reference latitude and grows away from it.
  EXPECT_NEAR(g.map(2, 1), 1.f, 1e-5f);
  EXPECT_GT(g.map(2, 4), g.map(2, 1));
  for (long i = 1; i <= 5; ++i) EXPECT_EQ(g.dx(i), 10000.f);
  for (long j = 1; j <= 4; ++j) EXPECT_EQ(g.dy(j), 10000.f);
  EXPECT_NEAR(g.zz(3, 2, 2), g.zs(3, 2), 1e-3f);
}

TEST(GridBuilders, CartesianBuilderFillsHeightsAndMeshSizesOnly) {
  modd_conf::CSTORAGE_TYPE = "MT";
  Grid g;
  g.xhat = values({0.f, 1000.f, 3000.f, 6000.f});
  g.zs = field(4, 4, 0.f, 20.f);
  const auto lines = fixtures::output_of([&] {
    sm_gridcart("LISTING", g.xhat, g.yhat, g.zhat, g.zs, false, 7500.f, 2500.f, g.zs, g.dx, g.dy, g.zz);
  });
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(g.map.allocated());
  EXPECT_FALSE(g.lat.allocated());
  const std::vector<float> dx = {1000.f, 2000.f, 3000.f, 3000.f};
  for (long i = 1; i <= 4; ++i) EXPECT_EQ(g.dx(i), dx[i - 1]);
  EXPECT_NEAR(g.zz(4, 4, 7), 6000.f, 1e-3f);
  EXPECT_NEAR(g.zz(4, 4, 2), g.zs(4, 4), 1e-3f);
}

// A file of one level (storage "PG" or "SU") has no vertical grid: both
// builders put its single level on the ground, without touching any element
// outside the arrays.
TEST(GridBuilders, OneLevelFileHeightsAreTheOrography) {
  for (const char *storage : {"PG", "SU"}) {
    for (const bool cartesian : {false, true}) {
      SCOPED_TRACE(std::string(storage) + (cartesian ? " Cartesian" : " conformal"));
      lambert();
      modd_conf::CSTORAGE_TYPE = storage;
      Grid g;
      g.zhat = values({0.f});
      // Heights of an earlier file must not survive.
      g.zz.resize(5, 4, 1);
      g.zz.fill(-1.f);
      fixtures::output_of([&] {
        if (cartesian)
          sm_gridcart("LISTING", g.xhat, g.yhat, g.zhat, g.zs, false, 7500.f, 2500.f, g.zs, g.dx, g.dy, g.zz);
        else
          sm_gridproj("LISTING", g.xhat, g.yhat, g.zhat, g.zs, false, 7500.f, 2500.f, g.zs, 45.f, 5.f, g.map,
                      g.lat, g.lon, g.dx, g.dy, g.zz);
      });
      ASSERT_EQ(g.zz.extent(3), 1);
      for (long j = 1; j <= 4; ++j)
        for (long i = 1; i <= 5; ++i) EXPECT_EQ(g.zz(i, j, 1), g.zs(i, j));
    }
  }
}

// A polar stereographic domain may hold the pole, whose map factor then
// takes the polar form; any other projection refuses it and stops the run.
TEST(GridBuilders, PoleInTheDomain) {
  auto polar_grid = [](float k, Grid &g) {
    ini_cst();
    modd_conf::CCONF = "POSTP";
    modd_conf::CSTORAGE_TYPE = "MT";
    modd_grid::XRPK = k;
    modd_grid::XLAT0 = 60.f;
    modd_grid::XLON0 = 0.f;
    modd_grid::XBETA = 0.f;
    // Mass point (2, 2) next to the pole, on the central meridian.
    float xp = 0.f, yp = 0.f;
    sm_xyhat_s(80.f, 0.f, 90.f, 0.f, xp, yp);
    g.xhat = values({-20000.f, -10000.f, 10000.f, 20000.f});
    g.yhat = values({yp - 30000.f, yp - 10000.f, yp + 10000.f, yp + 30000.f});
    g.zs = FArray<float, 2>(4, 4);
  };
  Grid g;
  polar_grid(1.f, g);
  fixtures::output_of([&] {
    sm_gridproj("LISTING", g.xhat, g.yhat, g.zhat, g.zs, false, 7500.f, 2500.f, g.zs, 80.f, 0.f, g.map, g.lat,
                g.lon, g.dx, g.dy, g.zz);
  });
  ASSERT_EQ(g.lat(2, 2), 90.f);
  const float s60 = std::sin(60.f * modd_cst::XPI / 180.f);
  EXPECT_FLOAT_EQ(g.map(2, 2), (1.f + s60) / 2.f);

  const auto lines = grid_test::stop_lines(
      [&] {
        Grid h;
        polar_grid(0.9f, h);
        sm_gridproj("LISTING", h.xhat, h.yhat, h.zhat, h.zs, false, 7500.f, 2500.f, h.zs, 80.f, 0.f, h.map, h.lat,
                    h.lon, h.dx, h.dy, h.zz);
      });
  EXPECT_EQ(lines, (std::vector<std::string>{" Error in SM_GRIDPROJ : ",
                                             " pole in the domain, but not with stereopolar projection"}));
}

// The pole check of a deferred grid header decides from bounds where it
// can and from every point where it cannot: it must agree with the
// latitudes of every mass point, on each projection, with the pole on a
// point, just beside one, outside the domain or far away; and a deferred
// build stops at a pole as the whole build does.
TEST(GridBuilders, PoleCheckAgreesWithTheLatitudeOfEveryPoint) {
  struct Case {
    const char *name;
    float rpk, lat0, latori, lonori;
    float pole_lat;        // the grid is laid around this point
    float dx_from_pole;    // offset of the grid's centre point from it (m)
    float dy_from_pole;
    float spacing;         // mesh size (m)
    int n;                 // points per side
  };
  const Case cases[] = {
      {"Lambert, mid-latitudes", 0.70710678f, 45.f, 45.f, 5.f, 45.f, 0.f, 0.f, 10000.f, 12},
      {"Lambert, pole on a point", 0.9f, 60.f, 80.f, 0.f, 90.f, 0.f, 0.f, 10000.f, 6},
      {"Lambert, pole 30 m beside a point", 0.9f, 60.f, 80.f, 0.f, 90.f, 30.f, 0.f, 10000.f, 6},
      {"Lambert, pole outside the domain", 0.9f, 60.f, 80.f, 0.f, 90.f, 200000.f, 0.f, 10000.f, 6},
      {"southern Lambert, pole on a point", -0.9f, -60.f, -80.f, 0.f, -90.f, 0.f, 0.f, 10000.f, 6},
      {"southern Lambert, mid-latitudes", -0.8f, -40.f, -40.f, 20.f, -40.f, 0.f, 0.f, 20000.f, 10},
      {"Lambert, near the far pole", 0.9f, 60.f, 60.f, 0.f, 60.f, 4e12f, 0.f, 1e9f, 5},
      {"Lambert, on the far pole", 0.9f, 60.f, 60.f, 0.f, 60.f, 4e14f, 0.f, 1e9f, 5},
      {"Mercator, tropics", 0.f, 0.f, 10.f, 30.f, 10.f, 0.f, 0.f, 25000.f, 10},
      {"Mercator, near the pole", 0.f, 0.f, 60.f, 0.f, 60.f, 0.f, 5e7f, 1e7f, 5},
      {"Mercator, ordinates beyond the pole", 0.f, 0.f, 60.f, 0.f, 60.f, 0.f, 2e8f, 1e7f, 5},
      {"polar stereographic, pole on a point", 1.f, 60.f, 80.f, 0.f, 90.f, 0.f, 0.f, 10000.f, 6},
      {"polar stereographic, away from the pole", 1.f, 60.f, 50.f, 0.f, 50.f, 0.f, 0.f, 10000.f, 6},
  };
  int poles = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ini_cst();
    modd_conf::CCONF = "POSTP";
    modd_conf::CSTORAGE_TYPE = "MT";
    modd_grid::XRPK = c.rpk;
    modd_grid::XLAT0 = c.lat0;
    modd_grid::XLON0 = c.lonori;
    modd_grid::XBETA = 0.f;
    float xc = 0.f, yc = 0.f;
    sm_xyhat_s(c.latori, c.lonori, c.pole_lat, c.lonori, xc, yc);
    // u points around the centre so that mass point n / 2 sits on it.
    FArray<float, 1> xhat(c.n), yhat(c.n);
    for (int i = 1; i <= c.n; ++i) {
      const float off = (static_cast<float>(i - c.n / 2) - 0.5f) * c.spacing;
      xhat(i) = xc + c.dx_from_pole + off;
      yhat(i) = yc + c.dy_from_pole + off;
    }
    const FArray<float, 1> xm = detail::builder_mass_points(xhat), ym = detail::builder_mass_points(yhat);
    bool any = false;
    for (long j = 1; j <= c.n; ++j)
      for (long i = 1; i <= c.n; ++i) {
        float lat = 0.f, lon = 0.f;
        sm_latlon_s(c.latori, c.lonori, xm(i), ym(j), lat, lon);
        any = any || std::abs(std::cos(static_cast<double>(lat) * 3.14159265358979323846 / 180.)) < 1e-10;
      }
    EXPECT_EQ(detail::pole_in_grid(c.latori, c.lonori, xm, ym), any);
    poles += any;

    // The whole and the deferred build: both stop at a pole outside polar
    // stereographic, and build the same mesh sizes otherwise.
    const bool stops = any && std::abs(c.rpk) != 1.f;
    for (const bool defer : {false, true}) {
      SCOPED_TRACE(defer ? "deferred" : "whole");
      Grid g;
      g.xhat = xhat;
      g.yhat = yhat;
      g.zs = FArray<float, 2>(c.n, c.n);
      auto build = [&] {
        sm_gridproj("LISTING", g.xhat, g.yhat, g.zhat, g.zs, false, 7500.f, 2500.f, g.zs, c.latori, c.lonori, g.map,
                    g.lat, g.lon, g.dx, g.dy, g.zz, defer);
      };
      if (stops) {
        EXPECT_EQ(grid_test::stop_lines(build).back(), " pole in the domain, but not with stereopolar projection");
      } else {
        const auto lines = fixtures::output_of(build);
        EXPECT_EQ(lines, std::vector<std::string>{" CCONF=POSTP CSTORAGE_TYPE=MT"});
        EXPECT_EQ(g.dx(2), xhat(3) - xhat(2));
      }
    }
  }
  // The table holds grids with and without a pole.
  EXPECT_EQ(poles, 5);
}

// The latitudes, longitudes and map factor computed apart are those of the
// whole build, value for value; the deferred build leaves them, and the
// heights, unwritten.
TEST(GridBuilders, GeographyApartIsTheWholeBuildsGeography) {
  lambert();
  Grid whole, deferred;
  fixtures::output_of([&] {
    sm_gridproj("LISTING", whole.xhat, whole.yhat, whole.zhat, whole.zs, false, 7500.f, 2500.f, whole.zs, 45.f, 5.f,
                whole.map, whole.lat, whole.lon, whole.dx, whole.dy, whole.zz);
    sm_gridproj("LISTING", deferred.xhat, deferred.yhat, deferred.zhat, deferred.zs, false, 7500.f, 2500.f,
                deferred.zs, 45.f, 5.f, deferred.map, deferred.lat, deferred.lon, deferred.dx, deferred.dy,
                deferred.zz, true);
  });
  ASSERT_EQ(deferred.zz.extent(3), 7);
  for (const float v : deferred.zz) ASSERT_EQ(v, 0.f);
  for (const float v : deferred.lat) ASSERT_EQ(v, 0.f);
  for (long i = 1; i <= 5; ++i) EXPECT_EQ(deferred.dx(i), whole.dx(i));
  sm_gridproj_geography(45.f, 5.f, deferred.xhat, deferred.yhat, deferred.map, deferred.lat, deferred.lon);
  for (std::size_t k = 0; k < whole.lat.size(); ++k) {
    EXPECT_EQ(deferred.lat[k], whole.lat[k]);
    EXPECT_EQ(deferred.lon[k], whole.lon[k]);
    EXPECT_EQ(deferred.map[k], whole.map[k]);
  }
}

}  // namespace
