/*
 * Records the end points of the current section in one or two shared lists. A trace already known
 * ends the call before either list changes, so redrawing a section adds nothing. The trace list is
 * filled first and keeps its entry even when the segment list turns out to be full.
 */
#include "zephlot/plots/vertical/memcv.hpp"

#include <algorithm>

#include "model_files/modd_coord.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace zephlot {

namespace {
namespace co = modd_coord;
namespace mc = modd_memcv;
namespace rc = modd_resolvcar;
}  // namespace

void memcv() {
  const int g = modd_nmgrid::NMGRID, n = modn_para::NLMAX;
  if (!co::XDSX.allocated() || g < 1 || g > co::XDSX.extent(2) || n < 1 || n > co::XDSX.extent(1)) return;
  const float xs = co::XDSX(1, g), ys = co::XDSY(1, g), xe = co::XDSX(n, g), ye = co::XDSY(n, g);

  // The trace list holds distinct traces.
  const int ntraces = std::clamp(mc::NTRACECV, 0, mc::kMaxTraces);
  // The match is exact and directional: the same line drawn from its other end counts as a new
  // trace.
  for (int t = 1; t <= ntraces; ++t)
    if (mc::XTRACECV(1, t) == xs && mc::XTRACECV(2, t) == xe && mc::XYTRACECV(1, t) == ys &&
        mc::XYTRACECV(2, t) == ye)
      return;
  if (ntraces >= mc::kMaxTraces) {
    say({" memcv : ", mc::kMaxTraces, " traces de coupes deja memorisees ; celle-ci ne l'est pas"});
    return;
  }
  mc::NTRACECV = ntraces + 1;
  mc::XTRACECV(1, mc::NTRACECV) = xs, mc::XTRACECV(2, mc::NTRACECV) = xe;
  mc::XYTRACECV(1, mc::NTRACECV) = ys, mc::XYTRACECV(2, mc::NTRACECV) = ye;
  if (!mc::LTRACECV) return;

  // Slot in the segment list: from the start, jump past the first smallest
  // entry of what remains until a free entry or the last one.
  auto &kinds = rc::NSEGMS;
  const int last = rc::kMaxSegmentRows;
  int i = 1;
  // The index grows at each pass, so the search ends. With kinds 2, 2, 0, 0 at the start, the
  // first smallest is entry 3 and the slot is 4; entry 3 stays 0 between the two segments.
  while (true) {
    int smallest = i;
    for (int k = i; k <= last; ++k)
      if (kinds(k) < kinds(smallest)) smallest = k;
    i = smallest + 1;
    if (i >= last || kinds(i) == 0) break;
  }
  // Two entries are written, so the slot must leave room for i + 1.
  if (i >= last) {
    say({" memcv : la liste des segments est pleine ; la trace de la coupe n'y est pas ajoutee"});
    return;
  }
  kinds(i) = 2;
  rc::XCONFSEGMS(i, 1) = xs, rc::XCONFSEGMS(i, 2) = ys;
  kinds(i + 1) = 2;
  rc::XCONFSEGMS(i + 1, 1) = xe, rc::XCONFSEGMS(i + 1, 2) = ye;
}

}  // namespace zephlot
