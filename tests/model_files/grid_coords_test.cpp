// Coordinates of the staggered grid positions on a grid set up in memory.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/capture.hpp"
#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_grid1.hpp"
#include "model_files/saved_compcoord_fordiachro.hpp"

namespace {
namespace g1 = modd_grid1;
namespace co = modd_coord;

using namespace model_files;

void stretched_grid() {
  modd_conf::CSTORAGE_TYPE = "MT";
  const std::vector<float> x = {0.f, 1000.f, 3000.f, 6000.f, 10000.f};
  const std::vector<float> z = {-200.f, 0.f, 200.f, 500.f, 1000.f};
  g1::XXHAT.resize(5);
  g1::XYHAT.resize(4);
  g1::XZHAT.resize(5);
  for (int i = 1; i <= 5; ++i) g1::XXHAT(i) = x[i - 1];
  for (int j = 1; j <= 4; ++j) g1::XYHAT(j) = 500.f * static_cast<float>(j);
  for (int k = 1; k <= 5; ++k) g1::XZHAT(k) = z[k - 1];
  g1::XZS.resize(5, 4);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 5; ++i) g1::XZS(i, j) = static_cast<float>(10 * i + 3 * j);
  g1::XZSMT = g1::XZS;
  g1::XZZ.resize(5, 4, 5);
}

// On a stretched grid the last mass point is the linear extrapolation of
// the two before it; on a constant spacing it continues the midpoint rule.
TEST(Compcoord, MassPointsOfTheLastColumnAndLevel) {
  stretched_grid();
  const auto lines = fixtures::output_of([] { compcoord_fordiachro(0); });
  EXPECT_EQ(lines.size(), 1u);
  const std::vector<float> xm = {500.f, 2000.f, 4500.f, 8000.f, 11500.f};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(co::XXX(i, 1), xm[i - 1]);
    EXPECT_EQ(co::XXX(i, 2), g1::XXHAT(i));
  }
  EXPECT_EQ(co::XXY(4, 1), 2250.f);
  EXPECT_EQ(co::XXZ(5, 1), 1150.f);
  EXPECT_EQ(co::XXZ(5, 4), 1000.f);
  EXPECT_EQ(co::XXDXHAT(5, 1), 3500.f);
  // Ground heights: averaged in x, in y, then both (first column or row kept).
  EXPECT_EQ(ground_heights(2)(3, 2, 2), (36.f + 26.f) / 2.f);
  EXPECT_EQ(ground_heights(2)(1, 2, 2), 16.f);
  EXPECT_EQ(ground_heights(3)(3, 2, 3), (36.f + 33.f) / 2.f);
  EXPECT_EQ(ground_heights(5)(3, 2, 5), ((36.f + 26.f) / 2.f + (33.f + 23.f) / 2.f) / 2.f);
  EXPECT_EQ(ground_heights(5)(3, 1, 5), (33.f + 23.f) / 2.f);
}

// Heights of position 1 lie halfway between those of position 4 at
// consecutive levels, the top extrapolated; any call order gives the same;
// K outside 0 to 7 changes nothing.
TEST(Compcoord, HeightsOfThePositions) {
  stretched_grid();
  fixtures::output_of([] { compcoord_fordiachro(0); });
  compcoord_fordiachro(4);
  const auto w = position_heights();
  compcoord_fordiachro(1);
  const auto mass = position_heights();
  for (int k = 1; k < 5; ++k) EXPECT_FLOAT_EQ(mass(2, 3, k), (w(2, 3, k) + w(2, 3, k + 1)) / 2.f);
  EXPECT_FLOAT_EQ(mass(2, 3, 5), 2.f * mass(2, 3, 4) - mass(2, 3, 3));
  compcoord_fordiachro(6);
  const auto &uw = position_heights();
  for (int k = 1; k <= 5; ++k) {
    EXPECT_FLOAT_EQ(uw(3, 2, k), (w(3, 2, k) + w(2, 2, k)) / 2.f);
    EXPECT_FLOAT_EQ(uw(1, 2, k), 2.f * uw(2, 2, k) - uw(3, 2, k));
  }
  compcoord_fordiachro(1);
  for (std::size_t k = 0; k < mass.size(); ++k) EXPECT_EQ(position_heights()[k], mass[k]);
  for (const int bad : {8, -1, 100}) {
    compcoord_fordiachro(bad);
    for (std::size_t k = 0; k < mass.size(); ++k) EXPECT_EQ(position_heights()[k], mass[k]);
  }
}

