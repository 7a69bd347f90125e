// Latitudes of a grid position.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/grid_test_util.hpp"
#include "fixtures/scratch_dir.hpp"
#include "model_files/geographic.hpp"
#include "model_files/ini_cst.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_grid1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/mode_gridproj.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"

namespace {

class Complat : public fixtures::ScratchDirTest {};

using namespace model_files;
using namespace grid_test;
using support::FArray;

// Latitudes of a grid position: every row with the latitudes of its y; the
// same table for positions 1 and 4, 2 and 6, 3 and 7.
TEST_F(Complat, LatitudesOfTheCurrentPosition) {
  fixtures::ModelDescription desc;
  desc.base = "geo_complat";
  load(desc);
  const int iiu = fixtures::iiu(desc), iju = fixtures::iju(desc);
  FArray<float, 2> tables[8];
  for (int n = 1; n <= 7; ++n) {
    modd_nmgrid::NMGRID = n;
    tables[n].resize(iiu, iju);
    complat(tables[n]);
    for (int j = 1; j <= iju; ++j)
      for (int i = 1; i <= iiu; ++i) {
        double lat = 0., lon = 0.;
        fixtures::latlon(desc, fixtures::grid_x(desc, n, i), fixtures::grid_y(desc, n, j), lat, lon);
        ASSERT_NEAR(tables[n](i, j), lat, 1e-4) << n;
      }
  }
  for (const auto &[a, b] : {std::pair{1, 4}, std::pair{2, 6}, std::pair{3, 7}})
    for (std::size_t k = 0; k < tables[a].size(); ++k) EXPECT_EQ(tables[a][k], tables[b][k]);
  FArray<float, 2> wrong(iiu, iju + 1);
  EXPECT_THROW(complat(wrong), std::invalid_argument);
}

// With a grid in memory: conformal coordinates, and the code that tells
// which position receives which.

}  // namespace
