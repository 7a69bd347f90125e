// MASK groups. With _CN_, _CNCUM_ or _CNSUM_ the masks themselves are
// drawn: the mask of each time, the sum of the masks of the times, or the
// curve against time of the mask's total over the window; a window one
// point wide makes them curves (tramask), another a horizontal picture.
// Otherwise the columns of the masks are drawn: a group of one level as one
// time curve per mask and process, of several levels as a profile per time
// or a time-height section.
#include <algorithm>
#include <span>
#include <string>

#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/dispatch/picture_loops.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/plots/curves/pvfct.hpp"
#include "zephlot/plots/curves/tramask.hpp"
#include "zephlot/plots/curves/varfct.hpp"
#include "zephlot/plots/horizontal/traceh_fordiachro.hpp"
#include "zephlot/plots/profiles/trapro_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot::dispatch {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace dw = modd_dispatch_work;
namespace d1 = modd_dim1;
namespace lh = modd_type_and_lh;

// "MASK" and the mask number (two asterisks from 100 on).
std::string mask_label(int n) {
  return support::fit("MASK" + support::format(n <= 9 ? "(I1)" : "(I2)", {n}), 40);
}

int mask_of(const Pass &pass) { return rc::NNDIA(pass.jloopn, pass.kloop); }

// --- Mask modes

// The window of the masks along one axis from their extent MS.
bool mask_window(long ms, int nmax, int &inf, int &sup, int &low, int &high, const char *axis) {
  const int h = modd_parameters::JPHEXT;
  if (ms == nmax) {
    if (ms == 1) inf = sup = low = high = 1;
    else inf = low = h + 1, sup = high = static_cast<int>(ms) + h;
    return true;
  }
  if (ms == nmax + 2 * h) {
    low = 1, high = nmax + 2 * h, inf = h + 1, sup = nmax + h;
    return true;
  }
  say({std::string(" Taille des masques en ") + axis + " differente de " + (axis[0] == 'X' ? "IIU OU IMAX " : "IJU OU JMAX "),
       static_cast<int>(ms)});
  say({" PAS DE TRACE "});
  return false;
}

class MaskModes final : public PictureKind {
 public:
  int n_indices(const Pass &p) const override { return std::clamp(rc::NBNDIA(p.kloop), 0, rc::kMaxListEntries); }
  bool n_outer() const override { return true; }
  // The masks have no process: the first process of the part stands for
  // all of them.
  bool process_head(const Pass &pass) override { return pass.jloopp == 1; }

  void n_index_head(const Pass &pass) override {
    modd_nmgrid::NMGRID = 1;
    rc::NLOOPN = mask_of(pass);
    rc::CTITGAL = mask_label(rc::NLOOPN);
    dw::ZWORK3D.fill(0.f);
  }

  bool time_animation_allowed(const Pass &) override {
    return rc::LCN && d1::NISUP != d1::NIINF && d1::NJSUP != d1::NJINF;
  }

  bool draw(const Pass &pass) override {
    if (rc::LCN) {
      copy_mask(pass, false);
      draw_masks(pass);
      return !al::LPBREAD;
    }
    time_label(pass.slot, pass.nloopt);
    if (rc::LCNCUM) {
      copy_mask(pass, true);
      if (pass.last_time) {
        draw_masks(pass);
        if (pass.last_part()) frame();
      }
      return !al::LPBREAD;
    }
    // LCNSUM: the total of the mask over the window at each time.
    if (pass.first_time) dw::ZWORKT.resize(pass.times->ilenw), dw::ZWORK1D.resize(pass.times->ilenw);
    copy_mask(pass, false);
    float total = 0.f;
    for (float v : std::span<const float>(dw::ZWORK3D.data(), dw::ZWORK3D.size())) total += v;
    dw::ZWORKT(pass.slot) = al::XTRAJT(pass.nloopt, 1);
    dw::ZWORK1D(pass.slot) = total;
    if (pass.last_time) {
      rc::LFT1 = true;
      varfct(std::span<const float>(dw::ZWORKT.data(), dw::ZWORKT.size()),
             std::span<const float>(dw::ZWORK1D.data(), dw::ZWORK1D.size()), 1);
      if (pass.last_part()) frame();
      dw::ZWORKT.deallocate(), dw::ZWORK1D.deallocate();
    }
    return true;
  }

  void end_of_frame(const Pass &pass) override {
    if (rc::LCN && !pass.animated && pass.last_part()) frame();
  }

