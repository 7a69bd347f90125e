// Axes of a plot whose abscissa is in seconds, labelled in hours: ticks on
// whole hours (every hour up to a day of window, every three hours beyond,
// or the user's step), hour labels under the x axis, then the frame and the
// y axis drawn by GRIDAL with its own x labels switched off. It takes
// GRIDAL's nine arguments and leaves the SPPS mapping as it found it.
#pragma once

#include <string>
#include <vector>

namespace zephlot {

// One tick of the hour axis, and its label when it carries one.
struct HourMark {
  long seconds = 0;     // position on the axis
  bool labelled = false;
  std::string label;    // the hour text, when labelled
};

// The ticks and labels of a window from WL to WR seconds, from the
// settings (LMYHEURX, NHEURXGRAD, NHEURXLBL, LFACTAXEX, XFACTAXEX). Only
// the multiples of the tick step are visited.
std::vector<HourMark> hour_marks(float wl, float wr);

// The hour axis in place of GRIDAL(MJRX, MNRX, MJRY, MNRY, IXLB, IYLB,
// IGPH, XINT, YINT); MJRX and MNRX are not used.
void myheurx(int mjrx, int mnrx, int mjry, int mnry, int ixlb, int iylb, int igph, float xint, float yint);

}  // namespace zephlot
