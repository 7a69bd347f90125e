/*
 * Linear interpolation in height, column by column, of two components from the levels of temv onto
 * regular rows. The rows are laid out first, from the highest valid height in the table, and left
 * in XZSTR. Both results then start out missing and are filled only where a layer around the row
 * holds both components. With tracing on, the heights and the second component are also listed.
 */
#include "zephlot/plots/vertical/interpolw.hpp"

#include <algorithm>
#include <vector>

#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/temv.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {
namespace rc = modd_resolvcar;
}  // namespace

void interpolw(const support::FArray<float, 2> &pzzu, const support::FArray<float, 2> &pzzw,
               support::FArray<float, 2> &pstru, support::FArray<float, 2> &pstrw) {
  const MissingValue missing;
  const int nx = std::clamp<int>(temv::NX, 0, std::min<long>(temv::kMaxPoints, std::min(pzzu.extent(1), pzzw.extent(1))));
  const int nz = std::clamp<int>(temv::NZ, 0, std::min<long>(temv::kMaxLevels, std::min(pzzu.extent(2), pzzw.extent(2))));
  const int nzstr = std::max(rc::NZSTR, 1);
  // The highest height of the table and the step of the regular heights
  // (none with a single height).
  float zmax = 0.f;
  for (int k = 1; k <= nz; ++k)
    for (int p = 1; p <= nx; ++p)
      if (!missing(temv::Z(p, k))) zmax = std::max(zmax, temv::Z(p, k));
  // With NZSTR 5 and a highest height of 2000, the step is 500 and the rows lie at 0, 500, 1000,
  // 1500 and 2000.
  const float zpasz = nzstr > 1 ? zmax / static_cast<float>(nzstr - 1) : 0.f;
  trace({" IPASZ ZPASZ MAXVAL(XZWORKZ) ", nzstr, zpasz, zmax});
  // The heights.
  auto &zstr = rc::XZSTR;
  if (zstr.allocated()) zstr.deallocate();
  zstr.resize(nzstr);
  zstr(1) = 0.f;
  for (int r = 2; r <= nzstr; ++r) zstr(r) = zstr(r - 1) + zpasz;
  if (tracing()) {
    say({" **interpolw IPASZ XZSTR ", nzstr});
    Line heights;
    for (int r = 1; r <= nzstr; ++r) heights.emplace_back(zstr(r));
    say(heights);
  }
  // The components at each height of each column.
  pstru.resize(std::max(nx, 1), nzstr);
  pstrw.resize(std::max(nx, 1), nzstr);
  pstru.fill(missing.value);
  pstrw.fill(missing.value);
  // Fewer than two levels make no layer; the results are already sized and wholly missing.
  if (nz < 2) return;
  for (int r = 1; r <= nzstr; ++r) {
    const float h = zstr(r);
    for (int p = 1; p <= nx; ++p) {
      // Level NZ counts for the highest height but not here, so rows above level NZ - 1 stay
      // missing.
      if (h < temv::Z(p, 2) || h > temv::Z(p, nz - 1)) continue;
      // The loop must reach NZ - 1: a row exactly on that level matches only as the lower bound of
      // a layer.
      for (int k = 1; k <= nz - 1; ++k) {
        const float z0 = temv::Z(p, k), z1 = temv::Z(p, k + 1);
        // On a level its own values serve, so a missing value just above does no harm.
        if (h == z0) {
          if (!missing(pzzu(p, k)) && !missing(pzzw(p, k))) pstru(p, r) = pzzu(p, k), pstrw(p, r) = pzzw(p, k);
          break;
        }
        if (z0 < h && h < z1) {
          const float u0 = pzzu(p, k), u1 = pzzu(p, k + 1), w0 = pzzw(p, k), w1 = pzzw(p, k + 1);
          if (!missing(u0) && !missing(u1) && !missing(w0) && !missing(w1)) {
            // A row at 150 between levels at 100 and 300 gives t = 0.25; components 4 and 8 there
            // give 5.
            const float t = (h - z0) / (z1 - z0);
            pstru(p, r) = u0 + t * (u1 - u0);
            pstrw(p, r) = w0 + t * (w1 - w0);
          } else {
            trace({"**interpolw I K PZZU(I,K),PZZU(I,K+1),PZZW(I,K), PZZW(I,K+1) ", p, k, u0, u1, w0, w1});
          }
          break;
        }
      }
    }
  }
  // The vertical component per height, five columns a block.
  if (!tracing()) return;
  say({" **interpolw sortie PSTRU,PSTRW "});
  // Twelve columns make three blocks: 1 to 5, 6 to 10 and 11 to 12.
  for (int b = 1; 5 * (b - 1) < nx; ++b) {
    const int i1 = 5 * b - 4, i2 = std::min(5 * b, nx);
    std::vector<support::Item> cols;
    for (int i = 5 * b - 4; i <= 5 * b; ++i) cols.emplace_back(i);
    support::write_formatted(kStdout, "(8X,I3,4(10X,I3),10X,'XZSTR')", cols);
    support::write_formatted(kStdout, "(78('*'))", {});
    for (int r = nzstr; r >= 1; --r) {
      std::vector<support::Item> row{r};
      for (int i = i1; i <= i2; ++i) row.emplace_back(pstrw(i, r));
      row.emplace_back(zstr(r));
      support::write_formatted(kStdout, "(I3,5E13.6,E12.5)", row);
    }
    support::write_formatted(kStdout, "(78('*'))", {});
  }
}

}  // namespace zephlot
