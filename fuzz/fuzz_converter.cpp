// The converter in both directions on arbitrary bytes: the first byte
// chooses the direction, the rest is the input file. Towards ZDX the input
// is made a classic netCDF file by its first bytes ("CDF" and a version):
// other formats belong to the netCDF library's own readers.
#include <cstdint>
#include <string>

#include "converter/mode_util.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz::start("converter", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fuzz::begin_input();
  if (size < 1) return 0;
  const bool to_netcdf = (data[0] & 1) == 0;
  std::string bytes(reinterpret_cast<const char *>(data + 1), size - 1);
  if (!to_netcdf) {
    static const char kVersions[] = {1, 2, 5};
    if (bytes.size() < 4) bytes.resize(4, '\0');
    bytes.replace(0, 3, "CDF");
    bytes[3] = kVersions[(data[0] >> 1) % 3];
  }
  const std::string input = to_netcdf ? "x.zdx" : "x.cdf";
  fuzz::write_file(input, reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
  const char *argv[] = {to_netcdf ? "zdx2cdf" : "cdf2zdx", input.c_str(), nullptr};
  converter::run(2, argv);
  fuzz::clean_up();
  return 0;
}
