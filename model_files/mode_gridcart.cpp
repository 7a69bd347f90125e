#include "model_files/mode_gridcart.hpp"

#include <stdexcept>

#include "model_files/modd_conf.hpp"
#include "model_files/mode_gridproj.hpp"
#include "model_files/vert_coord.hpp"

namespace model_files {

using support::FArray;

namespace {

// Mesh sizes: differences of consecutive points, the last one from the
// point placed by linear extrapolation beyond the last point.
void mesh_sizes(const FArray<float, 1> &hat, FArray<float, 1> &dhat) {
  const long n = hat.extent(1);
  for (long i = 1; i < n; ++i) dhat(i) = hat(i + 1) - hat(i);
  if (n > 1) dhat(n) = (2.f * hat(n) - hat(n - 1)) - hat(n);
}

}  // namespace

void sm_gridcart(std::string_view hluout, const FArray<float, 1> &pxhat, const FArray<float, 1> &pyhat,
                 const FArray<float, 1> &pzhat, const FArray<float, 2> &pzs, bool osleve, float plen1, float plen2,
                 const FArray<float, 2> &pzsmt, FArray<float, 1> &pdxhat, FArray<float, 1> &pdyhat,
                 FArray<float, 3> &pzz, bool defer) {
  // The builder writes nothing on its listing.
  (void)hluout;
  const long iiu = pxhat.extent(1);
  const long iju = pyhat.extent(1);
  const long iku = pzhat.extent(1);
  if (pzs.extent(1) != iiu || pzs.extent(2) != iju)
    throw std::invalid_argument("sm_gridcart: orography of another shape than the grid");
  detail::fit_shape(pdxhat, iiu);
  detail::fit_shape(pdyhat, iju);
  detail::fit_shape(pzz, iiu, iju, iku);

  // A one-level file has no vertical grid to build the heights from.
  if (!defer) {
    if (one_level_storage(modd_conf::CSTORAGE_TYPE))
      detail::one_level_heights(pzs, pzz);
    else
      vert_coord(osleve, pzs, pzsmt, plen1, plen2, pzhat, pzz);
  }

  mesh_sizes(pxhat, pdxhat);
  mesh_sizes(pyhat, pdyhat);
}

}  // namespace model_files
