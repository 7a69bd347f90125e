#include "zephlot/dispatch/picture_loops.hpp"

#include <algorithm>
#include <string>

#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/graphics/animation.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/picture_advance.hpp"
#include "zephlot/plots/curves/pvfct.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot::dispatch {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
using AnimationEnd = PictureKind::AnimationEnd;

// Level JL of LOOP becomes the level of the pass, published.
void enter_level(const LevelLoop &loop, std::size_t jl, Pass &pass) {
  const Level &level = loop.levels[jl];
  pass.level = &level;
  pass.first_level = jl == 0, pass.last_level = jl + 1 == loop.levels.size();
  publish_level(loop, level);
  if (tracing() && !loop.model) say({" ***oper XLOOPZ ", level.xloopz});
}

// One picture: the drawing and its end of frame.
bool draw_one(PictureKind &kind, const Pass &pass) {
  if (!kind.draw(pass)) return false;
  kind.end_of_frame(pass);
  return true;
}

// The pictures of one time: one, or one per level (the level of the pass
// alone when the levels run outside the times).
bool draw_time(PictureKind &kind, Pass &pass) {
  const LevelLoop *loop = kind.levels();
  if (!loop || kind.levels_outside_times()) return draw_one(kind, pass);
  for (std::size_t jl = 0; jl < loop->levels.size(); ++jl) {
    enter_level(*loop, jl, pass);
    pass.level_animated = rc::LANIMK && kind.level_animation_allowed(pass);
    if (pass.level_animated) pass.first_level ? animation_open_first() : animation_next();
    if (!draw_one(kind, pass)) return false;
    // An animation over the levels is played back after its last level.
    if (pass.level_animated && pass.last_level && animation_store_open()) animation_play_and_close();
  }
  pass.level = nullptr;
  pass.level_animated = false;
  return true;
}

// The end of a time recorded into an animation. The picture ends after the
// last part: the parts before it leave their segments to its playback.
void end_time_animation(const PictureKind &kind, const Pass &pass) {
  if (!pass.animated) return;
  const bool by_driver = kind.animation_end() == AnimationEnd::Driver;
  if (by_driver || !pass.last_part()) animation_end_segment();
  if (pass.last_time && pass.last_part() && (by_driver || animation_store_open())) animation_play_and_close();
}

// The passes of the times of TIMES, at the level of the pass when the
// levels run outside the times.
bool run_time_passes(int kloop, PictureKind &kind, Pass &pass, const TimeLoop &times) {
  for (int t = 0; t < times.ilenw; ++t) {
    pass.jloopt = times.jloopt[static_cast<std::size_t>(t)];
    pass.nloopt = times.nloopt[static_cast<std::size_t>(t)];
    pass.slot = t + 1;
    pass.first_time = t == 0, pass.last_time = t == times.ilenw - 1;
    modd_pt_for_ch_fordiachro::NLOOPT = pass.nloopt;
    kind.time_head(pass);
    pass.animated = rc::LANIMT && kind.time_animation_allowed(pass);
    // An earlier part, process or N index of the request may have left
    // its segments to be played back with these.
    if (pass.animated)
      pass.first_time ? animation_open_first(kloop > 1 || pass.jloopp > 1 || pass.jloopn > 1) : animation_next();
    if (kind.dates_every_time() || pass.first_time || pass.last_time) {
      resolv_times(pass.nloopt);
      set_time_text(pass.nloopt);
    }
    if (!kind.time_field(pass)) continue;
    if (!draw_time(kind, pass)) return false;
    end_time_animation(kind, pass);
  }
  return true;
}

// The times of N index JLOOPN of the process PASS stands at.
bool run_times(int kloop, PictureKind &kind, Pass &pass) {
  const auto &xvar = al::XVAR;
  kind.n_index_head(pass);
  TimeLoop times;
  const int column = std::clamp(kind.time_column(pass), 1, rc::kNColumns);
  if (!build_time_loop(kloop, column, static_cast<int>(xvar.extent(4)), times)) return false;
  pass.times = &times;
  const LevelLoop *loop = kind.levels();
  if (loop && kind.levels_outside_times()) {
    for (std::size_t jl = 0; jl < loop->levels.size(); ++jl) {
      enter_level(*loop, jl, pass);
      if (!run_time_passes(kloop, kind, pass, times)) return false;
    }
    pass.level = nullptr;
  } else if (!run_time_passes(kloop, kind, pass, times)) {
    return false;
  }
  kind.after_times(pass);
  pass.times = nullptr;
  return true;
}

}  // namespace

bool Pass::last_part() const { return kloop == rc::NSUPERDIA; }

bool Pass::last_picture() const { return last_process && last_n_index && last_time && (!level || last_level); }

FrameEnd Pass::frame_end() const {
  FrameEnd end;
  end.kloop = kloop;
  end.last_time = last_time;
  end.level_animated = level_animated;
  end.last_level = !level || last_level;
  end.last_picture = last_picture();
  return end;
}

bool run_picture_loops(int kloop, PictureKind &kind) {
  const auto &xvar = al::XVAR;
  const int nproc = std::clamp(rc::NBPROCDIA(kloop), 0, rc::kMaxListEntries);
  Pass pass;
  pass.kloop = kloop;
  const bool n_outer = kind.n_outer();
  const int nn_outer = n_outer ? kind.n_indices(pass) : 1;
  for (int jn_outer = 1; jn_outer <= nn_outer; ++jn_outer) {
    for (int jloopp = 1; jloopp <= nproc; ++jloopp) {
      const int p = rc::NPROCDIA(jloopp, kloop);
      if (p < 1 || p > xvar.extent(6)) {
        fail({{" oper_process : processus " + std::to_string(p) + " absent du groupe ; partie non tracee"}});
        return false;
      }
      rc::NLOOPP = p;
      pass.jloopp = jloopp, pass.process = p;
      pass.last_process = jloopp == nproc;
      if (n_outer) pass.jloopn = jn_outer, pass.last_n_index = jn_outer == nn_outer;
      if (!kind.process_head(pass)) break;
      if (n_outer) {
        if (!run_times(kloop, kind, pass)) return false;
        continue;
      }
      const int nn = kind.n_indices(pass);
      for (int jloopn = 1; jloopn <= nn; ++jloopn) {
        pass.jloopn = jloopn;
        pass.last_n_index = jloopn == nn;
        if (!run_times(kloop, kind, pass)) return false;
      }
    }
    if (!n_outer) break;
  }
  return true;
}

void TimeDistance::start(const Pass &pass, int npts) {
  const int ilenw = pass.times->ilenw;
  allocate_xprdat_if_wanted(ilenw);
  table_.resize(npts, ilenw);
  table_.fill(modn_ncar::XSPVAL);
  modd_dispatch_work::ZWORKT.resize(ilenw);
}

void TimeDistance::collect_time(const Pass &pass) {
  modd_dispatch_work::ZWORKT(pass.slot) = al::XTRAJT(pass.nloopt, 1);
  if (rc::LPRDAT) load_xprdat(pass.slot, pass.nloopt);
}

void TimeDistance::draw(const Pass &pass) {
  auto &zworkt = modd_dispatch_work::ZWORKT;
  pvfct(zworkt, table_, pass.kloop);
  if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
  if (!al::LPBREAD && pass.last_part()) advance_picture_2d();
  table_.deallocate();
  zworkt.deallocate();
}

}  // namespace zephlot::dispatch