 private:
  // The mask of the time into ZWORK3D, or added to it (a mask or time
  // that the masks lack counts as none).
  void copy_mask(const Pass &pass, bool add) {
    const auto &m = al::XMASK;
    if (rc::NLOOPN < 1 || rc::NLOOPN > m.extent(5) || pass.nloopt > m.extent(4)) {
      if (pass.first_time) say({" oper_process : masque ", rc::NLOOPN, " absent du groupe ; masque nul"});
      if (!add) dw::ZWORK3D.fill(0.f);
      return;
    }
    for (int j = d1::NJINF; j <= d1::NJSUP; ++j)
      for (int i = d1::NIINF; i <= d1::NISUP; ++i) {
        const float v = m(i - lh::NIL + 1, j - lh::NJL + 1, 1, pass.nloopt, rc::NLOOPN, 1);
        float &w = dw::ZWORK3D(i - d1::NIINF + 1, j - d1::NJINF + 1, 1);
        w = add ? w + v : v;
      }
  }
  // A window one point wide is a curve.
  void draw_masks(const Pass &pass) {
    if ((d1::NIINF == 1 && d1::NISUP == 1) || (d1::NJINF == 1 && d1::NJSUP == 1)) {
      tramask(dw::ZWORK3D, pass.kloop);
    } else {
      int level = 1;
      traceh_fordiachro(level, dw::ZWORK3D, pass.kloop);
    }
  }
  // The time of slot S in the time span text.
  static void time_label(int s, int t) {
    rc::CTIMECS = support::fit(rc::CTIMECS, 100);
    if (s >= 1 && s <= 8) rc::CTIMECS.replace(static_cast<std::size_t>(8 * s - 1), 8, support::format("(F8.0)", {al::XTRAJT(t, 1)}));
    else if (s == 9) rc::CTIMECS.replace(71, 5, ".....");
  }
};

bool mask_modes(int kloop) {
  const auto &m = al::XMASK;
  if (!m.allocated()) {
    fail({{" oper_process : groupe MASK sans masques ; partie non tracee"}});
    return false;
  }
  if (!mask_window(m.extent(1), d1::NIMAX, d1::NIINF, d1::NISUP, lh::NIL, lh::NIH, "X")) return true;
  if (!mask_window(m.extent(2), d1::NJMAX, d1::NJINF, d1::NJSUP, lh::NJL, lh::NJH, "Y")) return true;
  dw::ZWORK3D.resize(d1::NISUP - d1::NIINF + 1, d1::NJSUP - d1::NJINF + 1, 1);
  dw::ZWORK3D.fill(0.f);
  modn_ncar::CTYPHOR = support::fit("K", 8);
  MaskModes kind;
  const bool done = run_picture_loops(kloop, kind);
  dw::ZWORK3D.deallocate();
  return done;
}

// --- Column mode

// Grid and titles of the process of the pass.
void column_titles(const Pass &pass) {
  int &g = modd_nmgrid::NMGRID;
  g = al::NGRIDIA.allocated() && pass.process <= al::NGRIDIA.extent(1) ? al::NGRIDIA(pass.process) : 1;
  if (al::NGRIDIAM != 0 && g != al::NGRIDIAM) {
    say({" ****oper NMGRID Av modif ", g});
    g = al::NGRIDIAM;
    say({" ****oper NMGRID mis volontairement a la valeur de NGRIDIAM ", al::NGRIDIAM});
  }
  check_nmgrid();
  const std::string label(support::trim_right(mask_label(rc::NLOOPN)));
  rc::CTITGAL = support::fit(support::adjustl(label + " " + support::adjustl(process_text(al::CTITRE, pass.process))), 40);
  rc::CUNITGAL = unit_first_word(process_text(al::CUNITE, pass.process));
}

class MaskColumns final : public PictureKind {
 public:
  explicit MaskColumns(int iku) : iku_(iku) {}
  int n_indices(const Pass &p) const override { return std::clamp(rc::NBNDIA(p.kloop), 0, rc::kMaxListEntries); }
  bool n_outer() const override { return true; }
  bool time_animation_allowed(const Pass &) override { return false; }

  bool process_head(const Pass &pass) override {
    rc::NLOOPN = mask_of(pass);
    if (rc::NLOOPN < 1 || rc::NLOOPN > al::XVAR.extent(5)) {
      if (pass.jloopp == 1) say({" oper_process : masque ", rc::NLOOPN, " absent du groupe ; ignore"});
      return false;
    }
    const int ik = static_cast<int>(al::XVAR.extent(3));
    // With LUMVMPV and LPV the next processes are the other components.
    if (pass.jloopp > 1 && rc::LUMVMPV && rc::LPV) return false;
    column_titles(pass);
    if (ik > 1) {
      rc::L1DT = true;
      if (rc::LUMVMPV) modd_nmgrid::NMGRID = 1;
      model_files::compcoord_fordiachro(modd_nmgrid::NMGRID);
      dw::ZTEM1D.resize(iku_), dw::ZWORKZ.resize(iku_);
    }
    return true;
  }

  bool draw(const Pass &pass) override {
    const int ik = static_cast<int>(al::XVAR.extent(3));
    if (ik == 1) return series(pass);
    return profiles(pass, ik);
  }

  void after_times(const Pass &pass) override {
    if (static_cast<int>(al::XVAR.extent(3)) != 1 || !dw::ZWORKT.allocated()) return;
    varfct(std::span<const float>(dw::ZWORKT.data(), dw::ZWORKT.size()),
           std::span<const float>(dw::ZWORK1D.data(), dw::ZWORK1D.size()), 1);
    if (al::LPBREAD) varfct_discard();
    if (pass.last_part()) frame();
  }

