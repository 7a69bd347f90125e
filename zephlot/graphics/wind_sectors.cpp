/*
 * Turns a wind direction into a marker colour, stars a point and draws the key; lookup and key
 * index the same two tables, so that they agree.
 */
#include "zephlot/graphics/wind_sectors.hpp"

#include <array>
#include <string>

#include "support/format.hpp"

namespace zephlot {

namespace {

constexpr int kBounds = 14;
constexpr std::array<float, kBounds> kBound = {0.f,   15.f,  45.f,  75.f,  105.f, 135.f, 165.f,
                                               195.f, 225.f, 255.f, 285.f, 315.f, 345.f, 360.f};
constexpr std::array<int, kBounds - 1> kColour = {4, 88, 79, 7, 52, 25, 2, 20, 24, 3, 124, 5, 4};

}  // namespace

int wind_sector_colour(float d, int current) {
  // The intervals below leave out their upper bound, so 360 needs this test.
  if (d == 0.f || d == 360.f) return kColour[0];
  // For 50, between 45 and 75, k is 4 and the colour 79.
  for (int k = 2; k <= kBounds; ++k)
    if (kBound[k - 2] <= d && d < kBound[k - 1]) return kColour[k - 2];
  return current;
}

void direction_colour(float d, int &in_force) {
  const int c = wind_sector_colour(d, -1);
  // -1 stands for no sector found, which is also what a NaN gives.
  if (c < 0 || c == in_force) return;
  gset_marker_colr_ind(c);
  in_force = c;
}

void direction_star(float x, float y) {
  for (int type : {2, 3, 5}) gks::marker(type, x, y);
}

void wind_direction_key(const gks::Mapping &m) {
  gset_clip_ind(GIND_NO_CLIP);
  c_set(m.vl, m.vr, m.vb, m.vt, m.vl, m.vr, m.vb, m.vt, 1);
  const float h = (m.vt - m.vb) / 12.f;
  float y = m.vb;
  for (int k = 1; k <= kBounds; ++k) {
    // The first and last sectors span 15 degrees, hence the half steps: 0.5 + 11 + 0.5 makes 12 h,
    // the full height.
    if (k == 2 || k == kBounds) y += h / 2.f;
    else if (k > 2) y += h;
    const std::string label = support::format("(F4.0)", {kBound[k - 1]});
    c_plchhq(m.vr + 0.0002f, y, label.c_str(), 0.012f, 0.f, -1.f);
    if (k == kBounds) break;
    for (int s = 1; s <= 6; ++s) {
      gset_marker_colr_ind(kColour[k - 1]);
      direction_star(m.vr + 0.005f * static_cast<float>(s), y + 0.015f);
    }
  }
}

}  // namespace zephlot
