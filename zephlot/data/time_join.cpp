/*
 * Moves a loaded group between the global store and a GroupArrays, and builds a longer group from
 * several of them. A join takes each stretch out of the store, allocates the result for the total
 * number of times, copies the stretches at rising time offsets and puts the result back. The store
 * and CTYPE are shared with the readers, so allocate_joined, which allocates there, must find the
 * store empty. The copying rests on copy_along, which handles arrays of different ranks and time
 * axes.
 */
#include "zephlot/data/time_join.hpp"

#include <algorithm>
#include <array>

#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"

namespace zephlot {
namespace {

namespace al = modd_alloc_fordiachro;

// True when the extents agree on every axis except TDIM, counted from 1.
template <class T, int R>
bool extents_but(const support::FArray<T, R> &x, const support::FArray<T, R> &y, int tdim) {
  for (int d = 1; d <= R; ++d)
    if (d != tdim && x.extent(d) != y.extent(d)) return false;
  return true;
}

// Copies SRC into DST, SRC's time index t going to T0 + t, over the common
// extents of the other axes; runs along the first axis are copied whole.
template <class T, int R>
void copy_along(const support::FArray<T, R> &src, support::FArray<T, R> &dst, int tdim, long t0) {
  if (!src.allocated() || !dst.allocated() || src.empty() || dst.empty()) return;
  std::array<long, R> limit{}, sstride{}, dstride{};
  long ss = 1, ds = 1;
  // Strides count elements with the first axis contiguous: extents 10, 5, 3 give 1, 10, 50. Source
  // and destination get their own, as their extents may differ.
  for (int d = 0; d < R; ++d) {
    sstride[static_cast<std::size_t>(d)] = ss;
    dstride[static_cast<std::size_t>(d)] = ds;
    const long se = src.extent(d + 1), de = dst.extent(d + 1);
    // The time axis is also cut to the room left after T0: 24 times offered at T0 48 to a
    // destination of 60 copy 12.
    limit[static_cast<std::size_t>(d)] = d + 1 == tdim ? std::min(se, de - t0) : std::min(se, de);
    ss *= se;
    ds *= de;
  }
  // The loop below copies a run before it tests any index, so an axis with nothing to copy must
  // stop here.
  for (long l : limit)
    if (l <= 0) return;
  // TDIM 0 means an array without a time axis, copied with no shift.
  const long shift = tdim >= 1 ? t0 * dstride[static_cast<std::size_t>(tdim - 1)] : 0;
  std::array<long, R> idx{};
  const long run = limit[0];
  while (true) {
    long so = 0, dof = shift;
    for (int d = 1; d < R; ++d) {
      so += idx[static_cast<std::size_t>(d)] * sstride[static_cast<std::size_t>(d)];
      dof += idx[static_cast<std::size_t>(d)] * dstride[static_cast<std::size_t>(d)];
    }
    std::copy_n(src.data() + so, run, dst.data() + dof);
    int d = 1;
    // Advances the indices like a counter: an axis that reaches its limit goes back to 0 and
    // carries into the next. A carry out of the last axis ends the copy; with one axis that
    // happens after the first run.
    for (; d < R; ++d) {
      if (++idx[static_cast<std::size_t>(d)] < limit[static_cast<std::size_t>(d)]) break;
      idx[static_cast<std::size_t>(d)] = 0;
    }
    if (d == R) return;
  }
}

}  // namespace

void take_loaded_group(GroupArrays &g) {
  // Emptied first, so that the swaps hand empty arrays to the store.
  g.release();
  g.type = modd_type_and_lh::CTYPE;
  g.xvar.swap(al::XVAR);
  g.xmask.swap(al::XMASK);
  g.xtrajt.swap(al::XTRAJT);
  g.xdatime.swap(al::XDATIME);
  g.xtrajx.swap(al::XTRAJX);
  g.xtrajy.swap(al::XTRAJY);
  g.xtrajz.swap(al::XTRAJZ);
  g.ngridia.swap(al::NGRIDIA);
  g.ctitre.swap(al::CTITRE);
  g.cunite.swap(al::CUNITE);
  g.ccomment.swap(al::CCOMMENT);
  g.records.swap(al::XVAR_RECORDS);
  g.read.swap(al::XVAR_READ);
  free_loaded_group();
}

void put_loaded_group(GroupArrays &g) {
  // Whatever the store still held is dropped here, so G gets nothing back from the swaps.
  free_loaded_group();
  modd_type_and_lh::CTYPE = g.type;
  al::XVAR.swap(g.xvar);
  al::XMASK.swap(g.xmask);
  al::XTRAJT.swap(g.xtrajt);
  al::XDATIME.swap(g.xdatime);
  al::XTRAJX.swap(g.xtrajx);
  al::XTRAJY.swap(g.xtrajy);
  al::XTRAJZ.swap(g.xtrajz);
  al::NGRIDIA.swap(g.ngridia);
  al::CTITRE.swap(g.ctitre);
  al::CUNITE.swap(g.cunite);
  al::CCOMMENT.swap(g.ccomment);
  al::XVAR_RECORDS.swap(g.records);
  al::XVAR_READ.swap(g.read);
  g.release();
}

bool same_but_time(const GroupArrays &x, const GroupArrays &y, std::string &what) {
  if (x.type != y.type) {
    what = "TYPE";
    return false;
  }
  // Once a difference is found the later comparisons do nothing, so WHAT keeps the first name; it
  // is left untouched when there is none.
  bool same = true;
  auto compare = [&](const char *name, const auto &p, const auto &q, int tdim) {
    if (!same) return;
    if (p.allocated() != q.allocated() || (p.allocated() && !extents_but(p, q, tdim))) {
      same = false;
      what = name;
    }
  };
  // The last argument is the time axis of the array: 4 for values and mask, 1 for XTRAJT, 2 for
  // the others. Texts and grid positions are not compared, as the join takes them from the first
  // stretch.
  compare("XVAR", x.xvar, y.xvar, 4);
  compare("XMASK", x.xmask, y.xmask, 4);
  compare("XTRAJT", x.xtrajt, y.xtrajt, 1);
  compare("XDATIME", x.xdatime, y.xdatime, 2);
  compare("XTRAJX", x.xtrajx, y.xtrajx, 2);
  compare("XTRAJY", x.xtrajy, y.xtrajy, 2);
  compare("XTRAJZ", x.xtrajz, y.xtrajz, 2);
  return same;
}

bool allocate_joined(const GroupArrays &g, int nt, GroupArrays &joined) {
  const std::string &t = g.type;
  if (t != "CART" && t != "MASK" && t != "SSOL" && t != "SPXY" && t != "DRST" && t != "RAPL" && t != "RSPL")
    return false;
  const auto ext = [&](int d) { return static_cast<int>(g.xvar.extent(d)); };
  int ii = ext(1), ij = ext(2);
  // For MASK the first two extents come from the mask, when there is one, and not from the values.
  if (t == "MASK" && g.xmask.allocated()) ii = static_cast<int>(g.xmask.extent(1)), ij = static_cast<int>(g.xmask.extent(2));
  // alloc_fordiachro is not passed the type, so CTYPE must be set before the call;
  // take_loaded_group then records it in JOINED.
  modd_type_and_lh::CTYPE = t;
  alloc_fordiachro(ii, ij, ext(3), nt, ext(5), ext(6), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  // Values left in their records are read later into zeros.
  if (al::values_later) zero_loaded_values();
  take_loaded_group(joined);
  // The shapes of the type may be larger than what a stretch records (a
  // single time column, positions or mask of fewer points): what no
  // stretch gives is 0, never left undefined. The values are always covered.
  joined.xtrajt.fill(0.f);
  joined.xtrajx.fill(0.f);
  joined.xtrajy.fill(0.f);
  joined.xtrajz.fill(0.f);
  joined.xmask.fill(0.f);
  return true;
}

void copy_stretch(const GroupArrays &src, GroupArrays &joined, int t0, bool first, bool values_in_place) {
  const bool ssol = src.type == "SSOL";
  // The values of processes read whole are copied; those left in their
  // records are read later into the joined group, from its time T0 + 1 on.
  const bool all_later = src.xvar.allocated() && src.records.size() == static_cast<std::size_t>(src.xvar.extent(6));
  if (!values_in_place && !all_later) copy_along(src.xvar, joined.xvar, 4, t0);
  // Each record is taken by value because SRC is const. Its own offset is added to: 0 in a stretch
  // placed at T0 48 becomes 48.
  for (modd_alloc_fordiachro::ValueRecord r : src.records) {
    r.t0 += t0;
    joined.records.push_back(std::move(r));
  }
  copy_along(src.xmask, joined.xmask, 4, t0);
  copy_along(src.xtrajt, joined.xtrajt, 1, t0);
  // A single column of times holds for every N.
  if (src.xtrajt.allocated() && src.xtrajt.extent(2) == 1)
    for (long c = 2; c <= joined.xtrajt.extent(2); ++c)
      for (long t = 1; t <= std::min<long>(src.xtrajt.extent(1), joined.xtrajt.extent(1) - t0); ++t)
        joined.xtrajt(t0 + t, c) = src.xtrajt(t, 1);
  copy_along(src.xdatime, joined.xdatime, 2, t0);
  // Outside SSOL the positions vary with time along axis 2 and follow the stretch's offset.
  if (!ssol) {
    copy_along(src.xtrajx, joined.xtrajx, 2, t0);
    copy_along(src.xtrajy, joined.xtrajy, 2, t0);
    copy_along(src.xtrajz, joined.xtrajz, 2, t0);
  } else if (first) {
    copy_along(src.xtrajx, joined.xtrajx, 2, 0);
    copy_along(src.xtrajy, joined.xtrajy, 2, 0);
    copy_along(src.xtrajz, joined.xtrajz, 2, 0);
  }
  if (!first) return;
  copy_along(src.ngridia, joined.ngridia, 0, 0);
  copy_along(src.ctitre, joined.ctitre, 0, 0);
  copy_along(src.cunite, joined.cunite, 0, 0);
  copy_along(src.ccomment, joined.ccomment, 0, 0);
}

}  // namespace zephlot
