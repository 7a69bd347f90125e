// Moving a field between staggered grid positions.
#include "zephlot/data/interp_grids.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model_files/modd_nmgrid.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

namespace al = modd_alloc_fordiachro;
namespace rc = modd_resolvcar;
using Value = std::function<double(int i, int j, int k)>;

// The first superposed part is process 2 at N index 2 of a loaded group of
// extents NI, NJ, NK, 2 times, 2 N indices, 2 processes, whose values are
// F (plus 100 per time); every other slice holds -1.
void load(int ni, int nj, int nk, const Value &f, int from, int to) {
  al::XVAR.resize(ni, nj, nk, 2, 2, 2);
  al::XVAR.fill(-1.f);
  for (int t = 1; t <= 2; ++t)
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) al::XVAR(i, j, k, t, 2, 2) = static_cast<float>(f(i, j, k) + 100. * t);
  al::NGRIDIA.resize(2);
  al::NGRIDIA(1) = 1, al::NGRIDIA(2) = from;
  al::NGRIDIAM = to;
  rc::NBPROCDIA(1) = 2, rc::NPROCDIA(1, 1) = 1, rc::NPROCDIA(2, 1) = 2;
  rc::NNDIA(1, 1) = 2;
}

struct Case {
  const char *what;
  int ni, nj, nk, from, to;
  Value f, expected;
};

TEST(InterpGrids, MovesTheFieldOfThePartByAveragingNeighbours) {
  const Value x = [](int i, int, int) { return i; };
  const Value xy = [](int i, int j, int) { return i + 10. * j; };
  const Value z = [](int, int, int k) { return k; };
  const Case cases[] = {
      {"u to mass", 5, 4, 3, 2, 1, x, [](int i, int, int) { return i + 0.5; }},
      {"mass to u", 5, 4, 3, 1, 2, x, [](int i, int, int) { return i - 0.5; }},
      {"two points along x", 2, 4, 3, 2, 1, x, [](int i, int, int) { return i + 0.5; }},
      {"mass to w", 5, 4, 3, 1, 4, z, [](int, int, int k) { return k - 0.5; }},
      {"mass to w, x untouched", 5, 4, 3, 1, 4, x, x},
      {"w to mass", 5, 4, 3, 4, 1, z, [](int, int, int k) { return k + 0.5; }},
      {"u to u-w", 5, 4, 3, 2, 6, z, [](int, int, int k) { return k - 0.5; }},
      {"u to v", 5, 4, 3, 2, 3, xy, [](int i, int j, int) { return i + 0.5 + 10. * j - 5.; }},
      {"u to v-w", 5, 4, 3, 2, 7, xy, [](int i, int j, int) { return i + 0.5 + 10. * j - 5.; }},
      {"one point along I", 1, 4, 3, 2, 1, x, x},
      {"one point along J", 5, 1, 3, 3, 1, xy, xy},
      {"one level", 5, 4, 1, 4, 1, z, z},
      {"same position", 5, 4, 3, 2, 2, xy, xy},
      {"position outside 1 to 7", 5, 4, 3, 0, 1, xy, xy},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    load(c.ni, c.nj, c.nk, c.f, c.from, c.to);
    zephlot::interp_grids(1);
    for (int t = 1; t <= 2; ++t)
      for (int k = 1; k <= c.nk; ++k)
        for (int j = 1; j <= c.nj; ++j)
          for (int i = 1; i <= c.ni; ++i) {
            ASSERT_NEAR(al::XVAR(i, j, k, t, 2, 2), c.expected(i, j, k) + 100. * t, 1e-4) << i << "," << j << "," << k;
            ASSERT_EQ(al::XVAR(i, j, k, t, 1, 2), -1.f) << "other N indices untouched";
            ASSERT_EQ(al::XVAR(i, j, k, t, 2, 1), -1.f) << "other processes untouched";
          }
    EXPECT_EQ(al::NGRIDIA(2), c.from);
  }
}

// A missing value (XSPVAL, 999.) is never averaged into a value: every
// point whose mean or extrapolation reads it is missing, along x and along
// the levels, and the other points keep their means.
TEST(InterpGrids, AMissingValueIsNeverAveragedIntoAValue) {
  struct Missing {
    const char *what;
    int from, to;
    Value f;
    std::vector<float> expected;  // along the moved axis, at time 2
  };
  const Missing cases[] = {
      // u to mass along x: (f1+f2)/2, (f2+f3)/2, (f3+f4)/2, then 2 f3' - f2'.
      {"along x", 2, 1, [](int i, int, int) { return i == 2 ? 999. - 200. : 1. - 200.; }, {999.f, 999.f, 1.f, 999.f}},
      // mass to u: f1' from 2 f2' - f3', then (f1+f2)/2, (f2+f3)/2, (f3+f4)/2.
      {"mass to u", 1, 2, [](int i, int, int) { return i == 4 ? 999. - 200. : 1. - 200.; }, {1.f, 1.f, 1.f, 999.f}},
      // w to mass along the levels.
      {"along the levels", 4, 1, [](int, int, int k) { return k == 1 ? 999. - 200. : 3. - 200.; }, {999.f, 3.f, 3.f, 3.f}},
  };
  for (const Missing &c : cases) {
    SCOPED_TRACE(c.what);
    const bool levels = std::string(c.what) == "along the levels";
    load(levels ? 3 : 4, 3, levels ? 4 : 1, c.f, c.from, c.to);
    zephlot::interp_grids(1);
    for (int m = 1; m <= 4; ++m) {
      const float v = levels ? al::XVAR(2, 2, m, 2, 2, 2) : al::XVAR(m, 2, 1, 2, 2, 2);
      EXPECT_FLOAT_EQ(v, c.expected[static_cast<std::size_t>(m - 1)]) << m;
    }
  }
}

TEST(InterpGrids, ThePressureOfTheCurrentTimeOnly) {
  namespace pt = modd_pt_for_ch_fordiachro;
  pt::XPRES.resize(4, 3, 2, 3, 1, 1);
  for (int t = 1; t <= 3; ++t)
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= 2; ++k) pt::XPRES(i, j, k, t, 1, 1) = static_cast<float>(i);
  al::XVAR.resize(2, 2, 1, 1, 1, 1);
  al::XVAR.fill(7.f);
  modd_pvt::LPRESYT = true;
  modd_nmgrid::NMGRID = 2;
  pt::NLOOPT = 2;
  zephlot::interp_grids(0);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_FLOAT_EQ(pt::XPRES(i, 2, 1, 2, 1, 1), i - 0.5f);
    EXPECT_FLOAT_EQ(pt::XPRES(i, 2, 1, 1, 1, 1), static_cast<float>(i));
    EXPECT_FLOAT_EQ(pt::XPRES(i, 2, 1, 3, 1, 1), static_cast<float>(i));
  }
  EXPECT_EQ(al::XVAR(1, 1, 1, 1, 1, 1), 7.f);
  // A time outside the pressure field moves nothing.
  pt::NLOOPT = 9;
  zephlot::interp_grids(0);
  EXPECT_FLOAT_EQ(pt::XPRES(1, 2, 1, 1, 1, 1), 1.f);
}

}  // namespace
