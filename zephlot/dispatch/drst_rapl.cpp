// DRST and RAPL groups: columns of values along a moving position (a
// balloon, an aircraft). For each N index of the part, the selected levels
// (sorted to run upwards) at every time make a time-by-level table of each
// process, drawn as a time section or as curves of the levels against time
// (pvfct), or as one profile per time; or the position is drawn as a track
// against time or in the plane through the XY curves.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model_files/modd_nmgrid.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/data/geographic.hpp"
#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/dispatch/picture_loops.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/plots/curves/pvfct.hpp"
#include "zephlot/plots/curves/traxy.hpp"
#include "zephlot/plots/profiles/trapro_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot::dispatch {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace dw = modd_dispatch_work;

enum class Drawing { Table, Track, None };

// What the request draws of the N index.
Drawing drawing() {
  if (rc::LZT) return Drawing::Table;
  if (rc::LPV || rc::LPVT || rc::LPVKT || rc::LPVKT1) return Drawing::Table;
  if (rc::LZTPVKT1) return Drawing::None;
  if (rc::LXT || rc::LYT || rc::LXYDIA) return Drawing::Track;
  return Drawing::None;
}

// Time in seconds of record T of N index N (0 outside the table).
float time_of(int t, int n) {
  const auto &tt = al::XTRAJT;
  if (!tt.allocated() || t < 1 || t > tt.extent(1) || n < 1 || n > tt.extent(2)) return 0.f;
  return tt(t, n);
}

// Position (first level) of record T of N index N in the table P of
// XTRAJX or XTRAJY; false outside it.
bool position(const support::FArray<float, 3> &p, int t, int n, float &v) {
  if (!p.allocated() || p.extent(1) < 1 || t < 1 || t > p.extent(2) || n < 1 || n > p.extent(3)) return false;
  v = p(1, t, n);
  return true;
}

// Altitude of level K at record time T of N index N (NaN outside).
float altitude(int k, int t, int n) {
  const auto &z = al::XTRAJZ;
  if (!z.allocated() || k < 1 || k > z.extent(1) || t < 1 || t > z.extent(2) || n < 1 || n > z.extent(3)) return NAN;
  return z(k, t, n);
}

class MovingStationColumns final : public PictureKind {
 public:
  int n_indices(const Pass &p) const override { return std::clamp(rc::NBNDIA(p.kloop), 0, rc::kMaxListEntries); }
  bool n_outer() const override { return true; }
  int time_column(const Pass &pass) const override { return std::clamp(station(pass), 1, rc::kNColumns); }
  bool time_animation_allowed(const Pass &) override { return false; }
  // A track is titled at its end; the profiles of LPV are pictures of one
  // time each.
  bool dates_every_time() const override { return rc::LPV || drawing() != Drawing::Track; }

  bool process_head(const Pass &pass) override {
    const int n = station(pass);
    if (n < 1 || n > al::XVAR.extent(5)) {
      if (pass.jloopp == 1) say({" oper_process : station ", n, " absente du groupe ; ignoree"});
      return false;
    }
    rc::NLOOPN = n;
    if (pass.jloopp == 1) levels_of_station(pass.kloop, n);
    what_ = drawing();
    if (what_ == Drawing::None) return false;
    // The altitudes and the track are drawn once, for the first process.
    if (pass.jloopp > 1 && (rc::LZT || what_ == Drawing::Track)) return false;
    if (rc::LZT) rc::LPVKT1 = true;
    trace({"***OPEROPER NLOOPP,JLOOPPF ", pass.process, pass.jloopp});
    if (what_ == Drawing::Track) {
      const int p = rc::NLOOPP;
      rc::NLOOPP = 1;
      latlongrid();
      rc::NLOOPP = p;
      xtitle_.assign(16, ' '), ytitle_.assign(16, ' ');
      return true;
    }
    latlongrid();
    if (rc::LZT) {
      rc::CTITGAL = support::fit("Altitude", 40), rc::CUNITGAL = support::fit("(M)", 22);
    } else {
      rc::CTITGAL = support::fit(support::adjustl(process_text(al::CTITRE, pass.process)), 40);
      rc::CUNITGAL = unit_first_word(process_text(al::CUNITE, pass.process));
    }
    return true;
  }

