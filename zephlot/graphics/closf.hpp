// End of frame of a 3-D horizontal or vertical picture: animation segments,
// end-of-frame overlays (domain box, segments, section traces, wind arrows
// along a section, section-position map, titles, date stamp) and the
// picture advance. KT and KTEND are the current and last time, ISEGD and
// ISEGM the first and last segment of an animation, KLOOP the part.
#pragma once

namespace zephlot {

void closf(int kt, int ktend, int isegd, int isegm, int kloop);

}  // namespace zephlot
