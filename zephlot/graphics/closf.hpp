// End of frame of a 3-D horizontal or vertical picture: animation segments,
// end-of-frame overlays (domain box, segments, section traces, wind arrows
// along a section, section-position map, titles, date stamp) and the
// picture advance. KT and KTEND are the current and last time, KLOOP the
// part.
#pragma once

#include <string>

namespace zephlot {

void closf(int kt, int ktend, int kloop);

// What closf keeps from one call to the next is in saved_closf.

// Number of section pictures that part K of the request makes: N indices x
// processes x times x levels (levels only for a horizontal request). A
// range of step 0 counts one time or level; a range that runs away from
// its end counts none.
int closf_section_pictures(int k);

// Whether the level just drawn (NLOOPK, XLOOPZ) is the last of part K: the
// last of its model-level list, the last value its level range reaches, or
// the last of its level-value list.
bool closf_last_level(int k);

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
