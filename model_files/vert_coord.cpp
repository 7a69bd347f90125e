/*
 * Computes terrain-following level heights for a whole grid or for a single column. Both entry
 * points first gather the terms that depend on the level alone, then apply one shared point
 * formula, which keeps a column equal to the same column of the grid. The lowest level is
 * overwritten last, from the two above it. Nothing is kept between calls.
 */
#include "model_files/vert_coord.hpp"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace model_files {

namespace {

// What every point of a level shares: the model top and, in the
// smooth-level form, the decay of the large and small scales at the level.
struct LevelTerms {
  bool sleve = false;
  float top = 0.f;
  std::vector<float> decay1, decay2;  // index k - 1
};

LevelTerms level_terms(bool osleve, float plen1, float plen2, const support::FArray<float, 1> &pzhat) {
  LevelTerms t;
  const long iku = pzhat.extent(1);
  t.sleve = osleve;
  t.top = pzhat(iku);
  // The decay tables stay empty in the linear form, so level_height must test sleve before
  // indexing them.
  if (!osleve) return t;
  const float sinh1 = std::sinh(t.top / plen1);
  const float sinh2 = std::sinh(t.top / plen2);
  for (long k = 1; k <= iku; ++k) {
    // Each ratio is 1 where the level height is 0 and 0 at the top: the ground follows the terrain
    // and the top stays flat.
    t.decay1.push_back(std::sinh((t.top - pzhat(k)) / plen1) / sinh1);
    t.decay2.push_back(std::sinh((t.top - pzhat(k)) / plen2) / sinh2);
  }
  return t;
}

// Height of level K over a point of ground ZS and smoothed ground ZSMT.
inline float level_height(const LevelTerms &t, const support::FArray<float, 1> &pzhat, long k, float zs, float zsmt) {
  // With top 10000 and ground 1000, level 5000 gives 5000 * 0.9 + 1000 = 5500, and level 10000
  // stays at 10000.
  if (!t.sleve) return pzhat(k) * (1.f - zs / t.top) + zs;
  const float small = zs - zsmt;
  return pzhat(k) + zsmt * t.decay1[static_cast<std::size_t>(k - 1)] + small * t.decay2[static_cast<std::size_t>(k - 1)];
}

}  // namespace

void vert_coord(bool osleve, const support::FArray<float, 2> &pzs, const support::FArray<float, 2> &pzsmt,
                float plen1, float plen2, const support::FArray<float, 1> &pzhat, support::FArray<float, 3> &pzz) {
  const long iiu = pzz.extent(1);
  const long iju = pzz.extent(2);
  const long iku = pzz.extent(3);
  if (pzhat.extent(1) != iku || pzs.extent(1) != iiu || pzs.extent(2) != iju)
    throw std::invalid_argument("vert_coord: level heights or orography of another shape than the heights");
  // The linear form never reads the smoothed orography, so its shape matters only here.
  if (osleve && (pzsmt.extent(1) != iiu || pzsmt.extent(2) != iju))
    throw std::invalid_argument("vert_coord: smoothed orography of another shape than the heights");
  // level_terms reads the last level, which does not exist when there are none.
  if (iku == 0) return;
  const LevelTerms t = level_terms(osleve, plen1, plen2, pzhat);
  for (long k = 1; k <= iku; ++k)
    for (long j = 1; j <= iju; ++j)
      for (long i = 1; i <= iiu; ++i) pzz(i, j, k) = level_height(t, pzhat, k, pzs(i, j), osleve ? pzsmt(i, j) : 0.f);
  if (iku < 3) return;
  for (long j = 1; j <= iju; ++j)
    for (long i = 1; i <= iiu; ++i) pzz(i, j, 1) = 2.f * pzz(i, j, 2) - pzz(i, j, 3);
}

void vert_coord_column(bool osleve, float zs, float zsmt, float plen1, float plen2,
                       const support::FArray<float, 1> &pzhat, float *out) {
  const long iku = pzhat.extent(1);
  if (iku == 0) return;
  const LevelTerms t = level_terms(osleve, plen1, plen2, pzhat);
  for (long k = 1; k <= iku; ++k) out[k - 1] = level_height(t, pzhat, k, zs, zsmt);
  // Levels 2 and 3 at 1000 and 1045 put the first at 955.
  if (iku >= 3) out[0] = 2.f * out[1] - out[2];
}

}  // namespace model_files
