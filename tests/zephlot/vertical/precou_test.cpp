// The cut of a field along a section: the cell of a point, the bilinear
// weights with missing corners, the points outside the grid, the levels
// outside the field, the heights, and the turn of the wind to the
// section's axes.
#include "zephlot/plots/vertical/precou_fordiachro.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "section_fixture.hpp"
#include "zephlot/plots/vertical/veriflen_fordiachro.hpp"
#include "zephlot/records/modd_cvert.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

namespace co = modd_coord;
namespace pa = modn_para;
namespace lh = modd_type_and_lh;
namespace rc = modd_resolvcar;
using zephlot::section_cut::Cell;
using zephlot::section_cut::locate;

constexpr float kSpval = 999.f;

// A point in the middle of a cell of four corners of value 10: one missing
// corner is left out and the others' weights scaled up (the value stays
// 10, where the unscaled weights gave 7.5); two missing corners, or a point
// outside the grid, give the missing value.
TEST(SectionCut, AMissingCornerIsLeftOutOfTheWeights) {
  const float xs[] = {0.f, 1000.f, 2000.f}, ys[] = {0.f, 1000.f, 2000.f};
  const Cell mid = locate(xs, 3, ys, 3, 500.f, 500.f);
  ASSERT_TRUE(mid.inside);
  struct Case {
    const char *what;
    std::vector<std::pair<int, int>> missing;
    float expected;
  };
  const Case cases[] = {
      {"no corner missing", {}, 10.f},
      {"one corner missing", {{1, 1}}, 10.f},
      {"two corners missing", {{1, 1}, {2, 2}}, kSpval},
  };
  for (const Case &c : cases) {
    auto value = [&](int i, int j) {
      for (const auto &m : c.missing)
        if (m.first == i && m.second == j) return kSpval;
      return 10.f;
    };
    EXPECT_FLOAT_EQ(zephlot::section_cut::with_missing(mid, value, zephlot::MissingValue{kSpval}), c.expected) << c.what;
  }
  // Unequal weights: the three corners that have data, each with its own
  // bilinear weight, divided by the sum of those weights.
  const Cell off = locate(xs, 3, ys, 3, 300.f, 700.f);
  auto plane = [](int i, int j) { return i == 2 && j == 2 ? kSpval : 1.f + 2.f * static_cast<float>(i) + 3.f * static_cast<float>(j); };
  const double w11 = 0.7 * 0.3, w12 = 0.7 * 0.7, w21 = 0.3 * 0.3;
  EXPECT_NEAR(zephlot::section_cut::with_missing(off, plane, zephlot::MissingValue{kSpval}), (w11 * 6. + w12 * 9. + w21 * 8.) / (w11 + w12 + w21),
              1e-4);
  // A point on the one missing corner itself has no weight left.
  const Cell on = locate(xs, 3, ys, 3, 0.f, 0.f);
  EXPECT_EQ(zephlot::section_cut::with_missing(on, [](int i, int j) { return i == 1 && j == 1 ? kSpval : 5.f; }, zephlot::MissingValue{kSpval}),
            kSpval);
  // Outside the grid: no cell, missing.
  for (const auto &[x, y] : std::vector<std::pair<float, float>>{{-1.f, 500.f}, {2001.f, 500.f}, {500.f, 2500.f}}) {
    const Cell out = locate(xs, 3, ys, 3, x, y);
    EXPECT_FALSE(out.inside);
    EXPECT_EQ(zephlot::section_cut::with_missing(out, [](int, int) { return 1.f; }, zephlot::MissingValue{kSpval}), kSpval);
    EXPECT_GE(out.i0, 1);
    EXPECT_LE(out.i1, 3);
    EXPECT_GE(out.j0, 1);
    EXPECT_LE(out.j1, 3);
  }
}

// A point on a grid line takes the cell on its lower side, one on the
// first line the first cell; equal neighbouring coordinates do not divide
// by zero.
TEST(SectionCut, TheCellOfAPointOnAGridLine) {
  const float xs[] = {0.f, 1000.f, 2000.f, 3000.f}, ys[] = {0.f, 1000.f};
  Cell c = locate(xs, 4, ys, 2, 2000.f, 0.f);
  EXPECT_EQ(c.i0, 2);
  EXPECT_EQ(c.i1, 3);
  EXPECT_FLOAT_EQ(c.wi1, 1.f);
  c = locate(xs, 4, ys, 2, 0.f, 0.f);
  EXPECT_EQ(c.i0, 1);
  EXPECT_EQ(c.i1, 2);
  const float same[] = {0.f, 1000.f, 1000.f, 2000.f};
  c = locate(same, 4, ys, 2, 1000.f, 500.f);
  EXPECT_TRUE(std::isfinite(c.wi0) && std::isfinite(c.wi1));
}

