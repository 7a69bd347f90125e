// How many passes a range of a plot request makes: a time range of indices,
// a level range of values; and the times a part of a request asks for. The
// dispatcher's loops, the plots that need the times of a part before or
// after its loop and the end of frame count with the same rules.
#pragma once

#include <vector>

namespace zephlot {

// Passes of a time range FIRST, FIRST + STEP, ... not past LAST (integer
// division): ILENW of the range form; none when FIRST lies beyond LAST in
// the direction of the step or the step is 0.
int time_range_passes(int first, int last, int step);

// The times part KLOOP asks for at N column N of its time tables (both
// clamped to the tables): the record time indices in the order the time
// loop visits them, the entries of the list or FIRST, FIRST + STEP, ... not
// past LAST (none for a step of 0, which the loop refuses).
struct PartTimes {
  bool range = false;                 // a range (LTINCRDIA), else a list
  int first = 0, last = 0, step = 0;  // the range as asked
  std::vector<int> list;              // the entries of the list form

  // How many times the loop visits, counted without listing a range.
  int count() const { return range ? time_range_passes(first, last, step) : static_cast<int>(list.size()); }
  // Time number I (from 0) of those.
  int time(int i) const { return range ? first + i * step : list[static_cast<std::size_t>(i)]; }
  // All of them, in order.
  std::vector<int> times() const;
  // The first time asked: the start of the range (even of one that makes
  // no pass), or the first of the list (0 for an empty one).
  int first_time() const { return range ? first : list.empty() ? 0 : list.front(); }
};
// The time loop of the dispatcher and every plot that needs the times of
// a part read them here, never from the time tables themselves.
PartTimes part_times(int kloop, int n);

// Levels of a value range START, START + STEP, ... never past END; an end
// that lies on the step within rounding (1e-5 of a step) is reached. None
// for a step of 0 or a range that runs away from its end. The level loop
// and the end of frame both count with it, so that an animation over the
// levels of a range is closed at the level the loop draws last.
long value_range_count(float start, float end, float step);
// Level number K (from 0) of that range, as the loop publishes it in XLOOPZ.
float value_range_level(float start, float step, long k);

}  // namespace zephlot
