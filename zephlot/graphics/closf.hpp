// End of frame of a 3-D horizontal or vertical picture: animation segments,
// end-of-frame overlays (domain box, segments, section traces, wind arrows
// along a section, section-position map, titles, date stamp) and the
// picture advance.
#pragma once

#include <string>

namespace zephlot {

// Where the loop driver stands when a picture ends.
struct FrameEnd {
  int kloop = 0;                // the superposed part drawn
  bool last_time = false;       // the last time of the part's time loop
  // The picture is a level of an animation that the driver records; the
  // driver plays it back after the last level.
  bool level_animated = false;
  bool last_level = true;       // the last of the level loop; a picture without one is its own
  bool last_picture = false;    // the last picture that the loops of the part make
};

void closf(const FrameEnd &end);

// What closf keeps from one call to the next is in saved_closf.

// The reference arrow under the current viewport: KLEN (plotter units) and
// SPEED are what the wind arrows are scaled by (an arrow of KLEN/4 stands
// for SPEED/4 m/s); sets the scale words of the package's arrow block.
void echelleph(int &klen, float &speed);

// The three texts of the section-position map's bottom line: header, start
// and end of the section (25 characters each).
struct SectionLine {
  std::string header, start, end;
};
SectionLine section_line_texts();

}  // namespace zephlot