// The heights of a position are kept while XZZ holds them: values written
// into XZZ after heights_replaced (the pressures of a section) are replaced
// by the heights again at the next call for the same position.
TEST(Compcoord, HeightsReplacedAreComputedAgain) {
  stretched_grid();
  fixtures::output_of([] { compcoord_fordiachro(0); });
  compcoord_fordiachro(1);
  const auto mass = position_heights();
  compcoord_fordiachro(1);
  for (std::size_t k = 0; k < mass.size(); ++k) EXPECT_EQ(position_heights()[k], mass[k]);
  g1::XZZ.fill(85000.f);
  heights_replaced();
  // The values written stand until heights are asked for again.
  for (const float v : position_heights()) EXPECT_EQ(v, 85000.f);
  compcoord_fordiachro(1);
  for (std::size_t k = 0; k < mass.size(); ++k) EXPECT_EQ(position_heights()[k], mass[k]);
}

// Heights asked for are computed when read: values that a caller writes
// into XZZ after asking (and says so) are not replaced by them; heights
// asked for on a grid are those of that grid even when read after the next
// K = 0.
TEST(Compcoord, HeightsAskedForAreComputedWhenRead) {
  stretched_grid();
  fixtures::output_of([] { compcoord_fordiachro(0); });
  compcoord_fordiachro(4);
  const auto w = position_heights();
  compcoord_fordiachro(1);
  g1::XZZ = w;
  g1::XZZ.fill(85000.f);
  heights_replaced();
  for (const float v : position_heights()) EXPECT_EQ(v, 85000.f);
  compcoord_fordiachro(4);
  // A grid of other ground heights replaces the first.
  g1::XZS.fill(500.f);
  g1::XZSMT = g1::XZS;
  fixtures::output_of([] { compcoord_fordiachro(0); });
  for (std::size_t k = 0; k < w.size(); ++k) EXPECT_EQ(position_heights()[k], w[k]);
  compcoord_fordiachro(4);
  EXPECT_NE(position_heights()(1, 1, 2), w(1, 1, 2));
}

// The heights of a few columns, computed alone for a picture that reads
// only them, are those of the whole grid, value for value, at every
// position, in the first and last columns and rows, with the smooth-level
// form and on a one-level file; a read of the whole after them gives the
// whole.
TEST(Compcoord, ColumnsAloneAreThoseOfTheWholeGrid) {
  struct Case {
    const char *name;
    bool sleve;
    const char *storage;
  };
  for (const Case &c : {Case{"terrain-following", false, "MT"}, Case{"smooth levels", true, "MT"},
                        Case{"one level", false, "PG"}}) {
    SCOPED_TRACE(c.name);
    stretched_grid();
    modd_conf::CSTORAGE_TYPE = c.storage;
    if (std::string(c.storage) == "PG") {
      g1::XZHAT.resize(1);
      g1::XZHAT(1) = 0.f;
    }
    g1::LSLEVE = c.sleve;
    for (int j = 1; j <= 4; ++j)
      for (int i = 1; i <= 5; ++i) g1::XZSMT(i, j) = 0.5f * g1::XZS(i, j) + static_cast<float>(i);
    fixtures::output_of([] { compcoord_fordiachro(0); });
    for (int n = 1; n <= 7; ++n) {
      SCOPED_TRACE(n);
      compcoord_fordiachro(n);
      const auto whole = position_heights();
      heights_replaced();
      compcoord_fordiachro(n);
      const std::vector<std::pair<int, int>> columns = {{1, 1}, {5, 4}, {3, 1}, {1, 3}, {2, 2}, {4, 3}};
      const auto &part = position_heights(columns);
      for (const auto &[i, j] : columns)
        for (long k = 1; k <= whole.extent(3); ++k) ASSERT_EQ(part(i, j, k), whole(i, j, k)) << i << " " << j << " " << k;
      // Not the others, until the whole is read.
      EXPECT_EQ(part(5, 1, 1), 0.f);
      const auto &all = position_heights();
      for (std::size_t q = 0; q < whole.size(); ++q) ASSERT_EQ(all[q], whole[q]) << q;
    }
  }
}

TEST(Compcoord, NothingBeforeAGrid) {
  // No grid header read: what the tests before left is gone.
  for (auto *a : {&g1::XXHAT, &g1::XYHAT, &g1::XZHAT}) a->deallocate();
  g1::XZS.deallocate();
  co::XXX.deallocate();
  saved_compcoord_fordiachro::reset();
  g1::XZZ.resize(2, 2, 2);
  g1::XZZ.fill(7.f);
  const auto lines = fixtures::output_of([] {
    compcoord_fordiachro(0);
    compcoord_fordiachro(1);
  });
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(co::XXX.allocated());
  for (const float v : g1::XZZ) EXPECT_EQ(v, 7.f);
}

}  // namespace
