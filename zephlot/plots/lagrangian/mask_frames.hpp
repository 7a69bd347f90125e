// Drawing of the 3-D mask frames: for every time of the mask a map view
// (XY) and two vertical views (XZ along I, YZ along J) with a marker at
// every point of the mask and the outline of the box, or, when a fourth
// field took the place of the height origin, the origins of the mask
// points; with LPRINT a header block per time in the values file.
#pragma once

#include <string>
#include <vector>

#include "support/farray.hpp"
#include "zephlot/plots/lagrangian/tracer_fields.hpp"

namespace zephlot::lagrangian {

// What the mask computation hands to its frames: the origins (I, J, K, T)
// in metres, the fourth field when it was read, the tracer suffix, the
// group name last looked up, the legends, and the title of the X group's
// first process and its times, kept before the group was released.
struct MaskOrigins {
  support::FArray<float, 4> x, y, z, fourth;
  bool has_fourth = false;
  std::string suffix = "00";
  std::string last_group = std::string(16, ' ');
  Legends legends;
  std::string title = std::string(100, ' ');
  std::vector<float> times;
};

// The frame text of plane PLANE ("XY", "XZ", "YZ"): the box and, in
// characters 11 and 12, CODE.
std::string mask_frame_text(const char *plane, const std::string &code);

// Draws the frames asked for by LMASK3D_XY, LMASK3D_XZ, LMASK3D_YZ.
void draw_mask_frames(MaskOrigins &o);

}  // namespace zephlot::lagrangian
