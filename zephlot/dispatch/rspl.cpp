// RSPL groups: soundings whose successive levels are successive record
// times. Drawn on the sounding chart (_RS_: one chart per sounding;
// _RS1_: the soundings of every part on one chart), as curves of a
// process against time, or as curves of the sounding's position (height,
// x or y against time, the track y against x).
#include <algorithm>
#include <string>
#include <vector>

#include "model_files/modd_cst.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/mode_gridproj.hpp"
#include "support/farray.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/directives/request_ranges.hpp"
#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/dispatch/picture_loops.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/plots/curves/traxy.hpp"
#include "zephlot/plots/curves/varfct.hpp"
#include "zephlot/plots/profiles/tsound_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot::dispatch {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace pt = modd_pt_for_ch_fordiachro;
namespace dw = modd_dispatch_work;

// BalloonSoundings::draw reads these as processes 1 to 5 of XVAR, in this order, whatever
// processes the request lists.
constexpr int kSoundingProcesses = 5;  // temperature (C), pressure, u, v, vapour

// Also called before any table exists, at the first time of a first sounding, so it has to work on
// unallocated arrays.
void release_tables() {
  for (auto *a : {&pt::XTRS, &pt::XPRS, &pt::XURS, &pt::XVRS, &pt::XRVRS, &pt::XTIMRS2}) a->deallocate();
  pt::NST.deallocate();
  pt::NNST.deallocate();
}

// The tables of ROWS soundings of COLUMNS levels, or wider ones keeping
// what they hold.
void take_tables(int rows, int columns) {
  for (auto *a : {&pt::XTRS, &pt::XPRS, &pt::XURS, &pt::XVRS, &pt::XRVRS, &pt::XTIMRS2}) {
    // Tables never shrink: one of 40 columns asked for 25 stays as it is; asked for 60 it is
    // replaced by one of 60 with the first 40 copied. Soundings of earlier parts thus survive a
    // longer one.
    if (a->allocated() && a->extent(1) == rows && a->extent(2) >= columns) continue;
    support::FArray<float, 2> wider(rows, std::max<long>(columns, a->allocated() ? a->extent(2) : 0));
    if (a->allocated())
      for (long c = 1; c <= a->extent(2); ++c)
        for (long r = 1; r <= std::min<long>(rows, a->extent(1)); ++r) wider(r, c) = (*a)(r, c);
    *a = std::move(wider);
  }
  // Resized only when the number of rows changes, so that the level counts and N indices noted by
  // earlier parts are kept.
  if (!pt::NST.allocated() || pt::NST.extent(1) != rows) pt::NST.resize(rows), pt::NNST.resize(rows);
}

// A row of a table as a column of levels.
std::vector<float> row_of(const support::FArray<float, 2> &a, int r, int n) {
  // Levels beyond the width of the table stay 0, and a negative N gives an empty column.
  std::vector<float> v(static_cast<std::size_t>(std::max(n, 0)));
  for (int c = 1; c <= n && c <= a.extent(2); ++c) v[static_cast<std::size_t>(c - 1)] = a(r, c);
  return v;
}

// F8.0 fills eight columns from the right; trimming lets the number follow a dash directly, 3600
// giving "3600.".
std::string left_f80(float x) { return std::string(support::trim(support::format("(F8.0)", {x}))); }

// Row 1 alone is passed as arguments, with KNN its number of levels. Clipping is restored before
// LPBREAD is tested, so a failed chart does not leave it off; the frame is advanced only after
// success.
bool draw_chart(int knn) {
  const auto p = row_of(pt::XPRS, 1, knn), t = row_of(pt::XTRS, 1, knn), q = row_of(pt::XRVRS, 1, knn);
  const auto u = row_of(pt::XURS, 1, knn), v = row_of(pt::XVRS, 1, knn);
  gset_clip_ind(GIND_NO_CLIP);
  tsound_fordiachro(p, t, q, u, v, knn, modd_title::CLEGEND, dw::YTEXTE, true, true, false, false, 1);
  gset_clip_ind(GIND_CLIP);
  if (al::LPBREAD) return false;
  frame();
  return true;
}

