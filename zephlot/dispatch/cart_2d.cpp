// CART fields of one level over a horizontal area: one picture per process
// and time, time-distance diagrams of a reduced window, time curves at a
// point of a section, the animation over times and the end-of-frame
// overlays.
#include <algorithm>
#include <span>
#include <string>

#include "model_files/modd_dim1.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/dispatch/picture_loops.hpp"
#include "zephlot/graphics/frame_overlays.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/picture_advance.hpp"
#include "zephlot/plots/curves/pvfct.hpp"
#include "zephlot/plots/curves/varfct.hpp"
#include "zephlot/plots/horizontal/image_fordiachro.hpp"
#include "zephlot/plots/horizontal/traceh_fordiachro.hpp"
#include "zephlot/plots/vertical/memcv.hpp"
#include "zephlot/plots/vertical/precou_fordiachro.hpp"
#include "zephlot/plots/vertical/veriflen_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace zephlot::dispatch {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace lh = modd_type_and_lh;
namespace dw = modd_dispatch_work;
namespace d1 = modd_dim1;

// The frame text: title, one blank, unit, within 40 characters.
std::string frame_text() {
  std::string t = std::string(support::trim_right(rc::CTITGAL)) + " " + std::string(support::trim_right(rc::CUNITGAL));
  return support::fit(t, 40);
}

// The end-of-frame overlays of a horizontal picture; RANGE for the range
// form of the time loop (its trace lines differ).
void draw_overlays(bool range) {
  if (rc::LCV) return;
  if (rc::LDOMAIN) draw_domain_box();
  if (rc::LSEGM) {
    trace({range ? " **oper size2(NSEGMS) " : " **oper size((NSEGMS) ", rc::kMaxSegmentRows});
    draw_user_segments(OverlayCaller::Dispatcher);
  }
  if (modd_memcv::LTRACECV) {
    trace({range ? " **oper size((NSEGMS) for tracecv2" : " **oper size((NSEGMS) for tracecv", rc::kMaxSegmentRows});
    draw_section_traces(OverlayCaller::Dispatcher);
  }
}

// What the set-up of the branch settles for its loops.
struct FieldSetup {
  int ii = 0, ij = 0;  // extents of the loaded field
  int ni = 0, nj = 0;  // the fitted window
  bool reduced = false, wind = false, section = false;
  bool into_3d = false;  // the window goes to ZWORK3D, else to ZTEM2D
};

// 2-D horizontal fields: per process and time the window of the field goes
// to ZTEM2D (or ZWORK3D), then is drawn as an image, a curve, winds or a
// profile along a section, or collected into a time-distance diagram or a
// time curve at a point of a section.
class HorizontalField final : public PictureKind {
 public:
  explicit HorizontalField(const FieldSetup &setup) : s_(setup) {}

  bool process_head(const Pass &pass) override {
    loadunitit(pass.jloopp, pass.kloop);
    dw::YTEXTE = frame_text();
    trace({" OPER TIT=", std::string(support::trim(rc::CTITGAL)), " UNIT=", std::string(support::trim(rc::CUNITGAL)),
           " TEXTE=", std::string(support::trim(dw::YTEXTE))});
    return true;
  }
  // A one-row or one-column window is not animated.
  bool time_animation_allowed(const Pass &) override { return !s_.reduced; }

  bool time_field(const Pass &pass) override {
    // A curve at a point of a section copies the field once the section
    // is known (draw_time_curve).
    if (!curve_at_section()) copy_window(pass);
    set_superposition(pass.kloop, false);
    modn_ncar::CTYPHOR = support::fit("K", 8);
    return true;
  }

  bool draw(const Pass &pass) override {
    if (s_.reduced && (rc::LPXT || rc::LPYT)) draw_time_distance(pass);
    else if (s_.reduced) draw_curve(pass);
    else if (curve_at_section()) return draw_time_curve(pass);
    else if (s_.wind || s_.section) draw_winds_or_profile(pass);
    else draw_image(pass);
    return true;
  }

  // Outside an animation, the overlays and the picture advance after the
  // last part; the kinds collected over the times end their own pictures.
  void end_of_frame(const Pass &pass) override {
    if (pass.animated || rc::LPXT || rc::LPYT || rc::LFT || rc::LPVKT || !pass.last_part()) return;
    draw_overlays(pass.times->range);
    advance_picture_2d();
  }

 private:
  float window(int i, int j) const { return s_.into_3d ? dw::ZWORK3D(i, j, 1) : dw::ZTEM2D(i, j); }

