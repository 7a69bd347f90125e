// VECTORS' user mapping, the program's version.
#include <algorithm>

#include "zephlot/graphics/mapping.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_call_counts.hpp"
#include "zephlot/records/temh.hpp"
#include "zephlot/records/temv.hpp"

namespace {

// Words of the package's mapping state: the mapping number and the x and
// y scale factors from vector components to NDC lengths.
constexpr int kMapNumber = 0;
constexpr int kScaleX = 13;
constexpr int kScaleY = 14;

float state_real(int word) {
  float value = 0.f;
  static_assert(sizeof(float) == sizeof(int));
  std::copy_n(reinterpret_cast<const char *>(&vvmap_[word]), sizeof value, reinterpret_cast<char *>(&value));
  return value;
}

bool clipping_on() {
  Gint err = 0;
  Gclip clip{};
  ginq_clip(&err, &clip);
  return err != 0 || clip.clip_ind == GIND_CLIP;
}

// Colour of the vector at (I, J): its own when the vectors are coloured one
// by one (a vector outside the colour table takes the layer's colour).
int vector_colour(int i, int j) {
  const auto &own = modd_pvt::NCOL2DUV;
  if (modd_pvt::LCOLPVT && own.allocated() && i >= own.lbound(1) && i <= own.ubound(1) && j >= own.lbound(2) &&
      j <= own.ubound(2))
    return own(i, j);
  return modd_pvt::NCOLUVG;
}

}  // namespace

// Mapping 4: the vector at the data index nearest to (X, Y) is placed at
// the coordinates of the tables (indices held within their counts); on a
// vertical plane a profile keeps only its own column, drawn at the middle
// of the section, and with clipping off a vector outside the height window
// is dropped (status -1). X and Y return the user coordinates of the base.
extern "C" void vvumxy_(float *x, float *y, float *u, float *v, float * /*uvm*/, float *xb, float *yb, float *xe,
                        float *ye, int *ist) {
  using zephlot::mapping::at;
  using zephlot::mapping::nearest;
  using zephlot::mapping::z_at;
  ++saved_call_counts::vvumxy;
  if (vvmap_[kMapNumber] != 4) return;
  const int i = nearest(*x);
  const int j = nearest(*y);
  float xu = 0.f, yu = 0.f;
  if (logi::LOGI(2)) {
    xu = at(temh::X, i, temh::NX);
    yu = at(temh::Y, j, temh::NY);
  } else {
    if (modd_resolvcar::LPV) {
      if (i != modd_resolvcar::NPROFILE) {
        *ist = -1;
        return;
      }
      xu = (at(temv::X, 1, temv::NX) + at(temv::X, modn_para::NLMAX, temv::kMaxPoints)) / 2.f;
    } else {
      xu = at(temv::X, i, temv::NX);
    }
    yu = z_at(i, j, temv::NX, temv::NZ);
    if (!clipping_on() && (yu > modn_para::XHMAX || yu < modn_para::XHMIN)) {
      *ist = -1;
      return;
    }
  }
  *xb = c_cufx(xu);
  *yb = c_cufy(yu);
  *xe = *xb + state_real(kScaleX) * *u;
  *ye = *yb + state_real(kScaleY) * *v;
  gset_line_colr_ind(vector_colour(i, j));
  *x = xu;
  *y = yu;
  *ist = 0;
}