// Each call of draw only stores one level, the time's slot being the column; the chart is made in
// after_times. The tables are module state, not members, because with LRS1 they must last from one
// part to the next while each part has its own object.
class BalloonSoundings final : public PictureKind {
 public:
  int n_indices(const Pass &pass) const override { return std::clamp(rc::NBNDIA(pass.kloop), 0, rc::kMaxListEntries); }
  void n_index_head(const Pass &pass) override { rc::NLOOPN = rc::NNDIA(pass.jloopn, pass.kloop); }
  // Valid because the driver calls n_index_head, which sets NLOOPN, before it asks for the column.
  int time_column(const Pass &) const override { return rc::NLOOPN; }
  // The processes are taken by their position in the group.
  bool process_head(const Pass &pass) override {
    // All five processes are read in a single pass, so the second position of the process list
    // ends the loop without a failure.
    if (pass.jloopp > 1) return false;
    if (al::XVAR.extent(6) < kSoundingProcesses) {
      fail({{" oper_process : un sondage RSPL demande 5 processus (T, P, U, V, RV) ; le groupe en a " +
             std::to_string(al::XVAR.extent(6)) + " ; partie non tracee"}});
      return false;
    }
    return true;
  }
  bool time_animation_allowed(const Pass &) override { return false; }

  bool draw(const Pass &pass) override {
    const int ilenw = pass.times->ilenw;
    // With LRS1 part 2 fills row 2, and so on; with LRS the single row is used again for each
    // sounding.
    row_ = rc::LRS1 ? pass.kloop : 1;
    if (pass.first_time) {
      // A new chart starts from fresh tables. Later parts of an LRS1 chart take the other branch,
      // which keeps the number of rows and only widens, so the rows already filled stay.
      if (rc::LRS || pass.kloop == 1 || !pt::XTRS.allocated()) {
        release_tables();
        take_tables(rc::LRS1 ? std::max(rc::NSUPERDIA, 1) : 1, ilenw);
        if (rc::LPRDAT) {
          if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
          rc::XPRDAT.resize(16, ilenw);
        }
      } else {
        take_tables(static_cast<int>(pt::XTRS.extent(1)), ilenw);
      }
      // The rows were counted from NSUPERDIA when the tables were taken; this must be tested
      // before any write to row_.
      if (row_ > pt::NST.extent(1)) {
        fail({{" oper_process : plus de sondages que les tableaux n'en prevoient ; partie non tracee"}});
        return false;
      }
      // after_times relies on entry 1 of both: NST for the number of levels of the chart, NNST for
      // the N index that dates it.
      pt::NST(row_) = ilenw;
      pt::NNST(row_) = rc::NLOOPN;
    }
    const int c = pass.slot, t = pass.nloopt, n = rc::NLOOPN;
    if (n < 1 || n > al::XVAR.extent(5)) {
      fail({{" oper_process : indice N " + std::to_string(n) + " absent du groupe ; partie non tracee"}});
      return false;
    }
    // XPRDAT keeps the width it got with the fresh tables, while these may since have been
    // widened, hence the test on the column.
    if (rc::LPRDAT && rc::XPRDAT.allocated() && c <= rc::XPRDAT.extent(2)) load_xprdat(c, t);
    // Record time t is level c of the sounding. The group holds Celsius, so XTT is added; the
    // other four processes are copied unchanged.
    pt::XTRS(row_, c) = al::XVAR(1, 1, 1, t, n, 1) + modd_cst::XTT;
    pt::XPRS(row_, c) = al::XVAR(1, 1, 1, t, n, 2);
    pt::XURS(row_, c) = al::XVAR(1, 1, 1, t, n, 3);
    pt::XVRS(row_, c) = al::XVAR(1, 1, 1, t, n, 4);
    pt::XRVRS(row_, c) = al::XVAR(1, 1, 1, t, n, 5);
    // The trajectory times may have fewer N columns than XVAR: N index 3 with a single column
    // reads column 1.
    pt::XTIMRS2(row_, c) = al::XTRAJT(t, std::min<long>(n, al::XTRAJT.extent(2)));
    return true;
  }

