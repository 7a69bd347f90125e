// CONPACK's user mapping, the program's version.
#include <algorithm>

#include "zephlot/graphics/mapping.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/saved_call_counts.hpp"
#include "zephlot/records/temh.hpp"
#include "zephlot/records/temv.hpp"

using zephlot::mapping::at;
using zephlot::mapping::truncated;
using zephlot::mapping::z_at;

// Mapping 4: column I + FX lies between the abscissae of columns I and I+1;
// row J + FY between the ordinates of rows J and J+1 (in a vertical plane,
// bilinear between the heights of the four surrounding points). Indices
// are held within the tables' counts; other mapping numbers leave the
// results untouched.
extern "C" void cpmpxy_(int *imap, float *xinp, float *yinp, float *xotp, float *yotp) {
  ++saved_call_counts::cpmpxy;
  if (*imap != 4) return;
  const bool vertical = logi::LOGI(1);
  const int i = truncated(*xinp);
  const int j = truncated(*yinp);
  const float fx = *xinp - static_cast<float>(i);
  const float fy = *yinp - static_cast<float>(j);

  const auto &xtab = vertical ? temv::X : temh::X;
  const int nx = vertical ? temv::NX : temh::NX;
  const float x1 = at(xtab, std::max(i, 1), nx);
  const float x2 = at(xtab, std::min(i + 1, nx), nx);
  *xotp = x1 + (x2 - x1) * fx;

  if (vertical) {
    const int nz = temv::NZ;
    const int i0 = std::clamp(i, 1, std::max(nx, 1));
    const int j0 = std::clamp(j, 1, std::max(nz, 1));
    const int i1 = std::clamp(i + 1, 1, std::max(nx, 1));
    const int j1 = std::clamp(j + 1, 1, std::max(nz, 1));
    float a, b, c, d;
    if (logi::LOGI(3) && logi::LOGI(4)) {
      // Time-distance diagram with the distance on the abscissa: the table
      // holds the point (column, level) at (level, column).
      a = z_at(j0, i0, temv::kMaxPoints, temv::kMaxLevels);
      b = z_at(j1, i0, temv::kMaxPoints, temv::kMaxLevels);
      c = z_at(j0, i1, temv::kMaxPoints, temv::kMaxLevels);
      d = z_at(j1, i1, temv::kMaxPoints, temv::kMaxLevels);
    } else {
      a = z_at(i0, j0, nx, nz);
      b = z_at(i0, j1, nx, nz);
      c = z_at(i1, j0, nx, nz);
      d = z_at(i1, j1, nx, nz);
    }
    const float p = a + (b - a) * fy;
    const float q = c + (d - c) * fy;
    *yotp = p + (q - p) * fx;
  } else {
    const float y1 = at(temh::Y, std::max(j, 1), temh::NY);
    const float y2 = at(temh::Y, std::min(j + 1, temh::NY), temh::NY);
    *yotp = y1 + (y2 - y1) * fy;
  }
}
