// Where the values of each variable of a classic netCDF file (formats CDF-1,
// CDF-2 and CDF-5) lie, read from the file's header: to check that a file
// is as long as its header says, and to copy values into a file whose
// header the netCDF library has written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace converter {

struct classic_variable {
  bool record = false;     // along the unlimited dimension
  std::int64_t bytes = 0;  // of its values (of one record for a record variable)
  std::int64_t begin = 0;  // file offset of its first value
};

// What a classic header says of itself: read whole; cut short (a field ends
// past the end of the file); or announcing more dimensions, attributes,
// variables or values than a file of its size can hold.
enum class classic_header { whole, cut, impossible };

struct classic_layout {
  classic_header header = classic_header::whole;
  std::int64_t file_size = 0;
  std::uint64_t numrecs = 0;
  std::vector<classic_variable> vars;  // in variable id order
  // Bytes the file must hold for every value its header announces; -1 when
  // the header announces more records than the file could hold.
  std::int64_t needed = 0;
};

// The layout of the file; none when it cannot be read or is not a classic
// netCDF file (its first four bytes are not "CDF" and a version 1, 2 or 5).
// The header is read from the file itself, never sized from its own counts:
// a count is checked against the bytes that remain before anything is read
// for it. When the header is not whole, VARS holds the variables read
// before the fault and NEEDED is 0.
std::optional<classic_layout> read_classic_layout(const std::string &path);

// Copies LENGTH bytes from offset FROM of file descriptor IN to offset TO of
// OUT, a megabyte at a time. 0, or the errno of the failure (EIO when IN
// ends before them).
int copy_bytes(int in, std::int64_t from, int out, std::int64_t to, std::int64_t length);

}  // namespace converter
