/*
 * Redefines the colour table of the open GKS workstations as a ramp for contour fills and lines.
 * Indices from 2 up go through set_everywhere, which passes over the segment store and indices
 * beyond kMaxColourIndex, while background and foreground go to the first workstation only. With
 * no workstation open the call returns at once.
 */
#include "zephlot/graphics/color_fordiachro.hpp"

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

namespace {


void set_everywhere(int count, int index, float r, float g, float b) {
  if (index > kMaxColourIndex) return;
  for (int n = 1; n <= count; ++n) {
    int wkid = gks::open_workstation(n);
    if (wkid == kSegmentStore || wkid == 0) continue;
    gscr_(&wkid, &index, &r, &g, &b);
  }
}

}  // namespace

void color_fordiachro(int n, int mode) {
  const int count = gks::open_workstation_count();
  if (count == 0) return;
  int first = gks::open_workstation(1);
  if (n < 1) return;
  if (n + 2 > kMaxColourIndex) {
    say({" color_fordiachro :", n, " couleurs demandees ; seuls les index 3 a", kMaxColourIndex, " sont definis"});
  }

  if (first != kSegmentStore) {
    float black = 0.f, white = 1.f;
    int background = 0, foreground = 1;
    if (modd_resolvcar::LINVWB) {
      gscr_(&first, &background, &white, &white, &white);
      gscr_(&first, &foreground, &black, &black, &black);
    } else {
      gscr_(&first, &background, &black, &black, &black);
      gscr_(&first, &foreground, &white, &white, &white);
    }
  }
  set_everywhere(count, 2, 0.75f, 0.75f, 0.75f);

  const float hue_step = 360.f / static_cast<float>(n);
  const float lightness_step = 100.f / static_cast<float>(n);
  // Counts the reddish hues sent to the top, so that the others close up from index 3. With n = 20
  // the step is 18 degrees: i = 1 and 2 go to 22 and 21, then i = 3 goes to 3 and i = 20 to 20.
  int moved = 0;
  for (int i = 1; i <= n; ++i) {
    const float h = hue_step * static_cast<float>(i);
    const float l = lightness_step * static_cast<float>(i);
    float r = 0.f, g = 0.f, b = 0.f;
    if (mode == 1) {
      c_hlsrgb(h, 50.f, 100.f, &r, &g, &b);
      int index;
      if (h <= 36.f) {
        index = n + 3 - i;
        ++moved;
      } else {
        index = i + 2 - moved;
      }
      set_everywhere(count, index, r, g, b);
    } else if (mode == 2) {
      c_hlsrgb(h, l, 0.f, &r, &g, &b);
      set_everywhere(count, i + 2, r, g, b);
    }
  }
}

}  // namespace zephlot
