// Links NCAR Graphics and netCDF from C++ and uses both once: draws a line
// into the metafile "gmeta" and writes then reads back a small netCDF file.
// Run in an empty directory; exits 0 when both worked.
#include <ncarg/ncargC.h>
#include <netcdf.h>

#include <cstdio>

int main() {
  c_opngks();
  c_set(0.1f, 0.9f, 0.1f, 0.9f, 0.f, 1.f, 0.f, 1.f, 1);
  c_line(0.f, 0.f, 1.f, 1.f);
  c_frame();
  c_clsgks();

  int nc = 0, dim = 0, var = 0;
  if (nc_create("link_check.nc", NC_CLOBBER | NC_64BIT_OFFSET, &nc) != NC_NOERR) return 1;
  if (nc_def_dim(nc, "DIMX", 3, &dim) != NC_NOERR) return 1;
  if (nc_def_var(nc, "V", NC_DOUBLE, 1, &dim, &var) != NC_NOERR) return 1;
  if (nc_enddef(nc) != NC_NOERR) return 1;
  const double out[3] = {1.0, 2.0, 3.0};
  if (nc_put_var_double(nc, var, out) != NC_NOERR) return 1;
  nc_close(nc);

  double in[3] = {};
  if (nc_open("link_check.nc", NC_NOWRITE, &nc) != NC_NOERR) return 1;
  if (nc_get_var_double(nc, var, in) != NC_NOERR) return 1;
  nc_close(nc);
  if (in[0] != 1.0 || in[2] != 3.0) return 1;

  std::FILE *f = std::fopen("gmeta", "rb");
  if (!f) return 1;
  std::fseek(f, 0, SEEK_END);
  long size = std::ftell(f);
  std::fclose(f);
  return size > 0 ? 0 : 1;
}
