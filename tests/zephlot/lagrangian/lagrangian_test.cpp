// The pieces of the Lagrangian diagnostics: the move of a particle through
// the tracers (exact for tracers of an affine flow, the lift of a particle
// under the first mass level, a particle above the top), the km-scaling
// test and its missing values, the height classes of the horizontal frame,
// the rows of the values file, and the frame titles.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "support/fixed_text.hpp"
#include "tests/zephlot/vertical/section_fixture.hpp"
#include "zephlot/plots/lagrangian/particle_frames.hpp"
#include "zephlot/plots/lagrangian/particle_listing.hpp"
#include "zephlot/plots/lagrangian/particle_run.hpp"
#include "zephlot/plots/lagrangian/tit_tra3d.hpp"
#include "zephlot/plots/lagrangian/tracer_fields.hpp"
#include "zephlot/plots/lagrangian/tramask3d.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace {

using namespace zephlot::lagrangian;
using zephlot::tit_tra3d_texts;
using support::FArray;

// Tracers of an affine flow on the section grid (mesh 1000 m, levels 0,
// 1000, 2000 ... m from level 2): origin = (x - 300 + 0.1 y, y + 200, z - 150).
struct Affine {
  TracerFields t;
  MassGrid grid;
  Affine(int ni, int nj, int nk) {
    section_test::grid(ni, nj, nk);
    const int iiu = ni + 2, iju = nj + 2, iku = nk + 2;
    for (auto *f : {&t.x, &t.y, &t.z, &t.champ}) f->resize(iiu, iju, iku);
    for (int k = 1; k <= iku; ++k)
      for (int j = 1; j <= iju; ++j)
        for (int i = 1; i <= iiu; ++i) {
          const float x = section_test::grid_x(i, 1), y = section_test::grid_y(j, 1), z = section_test::level_height(k);
          t.x(i, j, k) = x - 300.f + 0.1f * y;
          t.y(i, j, k) = y + 200.f;
          t.z(i, j, k) = z - 150.f;
          t.champ(i, j, k) = 2.f * z;
        }
    grid.x0 = section_test::grid_x(2, 1), grid.y0 = section_test::grid_y(2, 1);
    grid.dx = grid.dy = section_test::kMesh;
    grid.heights = &modd_grid1::XZZ;
  }
};

TEST(Interpxyz, TracersOfAnAffineFlowGiveTheOriginExactly) {
  Affine a(6, 5, 4);
  struct Case {
    float x, y, z;
  };
  // A grid point (weights 0), the middle of a cell, and a point between
  // levels.
  for (const Case c : {Case{0.f, 0.f, 1000.f}, Case{1500.f, 2500.f, 1000.f}, Case{2250.f, 1750.f, 1730.f}}) {
    float z = c.z, nx = 0.f, ny = 0.f, nz = 0.f, champ = 0.f;
    ASSERT_EQ(interpxyz(a.t, c.x, c.y, z, a.grid, true, nx, ny, nz, champ), Step::Moved);
    EXPECT_FLOAT_EQ(nx, c.x - 300.f + 0.1f * c.y);
    EXPECT_FLOAT_EQ(ny, c.y + 200.f);
    EXPECT_FLOAT_EQ(nz, c.z - 150.f);
    EXPECT_FLOAT_EQ(champ, 2.f * c.z);
    EXPECT_EQ(z, c.z);
  }
}

TEST(Interpxyz, AParticleUnderTheFirstLevelIsLiftedAndOneAboveTheTopStays) {
  Affine a(6, 5, 4);
  float z = -200.f, nx = 0.f, ny = 0.f, nz = 0.f, champ = 0.f;
  Step s = Step::AboveTop;
  const auto lifted = fixtures::output_of([&] { s = interpxyz(a.t, 1000.f, 1000.f, z, a.grid, false, nx, ny, nz, champ); });
  EXPECT_EQ(s, Step::Moved);
  EXPECT_EQ(z, 0.f);
  EXPECT_FLOAT_EQ(nz, -150.f);
  ASSERT_EQ(lifted.size(), 2u);
  EXPECT_EQ(lifted[0], " la particule est sous le sol");

  // Above the last level (5000 m): not moved, and no stop of the run.
  z = 5200.f;
  nx = ny = nz = -1.f;
  const auto above = fixtures::output_of([&] { s = interpxyz(a.t, 1000.f, 1000.f, z, a.grid, false, nx, ny, nz, champ); });
  EXPECT_EQ(s, Step::AboveTop);
  EXPECT_EQ(nx, -1.f);
  ASSERT_EQ(above.size(), 3u);
  EXPECT_EQ(above[0].rfind(" PROBLEME AU POINT", 0), 0u) << above[0];
  EXPECT_EQ(above[2].rfind(" ZZLXY(IKU)", 0), 0u) << above[2];
}

