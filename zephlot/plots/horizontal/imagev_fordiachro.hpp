// The wind image of a horizontal section: the components U (along I) and V
// (along J) over the plot window at level KLREF, placed at the mass points
// of the window, drawn as arrows (with the texts of the minimum and
// reference arrows), as streamlines (LSTREAM), or as the wind-direction map
// (LDIRWIND); then the below-ground mask of an altitude section, the
// layer's text TEXT (or its per-variable title) and, on the first layer of
// a frame, the frame texts. Later superposed layers draw only their arrows
// or streamlines, in their own colour, and their text one line higher. No
// picture advance.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/farray.hpp"
#include "zephlot/graphics/frame_texts.hpp"

namespace zephlot {

void imagev_fordiachro(support::FArray<float, 2> &u, support::FArray<float, 2> &v, int klref, std::string_view text);

// What the last wind image drew.
struct WindImageRecord {
  std::string drawn;           // "arrows", "streamlines", "direction map", or empty when nothing was drawn
  bool background = false;     // the layer drew the background
  int colour = 0;              // colour of its arrows or streamlines (NCOLUVG)
  int skip = 0;                // thinning step of the arrows or streamlines
  int ix = 0, iy = 0;          // points of the thinned grid (streamlines)
  bool lvsupsca = false;       // LVSUPSCA while the arrows were drawn
  std::string max_text;        // text under the reference arrow ("MXT")
  bool masked = false;         // the below-ground mask was drawn
  std::vector<PlacedText> texts;  // texts drawn by the image itself
};
const WindImageRecord &last_wind_image();

// Thinned count of N points taken every SKIP-th from the first: N / SKIP,
// one more when SKIP does not divide N.
int thinned_count(int n, int skip);

}  // namespace zephlot
