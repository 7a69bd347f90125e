/*
 * Builds a table of 127 colours in memory, then loads it into the open GKS workstations. The table
 * builder touches no graphics state, while the loader reads the settings that exchange black and
 * white and pick the ordering. Workstations must be open before the loader runs, since it returns
 * at once when there are none.
 */
#include "zephlot/graphics/tabcol_fordiachro.hpp"

#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

namespace {


// Named colours of indices 2 to 15.
constexpr Rgb kNamed[] = {
    {1.f, 0.f, 0.f},     {0.f, 1.f, 0.f},     {0.f, 0.f, 1.f},    {0.f, 1.f, 1.f},    {1.f, 0.f, 1.f},
    {1.f, 1.f, 0.f},     {1.f, 0.5f, 0.f},    {0.65f, 0.16f, 0.16f}, {0.86f, 0.58f, 0.44f},
    {0.5f, 0.f, 1.f},    {0.2f, 0.56f, 0.8f}, {0.14f, 0.56f, 0.14f}, {0.4f, 0.4f, 0.4f},
    {0.66f, 0.66f, 0.66f},
};

// The colour is taken by value because gscr_ wants addresses, even for constants.
void set_colour(int wkid, int index, Rgb c) { gscr_(&wkid, &index, &c.r, &c.g, &c.b); }

}  // namespace

std::array<Rgb, kLastTableColour - kFirstTableColour + 1> default_colour_table(bool alternative) {
  std::array<Rgb, kLastTableColour - kFirstTableColour + 1> table{};
  auto at = [&](int index) -> Rgb & { return table[static_cast<std::size_t>(index - kFirstTableColour)]; };
  for (int i = 2; i <= 15; ++i) at(i) = kNamed[i - 2];
  // Two regular ramps: green by blocks of nine, blue within a block.
  for (int i = 16; i <= 96; ++i) {
    // The integer division picks the green block and the remainder the blue step: index 50 gives k
    // = 34, so green 3/8 and blue 7/8.
    const int k = i - 16;
    at(i) = {0.9f, static_cast<float>(k / 9) / 8.f, static_cast<float>(k % 9) / 8.f};
  }
  for (int i = 97; i <= 128; ++i) {
    const int k = i - 97;
    at(i) = {0.f, static_cast<float>(k / 9) / 8.f, static_cast<float>(k % 9) / 8.f};
  }
  // Overwrites every entry from 16 to 128; the named colours 2 to 15 stay the same in both
  // orderings.
  if (alternative) {
    constexpr float kBlue[9] = {0.f, 0.125f, 0.375f, 0.625f, 0.875f, 1.f, 0.f, 0.25f, 0.375f};
    for (int q = 0; q <= 8; ++q) {
      const float g = static_cast<float>(q) / 8.f;
      for (int m = 0; m < 9; ++m) at(16 + 9 * q + m) = {m < 6 ? 0.9f : 0.f, g, kBlue[m]};
    }
    // Must follow the loop, which leaves index 22 (q = 0, m = 6) black.
    at(22) = {0.5f, 0.875f, 0.f};
    for (int i = 97; i <= 105; ++i) at(i) = {0.f, static_cast<float>(i - 97) / 8.f, 0.625f};
    for (int i = 106; i <= 114; ++i) at(i) = {0.f, static_cast<float>(i - 106) / 8.f, 0.75f};
    for (int i = 115; i <= 123; ++i) at(i) = {0.f, static_cast<float>(i - 115) / 8.f, 1.f};
    constexpr float kGreen[5] = {0.125f, 0.25f, 0.375f, 0.625f, 0.75f};
    for (int i = 124; i <= 128; ++i) at(i) = {0.5f, kGreen[i - 124], 1.f};
  }
  return table;
}

void tabcol_fordiachro() {
  const int count = gks::open_workstation_count();
  if (count == 0) return;

  // Background and foreground, on the metafile only.
  if (gks::is_open(1)) {
    const Rgb black{0.f, 0.f, 0.f}, white{1.f, 1.f, 1.f};
    if (modd_resolvcar::LINVWB) {
      set_colour(1, 1, black);
      set_colour(1, 0, white);
    } else {
      set_colour(1, 0, black);
      set_colour(1, 1, white);
    }
  }

  const auto table = default_colour_table(modd_resolvcar::LTABCOLDEF2);
  for (int index = kFirstTableColour; index <= kLastTableColour; ++index) {
    for (int n = 1; n <= count; ++n) {
      const int wkid = gks::open_workstation(n);
      // Index 2 is entry 0 of the table, hence the subtraction.
      if (wkid != kSegmentStore && wkid != 0)
        set_colour(wkid, index, table[static_cast<std::size_t>(index - kFirstTableColour)]);
    }
  }
}

}  // namespace zephlot
