// Where the value of a keyword begins in a directive line.
#pragma once

#include <cstddef>
#include <string_view>

namespace zephlot {

// Index (from 0) of the first "=" at or after the 1-based column of a
// keyword; line.size() when the line holds none from there on, so that the
// value lies behind the end of the line.
inline std::size_t value_equal_sign(std::string_view line, int column) {
  const std::size_t from = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
  if (from >= line.size()) return line.size();
  const std::size_t at = line.find('=', from);
  return at == std::string_view::npos ? line.size() : at;
}

}  // namespace zephlot
