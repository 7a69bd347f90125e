// Hatch pattern per contour area: element J (a pattern number from 0 to 65,
// see the fill callbacks) hatches the areas of identifier J, the interval
// between contour levels J-1 and J. Written by the image routines, read by
// the fill routine sfillh and the label bar.
#pragma once

#include <array>

namespace hacharea {

inline constexpr int kSize = 300;

inline std::array<int, kSize> IHACH{};

// Element J (1 to kSize); 0, no fill, for an identifier past the table.
inline int at(int j) { return j >= 1 && j <= kSize ? IHACH[static_cast<std::size_t>(j - 1)] : 0; }
// Sets element J; an identifier past the table is not written (false).
inline bool set(int j, int value) {
  if (j < 1 || j > kSize) return false;
  IHACH[static_cast<std::size_t>(j - 1)] = value;
  return true;
}

inline void reset() { IHACH.fill(0); }

}  // namespace hacharea
