// CART fields of one model column: a vertical profile per time (or the
// wind profile of the column, _UMVM_), or the columns of every time
// collected into a time-height section or curves per level, the wind at the
// column against time with its optional third field of colours.
#include <algorithm>
#include <string>

#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/dispatch/picture_loops.hpp"
#include "zephlot/graphics/colvect.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/plots/curves/pvfct.hpp"
#include "zephlot/plots/profiles/trapro_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot::dispatch {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace lh = modd_type_and_lh;
namespace dw = modd_dispatch_work;
namespace co = modd_coord;
namespace pv = modd_pvt;

// LPV and LPVT exchanged for the call of a wind profile drawn as a
// section of one time, and put back however the call ends.
class ProfileAsSection {
 public:
  ProfileAsSection() { rc::LPV = false, rc::LPVT = true; }
  ~ProfileAsSection() { rc::LPV = true, rc::LPVT = false; }
  ProfileAsSection(const ProfileAsSection &) = delete;
  ProfileAsSection &operator=(const ProfileAsSection &) = delete;
};

// A field XSPVAL-preset as (IKU, NT).
void take(support::FArray<float, 2> &a, int iku, int nt) {
  if (a.allocated()) a.deallocate();
  a.resize(iku, nt);
  a.fill(modn_ncar::XSPVAL);
}

void release_winds() {
  if (rc::XTEM2D.allocated()) rc::XTEM2D.deallocate();
  if (rc::XTEM2D2.allocated()) rc::XTEM2D2.deallocate();
  pv::LCOLPVT = false;
}

class ColumnProfiles final : public PictureKind {
 public:
  ColumnProfiles(const CartShape &shape) : s_(shape) {}

  bool process_head(const Pass &pass) override {
    const int nproc = std::clamp(rc::NBPROCDIA(pass.kloop), 0, rc::kMaxListEntries);
    // A wind profile reads all its processes in the first pass.
    if (pass.jloopp >= 2 && rc::LUMVMPV && rc::LPV) return false;
    if (pvkt_superposition_refused(pass.kloop, PvktBranch::Column)) return false;
    if (rc::LUMVMPV && nproc < 2) {
      fail({{" oper_process : un vent (_UMVM_, _UTVT_) demande 2 ou 3 processus ; partie non tracee"}});
      return false;
    }
    loadunitit(pass.jloopp, pass.kloop);
    if (rc::LUMVM || rc::LUMVMPV) modd_nmgrid::NMGRID = 1;
    model_files::compcoord_fordiachro(modd_nmgrid::NMGRID);
    return true;
  }

  // The column of the time and the heights of its levels.
  bool time_field(const Pass &pass) override {
    const int iku = s_.iku;
    dw::ZTEM1D.resize(iku);
    dw::ZTEM1D.fill(modn_ncar::XSPVAL);
    dw::ZWORKZ.resize(iku);
    dw::ZWORKZ.fill(0.f);
    for (int k = 1; k <= s_.ik; ++k) {
      const int row = lh::NKL + k - 1;
      if (row >= 1 && row <= iku) dw::ZTEM1D(row) = al::XVAR(1, 1, k, pass.nloopt, 1, pass.process);
    }
    const int g = std::clamp(modd_nmgrid::NMGRID, 1, static_cast<int>(co::XXZ.extent(2)));
    for (int k = 1; k <= std::min<int>(iku, static_cast<int>(co::XXZ.extent(1))); ++k) dw::ZWORKZ(k) = co::XXZ(k, g);
    if (lh::NIL != 1 || lh::NJL != 1) {
      if (!lh::LICP && !lh::LJCP) {
        const auto &zz = model_files::position_heights();
        if (lh::NIL <= zz.extent(1) && lh::NJL <= zz.extent(2))
          for (int k = 1; k <= std::min<int>(iku, static_cast<int>(zz.extent(3))); ++k) dw::ZWORKZ(k) = zz(lh::NIL, lh::NJL, k);
      }
      if (lh::NKL == 1 && lh::NKH == iku) dw::ZTEM1D(1) = dw::ZTEM1D(iku) = modn_ncar::XSPVAL;
    }
    return rc::LPV || rc::LPVT || rc::LPVKT;
  }

  bool draw(const Pass &pass) override {
    if (rc::LPV) return profile(pass);
    collect(pass);
    return true;
  }

 private:
  // The values of process P at the pass's time over the rows of the group.
  void fill_rows(support::FArray<float, 2> &a, int column, const Pass &pass, int p) {
    for (int k = 1; k <= s_.ik; ++k) {
      const int row = lh::NKL + k - 1;
      if (row >= 1 && row <= a.extent(1)) a(row, column) = al::XVAR(1, 1, k, pass.nloopt, 1, p);
    }
  }