  // C below: the value at a point of a section followed in time.
  bool curve_at_section() const { return !s_.reduced && (rc::LFT || rc::LPVKT); }

  // The whole field of the time, process and N index 1 (the first wind
  // component for a wind) into ZWORK3D: the section reads the point (i, j)
  // of the grid at (i - NIL + 1, j - NJL + 1).
  void copy_field(const Pass &pass) {
    const auto &field = s_.wind ? modd_pt_for_ch_fordiachro::XU : al::XVAR;
    for (long j = 1; j <= dw::ZWORK3D.extent(2); ++j)
      for (long i = 1; i <= dw::ZWORK3D.extent(1); ++i) dw::ZWORK3D(i, j, 1) = field(i, j, 1, pass.nloopt, 1, pass.process);
  }

  // The window of the time, process and N index 1 into ZWORK3D or ZTEM2D.
  void copy_window(const Pass &pass) {
    const auto &field = s_.wind ? modd_pt_for_ch_fordiachro::XU : al::XVAR;
    for (int j = 1; j <= s_.nj; ++j)
      for (int i = 1; i <= s_.ni; ++i) {
        const float v = field(d1::NIINF - lh::NIL + i, d1::NJINF - lh::NJL + j, 1, pass.nloopt, 1, pass.process);
        if (s_.into_3d) dw::ZWORK3D(i, j, 1) = v;
        else dw::ZTEM2D(i, j) = v;
      }
  }

  // A. Time-distance diagram of the row or column; for a wind, its two
  // components at the mass points to the wind tables (the first to the
  // diagram's table too).
  void draw_time_distance(const Pass &pass) {
    const int npts = rc::LPXT ? s_.ni : s_.nj;
    const bool pair = s_.wind && (rc::LUMVM || rc::LUTVT || rc::LSUMVM || rc::LSUTVT || rc::LDIRWIND);
    if (pass.first_time) {
      if (tracing() && pass.times->range) say({"oper verif ilenw ", pass.times->ilenw});
      diagram_.start(pass, npts);
      if (pair)
        for (auto *t : {&rc::XTEM2D, &rc::XTEM2D2}) {
          if (t->allocated()) t->deallocate();
          t->resize(npts, pass.times->ilenw);
          t->fill(modn_ncar::XSPVAL);
        }
    }
    if (pair) {
      const auto u = window_wind_at_mass_points(1, pass.nloopt, 1, pass.process, 1);
      const auto v = window_wind_at_mass_points(2, pass.nloopt, 1, pass.process, 1);
      auto at = [](const support::FArray<float, 3> &a, int m) { return rc::LPXT ? a(m, 1, 1) : a(1, m, 1); };
      diagram_.collect(pass, npts, [&](int m) { return at(u, m); });
      for (int m = 1; m <= npts; ++m) rc::XTEM2D(m, pass.slot) = at(u, m), rc::XTEM2D2(m, pass.slot) = at(v, m);
    } else {
      diagram_.collect(pass, npts, [&](int m) { return rc::LPXT ? window(m, 1) : window(1, m); });
    }
    if (pass.last_time) {
      diagram_.draw(pass);
      if (rc::XTEM2D.allocated()) rc::XTEM2D.deallocate();
      if (rc::XTEM2D2.allocated()) rc::XTEM2D2.deallocate();
    }
  }

  // B. A one-row or one-column window is drawn as a curve.
  void draw_curve(const Pass &pass) {
    dw::ZPROVI.resize(s_.ni, s_.nj, 1);
    for (int j = 1; j <= s_.nj; ++j)
      for (int i = 1; i <= s_.ni; ++i) dw::ZPROVI(i, j, 1) = window(i, j);
    allocate_xprdat_if_wanted(1);
    if (rc::LPRDAT) load_xprdat(1, pass.nloopt);
    int level = 1;
    traceh_fordiachro(level, dw::ZPROVI, pass.kloop);
    if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
    dw::ZPROVI.deallocate();
  }