  void after_times(const Pass &pass) override {
    // An empty time loop never reaches draw, and the code below reads the first time.
    if (!pt::XTRS.allocated() || pass.times->ilenw < 1) return;
    // The resize must come first: replace at position 103 throws on a shorter string.
    modd_title::CLEGEND.resize(110, ' ');
    modd_title::CLEGEND.replace(103, 3, "U-V");
    dw::YTEXTE = support::fit(support::format("('I=',I2,' J=',I2)", {rc::NIRS, rc::NJRS}), 40);
    tabcol_fordiachro();
    int font = -13, precision = 2;
    gstxfp_(&font, &precision);
    if (rc::LRS) {
      resolv_times(pass.times->nloopt.front());
      const int ilenw = pass.times->ilenw;
      // Built in two steps, the blanks that pad the text to 100 being trimmed before the end time
      // is added: 600 and 3600 give "(    600.-3600.s)".
      rc::CTIMECS = support::fit("  (" + support::format("(F8.0)", {pt::XTIMRS2(1, 1)}), 100);
      rc::CTIMECS = support::fit(std::string(support::trim_right(rc::CTIMECS)) + "-" +
                                     left_f80(pt::XTIMRS2(1, ilenw)) + "s)",
                                 100);
      for (int j = 1; j <= ilenw; ++j)
        if (pt::XRVRS(1, j) <= 0.f) say({" No dew point line drawn as nil or", " negative water values were found"});
      // after_times returns nothing and cannot stop the loops, so the result is kept for rspl to
      // read through ok().
      ok_ = draw_chart(ilenw);
      release_tables();
      return;
    }
    // With LRS1 the earlier parts leave their rows in the tables; the last part draws them all and
    // releases them.
    if (pass.kloop != rc::NSUPERDIA) return;
    // The chart has the date of the first time of part 1, at its own N
    // index.
    resolv_times(part_times(1, pt::NNST(1)).first_time());
    ok_ = draw_chart(pt::NST(1));
    release_tables();
    if (rc::LPRDAT && rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
  }

  bool ok() const { return ok_; }

 private:
  int row_ = 1;
  bool ok_ = true;
};

// One curve per process against time (_FT_, _FT1_), or the sounding's
// position (_ZT_, _XT_, _YT_, _XY_).
class Curves final : public PictureKind {
 public:
  int n_indices(const Pass &pass) const override { return std::clamp(rc::NBNDIA(pass.kloop), 0, rc::kMaxListEntries); }
  void n_index_head(const Pass &pass) override { rc::NLOOPN = rc::NNDIA(pass.jloopn, pass.kloop); }
  int time_column(const Pass &) const override { return rc::NLOOPN; }
  bool time_animation_allowed(const Pass &) override { return false; }

  bool process_head(const Pass &pass) override {
    // A position curve does not depend on the process, so one pass is enough; a series takes one
    // pass per process.
    if (!series() && pass.jloopp > 1) return false;
    latlongrid();
    if (series()) {
      const int p = pass.process;
      rc::CTITGAL = support::fit(support::adjustl(al::CTITRE(p)).substr(0, 40), 40);
      rc::CUNITGAL = unit_first_word(al::CUNITE(p));
    }
    return true;
  }

