#include "model_files/vert_coord.hpp"

#include <cmath>
#include <stdexcept>

namespace model_files {

void vert_coord(bool osleve, const support::FArray<float, 2> &pzs, const support::FArray<float, 2> &pzsmt,
                float plen1, float plen2, const support::FArray<float, 1> &pzhat, support::FArray<float, 3> &pzz) {
  const long iiu = pzz.extent(1);
  const long iju = pzz.extent(2);
  const long iku = pzz.extent(3);
  if (pzhat.extent(1) != iku || pzs.extent(1) != iiu || pzs.extent(2) != iju)
    throw std::invalid_argument("vert_coord: level heights or orography of another shape than the heights");
  if (osleve && (pzsmt.extent(1) != iiu || pzsmt.extent(2) != iju))
    throw std::invalid_argument("vert_coord: smoothed orography of another shape than the heights");
  if (iku == 0) return;
  const float top = pzhat(iku);
  if (!osleve) {
    for (long k = 1; k <= iku; ++k)
      for (long j = 1; j <= iju; ++j)
        for (long i = 1; i <= iiu; ++i) pzz(i, j, k) = pzhat(k) * (1.f - pzs(i, j) / top) + pzs(i, j);
  } else {
    const float sinh1 = std::sinh(top / plen1);
    const float sinh2 = std::sinh(top / plen2);
    for (long k = 1; k <= iku; ++k) {
      const float decay1 = std::sinh((top - pzhat(k)) / plen1) / sinh1;
      const float decay2 = std::sinh((top - pzhat(k)) / plen2) / sinh2;
      for (long j = 1; j <= iju; ++j)
        for (long i = 1; i <= iiu; ++i) {
          const float small = pzs(i, j) - pzsmt(i, j);
          pzz(i, j, k) = pzhat(k) + pzsmt(i, j) * decay1 + small * decay2;
        }
    }
  }
  if (iku < 3) return;
  for (long j = 1; j <= iju; ++j)
    for (long i = 1; i <= iiu; ++i) pzz(i, j, 1) = 2.f * pzz(i, j, 2) - pzz(i, j, 3);
}

}  // namespace model_files
