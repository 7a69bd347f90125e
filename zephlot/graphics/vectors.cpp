// VECTORS' user mapping and vector drawing, the program's versions.
#include "zephlot/graphics/vectors.hpp"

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

// While the vectors are drawn, clipping is on so that no arrow runs out of
// the frame; the mapping keeps deciding by the clipping the caller asked
// for (kNotDrawing outside a drawing).
enum class CallerClipping { kNotDrawing, kOff, kOn };
CallerClipping caller_clipping = CallerClipping::kNotDrawing;

bool caller_clips() {
  return caller_clipping == CallerClipping::kNotDrawing ? clipping_on() : caller_clipping == CallerClipping::kOn;
}

// Where the arrows are cut right of the frame, in place of its right side
// (zephlot::vectors::RightMarginOpen); 0 while they are cut at the frame.
float right_margin_edge = 0.f;

// The clipping rectangle is the viewport of the transformation in force:
// while the right margin is open, that viewport reaches its edge, its
// window widened in proportion, so that every point keeps its place. The
// transformation is given back at the end.
class ClipRectangle {
 public:
  ClipRectangle() {
    Gint err = 1;
    ginq_cur_norm_tran_num(&err, &number_);
    if (err == 0) ginq_norm_tran(number_, &err, &kept_);
    const Glimit &w = kept_.win, &vp = kept_.vp;
    const float edge = std::min(right_margin_edge, 1.f);
    widened_ = err == 0 && number_ != 0 && edge > vp.x_max && vp.x_max > vp.x_min;
    if (!widened_) return;
    Glimit win = w, port = vp;
    port.x_max = edge;
    win.x_max = w.x_min + (w.x_max - w.x_min) * (port.x_max - vp.x_min) / (vp.x_max - vp.x_min);
    gset_win(number_, &win);
    gset_vp(number_, &port);
  }
  ~ClipRectangle() {
    if (!widened_) return;
    gset_win(number_, &kept_.win);
    gset_vp(number_, &kept_.vp);
  }
  ClipRectangle(const ClipRectangle &) = delete;
  ClipRectangle &operator=(const ClipRectangle &) = delete;

 private:
  Gint number_ = 0;
  Gtran kept_{};
  bool widened_ = false;
};

// Draws the vectors with clipping on: the arrows are cut at the frame (the
// viewport of the mapping), while the package draws the text blocks of the
// smallest and largest vector outside it with clipping off, as it does on
// its own. The caller's clipping is given back afterwards.
void draw_clipped(float *u, float *v, float *p, int *iam, VectorMaskRoutine vvudmv, float *wrk) {
  const bool clipped = clipping_on();
  caller_clipping = clipped ? CallerClipping::kOn : CallerClipping::kOff;
  gset_clip_ind(GIND_CLIP);
  {
    const ClipRectangle rectangle;
    pkg_vvectr_(u, v, p, iam, vvudmv, wrk);
  }
  gset_clip_ind(clipped ? GIND_CLIP : GIND_NO_CLIP);
  caller_clipping = CallerClipping::kNotDrawing;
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

namespace zephlot::vectors {
RightMarginOpen::RightMarginOpen(float right) : kept_(right_margin_edge) { right_margin_edge = right; }
RightMarginOpen::~RightMarginOpen() { right_margin_edge = kept_; }
}  // namespace zephlot::vectors

// Mapping 4: the vector at the data index nearest to (X, Y) is placed at
// the coordinates of the tables (indices held within their counts); on a
// vertical plane a profile keeps only its own column, drawn at the middle
// of the section, and with clipping off a vector outside the height window
// is dropped (status -1): clipping off as the caller asked for it, since
// the drawing itself always clips. X and Y return the user coordinates of
// the base.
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
    if (!caller_clips() && !zephlot::mapping::within_heights(yu)) {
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

// The package's drawing; with LVSUPSCA and a high cutoff in force, the
// cutoff is lifted for the call: the magnitude it stood for becomes the
// reference magnitude (VRM) drawn at the reference length the package
// would have given it (VRL, or DMX of the initialisation when VRL is not
// set), which keeps every length and the reference arrow, and nothing is
// left out above it. The caller's parameters are put back afterwards.
extern "C" void vvectr_(float *u, float *v, float *p, int *iam, VectorMaskRoutine vvudmv, float *wrk) {
  ++saved_call_counts::vvectr;
  float vhc = 0.f, vrm = 0.f, vfr = 0.f;
  c_vvgetr("VHC", &vhc);
  c_vvgetr("VRM", &vrm);
  c_vvgetr("VFR", &vfr);
  if (!modd_resolvcar::LVSUPSCA || vhc == 0.f || vrm > 0.f || vfr != 0.f) {
    draw_clipped(u, v, p, iam, vvudmv, wrk);
    return;
  }
  float vrl = 0.f, dmx = 0.f, vmx = 0.f;
  c_vvgetr("VRL", &vrl);
  c_vvgetr("DMX", &dmx);
  c_vvgetr("VMX", &vmx);
  const zephlot::gks::Mapping viewport = zephlot::gks::getset();
  const float width = viewport.vr - viewport.vl;
  c_vvsetr("VRM", vhc < 0.f ? -vhc : std::min(vhc, vmx));
  c_vvsetr("VHC", 0.f);
  if (vrl <= 0.f && width > 0.f) c_vvsetr("VRL", dmx / width);
  draw_clipped(u, v, p, iam, vvudmv, wrk);
  c_vvsetr("VHC", vhc);
  c_vvsetr("VRM", vrm);
  c_vvsetr("VRL", vrl);
}