TEST(SectionCut, TheWindIsTurnedToTheSectionAxes) {
  section_test::grid(4, 4, 2);
  modd_defcv::LDEFCV2CC = false;
  struct Case {
    int angle;
    float u, v, along, across;
  };
  const Case cases[] = {{90, 3.f, 4.f, 4.f, -3.f}, {0, 3.f, 4.f, 3.f, 4.f}, {90, kSpval, 4.f, kSpval, kSpval}};
  for (const Case &c : cases) {
    pa::NLANGLE = c.angle;
    float u = c.u, v = c.v;
    zephlot::section_cut::rotauw(&u, &v, 1);
    EXPECT_EQ(u, c.along) << c.angle;
    EXPECT_EQ(v, c.across) << c.angle;
  }
}

// A field linear in x, y and the level, cut along an oblique section:
// every value is the field at the point, the heights those of the levels;
// the levels below the ground and above the top are missing, and so is a
// point past the grid.
TEST(Precou, CutsAFieldAlongTheSectionWithItsHeights) {
  section_test::grid(12, 10, 4);
  section_test::start_and_angle(3, 3, 30, 6);
  fixtures::output_of([] { zephlot::veriflen_fordiachro(); });
  const int iiu = 14, iju = 12, iku = 6;
  auto f = [](float x, float y, int k) { return 0.001f * x + 0.002f * y + 10.f * static_cast<float>(k); };
  support::FArray<float, 3> field(iiu, iju, iku);
  for (int k = 1; k <= iku; ++k)
    for (int j = 1; j <= iju; ++j)
      for (int i = 1; i <= iiu; ++i) field(i, j, k) = f(co::XXX(i, 1), co::XXY(j, 1), k);
  support::FArray<float, 2> cut(pa::NLMAX, iku);
  fixtures::output_of([&] { zephlot::precou_fordiachro(field, cut); });
  ASSERT_FALSE(modd_alloc_fordiachro::LPBREAD);
  for (int p = 1; p <= pa::NLMAX; ++p) {
    EXPECT_EQ(cut(p, 1), kSpval) << p;
    EXPECT_EQ(cut(p, iku), kSpval) << p;
    for (int k = 2; k <= iku - 1; ++k) {
      EXPECT_NEAR(cut(p, k), f(co::XDSX(p, 1), co::XDSY(p, 1), k), 1e-3) << p << " " << k;
      EXPECT_NEAR(modd_cvert::XWORKZ(p, k, 1), section_test::level_height(k), 1e-2);
    }
    EXPECT_EQ(modd_cvert::XWZ(p, 1), 0.f);
  }
  // A field of a sub-domain: the points past its edge are missing rather
  // than read outside it.
  lh::NIL = 2, lh::NIH = 6;
  support::FArray<float, 3> part(5, iju, iku);
  part.fill(1.f);
  fixtures::output_of([&] { zephlot::precou_fordiachro(part, cut); });
  EXPECT_FLOAT_EQ(cut(1, 3), 1.f);
  EXPECT_EQ(cut(pa::NLMAX, 3), kSpval);
  // A section of more points than the table holds is refused.
  support::FArray<float, 2> small(2, iku);
  const auto out = fixtures::output_of([&] { zephlot::precou_fordiachro(field, small); });
  EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
}

// The points of a section with the halo kept lie past the grid: they find
// no cell and are missing, whatever the tables hold beyond them.
TEST(Precou, APointPastTheGridIsMissing) {
  section_test::grid(12, 10, 4);
  rc::LPOINTG = true;
  section_test::start_and_angle(10, 4, 180, 20);
  fixtures::output_of([] { zephlot::veriflen_fordiachro(); });
  ASSERT_EQ(pa::NLMAX, 11);
  ASSERT_LT(co::XDSX(11, 1), co::XXX(1, 1));
  support::FArray<float, 3> field(14, 12, 6);
  field.fill(5.f);
  support::FArray<float, 2> cut(pa::NLMAX, 6);
  fixtures::output_of([&] { zephlot::precou_fordiachro(field, cut); });
  EXPECT_FLOAT_EQ(cut(10, 3), 5.f);
  EXPECT_EQ(cut(11, 3), kSpval);
  EXPECT_NEAR(modd_cvert::XWORKZ(11, 3, 1), section_test::level_height(3), 1e-3) << "heights of the edge";
}

