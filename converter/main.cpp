// zdx2cdf FILE: converts a ZDX model file to netCDF; started as cdf2zdx (or
// under any name without "zdx2cdf"), converts such a netCDF file back.
#include "converter/mode_util.hpp"

int main(int argc, char **argv) { return converter::run(argc, argv); }