  // C. The value at point NPROFILE of the section followed in time.
  bool draw_time_curve(const Pass &pass) {
    const int ilenw = pass.times->ilenw;
    if (pass.first_time) {
      dw::ZWORKT.resize(ilenw);
      dw::ZWORK1D.resize(ilenw);
      veriflen_fordiachro();
      memcv();
      if (al::LPBREAD) {
        fail({});
        return false;
      }
      // The section is cut from the whole field, whatever the window.
      dw::ZWORK3D.resize(al::XVAR.extent(1), al::XVAR.extent(2), 1);
      dw::ZTEMCV.resize(std::max(modn_para::NLMAX, 0), 1);
      allocate_xprdat_if_wanted(ilenw);
    }
    copy_field(pass);
    precou_fordiachro(dw::ZWORK3D, dw::ZTEMCV);
    if (al::LPBREAD) {
      fail({});
      return false;
    }
    if (rc::NPROFILE < 1 || rc::NPROFILE > dw::ZTEMCV.extent(1)) {
      fail({{" oper_process : NPROFILE=" + std::to_string(rc::NPROFILE) + " hors des " +
             std::to_string(dw::ZTEMCV.extent(1)) + " points de la coupe ; partie non tracee"}});
      return false;
    }
    dw::ZWORK1D(pass.slot) = dw::ZTEMCV(rc::NPROFILE, 1);
    dw::ZWORKT(pass.slot) = al::XTRAJT(pass.nloopt, 1);
    if (rc::LPRDAT) load_xprdat(pass.slot, pass.nloopt);
    if (pass.last_time) {
      if (rc::LFT) {
        varfct(std::span<const float>(dw::ZWORKT.data(), dw::ZWORKT.size()),
               std::span<const float>(dw::ZWORK1D.data(), dw::ZWORK1D.size()), 1);
      } else {
        dw::ZPROVI2.resize(1, ilenw);
        for (int k = 1; k <= ilenw; ++k) dw::ZPROVI2(1, k) = dw::ZWORK1D(k);
        pvfct(dw::ZWORKT, dw::ZPROVI2, pass.kloop);
        dw::ZPROVI2.deallocate();
      }
      dw::ZWORKT.deallocate(), dw::ZWORK1D.deallocate(), dw::ZTEMCV.deallocate();
      if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
      if (pass.last_part()) advance_picture_2d();
    }
    return true;
  }

  // D. Winds and profiles along a section go through the driver.
  void draw_winds_or_profile(const Pass &pass) {
    allocate_xprdat_if_wanted(1);
    if (rc::LPRDAT) load_xprdat(1, pass.nloopt);
    int level = 1;
    traceh_fordiachro(level, dw::ZWORK3D, pass.kloop);
    if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
  }

  // E. A scalar field: the image itself.
  void draw_image(const Pass &pass) {
    allocate_xprdat_if_wanted(1);
    if (rc::LPRDAT) load_xprdat(1, pass.nloopt);
    std::string text(support::trim_right(dw::YTEXTE));
    const bool range = pass.times->range;
    if (tracing() && range) say({" ** oper appel image  Ytexte ", text});
    image_fordiachro(dw::ZTEM2D, 1, rc::XDIAINT, modn_ncar::NHI, modn_ncar::NDOT, text);
    trace({range ? " **oper AP IMAGE2 II,IJ,IK,KLOOP " : " **oper AP IMAGE1 II,IJ,IK,KLOOP ", s_.ii, s_.ij, 1,
           pass.kloop});
    if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
  }

  const FieldSetup s_;
  TimeDistance diagram_{dw::ZPROVI2};
};

}  // namespace

bool cart_2d(int kloop, const CartShape &shape) {
  rc::LCHXY = true;
  resolv_nijinf_nijsup();
  if (!window_inside_field(shape.ii, shape.ij)) return false;
  FieldSetup setup;
  setup.ii = shape.ii, setup.ij = shape.ij;
  setup.ni = d1::NISUP - d1::NIINF + 1, setup.nj = d1::NJSUP - d1::NJINF + 1;
  setup.reduced = d1::NISUP == d1::NIINF || d1::NJSUP == d1::NJINF;
  setup.wind = composite_wind();
  setup.section = rc::LCH && rc::LCV;
  const auto &xu = modd_pt_for_ch_fordiachro::XU;
  if (setup.wind && (!xu.allocated() || xu.size() != al::XVAR.size())) {
    fail({{" oper_process : la premiere composante du vent n'est pas chargee ; partie non tracee"}});
    return false;
  }
  // A diagram along x needs a row of the window, along y a column.
  if (setup.reduced && (rc::LPXT || rc::LPYT) && !time_distance_direction_fits(setup.ni, setup.nj)) return false;
  // The window goes to ZTEM2D, or to ZWORK3D for the plot routines that take
  // a field of levels.
  setup.into_3d = setup.wind || setup.section || rc::LFT || rc::LPVKT;
  dw::ZTEM2D.resize(setup.ni, setup.nj);
  if (setup.into_3d) dw::ZWORK3D.resize(setup.ni, setup.nj, 1);

  HorizontalField field(setup);
  if (!run_picture_loops(kloop, field)) return false;
  dw::ZTEM2D.deallocate();
  return true;
}

}  // namespace zephlot::dispatch
