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
#include "zephlot/graphics/animation.hpp"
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

namespace r = modd_resolvcar;
namespace a = modd_alloc_fordiachro;
namespace lh = modd_type_and_lh;
using namespace modd_dispatch_work;

// The frame text: title, one blank, unit, within 40 characters.
std::string frame_text() {
  std::string t = std::string(support::trim_right(r::CTITGAL)) + " " + std::string(support::trim_right(r::CUNITGAL));
  return support::fit(t, 40);
}

// The end-of-frame overlays of a horizontal picture; RANGE for the range
// form of the time loop (its trace lines differ).
void draw_overlays(bool range) {
  if (r::LCV) return;
  if (r::LDOMAIN) draw_domain_box();
  if (r::LSEGM) {
    trace({range ? " **oper size2(NSEGMS) " : " **oper size((NSEGMS) ", r::kMaxSegmentRows});
    draw_user_segments(OverlayCaller::Dispatcher);
  }
  if (modd_memcv::LTRACECV) {
    if (tracing())
      say({range ? " **oper size((NSEGMS) for tracecv2" : " **oper size((NSEGMS) for tracecv", r::kMaxSegmentRows});
    draw_section_traces(OverlayCaller::Dispatcher);
  }
}

}  // namespace

bool cart_2d(int kloop, int ii, int ij) {
  using namespace modd_dim1;
  r::LCHXY = true;
  resolv_nijinf_nijsup();
  if (!window_inside_field(ii, ij)) return false;
  const int ni = NISUP - NIINF + 1, nj = NJSUP - NJINF + 1;
  const bool reduced = NISUP == NIINF || NJSUP == NJINF;
  const bool wind = composite_wind();
  const bool section = r::LCH && r::LCV;
  const auto &xvar = a::XVAR;
  const auto &xu = modd_pt_for_ch_fordiachro::XU;
  if (wind && (!xu.allocated() || xu.size() != xvar.size())) {
    fail({{" oper_process : la premiere composante du vent n'est pas chargee ; partie non tracee"}});
    return false;
  }
  // A diagram along x needs a row of the window, along y a column.
  if (reduced && (r::LPXT || r::LPYT) && !time_distance_direction_fits(ni, nj)) return false;
  // The window goes to ZTEM2D, or to ZWORK3D for the plot routines that take
  // a field of levels.
  const bool into_3d = wind || section || r::LFT || r::LPVKT;
  ZTEM2D.resize(ni, nj);
  if (into_3d) ZWORK3D.resize(ni, nj, 1);
  const auto filled = [&](int i, int j) { return into_3d ? ZWORK3D(i, j, 1) : ZTEM2D(i, j); };

  const int nproc = std::clamp(r::NBPROCDIA(kloop), 0, r::kMaxListEntries);
  for (int jloopp = 1; jloopp <= nproc; ++jloopp) {
    const int p = r::NPROCDIA(jloopp, kloop);
    if (p < 1 || p > xvar.extent(6)) {
      fail({{" oper_process : processus " + std::to_string(p) + " absent du groupe ; partie non tracee"}});
      return false;
    }
    r::NLOOPP = p;
    loadunitit(jloopp, kloop);
    YTEXTE = frame_text();
    if (tracing())
      say({" OPER TIT=", std::string(support::trim(r::CTITGAL)), " UNIT=", std::string(support::trim(r::CUNITGAL)),
           " TEXTE=", std::string(support::trim(YTEXTE))});
    TimeLoop times;
    if (!build_time_loop(kloop, 1, static_cast<int>(xvar.extent(4)), times)) return false;
    for (int pass = 0; pass < times.ilenw; ++pass) {
      const int nloopt = times.nloopt[static_cast<std::size_t>(pass)];
      const bool first_time = pass == 0, last_time = pass == times.ilenw - 1;
      const int slot = pass + 1;
      modd_pt_for_ch_fordiachro::NLOOPT = nloopt;
      const bool animated = r::LANIMT && !reduced;
      // An earlier part (or process) of the request may have left its
      // segments to be played back with these.
      if (animated) first_time ? animation_open_first(kloop > 1 || jloopp > 1) : animation_next();
      resolv_times(nloopt);
      set_time_text(nloopt);
      const auto &field = wind ? xu : xvar;
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          const float v = field(NIINF - lh::NIL + i, NJINF - lh::NJL + j, 1, nloopt, 1, p);
          if (into_3d) ZWORK3D(i, j, 1) = v;
          else ZTEM2D(i, j) = v;
        }
      set_superposition(kloop, false);
      modn_ncar::CTYPHOR = support::fit("K", 8);

      if (reduced && (r::LPXT || r::LPYT)) {
        // A. Time-distance diagram of the row or column.
        const int npts = r::LPXT ? ni : nj;
        if (first_time) {
          if (tracing() && times.range) say({"oper verif ilenw ", times.ilenw});
          ZPROVI2.resize(npts, times.ilenw);
          ZPROVI2.fill(modn_ncar::XSPVAL);
          ZWORKT.resize(times.ilenw);
          allocate_xprdat_if_wanted(times.ilenw);
        }
        if (r::LPRDAT) load_xprdat(slot, nloopt);
        ZWORKT(slot) = a::XTRAJT(nloopt, 1);
        for (int m = 1; m <= npts; ++m) ZPROVI2(m, slot) = r::LPXT ? filled(m, 1) : filled(1, m);
        if (last_time) {
          pvfct(ZWORKT, ZPROVI2, kloop);
          if (!a::LPBREAD && kloop == r::NSUPERDIA) advance_picture_2d();
          ZPROVI2.deallocate(), ZWORKT.deallocate();
          if (r::XPRDAT.allocated()) r::XPRDAT.deallocate();
        }
      } else if (reduced) {
        // B. A one-row or one-column window is drawn as a curve.
        ZPROVI.resize(ni, nj, 1);
        for (int j = 1; j <= nj; ++j)
          for (int i = 1; i <= ni; ++i) ZPROVI(i, j, 1) = filled(i, j);
        allocate_xprdat_if_wanted(1);
        if (r::LPRDAT) load_xprdat(1, nloopt);
        int level = 1;
        traceh_fordiachro(level, ZPROVI, kloop);
        if (r::XPRDAT.allocated()) r::XPRDAT.deallocate();
        ZPROVI.deallocate();
      } else if (r::LFT || r::LPVKT) {
        // C. The value at point NPROFILE of the section followed in time.
        if (first_time) {
          ZWORKT.resize(times.ilenw);
          ZWORK1D.resize(times.ilenw);
          veriflen_fordiachro();
          memcv();
          if (a::LPBREAD) {
            fail({});
            return false;
          }
          ZTEMCV.resize(std::max(modn_para::NLMAX, 0), 1);
          allocate_xprdat_if_wanted(times.ilenw);
        }
        precou_fordiachro(ZWORK3D, ZTEMCV);
        if (a::LPBREAD) {
          fail({});
          return false;
        }
        if (r::NPROFILE < 1 || r::NPROFILE > ZTEMCV.extent(1)) {
          fail({{" oper_process : NPROFILE=" + std::to_string(r::NPROFILE) + " hors des " +
                 std::to_string(ZTEMCV.extent(1)) + " points de la coupe ; partie non tracee"}});
          return false;
        }
        ZWORK1D(slot) = ZTEMCV(r::NPROFILE, 1);
        ZWORKT(slot) = a::XTRAJT(nloopt, 1);
        if (r::LPRDAT) load_xprdat(slot, nloopt);
        if (last_time) {
          if (r::LFT) {
            varfct(std::span<const float>(ZWORKT.data(), ZWORKT.size()),
                   std::span<const float>(ZWORK1D.data(), ZWORK1D.size()), 1);
          } else {
            ZPROVI2.resize(1, times.ilenw);
            for (int k = 1; k <= times.ilenw; ++k) ZPROVI2(1, k) = ZWORK1D(k);
            pvfct(ZWORKT, ZPROVI2, kloop);
            ZPROVI2.deallocate();
          }
          ZWORKT.deallocate(), ZWORK1D.deallocate(), ZTEMCV.deallocate();
          if (r::XPRDAT.allocated()) r::XPRDAT.deallocate();
          if (kloop == r::NSUPERDIA) advance_picture_2d();
        }
      } else if (wind || section) {
        // D. Winds and profiles along a section go through the driver.
        allocate_xprdat_if_wanted(1);
        if (r::LPRDAT) load_xprdat(1, nloopt);
        int level = 1;
        traceh_fordiachro(level, ZWORK3D, kloop);
        if (r::XPRDAT.allocated()) r::XPRDAT.deallocate();
      } else {
        // E. A scalar field: the image itself.
        allocate_xprdat_if_wanted(1);
        if (r::LPRDAT) load_xprdat(1, nloopt);
        std::string text(support::trim_right(YTEXTE));
        if (tracing() && times.range) say({" ** oper appel image  Ytexte ", text});
        image_fordiachro(ZTEM2D, 1, r::XDIAINT, modn_ncar::NHI, modn_ncar::NDOT, text);
        if (tracing())
          say({times.range ? " **oper AP IMAGE2 II,IJ,IK,KLOOP " : " **oper AP IMAGE1 II,IJ,IK,KLOOP ", ii, ij, 1,
               kloop});
        if (r::XPRDAT.allocated()) r::XPRDAT.deallocate();
      }

      // End of the time: the segment of an animation, or the overlays and
      // the picture advance after the last part.
      if (animated) {
        // The picture ends after the last part: the parts before it leave
        // their segments to its playback.
        animation_end_segment();
        if (last_time && kloop == r::NSUPERDIA) animation_play_and_close();
      } else if (!(r::LPXT || r::LPYT || r::LFT || r::LPVKT) && kloop == r::NSUPERDIA) {
        draw_overlays(times.range);
        advance_picture_2d();
      }
    }
  }
  ZTEM2D.deallocate();
  return true;
}

}  // namespace zephlot::dispatch
