// SSOL groups: columns of levels at fixed stations. Each station of the
// part, process and time gives a vertical profile of the levels selected
// for the station, in increasing height; or the selected levels of every
// time are collected into a time-height section of the station (the rows at
// the heights of their levels) or handed as one time curve per level.
#include <algorithm>
#include <string>
#include <vector>

#include "support/fixed_text.hpp"
#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/dispatch/picture_loops.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/plots/curves/pvfct.hpp"
#include "zephlot/plots/profiles/trapro_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_experim.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot::dispatch {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;

// Height of level K of station N.
float level_height(int k, int n) {
  const auto &z = al::XTRAJZ;
  return z.allocated() && k >= 1 && k <= z.extent(1) && n >= 1 && n <= z.extent(3) ? z(k, 1, n) : 0.f;
}

class FixedStationColumns final : public PictureKind {
 public:
  int n_indices(const Pass &pass) const override { return std::clamp(rc::NBNDIA(pass.kloop), 0, rc::kMaxListEntries); }

  // The station, and its levels in increasing height.
  void n_index_head(const Pass &pass) override {
    rc::NLOOPN = rc::NNDIA(pass.jloopn, pass.kloop);
    levels_ = station_levels(pass.kloop, rc::NLOOPN);
  }

  bool process_head(const Pass &pass) override {
    if (pvkt_superposition_refused(pass.kloop, PvktBranch::Stations)) return false;
    loadunitit(pass.jloopp, pass.kloop);
    return true;
  }

  bool draw(const Pass &pass) override {
    const int n = rc::NLOOPN;
    if (n < 1 || n > al::XVAR.extent(5)) {
      fail({{" oper_process : station " + std::to_string(n) + " absente du groupe ; partie non tracee"}});
      return false;
    }
    // A station without a level chosen draws nothing.
    if (levels_.empty()) return true;
    if (!rc::LPV) {
      section(pass);
      return true;
    }
    allocate_xprdat_if_wanted(1);
    if (rc::LPRDAT) load_xprdat(1, pass.nloopt);
    const int nkh = static_cast<int>(levels_.size());
    support::FArray<float, 1> values(nkh), heights(nkh);
    for (int i = 1; i <= nkh; ++i) {
      const int k = levels_[static_cast<std::size_t>(i - 1)];
      values(i) = k >= 1 && k <= al::XVAR.extent(3) ? al::XVAR(1, 1, k, pass.nloopt, n, pass.process) : 0.f;
      heights(i) = level_height(k, n);
    }
    trapro_fordiachro(values, heights, pass.kloop);
    if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
    if (al::LPBREAD) return false;
    if (pass.last_part()) frame();
    return true;
  }

  bool time_animation_allowed(const Pass &) override { return false; }

 private:
  // The selected levels of each time into the table, one column per time;
  // at the last time the heights of the rows, the bounds and the section
  // or the curves per level.
  void section(const Pass &pass) {
    const int n = rc::NLOOPN, nkh = static_cast<int>(levels_.size());
    if (pass.first_time) diagram_.start(pass, nkh);
    diagram_.collect(pass, nkh, [&](int i) {
      return al::XVAR(1, 1, levels_[static_cast<std::size_t>(i - 1)], pass.nloopt, n, pass.process);
    });
    if (!pass.last_time) return;
    auto &zsol = modd_experim::XZSOL;
    if (zsol.allocated()) zsol.deallocate();
    zsol.resize(nkh);
    for (int i = 1; i <= nkh; ++i) zsol(i) = level_height(levels_[static_cast<std::size_t>(i - 1)], n);
    auto &table = modd_dispatch_work::ZTEM2D;
    set_table_bounds(table, 1, nkh);
    auto &zworkt = modd_dispatch_work::ZWORKT;
    pvfct(zworkt, table, pass.kloop);
    if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
    table.deallocate();
    zworkt.deallocate();
    if (!al::LPBREAD && pass.last_part()) frame();
  }

  std::vector<int> levels_;
  TimeDistance diagram_{modd_dispatch_work::ZTEM2D};
};

}  // namespace

bool ssol(int kloop) {
  if (!al::XVAR.allocated()) return true;
  rc::L1DT = true;
  if (!rc::LPV && !rc::LPVT && !rc::LPVKT && !rc::LPVKT1) {
    say({" oper_process : les stations du groupe SSOL ", std::string(support::trim(rc::CGROUP)),
         " se tracent en _PV_, _PVT_, _PVKT_ ou _PVKT1_ ; partie non tracee"});
    return true;
  }
  FixedStationColumns kind;
  const bool done = run_picture_loops(kloop, kind);
  if (modd_dispatch_work::ZTEM2D.allocated()) modd_dispatch_work::ZTEM2D.deallocate();
  if (modd_dispatch_work::ZWORKT.allocated()) modd_dispatch_work::ZWORKT.deallocate();
  if (done && al::LPBREAD) {
    fail({});
    return false;
  }
  return done;
}

}  // namespace zephlot::dispatch
