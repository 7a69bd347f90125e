#include "zephlot/data/interp_grids.hpp"

#include <array>
#include <vector>

#include "model_files/modd_nmgrid.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {

// A block of four axes (I, J, K, time) inside a larger array: its first
// element and, per axis, extent and stride in elements.
struct Block {
  float *base;
  std::array<long, 4> extent;
  std::array<long, 4> stride;
};

// Half a grid step along x (u points) and along y (v points); w levels.
bool x_half(int g) { return g == 2 || g == 5 || g == 6; }
bool y_half(int g) { return g == 3 || g == 5 || g == 7; }
bool w_level(int g) { return g == 4 || g == 6 || g == 7; }
bool position(int g) { return g >= 1 && g <= 7; }

// BASE moved by TO - FROM.
float shifted(float base, float from, float to) {
  const MissingValue missing;
  return missing(base) || missing(from) || missing(to) ? missing.value : base + (to - from);
}

// Forward (half position to whole, i-1/2 to i) or backward (whole to half)
// average of neighbours along AXIS, on every line of the block; the one
// point left without a pair is extrapolated linearly.
void sweep(const Block &b, int axis, bool forward) {
  const long n = b.extent[static_cast<std::size_t>(axis)];
  if (n < 2) return;
  const long s = b.stride[static_cast<std::size_t>(axis)];
  std::array<long, 4> e = b.extent;
  e[static_cast<std::size_t>(axis)] = 1;
  for (long t = 0; t < e[3]; ++t)
    for (long k = 0; k < e[2]; ++k)
      for (long j = 0; j < e[1]; ++j)
        for (long i = 0; i < e[0]; ++i) {
          float *f = b.base + i * b.stride[0] + j * b.stride[1] + k * b.stride[2] + t * b.stride[3];
          auto at = [&](long m) -> float & { return f[(m - 1) * s]; };
          if (forward) {
            const float old_first = at(1), old_last = at(n);
            for (long m = 1; m <= n - 1; ++m) at(m) = mean_of_valid(at(m), at(m + 1));
            // Two points: the old step continues the line.
            at(n) = n >= 3 ? continued_from_valid(at(n - 2), at(n - 1)) : shifted(at(1), old_first, old_last);
          } else {
            const float old_first = at(1), old_last = at(n);
            for (long m = n; m >= 2; --m) at(m) = mean_of_valid(at(m - 1), at(m));
            at(1) = n >= 3 ? continued_from_valid(at(3), at(2)) : shifted(at(2), old_last, old_first);
          }
        }
}

void move(const Block &b, int from, int to) {
  if (b.extent[0] != 1 && b.extent[1] != 1 && position(to) && position(from)) {
    if (x_half(from) != x_half(to)) sweep(b, 0, x_half(from));
    if (y_half(from) != y_half(to)) sweep(b, 1, y_half(from));
  }
  if (b.extent[2] != 1 && position(to) && position(from) && w_level(from) != w_level(to))
    sweep(b, 2, w_level(from));
}

Block block_of(support::FArray<float, 6> &x, long n, long p, long t_first, long t_count) {
  Block b{};
  long stride = 1;
  std::array<long, 6> strides{};
  for (int d = 1; d <= 6; ++d) {
    strides[static_cast<std::size_t>(d - 1)] = stride;
    stride *= x.extent(d);
  }
  b.base = x.data() + (t_first - 1) * strides[3] + (n - 1) * strides[4] + (p - 1) * strides[5];
  b.extent = {x.extent(1), x.extent(2), x.extent(3), t_count};
  b.stride = {strides[0], strides[1], strides[2], strides[3]};
  return b;
}

}  // namespace

void interp_grids(int kpart) {
  namespace pt = modd_pt_for_ch_fordiachro;
  namespace al = modd_alloc_fordiachro;
  namespace rc = modd_resolvcar;
  if (modd_pvt::LPRESYT) {
    const long t = pt::NLOOPT;
    if (!pt::XPRES.allocated() || t < 1 || t > pt::XPRES.extent(4) || pt::XPRES.extent(5) < 1 ||
        pt::XPRES.extent(6) < 1)
      return;
    move(block_of(pt::XPRES, 1, 1, t, 1), 1, modd_nmgrid::NMGRID);
    return;
  }
  // The part's field: its first N index and its last listed process.
  if (kpart < 1 || kpart > rc::kMaxParts || !al::XVAR.allocated() || !al::NGRIDIA.allocated()) return;
  const int nb = rc::NBPROCDIA(kpart);
  if (nb < 1 || nb > rc::kMaxListEntries) return;
  const long ip = rc::NPROCDIA(nb, kpart);
  const long in = rc::NNDIA(1, kpart);
  if (ip < 1 || ip > al::XVAR.extent(6) || ip > al::NGRIDIA.extent(1) || in < 1 || in > al::XVAR.extent(5)) {
    say({" ** interp_grids : processus ou indice N hors du groupe, pas d interpolation ", ip, in});
    return;
  }
  move(block_of(al::XVAR, in, ip, 1, al::XVAR.extent(4)), al::NGRIDIA(ip), al::NGRIDIAM);
}

float mean_of_valid(float a, float b) {
  const MissingValue missing;
  return missing(a) || missing(b) ? missing.value : 0.5f * (a + b);
}

float continued_from_valid(float a, float b) {
  const MissingValue missing;
  return missing(a) || missing(b) ? missing.value : 2.f * b - a;
}

}  // namespace zephlot