  bool draw(const Pass &pass) override {
    const int n = rc::NLOOPN, nt = pass.times->ilenw, t = pass.nloopt, j = pass.slot;
    if (pass.first_time) {
      dw::ZWORKT.resize(nt);
      if (what_ == Drawing::Track) {
        dw::ZWORKY.resize(nt);
      } else {
        dw::ZTEM2D.resize(std::max(nkh_, 1), nt);
        dw::ZTEM2D.fill(modn_ncar::XSPVAL);
        dw::ZWORKZ.resize(std::max(nkh_, 1));
      }
      allocate_xprdat_if_wanted(nt);
    }
    if (rc::LPRDAT) load_xprdat(j, t);
    if (what_ == Drawing::Track) return track_point(pass, n, t, j);
    dw::ZWORKT(j) = time_of(t, n);
    for (int l = 1; l <= nkh_; ++l) {
      const int k = levels_[static_cast<std::size_t>(l - 1)];
      if (rc::LZT) {
        dw::ZTEM2D(l, j) = altitude(k, t, n);
      } else {
        dw::ZTEM2D(l, j) = k >= 1 && k <= al::XVAR.extent(3) ? al::XVAR(1, 1, k, t, n, pass.process) : modn_ncar::XSPVAL;
        if (rc::LPV) dw::ZWORKZ(l) = altitude(k, t, n);
      }
    }
    if (rc::LPV) {
      dw::ZTEM1D.resize(std::max(nkh_, 1));
      for (int l = 1; l <= nkh_; ++l) dw::ZTEM1D(l) = dw::ZTEM2D(l, j);
      trapro_fordiachro(dw::ZTEM1D, dw::ZWORKZ, pass.kloop);
      if (pass.last_part()) frame();
      dw::ZTEM1D.deallocate();
      return !al::LPBREAD;
    }
    return true;
  }

  void after_times(const Pass &pass) override {
    if (!dw::ZWORKT.allocated()) return;
    if (what_ == Drawing::Track) {
      draw_track(pass);
    } else {
      set_table_bounds(dw::ZTEM2D, 1, dw::ZTEM2D.extent(1));
      if (!rc::LPV) {
        pvfct(dw::ZWORKT, dw::ZTEM2D, pass.kloop);
        if (!al::LPBREAD && pass.last_part()) frame();
      }
    }
    dw::ZTEM2D.deallocate(), dw::ZWORKT.deallocate(), dw::ZWORKZ.deallocate(), dw::ZWORKY.deallocate();
    if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
  }

 private:
  static int station(const Pass &pass) { return rc::NNDIA(pass.jloopn, pass.kloop); }

  // The levels of the N index, upwards; the list of the part keeps them.
  void levels_of_station(int kloop, int n) {
    levels_ = station_levels(kloop, n);
    nkh_ = static_cast<int>(levels_.size());
  }

  // The position of the time.
  bool track_point(const Pass &, int n, int t, int j) {
    float x = 0.f, y = 0.f, px = 0.f, py = 0.f;
    if (!position(al::XTRAJX, t, n, x) || !position(al::XTRAJY, t, n, y)) {
      if (!warned_) say({" oper_process : positions de la station ", n, " absentes du groupe ; pas de trajectoire"});
      warned_ = true;
      x = y = kNoValue;
    }
    if (rc::LXT || rc::LYT) {
      dw::ZWORKT(j) = time_of(t, n);
      xtitle_ = support::fit("TIME (sec)", 16);
    } else {
      float xx = x, yy = y;
      conv2xy(xx, yy, px, py, 11);
      dw::ZWORKT(j) = xx;
      xtitle_ = support::fit("X", 16);
    }
    if (rc::LXT) {
      float xx = x, yy = y;
      conv2xy(xx, yy, px, py, 11);
      dw::ZWORKY(j) = xx;
      ytitle_ = support::fit("X", 16);
    } else {
      float xx = x, yy = y;
      conv2xy(xx, yy, px, py, 22);
      dw::ZWORKY(j) = yy;
      ytitle_ = support::fit("Y", 16);
    }
    return true;
  }

  // The track through the XY curves.
  void draw_track(const Pass &pass) {
    const int n = rc::NLOOPN, k = pass.kloop;
    const TimeLoop &times = *pass.times;
    const float first = time_of(times.nloopt.front(), n);
    const int last_t = times.range ? std::min<int>(times.asked_end, static_cast<int>(al::XTRAJT.extent(1)))
                                   : times.nloopt.back();
    const float last = time_of(last_t, n);
    traxy(dw::ZWORKT, dw::ZWORKY, k, xtitle_, ytitle_, first, last);
    if (!al::LPBREAD && pass.last_part()) {
      if (modn_ncar::LDATFILE) datfile_fordiachro();
      frame();
    }
  }

  Drawing what_ = Drawing::None;
  bool warned_ = false;
  std::vector<int> levels_;
  int nkh_ = 0;
  std::string xtitle_ = std::string(16, ' '), ytitle_ = std::string(16, ' ');
};

}  // namespace

bool drst_rapl(int kloop, std::string_view type) {
  if (!al::XVAR.allocated()) return true;
  rc::L1DT = true;
  if (drawing() == Drawing::None) {
    say({" oper_process : les colonnes du groupe " + std::string(type) + " " + std::string(support::trim(rc::CGROUP)) +
         " se tracent en _PV_, _PVT_, _PVKT_, _PVKT1_, _ZT_, _XT_, _YT_ ou _XY_ ; partie non tracee"});
    return true;
  }
  MovingStationColumns kind;
  return run_picture_loops(kloop, kind);
}

}  // namespace zephlot::dispatch
