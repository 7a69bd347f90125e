/*
 * Sorts a third field into colour indices for the wind vectors of a time-height plot. colvect
 * reallocates the shared table NCOL2DUV, then looks up each valid value with class_colour, against
 * either the user's thresholds or standard ones that it first recomputes from the field's
 * extremes. The result stays in modd_pvt, with LCOLPVT set beside it.
 */
#include "zephlot/graphics/colvect.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {

// Colour of V among the classes of the N increasing THRESHOLDS and their
// COLOURS (NCOLOURS of them, one more than the thresholds); 1 when it fits
// none.
int class_colour(float v, const support::FArray<float, 1> &thresholds, int n,
                 const support::FArray<int, 1> &colours, int ncolours) {
  n = std::clamp(n, 0, static_cast<int>(thresholds.extent(1)));
  ncolours = std::clamp(ncolours, 0, static_cast<int>(colours.extent(1)));
  if (n < 1 || ncolours < 1) return 1;
  // A value equal to a threshold belongs to the class above it. With thresholds 0, 10, 20 and four
  // colours, -1 takes colour 1, 10 takes colour 3 and 20 takes colour 4.
  if (v < thresholds(1)) return colours(1);
  if (v >= thresholds(n)) return colours(ncolours);
  for (int l = 1; l <= n - 1; ++l)
    if (thresholds(l) <= v && v < thresholds(l + 1)) return l + 1 <= ncolours ? colours(l + 1) : 1;
  return 1;
}

}  // namespace

void colvect(int kdim, const support::FArray<float, 2> &ptab) {
  namespace pv = modd_pvt;
  const int levels = static_cast<int>(ptab.extent(1));
  const int times = static_cast<int>(ptab.extent(2));
  pv::NCOL2DUV.deallocate();
  pv::NCOL2DUV.resize(times, std::max(kdim, 0));
  pv::NCOL2DUV.fill(1);
  pv::LCOLPVT = true;
  const MissingValue missing;
  const int jlast = std::min(levels, kdim);

  if (!pv::LCOLUSERUV) {
    ValidExtremes e;
    for (int k = 1; k <= times; ++k)
      for (int j = 1; j <= levels; ++j) e.add(ptab(ptab.lbound(1) + j - 1, ptab.lbound(2) + k - 1));
    float vmin = e.any ? e.min : 1.0e14f, vmax = e.any ? e.max : -1.0e14f;
    // A range of 20 or more is drawn in by 1 at both ends, which leaves the outer classes to
    // values near the extremes. A field from 0 to 30 gives bounds 1 and 29, and with six
    // thresholds 1, 6.6, 12.2, 17.8, 23.4 and 29.
    if (std::fabs(vmax - vmin) >= 20.f) {
      vmax -= 1.f;
      vmin += 1.f;
    }
    const int nb = std::clamp(pv::NBPARCOLUVSTD, 1, static_cast<int>(pv::XPARCOLUVSTD.extent(1)));
    pv::XPARCOLUVSTD(1) = vmin;
    for (int l = 2; l <= nb - 1; ++l) pv::XPARCOLUVSTD(l) = pv::XPARCOLUVSTD(l - 1) + (vmax - vmin) / 5.f;
    pv::XPARCOLUVSTD(nb) = vmax;
    if (tracing()) {
      std::vector<support::Item> items{" **OPER_UV** XPARCOLUVSTD "};
      for (int l = 1; l <= nb; ++l) items.emplace_back(pv::XPARCOLUVSTD(l));
      say(items);
    }
  }

  for (int k = 1; k <= times; ++k)
    for (int j = 1; j <= jlast; ++j) {
      const float v = ptab(ptab.lbound(1) + j - 1, ptab.lbound(2) + k - 1);
      if (missing(v)) continue;
      // The colour table is indexed (time, level), the reverse of ptab.
      pv::NCOL2DUV(k, j) = pv::LCOLUSERUV ? class_colour(v, pv::XPARCOLUV, pv::NBPARCOLUV, pv::NINDCOLUV, pv::NBCOLUV)
                                  : class_colour(v, pv::XPARCOLUVSTD, pv::NBPARCOLUVSTD, pv::NCOLUVSTD, pv::NBCOLUVSTD);
    }
  trace({" ** colvect "});
}

}  // namespace zephlot