 private:
  // The one-level series of the mask and process.
  bool series(const Pass &pass) {
    if (pass.first_time) dw::ZWORKT.resize(pass.times->ilenw), dw::ZWORK1D.resize(pass.times->ilenw);
    dw::ZWORKT(pass.slot) = al::XTRAJT(pass.nloopt, 1);
    dw::ZWORK1D(pass.slot) = al::XVAR(1, 1, 1, pass.nloopt, rc::NLOOPN, pass.process);
    return true;
  }

  // The column of process P at the time into the model levels of COLUMN.
  void column(support::FArray<float, 2> &table, int c, int p, int nloopt, int ik) {
    for (int k = 1; k <= ik; ++k) {
      const int row = lh::NKL + k - 1;
      if (row >= 1 && row <= iku_) table(row, c) = al::XVAR(1, 1, k, nloopt, rc::NLOOPN, p);
    }
  }

  // A profile per time, or the time-height section.
  bool profiles(const Pass &pass, int ik) {
    // The time of a time list carries its unit.
    if (!pass.times->range) rc::CTIMEC.resize(16, ' '), rc::CTIMEC[15] = 's';
    if (rc::LPV && !rc::LUMVMPV) {
      dw::ZTEM1D.fill(modn_ncar::XSPVAL);
      for (int k = 1; k <= ik; ++k)
        if (lh::NKL + k - 1 >= 1 && lh::NKL + k - 1 <= iku_) dw::ZTEM1D(lh::NKL + k - 1) = al::XVAR(1, 1, k, pass.nloopt, rc::NLOOPN, pass.process);
      for (int k = 1; k <= iku_; ++k)
        dw::ZWORKZ(k) = modd_coord::XXZ.allocated() && k <= modd_coord::XXZ.extent(1) ? modd_coord::XXZ(k, modd_nmgrid::NMGRID) : 0.f;
      trapro_fordiachro(dw::ZTEM1D, dw::ZWORKZ, pass.kloop);
      if (pass.last_part()) frame();
      return !al::LPBREAD;
    }
    if (!(rc::LPVT || rc::LPVKT)) return true;
    if (pass.first_time) {
      dw::ZTEM2D.resize(iku_, pass.times->ilenw);
      dw::ZTEM2D.fill(modn_ncar::XSPVAL);
      dw::ZWORKT.resize(pass.times->ilenw);
    }
    dw::ZWORKT(pass.slot) = al::XTRAJT(pass.nloopt, 1);
    column(dw::ZTEM2D, pass.slot, pass.process, pass.nloopt, ik);
    if (!pass.last_time) return true;
    set_table_bounds(dw::ZTEM2D, std::max(lh::NKL, 2), std::min(lh::NKH, iku_ - 1));
    model_files::compcoord_fordiachro(modd_nmgrid::NMGRID);
    pvfct(dw::ZWORKT, dw::ZTEM2D, pass.kloop);
    dw::ZTEM2D.deallocate(), dw::ZWORKT.deallocate();
    if (!al::LPBREAD && pass.last_part()) frame();
    return true;
  }

  int iku_;
};

bool column_mode(int kloop) {
  const int ii = static_cast<int>(al::XVAR.extent(1)), ij = static_cast<int>(al::XVAR.extent(2));
  if (pvkt_superposition_refused(kloop, PvktBranch::Masks)) return true;
  if (ii != 1 || ij != 1) {
    say({" oper_process : colonnes de masques de ", ii, " x ", ij, " points : rien a tracer"});
    return true;
  }
  // Columns of several levels are profiles or time sections; a curve
  // against time is drawn from columns of one level only.
  if (al::XVAR.extent(3) > 1 && !rc::LPV && !rc::LPVT && !rc::LPVKT) {
    say({" oper_process : les colonnes de " + std::to_string(al::XVAR.extent(3)) + " niveaux du groupe MASK " +
         std::string(support::trim(rc::CGROUP)) + " se tracent en _PV_, _PVT_ ou _PVKT_ ; partie non tracee"});
    return true;
  }
  const int iku = model_files::one_level_storage(modd_conf::CSTORAGE_TYPE) ? 1 : d1::NKMAX + 2;
  MaskColumns kind(iku);
  return run_picture_loops(kloop, kind);
}

}  // namespace

bool mask_groups(int kloop) {
  if (!al::XVAR.allocated()) return true;
  const int iinf = d1::NIINF, isup = d1::NISUP, jinf = d1::NJINF, jsup = d1::NJSUP;
  trace({"IINF,ISUP,IJINF,IJSUP ", iinf, isup, jinf, jsup});
  const bool done = rc::LCN || rc::LCNCUM || rc::LCNSUM ? mask_modes(kloop) : column_mode(kloop);
  d1::NIINF = iinf, d1::NISUP = isup, d1::NJINF = jinf, d1::NJSUP = jsup;
  trace({"NIINF,NISUP,NJINF,NJSUP ", d1::NIINF, d1::NISUP, d1::NJINF, d1::NJSUP});
  return done;
}

}  // namespace zephlot::dispatch