// Tracers that are not numbers, infinite, far outside the grid or missing
// (as a damaged file may hold them): the particle stops where it was, with
// its message; nothing is read outside the arrays.
TEST(Interpxyz, WildTracersStopTheParticle) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (const float wild : {nan, inf, -inf, 1e30f, -1e30f, 999.f}) {
    Affine a(6, 5, 4);
    a.t.x.fill(wild);
    a.t.z.fill(wild);
    Domain d;
    d.xmin = 0.f, d.xmax = 5000.f, d.ymin = 0.f, d.ymax = 4000.f;
    Chains c = make_chains(1, 3);
    c.x(1, 1) = 2500.f, c.y(1, 1) = 2000.f, c.z(1, 1) = 1500.f;
    Fate f = Fate::Moved;
    fixtures::output_of([&] { f = step_particle(c, 1, 1, a.t, a.grid, d); });
    if (wild == 999.f) {
      // A missing value inside the domain is a position like any other.
      EXPECT_EQ(f, Fate::Moved);
      fixtures::output_of([&] { step_particle(c, 1, 2, a.t, a.grid, d); });
      continue;
    }
    EXPECT_EQ(f, Fate::LeftDomain) << wild;
    EXPECT_EQ(c.x(1, 2), 2500.f);
    EXPECT_EQ(c.z(1, 2), 1500.f);
  }
  // A particle whose height is not a number is above every level.
  Affine a(6, 5, 4);
  float z = nan, nx = 0.f, ny = 0.f, nz = 0.f, champ = 0.f;
  Step s = Step::Moved;
  fixtures::output_of([&] { s = interpxyz(a.t, nan, inf, z, a.grid, true, nx, ny, nz, champ); });
  EXPECT_EQ(s, Step::AboveTop);
}

// Tracers in kilometres are turned into metres; the missing value takes no
// part in the test (with it, a grid of 50 km against tracers of at most 50
// km gave a ratio of 50 and no conversion) and stays missing.
TEST(TracerScaling, KilometresAreTurnedIntoMetresAndMissingValuesStay) {
  namespace al = modd_alloc_fordiachro;
  modn_ncar::XSPVAL = 999.f;
  // One time (the store's values taken over) and two times (the first
  // copied).
  for (const int times : {1, 2}) {
    SCOPED_TRACE(times);
    al::XVAR.resize(3, 2, 2, times, 1, 1);
    float v = 10.f;
    for (float &x : al::XVAR) x = (v += 2.f);
    al::XVAR(2, 1, 1, 1, 1, 1) = 999.f;
    const float last = al::XVAR(3, 2, 2, 1, 1, 1);
    FArray<float, 3> field;
    const auto said = fixtures::output_of([&] { copy_scaled(field, 50000.f, " ** Tratraj3D MAXVAL(XXHAT),MAXVAL(XVAR),*1000(KM->M) "); });
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("  ** Tratraj3D MAXVAL(XXHAT),MAXVAL(XVAR),*1000(KM->M) ", 0), 0u) << said[0];
    ASSERT_EQ(field.extent(3), 2);
    EXPECT_EQ(field(1, 1, 1), 12000.f);
    EXPECT_EQ(field(2, 1, 1), 999.f);
    EXPECT_EQ(field(3, 2, 2), 1000.f * last);
  }
  // Tracers in metres are copied as they are, without a message.
  al::XVAR.resize(3, 2, 2, 1, 1, 1);
  al::XVAR.fill(12.f);
  FArray<float, 3> field;
  const auto none = fixtures::output_of([&] { copy_scaled(field, 30.f, "unused"); });
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(field(1, 1, 1), 12.f);
  al::XVAR.deallocate();
}

