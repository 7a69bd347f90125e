// SSOL groups: columns of levels at fixed stations. Each station of the
// part, process and time gives a vertical profile of the levels selected
// for the station, in increasing height; the time sections of stations
// are still to come.
#include <algorithm>
#include <cmath>
#include <vector>

#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/dispatch/picture_loops.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/not_built.hpp"
#include "zephlot/plots/profiles/trapro_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"

namespace zephlot::dispatch {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace lh = modd_type_and_lh;

// Height of level K of station N.
float level_height(int k, int n) {
  const auto &z = al::XTRAJZ;
  return z.allocated() && k >= 1 && k <= z.extent(1) && n >= 1 && n <= z.extent(3) ? z(k, 1, n) : 0.f;
}

class StationProfiles final : public PictureKind {
 public:
  int n_indices(const Pass &pass) const override { return std::clamp(rc::NBNDIA(pass.kloop), 0, rc::kMaxListEntries); }

  // The station, and its levels in increasing height.
  void n_index_head(const Pass &pass) override {
    rc::NLOOPN = rc::NNDIA(pass.jloopn, pass.kloop);
    const int n = std::clamp(rc::NLOOPN, 1, rc::kNColumns);
    const int count = std::clamp(rc::NBLVLKDIA(pass.kloop, n), 0, rc::kMaxLevelEntries);
    levels_.clear();
    for (int i = 1; i <= count; ++i) {
      const int k = rc::NLVLKDIA(i, pass.kloop, n);
      if (k >= 1 && k <= al::XVAR.extent(3)) levels_.push_back(k);
      else say({" oper_process : niveau ", k, " absent des ", static_cast<int>(al::XVAR.extent(3)),
                " niveaux de la station ; il n'est pas trace"});
    }
    const int kept = static_cast<int>(levels_.size());
    std::sort(levels_.begin(), levels_.end());
    if (levels_.size() > 1 &&
        !(level_height(levels_.back(), rc::NLOOPN) > level_height(levels_.front(), rc::NLOOPN)))
      std::reverse(levels_.begin(), levels_.end());
    for (int i = 1; i <= kept; ++i) rc::NLVLKDIA(i, pass.kloop, n) = levels_[static_cast<std::size_t>(i - 1)];
    lh::NKH = kept;
  }

  bool process_head(const Pass &pass) override {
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
  std::vector<int> levels_;
};

}  // namespace

bool ssol(int kloop) {
  if (!al::XVAR.allocated()) return true;
  rc::L1DT = true;
  if (!rc::LPV) {
    if (rc::LPVT || rc::LPVKT || rc::LPVKT1) not_built_yet("oper_process", "coupes temps-altitude des groupes SSOL");
    return true;
  }
  StationProfiles kind;
  const bool done = run_picture_loops(kloop, kind);
  if (done && al::LPBREAD) {
    fail({});
    return false;
  }
  return done;
}

}  // namespace zephlot::dispatch
