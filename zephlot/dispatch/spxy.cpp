// SPXY groups: the spectra run through the loop driver. The curves along
// K, X or Y take a frame per process and time (along K) or per process,
// component, level and time, each level with all its times; the spectra
// drawn as a field (LSPSECT) take per process, component and time the
// window of the group, drawn as a horizontal image per level or as an
// image along the section line. Spectra never animate.
#include <algorithm>
#include <vector>

#include "model_files/modd_dim1.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/dispatch/picture_loops.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/plots/curves/subspxy.hpp"
#include "zephlot/plots/horizontal/traceh_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot::dispatch {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace dw = modd_dispatch_work;

class SpectrumCurves final : public PictureKind {
 public:
  explicit SpectrumCurves(spectra::Case c) : curves_(c) {}

  int n_indices(const Pass &pass) const override {
    return curves_.along_k() ? 1 : std::clamp(rc::NBNDIA(pass.kloop), 0, rc::kMaxListEntries);
  }
  const LevelLoop *levels() const override { return curves_.along_k() ? nullptr : &levels_; }
  bool levels_outside_times() const override { return true; }

  bool process_head(const Pass &pass) override {
    curves_.start_process(pass.jloopp, pass.kloop, pass.process, loadunitit);
    return true;
  }
  // The component and its levels (the level itself is NLOOPK).
  void n_index_head(const Pass &pass) override {
    if (curves_.along_k()) return;
    const int n = rc::NNDIA(pass.jloopn, pass.kloop);
    absent_ = !curves_.start_component(n);
    levels_ = LevelLoop{};
    levels_.model = true;
    if (absent_) return;
    for (int level : curves_.levels(pass.kloop, n)) levels_.levels.push_back(Level{level, 0.f, level});
  }
  void time_head(const Pass &pass) override {
    if (pass.first_time) curves_.start_times(pass.times->range);
  }
  bool time_animation_allowed(const Pass &) override { return false; }
  bool level_animation_allowed(const Pass &) override { return false; }
  bool time_field(const Pass &) override { return !absent_; }
  bool draw(const Pass &pass) override {
    curves_.draw(pass.nloopt, pass.level ? pass.level->iz : 0, pass.times->range);
    return true;
  }

 private:
  spectra::Curves curves_;
  LevelLoop levels_;
  bool absent_ = false;  // the component is not in the group
};

// The group as a field: ZWORK3D holds the window of each time, drawn at
// each level of LEVELS (LCH) or along the section line (LCV); the picture
// advances after the last part.
class SpectrumField final : public PictureKind {
 public:
  explicit SpectrumField(const LevelLoop &levels) : levels_(levels) {}

  int n_indices(const Pass &pass) const override { return std::clamp(rc::NBNDIA(pass.kloop), 0, rc::kMaxListEntries); }
  const LevelLoop *levels() const override { return rc::LCH ? &levels_ : nullptr; }

  bool process_head(const Pass &pass) override {
    loadunitit(pass.jloopp, pass.kloop);
    return true;
  }
  void n_index_head(const Pass &pass) override {
    const int n = rc::NNDIA(pass.jloopn, pass.kloop);
    absent_ = n < 1 || n > al::XVAR.extent(5);
    if (absent_) say({" SUBSPXY : composante ", n, " absente du groupe ; ignoree"});
    else rc::NLOOPN = n;
  }
  bool time_animation_allowed(const Pass &) override { return false; }
  bool level_animation_allowed(const Pass &) override { return false; }
  // Neither LCH nor LCV: nothing for the time.
  bool time_field(const Pass &pass) override {
    if (absent_ || (!rc::LCH && !rc::LCV)) return false;
    spectra::copy_field_window(dw::ZWORK3D, pass.nloopt, rc::NLOOPN, pass.process);
    return true;
  }
  bool draw(const Pass &pass) override {
    if (rc::LCH) {
      int level = pass.level->iz;
      traceh_fordiachro(level, dw::ZWORK3D, pass.kloop);
    } else {
      spectra::draw_field_section(dw::ZWORK3D, pass.kloop);
    }
    if (!al::LPBREAD) return true;
    fail({});
    return false;
  }
  void end_of_frame(const Pass &pass) override {
    if (pass.last_part()) frame();
  }

 private:
  const LevelLoop &levels_;
  bool absent_ = false;
};

// The levels are those of every kind of picture, refused as theirs are
// (a range of more levels than a picture can draw, say).
bool spectrum_field(int kloop) {
  namespace d1 = modd_dim1;
  spectra::announce_field();
  LevelLoop levels;
  if (rc::LCH && !build_level_loop(kloop, levels)) return false;
  if (!spectra::field_drawable()) {
    fail({});
    return false;
  }
  if (!spectra::field_levels_on_grid()) {
    fail({});
    return false;
  }
  if (rc::LCV && !spectra::field_bounds_on_grid()) {
    spectra::refuse_field_section_off_grid();
    fail({});
    return false;
  }
  resolv_nijinf_nijsup();
  const int ni = d1::NISUP - d1::NIINF + 1, nj = d1::NJSUP - d1::NJINF + 1;
  const int nk = static_cast<int>(al::XVAR.extent(3));
  if (ni < 1 || nj < 1 || nk < 1) {
    fail({{" SUBSPXY : fenetre vide ; rien a tracer"}});
    return false;
  }
  dw::ZWORK3D.resize(ni, nj, nk);
  SpectrumField kind(levels);
  return run_picture_loops(kloop, kind);
}

}  // namespace

// A failure of the spectra is told by LPBREAD; the dispatcher's common exit
// follows all the same.
bool spxy(int kloop) {
  trace({" **oper AV SUBSPXY "});
  const spectra::Case c = spectra::entry();
  if (c == spectra::Case::Field) {
    spectrum_field(kloop);
  } else if (c != spectra::Case::None) {
    SpectrumCurves kind(c);
    run_picture_loops(kloop, kind);
  }
  trace({" **oper AP SUBSPXY "});
  return true;
}

}  // namespace zephlot::dispatch
