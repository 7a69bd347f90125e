/*
 * Turns the conformal x and y tables of the current grid position into latitudes, one grid row at
 * a time through sm_latlon_a, so the work arrays hold a single row.
 */
#include "model_files/geographic.hpp"

#include <stdexcept>

#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_grid1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/mode_gridproj.hpp"

namespace model_files {

using support::FArray;

void complat(FArray<float, 2> &plat) {
  const int n = modd_nmgrid::NMGRID;
  if (n < 1 || n > modd_coord::kPositions) throw std::invalid_argument("complat: grid position outside 1 to 7");
  const long iiu = modd_coord::XXX.extent(1);
  const long iju = modd_coord::XXY.extent(1);
  if (!modd_coord::XXX.allocated() || plat.extent(1) != iiu || plat.extent(2) != iju)
    throw std::invalid_argument("complat: latitude table of another shape than the grid");
  FArray<float, 2> x(iiu, 1);
  FArray<float, 2> y(iiu, 1);
  FArray<float, 2> lat(iiu, 1);
  FArray<float, 2> lon(iiu, 1);
  // x depends on the column alone, so one fill serves every row; y is constant along a row and is
  // refilled for each j.
  for (long i = 1; i <= iiu; ++i) x(i, 1) = modd_coord::XXX(i, n);
  for (long j = 1; j <= iju; ++j) {
    for (long i = 1; i <= iiu; ++i) y(i, 1) = modd_coord::XXY(j, n);
    sm_latlon_a(modd_grid::XLATORI, modd_grid::XLONORI, x, y, lat, lon);
    // The longitudes are computed as well but dropped.
    for (long i = 1; i <= iiu; ++i) plat(i, j) = lat(i, 1);
  }
}

}  // namespace model_files