// The test takes the largest valid tracer of the whole group, wherever it
// lies (the scan runs in lanes, with a tail): missing values and NaNs
// larger than it do not count, and a group of no valid value is not in
// kilometres.
TEST(TracerScaling, TheLargestValidTracerWhereverItLies) {
  namespace al = modd_alloc_fordiachro;
  modn_ncar::XSPVAL = 999.f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto largest_said = [](float maxgrid) {
    const auto said = fixtures::output_of([&] { tracers_in_km(maxgrid, " KM "); });
    if (said.size() != 1) return -1.f;
    // The text, the grid's largest coordinate, the largest tracer.
    std::istringstream line(said[0].substr(said[0].find("KM") + 2));
    float grid = 0.f, tracer = 0.f;
    line >> grid >> tracer;
    return tracer;
  };
  for (const int n : {5, 16, 37, 64}) {
    for (int at = 0; at < n; at += 3) {
      SCOPED_TRACE(::testing::Message() << n << " values, largest at " << at);
      al::XVAR.resize(n, 1, 1, 1, 1, 1);
      for (int e = 0; e < n; ++e) al::XVAR[static_cast<std::size_t>(e)] = -50.f + static_cast<float>(e % 7);
      al::XVAR[static_cast<std::size_t>((at + 1) % n)] = 999.f;
      al::XVAR[static_cast<std::size_t>((at + 2) % n)] = nan;
      al::XVAR[static_cast<std::size_t>(at)] = 42.f;
      EXPECT_EQ(largest_said(50000.f), 42.f);
      // Against a grid of 4000 m the tracers are metres: nothing said.
      EXPECT_EQ(largest_said(4000.f), -1.f);
    }
  }
  // Nothing valid, or nothing above 0: never kilometres.
  for (const float v : {999.f, nan, -3.f}) {
    al::XVAR.resize(40, 1, 1, 1, 1, 1);
    al::XVAR.fill(v);
    EXPECT_FALSE(tracers_in_km(50000.f, " KM ")) << v;
  }
  al::XVAR.deallocate();
}

