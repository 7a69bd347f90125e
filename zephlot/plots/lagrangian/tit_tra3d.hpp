// Titles of the Lagrangian frames (trajectories, flux lines, 3-D masks).
#pragma once

#include <string>
#include <vector>

#include "zephlot/graphics/frame_texts.hpp"

namespace zephlot {

// The titles of one frame, as tit_tra3d draws them, in the frame's
// fractions: the top titles (FRAME_TEXT the default of the first, 75
// characters), the bottom titles (LEGEND and LEGEND2 the defaults of the
// first two, resolved in place) and the right-hand variable titles, which
// end at max(RIGHT_EDGE, 0.99). The user's title slots, sizes and
// positions apply; a slot resolved to blanks is left out.
struct FrameTitle : PlacedText {
  bool colons = false;  // drawn with "/" as the function-code character
};
std::vector<FrameTitle> tit_tra3d_texts(const std::string &frame_text, std::string &legend, std::string &legend2,
                                        float right_edge);

// Draws those titles (the caller has set the identity mapping). The first
// top title is drawn with "/" as the function-code character, so that its
// colons show.
void tit_tra3d(const std::string &frame_text, std::string &legend, std::string &legend2, float right_edge);

}  // namespace zephlot
