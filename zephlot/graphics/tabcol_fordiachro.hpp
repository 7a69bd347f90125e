// The default colour table of every picture.
#pragma once

#include <array>

namespace zephlot {

// First and last colour index of the default table beyond the background
// (0) and foreground (1).
inline constexpr int kFirstTableColour = 2;
inline constexpr int kLastTableColour = 128;

struct Rgb {
  float r = 0.f, g = 0.f, b = 0.f;
};

// The colours of indices 2 to 128 (entry 0 is index 2), in the ordering
// chosen by LTABCOLDEF2.
std::array<Rgb, kLastTableColour - kFirstTableColour + 1> default_colour_table(bool alternative);

// Sets background and foreground on workstation 1 (exchanged by LINVWB) and
// indices 2 to 128 on every open workstation except the segment store (9).
void tabcol_fordiachro();

}  // namespace zephlot
