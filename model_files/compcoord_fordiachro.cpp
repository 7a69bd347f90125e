#include "model_files/compcoord_fordiachro.hpp"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_grid1.hpp"
#include "model_files/mode_gridproj.hpp"
#include "model_files/saved_compcoord_fordiachro.hpp"
#include "model_files/vert_coord.hpp"
#include "support/format.hpp"

namespace model_files {

using support::FArray;

namespace {

namespace kept = saved_compcoord_fordiachro;
namespace co = modd_coord;
namespace g1 = modd_grid1;

// Mass-point coordinates: midpoints of consecutive u (v, w) points, the
// last one extrapolated from the two before it.
FArray<float, 1> mass_points(const FArray<float, 1> &hat) {
  const long n = hat.extent(1);
  FArray<float, 1> m(n);
  if (n == 1) m(1) = hat(1);
  if (n < 2) return m;
  for (long i = 1; i < n; ++i) m(i) = (hat(i) + hat(i + 1)) / 2.f;
  // With two points there is nothing to extrapolate from: midpoint rule.
  m(n) = n >= 3 ? 2.f * m(n - 1) - m(n - 2) : 2.f * hat(n) - m(n - 1);
  return m;
}

FArray<float, 1> differences(const FArray<float, 1> &x) {
  const long n = x.extent(1);
  FArray<float, 1> d(n);
  for (long i = 1; i < n; ++i) d(i) = x(i + 1) - x(i);
  if (n > 1) d(n) = d(n - 1);
  return d;
}

// Ground height averaged in x (AXIS 1) or in y (AXIS 2), from the values
// before the step; the first column or row keeps its value.
FArray<float, 2> ground_average(const FArray<float, 2> &zs, int axis) {
  FArray<float, 2> a = zs;
  for (long j = 1; j <= zs.extent(2); ++j)
    for (long i = 1; i <= zs.extent(1); ++i) {
      if (axis == 1 && i >= 2) a(i, j) = (zs(i, j) + zs(i - 1, j)) / 2.f;
      if (axis == 2 && j >= 2) a(i, j) = (zs(i, j) + zs(i, j - 1)) / 2.f;
    }
  return a;
}

// Heights averaged between consecutive levels; the top one extrapolated.
void vertical_average(FArray<float, 3> &z) {
  const long iku = z.extent(3);
  if (iku < 3) return;
  // Level by level over the contiguous planes.
  const long plane = z.extent(1) * z.extent(2);
  float *const p = z.data();
  for (long k = 0; k < iku - 1; ++k) {
    float *const lo = p + k * plane;
    const float *const hi = lo + plane;
    for (long q = 0; q < plane; ++q) lo[q] = (lo[q] + hi[q]) / 2.f;
  }
  float *const top = p + (iku - 1) * plane;
  const float *const below = top - plane, *const below2 = below - plane;
  for (long q = 0; q < plane; ++q) top[q] = 2.f * below[q] - below2[q];
}

// Heights averaged between consecutive columns (AXIS 1) or rows (AXIS 2),
// from the values before the step; the first column or row extrapolated.
void horizontal_average(FArray<float, 3> &z, int axis) {
  const long ni = z.extent(1);
  const long nj = z.extent(2);
  const long nk = z.extent(3);
  if ((axis == 1 ? ni : nj) < 3) return;
  for (long k = 1; k <= nk; ++k) {
    if (axis == 1) {
      for (long j = 1; j <= nj; ++j) {
        for (long i = ni; i >= 2; --i) z(i, j, k) = (z(i, j, k) + z(i - 1, j, k)) / 2.f;
        z(1, j, k) = 2.f * z(2, j, k) - z(3, j, k);
      }
    } else {
      for (long i = 1; i <= ni; ++i) {
        for (long j = nj; j >= 2; --j) z(i, j, k) = (z(i, j, k) + z(i, j - 1, k)) / 2.f;
        z(i, 1, k) = 2.f * z(i, 2, k) - z(i, 3, k);
      }
    }
  }
}

// Plane N of XXZS: the ground height under the points of position N,
// averaged in x for the u columns, in y for the v rows, in both for uv.
void fill_ground(int n) {
  const bool u_column = n == 2 || n == 5 || n == 6;
  const bool v_row = n == 3 || n == 5 || n == 7;
  FArray<float, 2> averaged;
  if (n == 5) averaged = ground_average(ground_average(g1::XZS, 1), 2);
  else if (u_column) averaged = ground_average(g1::XZS, 1);
  else if (v_row) averaged = ground_average(g1::XZS, 2);
  const FArray<float, 2> &zs = averaged.allocated() ? averaged : g1::XZS;
  const long ni = co::XXZS.extent(1), nj = co::XXZS.extent(2);
  if (zs.extent(1) == ni && zs.extent(2) == nj) {
    // Plane N is a block of its own, stored as ZS is.
    std::copy(zs.data(), zs.data() + ni * nj, &co::XXZS(1, 1, n));
  } else {
    for (long j = 1; j <= nj; ++j)
      for (long i = 1; i <= ni; ++i) co::XXZS(i, j, n) = zs(i, j);
  }
  kept::ground_pending[static_cast<std::size_t>(n)] = false;
}

void build_tables() {
  const long iiu = g1::XXHAT.extent(1);
  const long iju = g1::XYHAT.extent(1);
  const long iku = g1::XZHAT.extent(1);
  // Heights asked for on the grid before come from it.
  if (kept::xzz_pending >= 1) position_heights();
  kept::xzz_position = 0;
  kept::xzz_columns.clear(0, 0);
  co::XXX.resize(iiu, co::kPositions);
  co::XXY.resize(iju, co::kPositions);
  co::XXZ.resize(iku, co::kPositions);
  co::XXDXHAT.resize(iiu, co::kPositions);
  co::XXDYHAT.resize(iju, co::kPositions);
  // The ground heights of a position and the kept heights are computed at
  // their first use.
  co::XXZS.resize(iiu, iju, co::kPositions);
  kept::ground_pending.fill(true);
  kept::ZSZ.resize(iiu, iju, iku);
  kept::zsz_has_heights = false;
  kept::zsz_pending = false;

  if (!one_level_storage(modd_conf::CSTORAGE_TYPE)) {
    support::write_free(6, {" ******* COMPCOORD_FORDIACHRO  ZHAT(IKE+1) ", g1::XZHAT(iku)});
    kept::zsz_has_heights = true;
    kept::zsz_pending = true;
  }

  const FArray<float, 1> xm = mass_points(g1::XXHAT);
  const FArray<float, 1> ym = mass_points(g1::XYHAT);
  FArray<float, 1> zm = mass_points(g1::XZHAT);
  if (iku == 1) zm(1) = g1::XZHAT(1);

  for (int n = 1; n <= co::kPositions; ++n) {
    const bool u_column = n == 2 || n == 5 || n == 6;
    const bool v_row = n == 3 || n == 5 || n == 7;
    const bool w_level = n == 4 || n == 6 || n == 7;
    const FArray<float, 1> &x = u_column ? g1::XXHAT : xm;
    const FArray<float, 1> &y = v_row ? g1::XYHAT : ym;
    const FArray<float, 1> &z = w_level ? g1::XZHAT : zm;
    const FArray<float, 1> dx = differences(x);
    const FArray<float, 1> dy = differences(y);
    for (long i = 1; i <= iiu; ++i) {
      co::XXX(i, n) = x(i);
      co::XXDXHAT(i, n) = dx(i);
    }
    for (long j = 1; j <= iju; ++j) {
      co::XXY(j, n) = y(j);
      co::XXDYHAT(j, n) = dy(j);
    }
    for (long k = 1; k <= iku; ++k) co::XXZ(k, n) = z(k);
  }
}

void heights_of_position(int k) {
  const bool held = kept::xzz_position == k && g1::XZZ.allocated() && g1::XZZ.extent(1) == kept::ZSZ.extent(1) &&
                    g1::XZZ.extent(2) == kept::ZSZ.extent(2) && g1::XZZ.extent(3) == kept::ZSZ.extent(3);
  if (held) return;
  kept::xzz_position = k;
  if (!kept::zsz_has_heights) {
    // One level on the ground: the ground height under the points.
    const FArray<float, 3> &zs = ground_heights(k);
    g1::XZZ.resize_for_overwrite(kept::ZSZ.extent(1), kept::ZSZ.extent(2), kept::ZSZ.extent(3));
    for (long kk = 1; kk <= g1::XZZ.extent(3); ++kk)
      for (long j = 1; j <= g1::XZZ.extent(2); ++j)
        for (long i = 1; i <= g1::XZZ.extent(1); ++i) g1::XZZ(i, j, kk) = zs(i, j, k);
    return;
  }
  if (kept::zsz_pending) {
    vert_coord(g1::LSLEVE, g1::XZS, g1::XZSMT, g1::XLEN1, g1::XLEN2, g1::XZHAT, kept::ZSZ);
    kept::zsz_pending = false;
  }
  g1::XZZ = kept::ZSZ;
  if (k == 1 || k == 2 || k == 3 || k == 5) vertical_average(g1::XZZ);
  if (k == 2 || k == 5 || k == 6) horizontal_average(g1::XZZ, 1);
  if (k == 3 || k == 5 || k == 7) horizontal_average(g1::XZZ, 2);
}

// Column (I, J) of the heights of position K, every level, into OUT: what
// heights_of_position gives there, value for value, from the columns it
// reads (the column before in x and in y, the next two for the first).
void column_of_position(int k, long i, long j, std::vector<float> &out) {
  const long ni = kept::ZSZ.extent(1), nj = kept::ZSZ.extent(2), nk = kept::ZSZ.extent(3);
  out.assign(static_cast<std::size_t>(nk), 0.f);
  if (!kept::zsz_has_heights) {
    const FArray<float, 3> &zs = ground_heights(k);
    for (long kk = 1; kk <= nk; ++kk) out[static_cast<std::size_t>(kk - 1)] = zs(i, j, k);
    return;
  }
  const bool vertical = (k == 1 || k == 2 || k == 3 || k == 5) && nk >= 3;
  const bool along_i = (k == 2 || k == 5 || k == 6) && ni >= 3;
  const bool along_j = (k == 3 || k == 5 || k == 7) && nj >= 3;
  // The stages of heights_of_position: the kept heights, the mean between
  // levels, then between columns, then between rows.
  std::function<void(int, long, long, std::vector<float> &)> stage = [&](int s, long ci, long cj,
                                                                         std::vector<float> &c) {
    c.assign(static_cast<std::size_t>(nk), 0.f);
    if (s == 0) {
      vert_coord_column(g1::LSLEVE, g1::XZS(ci, cj), g1::LSLEVE ? g1::XZSMT(ci, cj) : 0.f, g1::XLEN1, g1::XLEN2,
                        g1::XZHAT, c.data());
      if (!vertical) return;
      for (long q = 0; q < nk - 1; ++q) c[q] = (c[q] + c[q + 1]) / 2.f;
      c[nk - 1] = 2.f * c[nk - 2] - c[nk - 3];
      return;
    }
    const bool active = s == 1 ? along_i : along_j;
    if (!active) return stage(s - 1, ci, cj, c);
    const long at = s == 1 ? ci : cj;
    std::vector<float> a, b;
    auto step = [s](long ci2, long cj2, long back) {
      return s == 1 ? std::pair<long, long>{ci2 - back, cj2} : std::pair<long, long>{ci2, cj2 - back};
    };
    if (at >= 2) {
      stage(s - 1, ci, cj, a);
      const auto [pi, pj] = step(ci, cj, 1);
      stage(s - 1, pi, pj, b);
      for (long q = 0; q < nk; ++q) c[q] = (a[q] + b[q]) / 2.f;
    } else {
      // The first column (row): continued from the next two.
      const auto [i2, j2] = step(ci, cj, -1);
      const auto [i3, j3] = step(ci, cj, -2);
      std::vector<float> m2, m3, p2, p3;
      stage(s - 1, i2, j2, m2);
      stage(s - 1, ci, cj, p2);
      stage(s - 1, i3, j3, m3);
      for (long q = 0; q < nk; ++q) {
        const float two = (m2[q] + p2[q]) / 2.f, three = (m3[q] + m2[q]) / 2.f;
        c[q] = 2.f * two - three;
      }
    }
  };
  stage(2, i, j, out);
}

// The heights that the grid builders give: the w levels above the mass
// points, or the ground for a file of one level.
void builder_heights() {
  if (one_level_storage(modd_conf::CSTORAGE_TYPE))
    detail::one_level_heights(g1::XZS, g1::XZZ);
  else
    vert_coord(g1::LSLEVE, g1::XZS, g1::XZSMT, g1::XLEN1, g1::XLEN2, g1::XZHAT, g1::XZZ);
}

}  // namespace

void heights_replaced() {
  kept::xzz_position = 0;
  kept::xzz_pending = 0;
  kept::xzz_columns.clear(0, 0);
}

void compcoord_fordiachro(int k) {
  if (k == 0) {
    // Nothing to build before a grid header has been read.
    if (!g1::XXHAT.allocated() || !g1::XYHAT.allocated() || !g1::XZHAT.allocated() || !g1::XZS.allocated()) return;
    build_tables();
  } else if (k >= 1 && k <= co::kPositions) {
    if (kept::ZSZ.allocated()) kept::xzz_pending = k;
  }
}

void defer_builder_heights() {
  kept::xzz_pending = kept::kBuilderHeights;
  kept::xzz_position = 0;
  kept::xzz_columns.clear(0, 0);
}

const FArray<float, 3> &position_heights() {
  const int k = kept::xzz_pending;
  kept::xzz_pending = 0;
  kept::xzz_columns.clear(0, 0);
  if (k == kept::kBuilderHeights) {
    builder_heights();
    kept::xzz_position = 0;
  }
  else if (k >= 1 && k <= co::kPositions && kept::ZSZ.allocated()) heights_of_position(k);
  return g1::XZZ;
}

const GridColumns &position_heights(std::span<const std::pair<int, int>> columns) {
  GridColumns &kept_columns = kept::xzz_columns;
  const int k = kept::xzz_pending;
  if (k < 1 || k > co::kPositions || !kept::ZSZ.allocated()) {
    // XZZ holds what is to be read (heights of the builder, pressures).
    const FArray<float, 3> &zz = position_heights();
    kept_columns.clear(0, zz.allocated() ? zz.extent(3) : 0);
    std::vector<float> column(static_cast<std::size_t>(kept_columns.extent(3)));
    for (const auto &[i, j] : columns) {
      if (i < 1 || i > zz.extent(1) || j < 1 || j > zz.extent(2)) continue;
      for (long kk = 1; kk <= zz.extent(3); ++kk) column[static_cast<std::size_t>(kk - 1)] = zz(i, j, kk);
      kept_columns.add(i, j, column.data());
    }
    return kept_columns;
  }
  const long ni = kept::ZSZ.extent(1), nj = kept::ZSZ.extent(2), nk = kept::ZSZ.extent(3);
  const bool held = kept::xzz_position == k && g1::XZZ.allocated() && g1::XZZ.extent(1) == ni &&
                    g1::XZZ.extent(2) == nj && g1::XZZ.extent(3) == nk;
  if (held) kept::xzz_pending = 0;
  if (kept_columns.position() != k || kept_columns.extent(3) != nk) kept_columns.clear(k, nk);
  std::vector<float> column(static_cast<std::size_t>(nk));
  for (const auto &[i, j] : columns) {
    if (i < 1 || i > ni || j < 1 || j > nj || kept_columns.holds(i, j)) continue;
    if (held)
      for (long kk = 1; kk <= nk; ++kk) column[static_cast<std::size_t>(kk - 1)] = g1::XZZ(i, j, kk);
    else
      column_of_position(k, i, j, column);
    kept_columns.add(i, j, column.data());
  }
  // XZZ is still to get the whole of the heights at its next full read.
  return kept_columns;
}

const FArray<float, 3> &ground_heights(int k) {
  if (k >= 1 && k <= co::kPositions && co::XXZS.allocated() && co::XXZS.extent(3) >= k &&
      kept::ground_pending[static_cast<std::size_t>(k)])
    fill_ground(k);
  return co::XXZS;
}

}  // namespace model_files
