// What the listings of the plotted values in the values file FICVAL share,
// whatever the plane: the title of the process drawn and the time of its
// record, and the blocks of five columns in which a field is written.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>

namespace zephlot::contour {

// The first N characters of the title of the process drawn (blank when the
// loaded group has none), and the time of the record drawn in seconds (0
// when it has none).
std::string listing_process_title(std::size_t n);
float listing_record_time();

// The lines of a block of values.
struct BlockFormat {
  const char *title = nullptr;  // before each block, when given
  const char *open = nullptr;   // before the column numbers
  const char *columns = nullptr;  // the column numbers
  const char *under = nullptr;  // under them
  const char *row = nullptr;    // a row: its number, then its values
  const char *close = nullptr;  // after the rows
};

// Blocks of five of COLUMNS, in the lines of FORMAT: the rows from ROWS
// down to 1, row K numbered K + ROW_OFFSET, with VALUE(column, K); BEFORE,
// when given, runs before each block.
void value_blocks(int unit, std::span<const int> columns, int rows, int row_offset, const BlockFormat &format,
                  const std::function<float(int, int)> &value, const std::function<void()> &before = {});

}  // namespace zephlot::contour
