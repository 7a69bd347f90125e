// Fixed-length, blank-padded texts: record names of 16 characters, titles of
// 100, file names of 32 or 512. Comparisons behave as for such fields: a text
// and the same text followed by blanks are equal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace support {

// The text without its trailing blanks.
inline std::string_view trim_right(std::string_view s) {
  // Blank-padded buffers are long (a directive is 2400 characters): eight
  // blanks at a time while they last, then one by one.
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ull;
  std::size_t n = s.size();
  for (std::uint64_t w = 0; n >= 8; n -= 8) {
    std::memcpy(&w, s.data() + n - 8, 8);
    if (w != kEightBlanks) break;
  }
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// The text without its leading blanks.
inline std::string_view trim_left(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// The text without its leading and trailing blanks.
inline std::string_view trim(std::string_view s) { return trim_right(trim_left(s)); }

// Length of the text up to its last non-blank character.
inline std::size_t len_trim(std::string_view s) { return trim_right(s).size(); }

// The text cut or blank-padded to exactly n characters.
inline std::string fit(std::string_view s, std::size_t n) {
  std::string r(s.substr(0, n));
  r.resize(n, ' ');
  return r;
}

// The text left-adjusted in its own length: leading blanks move to the end.
inline std::string adjustl(std::string_view s) {
  std::string_view t = trim_left(s);
  std::string r(t);
  r.resize(s.size(), ' ');
  return r;
}

// Equality of two texts as blank-padded fields.
inline bool equal_padded(std::string_view a, std::string_view b) {
  return trim_right(a) == trim_right(b);
}

// True when the text holds only blanks (or nothing).
inline bool is_blank(std::string_view s) { return trim_right(s).empty(); }

}  // namespace support
