// The question of the pixel boxes of the horizontal image: their size and
// outline. Answers come through the directive reader and go to the
// journal, so that a replayed journal draws the same picture; an answer
// that cannot be used (the end of the input, a word that is not an
// integer) is said in one line and the picture
// is abandoned (LPBREAD).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "zephlot/plots/contours/contour_stages.hpp"

namespace zephlot::image {

// The answer to the pixel-box question: boxes of another size than the
// mesh (nx and ny boxes across the window, 50 when not above 0), and
// whether they are outlined.
struct BoxSize {
  bool resized = false;
  bool outlined = false;
  int nx = 50, ny = 50;
};
std::optional<BoxSize> ask_box_size(const contour::Image &im);

}  // namespace zephlot::image