// The columns that the cut reads: a window filled only there, or those
// columns alone in a store of columns, cuts as the whole window does, for
// sections along a row, along a column, oblique, past the grid's edge and
// on a sub-domain; a wind reads every column.
TEST(Precou, TheColumnsReadByTheCutAreTheOnlyOnesItReads) {
  struct Case {
    const char *what;
    int i, j, angle, n;
    int nil = 1, nih = 14, njl = 1, njh = 12;
    bool past_grid = false;
  };
  const Case cases[] = {
      {"along a row", 3, 5, 0, 6},
      {"along a column", 4, 2, 90, 8},
      {"oblique", 3, 3, 30, 6},
      {"backwards past the grid", 10, 4, 180, 20, 1, 14, 1, 12, true},
      {"on a sub-domain, to its edge", 4, 3, 45, 12, 3, 9, 2, 8},
  };
  auto f = [](int i, int j, int k) { return static_cast<float>(100 * i + 10 * j + k); };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    section_test::grid(12, 10, 4);
    lh::NIL = c.nil, lh::NIH = c.nih, lh::NJL = c.njl, lh::NJH = c.njh;
    rc::LPOINTG = c.past_grid;
    section_test::start_and_angle(c.i, c.j, c.angle, c.n);
    fixtures::output_of([] { zephlot::veriflen_fordiachro(); });
    const int ni = c.nih - c.nil + 1, nj = c.njh - c.njl + 1, iku = 6;
    const zephlot::WindowColumns read = zephlot::columns_read_by_section(ni, nj);
    ASSERT_FALSE(read.all);
    ASSERT_EQ(read.rows.size(), static_cast<std::size_t>(nj));
    int rows = 0, widest = 0;
    for (const auto &[first, last] : read.rows)
      if (first <= last) ++rows, widest = std::max(widest, last - first + 1);
    if (c.angle == 0) {
      EXPECT_LE(rows, 2) << "one row of cells";
    }
    if (c.angle == 90) {
      EXPECT_LE(widest, 2) << "one column of cells";
    }
    support::FArray<float, 3> whole(ni, nj, iku), part(ni, nj, iku), none(ni, nj, iku);
    // Anything read elsewhere shows, even at a weight of zero.
    part.fill(std::nanf(""));
    none.fill(std::nanf(""));
    model_files::GridColumns columns;
    columns.clear(0, iku);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        std::vector<float> column;
        for (int k = 1; k <= iku; ++k) {
          whole(i, j, k) = f(i, j, k);
          column.push_back(f(i, j, k));
        }
        const auto &[first, last] = read.rows[static_cast<std::size_t>(j - 1)];
        if (i < first || i > last) continue;
        for (int k = 1; k <= iku; ++k) part(i, j, k) = f(i, j, k);
        columns.add(i, j, column.data());
      }
    support::FArray<float, 2> expected(pa::NLMAX, iku), got(pa::NLMAX, iku), from_columns(pa::NLMAX, iku);
    fixtures::output_of([&] { zephlot::precou_fordiachro(whole, expected); });
    fixtures::output_of([&] { zephlot::precou_fordiachro(part, got); });
    fixtures::output_of([&] { zephlot::precou_fordiachro(none, from_columns, &columns); });
    ASSERT_FALSE(modd_alloc_fordiachro::LPBREAD);
    int values = 0;
    for (int p = 1; p <= pa::NLMAX; ++p)
      for (int k = 1; k <= iku; ++k) {
        EXPECT_EQ(got(p, k), expected(p, k)) << p << " " << k;
        EXPECT_EQ(from_columns(p, k), expected(p, k)) << p << " " << k;
        values += expected(p, k) != kSpval;
      }
    EXPECT_GT(values, 0);
  }
  rc::LUMVM = true;
  EXPECT_TRUE(zephlot::columns_read_by_section(14, 12).all);
}

}  // namespace
