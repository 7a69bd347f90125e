// Colour index per contour area: element J colours the areas of identifier
// J, the interval between contour levels J-1 and J (1 below the first
// level, INCL+1 above the last). A value of 0 or less leaves those areas
// unfilled. Written by the image routines before the fill, read by the
// fill routine ccolr and the label bar; with lines coloured by level,
// element J is the colour of level J.
#pragma once

#include <array>

namespace colarea {

inline constexpr int kSize = 300;

inline std::array<int, kSize> ICOL{};

// Element J (1 to kSize); 0, no colour, for an identifier past the table.
inline int at(int j) { return j >= 1 && j <= kSize ? ICOL[static_cast<std::size_t>(j - 1)] : 0; }
// Sets element J; an identifier past the table is not written (false).
inline bool set(int j, int value) {
  if (j < 1 || j > kSize) return false;
  ICOL[static_cast<std::size_t>(j - 1)] = value;
  return true;
}

inline void reset() { ICOL.fill(0); }

}  // namespace colarea
