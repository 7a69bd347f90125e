/*
 * Turns a time or level range into a number of passes and the value at each pass. part_times
 * copies one part's selection from the shared request tables into a PartTimes, whose times() sizes
 * its result by count() and fills it by time().
 */
#include "zephlot/directives/request_ranges.hpp"

#include <algorithm>
#include <cmath>

#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

int time_range_passes(int first, int last, int step) {
  if (step == 0) return 0;
  const bool beyond = step > 0 ? first > last : first < last;
  // The division truncates, so an end off the step is not reached: 1 to 10 by 4 gives 9 / 4 + 1 =
  // 3 passes, at 1, 5 and 9.
  return beyond ? 0 : (last - first) / step + 1;
}

PartTimes part_times(int kloop, int n) {
  namespace rc = modd_resolvcar;
  const int k = std::clamp(kloop, 1, rc::kMaxParts), c = std::clamp(n, 1, rc::kNColumns);
  PartTimes p;
  p.range = rc::LTINCRDIA(k, c);
  if (p.range) {
    p.first = rc::NTIMEDIA(1, k, c), p.last = rc::NTIMEDIA(2, k, c), p.step = rc::NTIMEDIA(3, k, c);
  } else {
    const int count = std::clamp(rc::NBTIMEDIA(k, c), 0, rc::kMaxListEntries);
    for (int j = 1; j <= count; ++j) p.list.push_back(rc::NTIMEDIA(j, k, c));
  }
  return p;
}

std::vector<int> PartTimes::times() const {
  if (!range) return list;
  std::vector<int> out(static_cast<std::size_t>(count()));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = time(static_cast<int>(i));
  return out;
}

long value_range_count(float start, float end, float step) {
  if (step == 0.f) return 0;
  const double q = (static_cast<double>(end) - start) / step;
  if (!(q >= -1e-5)) return 0;  // runs away from its end (or is not a number)
  // The cap at 1e9 keeps the cast in range. With 1e-5 added, a quotient of 2.999995 still reaches
  // 3, which makes 4 levels.
  return static_cast<long>(std::floor(std::min(q, 1e9) + 1e-5)) + 1;
}

float value_range_level(float start, float step, long k) {
  return static_cast<float>(static_cast<double>(start) + static_cast<double>(k) * step);
}

}  // namespace zephlot
