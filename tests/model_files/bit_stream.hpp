// Test-only writer of packed model-record data: builds "COMPRESS" bit
// streams from values, so packed fixtures are never typed in as hex.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace bit_stream {

// Fields of any width up to 64 bits, most significant bit first, packed
// into 64-bit words from bit 63 down; the last word is zero-filled.
class Writer {
 public:
  void put(std::uint64_t value, int width) {
    for (int b = width - 1; b >= 0; --b) {
      if (used_ % 64 == 0) words_.push_back(0);
      const std::uint64_t bit = (value >> b) & 1u;
      words_.back() = static_cast<std::int64_t>(static_cast<std::uint64_t>(words_.back()) |
                                                (bit << (63 - used_ % 64)));
      ++used_;
    }
  }
  void real(float v) { put(std::bit_cast<std::uint32_t>(v), 32); }
  std::size_t bits() const { return used_; }
  const std::vector<std::int64_t> &words() const { return words_; }

 private:
  std::vector<std::int64_t> words_;
  std::size_t used_ = 0;
};

inline constexpr std::uint64_t kMarker = 0x434F4D5052455353ull;  // "COMPRESS"

// Head of a packed stream.
inline void head(Writer &w, std::uint32_t coding, std::uint32_t size) {
  w.put(kMarker, 64);
  w.put(coding, 32);
  w.put(size, 32);
}

// One group of the group coding.
struct Group {
  bool single = false;          // flag 1: the group is the one integer `base`
  std::uint32_t base = 0;
  std::uint32_t width = 0;      // bits per value (0: `count` copies of base)
  std::uint32_t count = 0;      // used when width is 0
  std::vector<std::uint32_t> values;  // offsets from base, when width > 0
};

inline Group single(std::uint32_t base) {
  Group g;
  g.single = true;
  g.base = base;
  return g;
}
inline Group run(std::uint32_t base, std::uint32_t count) {
  Group g;
  g.base = base;
  g.count = count;
  return g;
}
inline Group coded(std::uint32_t base, std::uint32_t width, std::vector<std::uint32_t> values) {
  Group g;
  g.base = base;
  g.width = width;
  g.values = std::move(values);
  return g;
}

// The group-coded integers of a slice with count fields of WC bits.
inline void groups(Writer &w, const std::vector<Group> &list, std::uint32_t wc = 8) {
  w.put(list.size(), 32);
  w.put(wc, 5);
  for (const Group &g : list) {
    w.put(g.single ? 1 : 0, 1);
    w.put(g.base, 16);
    if (g.single) continue;
    w.put(g.width, 4);
    w.put(g.width == 0 ? g.count : g.values.size(), wc);
    if (g.width > 0)
      for (std::uint32_t v : g.values) w.put(v, static_cast<int>(g.width));
  }
}

// Bits needed for values 0 to span.
inline std::uint32_t width_for(std::uint32_t span) {
  std::uint32_t b = 0;
  while (span >> b) ++b;
  return b;
}

// The slice's integers N (row after row of IMAX, the way the slice holds
// them) in stream order (even rows reversed), coded as one group per row:
// base the row's minimum, and the narrowest width for the rest (rows whose
// values span more than 15 bits as single-integer groups).
inline void integers(Writer &w, const std::vector<std::uint32_t> &n, std::size_t imax) {
  if (imax == 0 || n.size() % imax != 0) throw std::invalid_argument("rows of IMAX integers");
  std::vector<Group> list;
  for (std::size_t row = 0; row * imax < n.size(); ++row) {
    std::vector<std::uint32_t> r(n.begin() + static_cast<long>(row * imax),
                                 n.begin() + static_cast<long>((row + 1) * imax));
    if (row % 2 == 1) std::reverse(r.begin(), r.end());
    const std::uint32_t lo = *std::min_element(r.begin(), r.end());
    const std::uint32_t hi = *std::max_element(r.begin(), r.end());
    if (hi - lo > 32767) {
      // Too far apart for one width: one single-integer group each.
      for (std::uint32_t v : r) {
        if (v > 65535) throw std::invalid_argument("an integer above 16 bits");
        list.push_back(single(v));
      }
      continue;
    }
    Group g;
    g.base = lo;
    g.width = width_for(hi - lo);
    if (g.width == 0) {
      g.count = static_cast<std::uint32_t>(r.size());
    } else {
      for (std::uint32_t v : r) g.values.push_back(v - lo);
    }
    list.push_back(g);
  }
  groups(w, list);
}

// Slice code of type 3, with the escape for codes 8 to 15.
inline void slice_code(Writer &w, std::uint32_t code) {
  if (code < 7) {
    w.put(code, 3);
  } else {
    w.put(7, 3);
    w.put(code - 8, 3);
  }
}

}  // namespace bit_stream