// The columns of the particles tell metres only when their largest valid
// value does, whatever the rest of the group holds: then the whole group
// is not in kilometres either; otherwise the whole group must be tested.
TEST(TracerScaling, ColumnsTellMetresOnlyWhenTheirLargestValueDoes) {
  namespace al = modd_alloc_fordiachro;
  modn_ncar::XSPVAL = 999.f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Rows 2 and 3, columns 2 to 3 and 4 to 5, of a 6 x 5 x 3 group.
  const zephlot::ColumnRows columns{2, {{2, 3}, {4, 5}}};
  struct Case {
    const char *what;
    float in_columns, elsewhere, maxgrid;
    bool sure;
  };
  const Case cases[] = {
      {"metres in the columns", 3000.f, 30000.f, 50000.f, true},
      {"small values in the columns, metres elsewhere", 400.f, 30000.f, 50000.f, false},
      {"kilometres everywhere", 30.f, 45.f, 50000.f, false},
      {"nothing valid in the columns", 999.f, 30000.f, 50000.f, false},
      {"NaN in the columns", nan, 30000.f, 50000.f, false},
      {"negative values in the columns", -20.f, 30000.f, 50000.f, false},
      {"a grid of no positive extent", 30.f, 45.f, 0.f, true},
      {"a negative grid", 30.f, 45.f, -100.f, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    al::XVAR.resize(6, 5, 3, 1, 1, 1);
    al::XVAR.fill(c.elsewhere);
    for (long k = 1; k <= 3; ++k) {
      for (long i = 2; i <= 3; ++i) al::XVAR(i, 2, k, 1, 1, 1) = c.in_columns;
      for (long i = 4; i <= 5; ++i) al::XVAR(i, 3, k, 1, 1, 1) = c.in_columns;
    }
    EXPECT_EQ(surely_metres(c.maxgrid, columns), c.sure);
    // What the columns tell never contradicts the test of the whole group.
    if (c.sure) {
      bool km = true;
      const auto said = fixtures::output_of([&] { km = tracers_in_km(c.maxgrid, " KM "); });
      EXPECT_FALSE(km);
      EXPECT_TRUE(said.empty());
    }
  }
  // Rows outside the group count for nothing.
  al::XVAR.resize(6, 5, 3, 1, 1, 1);
  al::XVAR.fill(3000.f);
  EXPECT_FALSE(surely_metres(50000.f, {7, {{1, 6}}}));
  EXPECT_TRUE(surely_metres(50000.f, {5, {{6, 6}}}));
  al::XVAR.deallocate();
}

// The points a step reads: the four columns of each particle's cell at the
// two levels around it, each once, in runs along the rows in the order of
// the group (level, row, column); each point found where its value stands.
TEST(StepPoints, CornersOfTheCellsAtTheTwoLevelsEachOnce) {
  const auto at = [](long i0, long j0, long k) {
    Location l;
    l.cell.i0 = i0, l.cell.i1 = i0 + 1, l.cell.j0 = j0, l.cell.j1 = j0 + 1;
    l.k = k;
    return l;
  };
  StepPoints points;
  points.finish();
  EXPECT_TRUE(points.runs().empty());
  // Two particles side by side in one cell row, one above them.
  points.add(at(5, 3, 4));
  points.add(at(6, 3, 4));
  points.add(at(2, 3, 6));
  points.finish();
  const std::vector<zephlot::PointRun> expected = {
      {5, 7, 3, 3}, {5, 7, 4, 3}, {5, 7, 3, 4}, {5, 7, 4, 4}, {2, 3, 3, 5}, {2, 3, 4, 5}, {2, 3, 3, 6}, {2, 3, 4, 6}};
  ASSERT_EQ(points.runs().size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) {
    const zephlot::PointRun &got = points.runs()[r], &want = expected[r];
    EXPECT_EQ(std::tie(got.i1, got.i2, got.j, got.k), std::tie(want.i1, want.i2, want.j, want.k)) << r;
  }
  // The values of the runs one after the other: point (7, 4, 4) is the
  // last of the second run.
  EXPECT_EQ(points.index(5, 3, 3), 0u);
  EXPECT_EQ(points.index(7, 4, 4), 11u);
  EXPECT_EQ(points.index(3, 4, 6), 19u);
  EXPECT_THROW(points.index(4, 3, 3), std::logic_error);
}

TEST(HeightClasses, FifteenthsOfTheSpreadInWholeMetres) {
  struct Case {
    float lo, hi, width;
    int count;
    std::vector<std::pair<float, int>> colours;
  };
  const Case cases[] = {
      {1000.f, 1003.f, 0.f, 16, {{1000.f, 17}, {1003.f, 17}}},
      {0.f, 1500.f, 100.f, 16, {{1500.f, 17}, {50.f, 2}, {0.f, 2}, {1499.f, 16}}},
      {0.f, 1499.f, 99.f, 16, {{1485.f, 17}, {1484.f, 16}}},
      {0.f, 1400.f, 93.f, 16, {{1395.f, 17}}},
  };
  for (const Case &c : cases) {
    Chains ch = make_chains(1, 2);
    ch.z(1, 1) = c.lo, ch.z(1, 2) = c.hi;
    const HeightClasses h = height_classes(ch);
    EXPECT_EQ(h.width, c.width) << c.hi;
    EXPECT_EQ(h.count, c.count) << c.hi;
    ASSERT_EQ(h.levels.size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(h.levels.front(), c.lo);
    for (const auto &[z, colour] : c.colours) EXPECT_EQ(h.colour(z), colour) << z;
    EXPECT_EQ(h.colour(c.lo - 1.f), 1);
  }
}

// No height range given (XHMIN = XHMAX, both 0. at start): the vertical
// frames span the ground to the highest physical level (rounded up to a
// kilometre); a range given is kept.
TEST(VerticalFrames, AnEmptyHeightRangeTakesTheModelHeights) {
  section_test::grid(4, 3, 5);
  modn_para::XHMIN = modn_para::XHMAX = 0.f;
  float zb = -1.f, zt = -1.f;
  vertical_heights(zb, zt);
  EXPECT_EQ(zb, 0.f);
  EXPECT_EQ(zt, section_test::level_height(6));  // 4000 m
  section_test::grid(4, 3, 4);
  vertical_heights(zb, zt);
  EXPECT_EQ(zt, 3000.f);
  modd_coord::XXZS(2, 2, 1) = 200.f;
  vertical_heights(zb, zt);
  EXPECT_EQ(zt, 4000.f);
  modn_para::XHMIN = 500.f, modn_para::XHMAX = 3000.f;
  vertical_heights(zb, zt);
  EXPECT_EQ(zb, 500.f);
  EXPECT_EQ(zt, 3000.f);
  modn_para::XHMIN = modn_para::XHMAX = 0.f;
}

// The box is open: an origin on its bound is outside; an origin that is
// missing is outside too (compared as a number, 999. lay inside a box
// reaching past it); the fourth field takes the place of the height.
TEST(Mask3d, StrictBoundsAndMissingOrigins) {
  namespace m3 = modd_mask3d;
  modn_ncar::XSPVAL = 999.f;
  m3::XXL = 0.f, m3::XXH = 5000.f, m3::XYL = 0.f, m3::XYH = 5000.f, m3::XZL = 0.f, m3::XZH = 3000.f;
  MaskOrigins o;
  for (auto *f : {&o.x, &o.y, &o.z, &o.fourth}) {
    f->resize(5, 1, 1, 1);
    f->fill(999.f);
  }
  const float xs[] = {1000.f, 0.f, 999.f, 1000.f, 1000.f};
  const float zs[] = {100.f, 100.f, 100.f, 999.f, 5000.f};
  for (int i = 1; i <= 5; ++i) o.x(i, 1, 1, 1) = xs[i - 1], o.y(i, 1, 1, 1) = 2000.f, o.z(i, 1, 1, 1) = zs[i - 1];
  build_mask(o);
  std::vector<bool> inside;
  for (int i = 1; i <= 5; ++i) inside.push_back(m3::LMASK3(i, 1, 1, 1));
  EXPECT_EQ(inside, (std::vector<bool>{true, false, false, false, false}));
  o.has_fourth = true;
  o.fourth.fill(10.f);
  build_mask(o);
  EXPECT_TRUE(m3::LMASK3(5, 1, 1, 1));
  EXPECT_FALSE(m3::LMASK3(3, 1, 1, 1));
  m3::LMASK3.deallocate();
  m3::XXL = m3::XXH = m3::XYL = m3::XYH = m3::XZL = m3::XZH = 0.f;
}

// A mask of many points (the rule runs in blocks, with a tail) keeps the
// points each origin field puts strictly inside its bounds, missing values
// and NaNs outside, as the rule point by point does.
TEST(Mask3d, EveryPointOfALongMaskByTheSameRule) {
  modn_ncar::XSPVAL = 999.f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float values[] = {1.f, 0.f, 5.f, 999.f, nan, 4.99f, -3.f, 2.5f, 6.f};
  for (const long n : {31L, 32L, 70L}) {
    SCOPED_TRACE(n);
    FArray<float, 4> x(n, 1, 1, 1), y(n, 1, 1, 1);
    for (long e = 1; e <= n; ++e) {
      x(e, 1, 1, 1) = values[e % 9];
      y(e, 1, 1, 1) = values[(e / 9 + e) % 9];
    }
    FArray<bool, 4> mask(n, 1, 1, 1);
    restrict_mask(mask, x, 0.f, 5.f, true);
    restrict_mask(mask, y, 0.f, 5.f, false);
    const auto inside = [](float v) { return v != 999.f && 0.f < v && v < 5.f; };
    for (long e = 1; e <= n; ++e)
      EXPECT_EQ(mask(e, 1, 1, 1), inside(x(e, 1, 1, 1)) && inside(y(e, 1, 1, 1))) << e;
  }
}

class Listing : public fixtures::ScratchDirTest {};

// The rows of one coordinate: four values after the label, then five per
// row, the last row up to the last particle; a row longer than its format
// goes on on the next record.
TEST_F(Listing, ValuesFileRowsOfFourThenFive) {
  modd_resolvcar::LPRINT = true;
  Chains c = make_chains(10, 1);
  for (int p = 1; p <= 10; ++p) c.x(p, 1) = static_cast<float>(p), c.y(p, 1) = 0.f, c.z(p, 1) = 0.f;
  const auto out = fixtures::output_of([&] { list_positions(c); });
  EXPECT_EQ(section_test::lines_with(out, " XPOS= ").size(), 1u);
  const auto lines = fixtures::lines_of(fixtures::slurp("FICVAL"));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "LOOP=   1");
  EXPECT_EQ(lines[1], "       XPOS=   0.100000E+01   0.200000E+01   0.300000E+01   0.400000E+01");
  EXPECT_EQ(lines[2], "0.500000E+01   0.600000E+01   0.700000E+01   0.800000E+01   0.900000E+01");
  EXPECT_EQ(lines[3], "0.100000E+02");
  EXPECT_EQ(lines.back(), "");
  modd_resolvcar::LPRINT = false;
}

void user_titles() {
  modd_tit::LTITDEF = false;
  for (std::string *s : {&modd_tit::CTITT1, &modd_tit::CTITT2, &modd_tit::CTITT3, &modd_tit::CTITB1,
                         &modd_tit::CTITB2, &modd_tit::CTITB3})
    *s = support::fit("DEFAULT", 100);
  for (std::string *s : {&modd_tit::CTITVAR1, &modd_tit::CTITVAR2, &modd_tit::CTITVAR3})
    *s = support::fit("DEFAULT", 40);
}

// With the default titles: the frame text at the top left, the two date
// legends at the bottom left, nothing else; the user's size of the first
// top title, a blanked slot left out, the right-hand titles ending at 0.99
// or further right.
TEST(FrameTitles, DefaultsOverridesAndBlankSlots) {
  modd_tit::LTITDEF = true;
  std::string legend = support::fit("DATE EXP.", 110), legend2 = support::fit("DATE MOD.", 100);
  const std::string text = support::fit("MASK **XY-GX ** window:(", 75);
  auto titles = tit_tra3d_texts(text, legend, legend2, 0.85f);
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles[0].text, text);
  EXPECT_TRUE(titles[0].colons);
  EXPECT_FLOAT_EQ(titles[0].x, 0.002f);
  EXPECT_FLOAT_EQ(titles[0].y, 0.98f);
  EXPECT_FLOAT_EQ(titles[0].size, 0.012f);
  EXPECT_EQ(titles[1].text, "DATE EXP.");
  EXPECT_FLOAT_EQ(titles[1].y, 0.005f);
  EXPECT_EQ(titles[2].text, legend2);
  EXPECT_FLOAT_EQ(titles[2].y, 0.025f);

  user_titles();
  modd_tit::CTITT2 = support::fit("WHITE", 100);
  modd_tit::CTITT3 = support::fit("third", 100);
  modd_tit::CTITVAR1 = support::fit("theta", 40);
  modd_tit::XSZTITT1 = 0.02f;
  titles = tit_tra3d_texts(text, legend, legend2, 1.f);
  modd_tit::XSZTITT1 = 0.f;
  std::vector<std::string> texts;
  for (const auto &t : titles) texts.push_back(support::fit(t.text, 10));
  EXPECT_EQ(texts, (std::vector<std::string>{support::fit("MASK **XY-", 10), support::fit("third", 10),
                                             support::fit("DATE EXP.", 10), support::fit("DATE MOD.", 10),
                                             support::fit("theta", 10)}));
  EXPECT_FLOAT_EQ(titles[0].size, 0.02f);
  EXPECT_FLOAT_EQ(titles.back().x, 1.f);
  EXPECT_FLOAT_EQ(titles.back().centring, 1.f);
  titles = tit_tra3d_texts(text, legend, legend2, 0.85f);
  EXPECT_FLOAT_EQ(titles.back().x, 0.99f);
  // The record comment asked for when the tracer group is released: the
  // frame text stays; nothing reads the released group.
  modd_alloc_fordiachro::CCOMMENT.deallocate();
  modd_tit::CTITT1 = support::fit("COMMENT", 100);
  titles = tit_tra3d_texts(text, legend, legend2, 0.85f);
  EXPECT_EQ(titles[0].text, text);
  modd_tit::LTITDEF = true;
}

}  // namespace
