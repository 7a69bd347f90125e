// The least a program must do to draw the isolines of one level of a
// field: read the level from the netCDF file made by zdx2cdf, and call
// CONPACK (CPRECT, CPBACK, CPCLDR) and FRAME into a metafile. The yardstick
// of the horizontal-section benchmark.
//   bare_conpack FILE.cdf VARIABLE IIU IJU IKU LEVEL [LAST]
// With LAST, levels LEVEL to LAST, one picture each. The metafile is the
// one GKS opens (gmeta, or $NCARG_GKS_OUTPUT). Draws the physical points,
// without the halo column and row on each side.
#include <netcdf.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "zephlot/graphics/ncarg.hpp"

namespace {

// Reads level LEVEL (from 1) of the variable into VALUES (IIU x IJU).
bool read_level(int nc, int var, int iiu, int iju, int level, std::vector<double> &values) {
  // The variable is (DIMZ, DIMY, DIMX), or the flat column-major array
  // (I, J, K, ...) of a group that does not fit the grid's dimensions: one
  // level is a contiguous slice either way.
  const std::size_t plane = static_cast<std::size_t>(iiu) * iju;
  values.resize(plane);
  int ndims = 0;
  nc_inq_varndims(nc, var, &ndims);
  if (ndims == 3) {
    const std::size_t start[3] = {static_cast<std::size_t>(level - 1), 0, 0};
    const std::size_t count[3] = {1, static_cast<std::size_t>(iju), static_cast<std::size_t>(iiu)};
    return nc_get_vara_double(nc, var, start, count, values.data()) == NC_NOERR;
  }
  const std::size_t start = plane * (level - 1), count = plane;
  return nc_get_vara_double(nc, var, &start, &count, values.data()) == NC_NOERR;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 7 && argc != 8) {
    std::fprintf(stderr, "usage: bare_conpack FILE.cdf VARIABLE IIU IJU IKU LEVEL [LAST]\n");
    return 2;
  }
  const int iiu = std::atoi(argv[3]), iju = std::atoi(argv[4]), iku = std::atoi(argv[5]), level = std::atoi(argv[6]);
  const int last = argc == 8 ? std::atoi(argv[7]) : level;
  if (iiu < 3 || iju < 3 || level < 1 || last < level || last > iku) {
    std::fprintf(stderr, "bare_conpack: bad extents or levels\n");
    return 2;
  }
  int nc = 0, var = 0;
  if (nc_open(argv[1], NC_NOWRITE, &nc) != NC_NOERR || nc_inq_varid(nc, argv[2], &var) != NC_NOERR) {
    std::fprintf(stderr, "bare_conpack: cannot read %s in %s\n", argv[2], argv[1]);
    return 1;
  }
  const int ni = iiu - 2, nj = iju - 2;
  std::vector<double> values;
  std::vector<float> z(static_cast<std::size_t>(ni) * nj);
  std::vector<float> rwrk(200000);
  std::vector<int> iwrk(100000);
  c_opngks();
  for (int k = level; k <= last; ++k) {
    if (!read_level(nc, var, iiu, iju, k, values)) {
      std::fprintf(stderr, "bare_conpack: cannot read level %d\n", k);
      return 1;
    }
    for (int j = 0; j < nj; ++j)
      for (int i = 0; i < ni; ++i)
        z[static_cast<std::size_t>(j) * ni + i] = static_cast<float>(values[static_cast<std::size_t>(j + 1) * iiu + i + 1]);
    c_cprect(z.data(), ni, ni, nj, rwrk.data(), static_cast<int>(rwrk.size()), iwrk.data(),
             static_cast<int>(iwrk.size()));
    c_cpback(z.data(), rwrk.data(), iwrk.data());
    c_cpcldr(z.data(), rwrk.data(), iwrk.data());
    c_frame();
  }
  nc_close(nc);
  c_clsgks();
  return 0;
}
