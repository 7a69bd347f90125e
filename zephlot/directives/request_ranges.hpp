// How many passes a range of a plot request makes: a time range of indices,
// a level range of values. The dispatcher's loops and the end of frame
// count with the same rules.
#pragma once

namespace zephlot {

// Passes of a time range FIRST, FIRST + STEP, ... not past LAST (integer
// division): ILENW of the range form; none when FIRST lies beyond LAST in
// the direction of the step or the step is 0.
int time_range_passes(int first, int last, int step);

// Levels of a value range START, START + STEP, ... never past END; an end
// that lies on the step within rounding (1e-5 of a step) is reached. None
// for a step of 0 or a range that runs away from its end. The level loop
// and the end of frame both count with it, so that an animation over the
// levels of a range is closed at the level the loop draws last.
long value_range_count(float start, float end, float step);
// Level number K (from 0) of that range, as the loop publishes it in XLOOPZ.
float value_range_level(float start, float step, long k);

}  // namespace zephlot