  bool profile(const Pass &pass) {
    allocate_xprdat_if_wanted(1);
    if (rc::LPRDAT) load_xprdat(1, pass.nloopt);
    if (!rc::LUMVMPV) {
      trapro_fordiachro(dw::ZTEM1D, dw::ZWORKZ, pass.kloop);
    } else {
      const int iku = s_.iku;
      take(dw::ZTEM2D, iku, 1);
      dw::ZWORKT.resize(1);
      dw::ZWORKT(1) = static_cast<float>(pass.nloopt);
      take(rc::XTEM2D, iku, 1);
      take(rc::XTEM2D2, iku, 1);
      for (int k = 1; k <= iku; ++k) rc::XTEM2D(k, 1) = dw::ZTEM1D(k);
      fill_rows(rc::XTEM2D2, 1, pass, rc::NPROCDIA(pass.jloopp + 1, pass.kloop));
      if (rc::NBPROCDIA(pass.kloop) == 3) {
        fill_rows(dw::ZTEM2D, 1, pass, rc::NPROCDIA(pass.jloopp + 2, pass.kloop));
        colvect(iku, dw::ZTEM2D);
      }
      {
        ProfileAsSection exchanged;
        pvfct(dw::ZWORKT, dw::ZTEM2D, pass.kloop);
      }
      dw::ZTEM2D.deallocate();
      dw::ZWORKT.deallocate();
      release_winds();
    }
    if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
    if (pass.last_part()) frame();
    return true;
  }

  // The column of each time into the table; at the last time the bounds
  // and the section, or for a wind the component this process gives.
  void collect(const Pass &pass) {
    const int iku = s_.iku, ilenw = pass.times->ilenw;
    if (pass.first_time) {
      diagram_.start(pass, iku);
      if ((rc::LUMVM && !pass.times->range) || (rc::LUMVMPV && pass.jloopp == 1)) take(rc::XTEM2D, iku, ilenw);
      if (rc::LUMVMPV && pass.jloopp == 1) take(rc::XTEM2D2, iku, ilenw);
    }
    diagram_.collect(pass, 0, [](int) { return 0.f; });
    fill_rows(dw::ZTEM2D, pass.slot, pass, pass.process);
    if (rc::LUMVM && rc::XTEM2D.allocated()) {
      const auto &xu = modd_pt_for_ch_fordiachro::XU;
      for (int k = 1; k <= s_.ik && xu.allocated(); ++k) {
        const int row = lh::NKL + k - 1;
        if (row >= 1 && row <= iku) rc::XTEM2D(row, pass.slot) = xu(1, 1, k, pass.nloopt, 1, pass.process);
      }
    }
    if (!pass.last_time) return;
    // The bounds of the physical levels of the group.
    set_table_bounds(dw::ZTEM2D, std::max(lh::NKL, 2), std::min(lh::NKH, iku - 1));
    trace({" **oper AP CALL VALMNMX(XPVMIN,XPVMAX)"});
    if (lh::NKL == 1 && lh::NKH == iku)
      for (int c = 1; c <= ilenw; ++c) dw::ZTEM2D(1, c) = dw::ZTEM2D(iku, c) = modn_ncar::XSPVAL;
    if (rc::LUMVMPV) {
      const int nproc = rc::NBPROCDIA(pass.kloop);
      if (pass.jloopp == 1) {
        rc::XTEM2D = dw::ZTEM2D;
        return;
      }
      if (pass.jloopp == 2) {
        rc::XTEM2D2 = dw::ZTEM2D;
        if (nproc != 2) return;
      }
      if (pass.jloopp == 3) colvect(iku, dw::ZTEM2D);
    }
    trace({" ** oper AV CALL PVFCT xx"});
    pvfct(dw::ZWORKT, dw::ZTEM2D, pass.kloop);
    trace({" ** oper AP CALL PVFCT xx"});
    if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
    dw::ZTEM2D.deallocate();
    dw::ZWORKT.deallocate();
    release_winds();
    if (!al::LPBREAD && pass.last_part()) {
      frame();
      trace({" ** oper AP CALL FRAME xx"});
    }
  }

  const CartShape s_;
  TimeDistance diagram_{dw::ZTEM2D};
};

}  // namespace

bool cart_column(int kloop, const CartShape &shape) {
  // The profile is the column itself, not a point of a section.
  const bool ldefcv2cc = modd_defcv::LDEFCV2CC;
  modd_defcv::LDEFCV2CC = false;
  rc::L1DT = true;
  ColumnProfiles column(shape);
  const bool done = run_picture_loops(kloop, column);
  modd_defcv::LDEFCV2CC = ldefcv2cc;
  if (!done) release_winds();
  if (dw::ZTEM1D.allocated()) dw::ZTEM1D.deallocate();
  if (dw::ZWORKZ.allocated()) dw::ZWORKZ.deallocate();
  return done;
}

}  // namespace zephlot::dispatch
