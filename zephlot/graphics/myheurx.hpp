// Axes of a plot whose abscissa is in seconds, labelled in hours: ticks on
// whole hours (every hour up to a day of window, every three hours beyond,
// or the user's step), hour labels under the x axis, then the frame and the
// y axis drawn by GRIDAL with its own x labels switched off. It takes
// GRIDAL's nine arguments and leaves the SPPS mapping as it found it.
#pragma once

#include <string>
#include <vector>

namespace zephlot {

// One mark of the hour axis: a tick, its label, or both.
struct HourMark {
  double seconds = 0.;  // position on the axis
  bool ticked = true;   // a tick is drawn there (an end label alone has none)
  bool labelled = false;
  std::string label;    // the text, when labelled
};

// How the marks of an hour axis are chosen and written.
struct HourAxisRule {
  // Labels on every whole hour of the label period, on a tick or not (the
  // vertical-plane images); otherwise only ticks carry labels.
  bool labels_on_whole_hours = false;
  // The labels scaled by XFACTAXEX with LFACTAXEX (minutes with 60.).
  bool factor = true;
  // Hours below one written with two decimals ("0.00"); otherwise whole.
  bool hundredths_below_one = true;
};

// Most marks one axis visits: a window of more ticks (a mistyped range,
// times far too large) gets every k-th of them only.
inline constexpr long kMostHourMarks = 300;

// The ticks and labels of a window from WL to WR seconds, from the
// settings (LMYHEURX, NHEURXGRAD, NHEURXLBL, LFACTAXEX, XFACTAXEX). Only
// the multiples of the tick step are visited, never more than
// kMostHourMarks of them; both ends of the window carry a label (in hours,
// hours and minutes, or the factor's unit) unless a label stands near them
// already. A window that is not finite has no marks.
std::vector<HourMark> hour_marks(float wl, float wr, const HourAxisRule &rule = {});

// The label of H hours: whole hours in as many characters as the value
// needs (its digits, the point and a sign), or two decimals below one hour
// when HUNDREDTHS is set.
std::string hour_text(float h, bool hundredths);

// The hour axis in place of GRIDAL(MJRX, MNRX, MJRY, MNRY, IXLB, IYLB,
// IGPH, XINT, YINT); MJRX and MNRX are not used.
void myheurx(int mjrx, int mnrx, int mjry, int mnry, int ixlb, int iylb, int igph, float xint, float yint);

}  // namespace zephlot
