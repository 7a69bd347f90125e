/*
 * Reads the mapping routines' call counters and gives them bounded lookups in temv::Z and a
 * tolerant test against the height window.
 */
#include "zephlot/graphics/mapping.hpp"

#include <algorithm>
#include <cmath>

#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_call_counts.hpp"
#include "zephlot/records/temv.hpp"

namespace zephlot {

MappingCalls mapping_calls() {
  return {saved_call_counts::cpmpxy, saved_call_counts::vvumxy, saved_call_counts::stumxy, saved_call_counts::stuixy,
          saved_call_counts::stumta};
}

namespace mapping {

int nearest(float v) { return static_cast<int>(std::lround(detail::held(v))); }

float z_at(int i, int k, int nxcount, int nzcount) {
  // The table needs at least one element in each dimension: std::clamp is undefined when its upper
  // bound is below 1.
  const int nx = std::clamp(nxcount, 1, static_cast<int>(temv::Z.extent(1)));
  const int nz = std::clamp(nzcount, 1, static_cast<int>(temv::Z.extent(2)));
  return temv::Z(std::clamp(i, 1, nx), std::clamp(k, 1, nz));
}

bool within_heights(float z) {
  const float lo = std::min(modn_para::XHMIN, modn_para::XHMAX), hi = std::max(modn_para::XHMIN, modn_para::XHMAX);
  // Scaled by the larger of span and end magnitudes: a window 10000..10100 gives about 0.0101, not
  // 0.0001.
  const float eps = 1e-6f * std::max(hi - lo, std::max(std::abs(lo), std::abs(hi)));
  return z >= lo - eps && z <= hi + eps;
}

}  // namespace mapping
}  // namespace zephlot