  bool draw(const Pass &pass) override {
    const int ilenw = pass.times->ilenw, c = pass.slot, t = pass.nloopt, n = rc::NLOOPN;
    if (n < 1 || n > al::XVAR.extent(5)) {
      fail({{" oper_process : indice N " + std::to_string(n) + " absent du groupe ; partie non tracee"}});
      return false;
    }
    // Sized anew for each N index. after_times releases them, so allocated arrays there mean that
    // at least one time was collected.
    if (pass.first_time) {
      allocate_xprdat_if_wanted(ilenw);
      x_.resize(ilenw);
      y_.resize(ilenw);
      xlabel_ = ylabel_ = std::string(16, ' ');
    }
    if (rc::LPRDAT && rc::XPRDAT.allocated()) load_xprdat(c, t);
    const int nt = static_cast<int>(std::min<long>(n, al::XTRAJT.extent(2)));
    if (series()) {
      x_(c) = al::XTRAJT(t, nt);
      y_(c) = al::XVAR(1, 1, 1, t, n, pass.process);
      return true;
    }
    // A coordinate that is absent, or too short for this time or N index, counts as 0.
    auto position = [&](const support::FArray<float, 3> &a) {
      return a.allocated() && t <= a.extent(2) && n <= a.extent(3) ? a(1, t, n) : 0.f;
    };
    float px = position(al::XTRAJX), py = position(al::XTRAJY);
    // px and py are the results of the conversion, so the raw coordinates are read again as its
    // input.
    if (rc::LCONV2XY && rc::NLATLON != 0)
      model_files::sm_xyhat_s(modd_grid::XLATORI, modd_grid::XLONORI, position(al::XTRAJX), position(al::XTRAJY), px, py);
    const bool against_time = rc::LZT || rc::LXT || rc::LYT;
    // LZT is tested before LXT, and LXT before LYT. LXT gives x against time; with none of the
    // three, y is plotted against x, the track.
    x_(c) = against_time ? al::XTRAJT(t, nt) : px;
    xlabel_ = support::fit(against_time ? "TIME (sec)" : "X", 16);
    y_(c) = rc::LZT ? position(al::XTRAJZ) : rc::LXT ? px : py;
    ylabel_ = support::fit(rc::LZT ? "Z" : rc::LXT ? "X" : "Y", 16);
    return true;
  }

  void after_times(const Pass &pass) override {
    if (!x_.allocated()) return;
    if (series()) {
      varfct(std::span<const float>(x_.data(), x_.size()), std::span<const float>(y_.data(), y_.size()), 1);
      // The frame waits for the last part, so the curves of superposed parts share one picture.
      if (pass.last_part()) frame();
    } else {
      const TimeLoop &tl = *pass.times;
      // For a range the end is the one asked, not the last index visited; time_of therefore checks
      // its index and gives 0 outside the record.
      const int first = tl.nloopt.front(), last = tl.range ? tl.asked_end : tl.nloopt.back();
      const int nt = static_cast<int>(std::min<long>(rc::NLOOPN, al::XTRAJT.extent(2)));
      auto time_of = [&](int t) { return t >= 1 && t <= al::XTRAJT.extent(1) ? al::XTRAJT(t, std::max(nt, 1)) : 0.f; };
      traxy(x_, y_, pass.kloop, xlabel_, ylabel_, time_of(first), time_of(last));
      if (!al::LPBREAD && pass.last_part()) {
        if (modn_ncar::LDATFILE) datfile_fordiachro();
        frame();
      }
    }
    x_.deallocate();
    y_.deallocate();
    if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
  }

 private:
  static bool series() { return rc::LFT || rc::LFT1; }
  support::FArray<float, 1> x_, y_;
  std::string xlabel_, ylabel_;
};

}  // namespace

bool rspl(int kloop) {
  if (!al::XVAR.allocated()) return true;
  if (rc::LRS || rc::LRS1) {
    BalloonSoundings kind;
    const bool done = run_picture_loops(kloop, kind);
    // When the loops return false, the failure return has already been made. When only the chart
    // failed, the loops still return true, so fail is called here.
    if (!done || !kind.ok()) {
      release_tables();
      if (done) fail({});
      return false;
    }
    return true;
  }
  // With none of these switches set there is nothing to draw, which is not a failure.
  if (!(rc::LFT || rc::LFT1 || rc::LZT || rc::LXT || rc::LYT || rc::LXYDIA)) return true;
  Curves kind;
  return run_picture_loops(kloop, kind);
}

}  // namespace zephlot::dispatch
