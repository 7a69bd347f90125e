#include "zephlot/directives/request_ranges.hpp"

#include <algorithm>
#include <cmath>

namespace zephlot {

int time_range_passes(int first, int last, int step) {
  if (step == 0) return 0;
  const bool beyond = step > 0 ? first > last : first < last;
  return beyond ? 0 : (last - first) / step + 1;
}

long value_range_count(float start, float end, float step) {
  if (step == 0.f) return 0;
  const double q = (static_cast<double>(end) - start) / step;
  if (!(q >= -1e-5)) return 0;  // runs away from its end (or is not a number)
  return static_cast<long>(std::floor(std::min(q, 1e9) + 1e-5)) + 1;
}

float value_range_level(float start, float step, long k) {
  return static_cast<float>(static_cast<double>(start) + static_cast<double>(k) * step);
}

}  // namespace zephlot
