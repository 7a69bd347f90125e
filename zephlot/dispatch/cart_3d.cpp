// CART fields of several levels cut into horizontal sections, level by
// level, with their time-distance diagrams and animations.
#include <algorithm>
#include <utility>
#include <string>

#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/data/geographic.hpp"
#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/dispatch/later_branches.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/dispatch/picture_loops.hpp"
#include "zephlot/graphics/closf.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/picture_advance.hpp"
#include "zephlot/plots/curves/pvfct.hpp"
#include "zephlot/plots/horizontal/interp_fordiachro.hpp"
#include "zephlot/plots/horizontal/traceh_fordiachro.hpp"
#include "zephlot/plots/vertical/veriflen_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_mask3d.hpp"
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

// The window and level selection of a time-distance diagram: one row along
// x (_PXT_) or one column along y (_PYT_) of more than one point, at one
// level. Otherwise a failure return with the reason.
bool time_distance_usable(int ni, int nj, int nlevels) {
  const Line head = time_distance_head();
  if (ni > 1 && nj > 1) {
    fail({head, {" Definissez correctement NIINF,NISUP,NJINF,NJSUP. Valeurs actuelles :"}, window_values()});
    return false;
  }
  if (ni == 1 && nj == 1) {
    fail({head, {" La fenetre est reduite a un point : definissez NIINF,NISUP,NJINF,NJSUP. Valeurs actuelles :"},
          window_values()});
    return false;
  }
  if (!time_distance_direction_fits(ni, nj)) return false;
  if (nlevels > 1) {
    fail({head, {" Un seul niveau par diagramme temps-distance. Niveaux demandes : ", nlevels}});
    return false;
  }
  return true;
}

// Title, unit (first word) and grid of process P of a 3-D field.
void title_unit_grid(int p, bool wind) {
  if (wind) {
    modd_nmgrid::NMGRID = 1;
    r::CTITGAL = support::fit(support::adjustl(r::CGROUP), 40);
    r::CUNITGAL.assign(22, ' ');
  } else {
    int &grid = modd_nmgrid::NMGRID;
    grid = a::NGRIDIA.allocated() && p <= a::NGRIDIA.extent(1) ? a::NGRIDIA(p) : 0;
    if (a::NGRIDIAM != 0 && grid != a::NGRIDIAM) {
      say({" ****oper NMGRID Av modif ", grid});
      say({" ****oper NMGRID mis volontairement a la valeur de NGRIDIAM ", a::NGRIDIAM});
      grid = a::NGRIDIAM;
    }
    check_nmgrid();
    r::CTITGAL = support::fit(support::adjustl(process_text(a::CTITRE, p)), 40);
    r::CUNITGAL = support::fit(support::adjustl(process_text(a::CUNITE, p)), 22);
  }
  r::CTITGAL = support::fit(support::adjustl(r::CTITGAL), 40);
  std::string unit = support::fit(support::adjustl(r::CUNITGAL), 22);
  const std::size_t blank = unit.find(' ');
  if (blank == std::string::npos) {
    say({" **oper DES caracteres bizarres ds le champ UNITE ", " tronque a 8 caractères "});
    unit.replace(8, 14, 14, ' ');
  } else {
    unit.replace(blank, 22 - blank, 22 - blank, ' ');
  }
  r::CUNITGAL = unit;
}

// The level label of a time-distance diagram appended to CUNITGAL.
void append_level_label(int iz) {
  const int ilenu = static_cast<int>(support::len_trim(r::CUNITGAL));
  const int room = 22 - ilenu;
  std::string label;
  if (room > 8) {
    if (r::LEV) label = support::format("(A2,'=',I5)", {"PV", iz});
    else if (modd_mask3d::LSV3) {
      if (room > 9)
        label = support::format("(A3,'=',I5)",
                                {modd_mask3d::LXYZ00 ? modd_mask3d::CGROUPSV3.substr(0, 3) : std::string("SV3"), iz});
    } else {
      label = support::format("(A1,'=',I5)", {modn_ncar::CTYPHOR.substr(0, 1), iz});
    }
  } else {
    trace({" CUNITGAL ILENT-ILENU-2+1 < 8 ", r::CUNITGAL});
  }
  if (!label.empty()) {
    r::CUNITGAL = support::fit(r::CUNITGAL, 22);
    r::CUNITGAL.replace(static_cast<std::size_t>(ilenu + 1), label.size(), label);
    r::CUNITGAL = support::fit(r::CUNITGAL, 22);
  }
}

}  // namespace

void rotate_window_wind(int ni, int nj, int ik, int iku, int nloopt, int jloopn, int nloopp) {
  using namespace modd_dim1;
  const auto &xu = modd_pt_for_ch_fordiachro::XU;
  const auto &xvar = a::XVAR;
  const int ii = static_cast<int>(xvar.extent(1)), ij = static_cast<int>(xvar.extent(2));
  ZWORK3V.resize(ni, nj, ik);
  for (int k = 1; k <= ik; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) ZWORK3V(i, j, k) = xvar(NIINF - lh::NIL + i, NJINF - lh::NJL + j, k, nloopt, jloopn, nloopp);
  const int jphext = modd_parameters::JPHEXT;
  const int iiu = NIMAX + 2 * jphext, iju = NJMAX + 2 * jphext;
  ZTEM1.resize(iiu, iju);
  ZTEMV.resize(iiu, iju);
  const int i1 = std::max(lh::NIL, 1), i2 = std::min(lh::NIL + ii - 1, iiu);
  const int j1 = std::max(lh::NJL, 1), j2 = std::min(lh::NJL + ij - 1, iju);
  for (int jk = std::max(lh::NKL, 2); jk <= std::min(lh::NKH, iku - 1); ++jk) {
    const int kk = jk - lh::NKL + 1;
    if (kk < 1 || kk > ik) continue;
    for (int j = j1; j <= j2; ++j)
      for (int i = i1; i <= i2; ++i) {
        ZTEM1(i, j) = xu(i - lh::NIL + 1, j - lh::NJL + 1, kk, nloopt, jloopn, nloopp);
        ZTEMV(i, j) = xvar(i - lh::NIL + 1, j - lh::NJL + 1, kk, nloopt, jloopn, nloopp);
      }
    trace({" **oper ZTEM1 AV ROTA ", ZTEM1(NIINF, NJINF), ZTEM1(NISUP, NJSUP)});
    // The section's geometry gives the angle only for a section request.
    if (r::LCV) veriflen_fordiachro();
    rota(ZTEM1, ZTEMV);
    trace({" **oper ZTEM1 AP ROTA ", ZTEM1(NIINF, NJINF), ZTEM1(NISUP, NJSUP)});
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        ZWORK3D(i, j, kk) = ZTEM1(NIINF + i - 1, NJINF + j - 1);
        ZWORK3V(i, j, kk) = ZTEMV(NIINF + i - 1, NJINF + j - 1);
      }
  }
  if (r::LVTM || r::LVTT) ZWORK3D = ZWORK3V;
  ZWORK3V.deallocate();
  ZTEM1.deallocate();
  ZTEMV.deallocate();
}

namespace {

// The animation over times refused for the kinds that collect the times.
void refuse_time_animation() {
  if (r::LPVT || r::LPVKT || r::LPVKT1) {
    say({" ANIMATION IMPOSSIBLE avec _PVT_ ou _PVKT_ ou _PVKT1_"});
    say({" LANIMT remis a .FALSE. "});
    r::LANIMT = false;
  } else if (r::LPV && r::NSUPERDIA > 1) {
    say({" ANIMATION IMPOSSIBLE ", "avec _PV_ et superpositions"});
    say({" LANIMT remis a .FALSE. "});
    say({" mais POSSIBLE sous la forme : ", "GPE_PV__P_1 ou GPE_PV__P_1_T_300_TO_3600 "});
    say({" PENSER a fournir les bornes dans ", "XPVMIN_proc= et XPVMAX_proc= et a les activer ", "avec LMNMXUSER=T "});
    say({" Rappel : proc=nom du processus tel ", "qu'il est enregistre "});
    r::LANIMT = false;
  }
}

// What the prelude of the branch settles for its loops.
struct SectionsSetup {
  int ni = 0, nj = 0, ik = 0, iku = 0;  // the fitted window, the levels of the field, the levels of a column
  LevelLoop levels;
  bool wind = false, rotate = false, time_distance = false;
  int iinf = 0, isup = 0, ijinf = 0, ijsup = 0;  // the section window (LCV)
};

// Horizontal sections of a 3-D field: per process, N index and time the
// window of the field with all its levels goes to ZWORK3D (turned for the
// wind components along or across a direction); each level of the level
// loop is drawn by traceh_fordiachro and ended by closf, or collected into
// a time-distance diagram.
class HorizontalSections final : public PictureKind {
 public:
  explicit HorizontalSections(SectionsSetup setup) : s_(std::move(setup)) {}

  AnimationEnd animation_end() const override { return AnimationEnd::EndOfFrame; }
  // JLOOPN selects the N index of the field; NLOOPN is left as it is.
  int n_indices(const Pass &pass) const override {
    return static_cast<int>(
        std::min<long>(std::clamp(r::NBNDIA(pass.kloop), 0, r::kMaxListEntries), a::XVAR.extent(5)));
  }
  const LevelLoop *levels() const override { return &s_.levels; }

  bool process_head(const Pass &pass) override {
    const int nproc = std::clamp(r::NBPROCDIA(pass.kloop), 0, r::kMaxListEntries);
    if ((r::LPVKT || r::LPVKT1) && r::NSUPERDIA > 1 && (nproc > 1 || r::NBLVLKDIA(pass.kloop, 1) > 1)) {
      say({" _PVKT_ (_PVKT1_)  SUPERPOSITIONS : "});
      say({"         On ne peut definir de part de d'autre "});
      say({"de _ON_ qu'1 seul processus et 1 seul niveau"});
      say({" Nb de niveaux demandes   : ", r::NBLVLKDIA(pass.kloop, 1)});
      say({" Nb de processus demandes : ", nproc});
      say({" *** MODIFIEZ VOTRE DIRECTIVE *** "});
      return false;
    }
    title_unit_grid(pass.process, s_.wind);
    return true;
  }
  void n_index_head(const Pass &pass) override { trace({" **oper JLOOPN ", pass.jloopn}); }
  void time_head(const Pass &pass) override {
    trace({pass.times->range ? " **oper**B JLOOPT " : " **oper**A JLOOPT ", pass.jloopt});
  }
  bool time_animation_allowed(const Pass &) override {
    refuse_time_animation();
    return r::LANIMT;
  }

  bool time_field(const Pass &pass) override {
    using namespace modd_dim1;
    const auto &field = s_.wind ? modd_pt_for_ch_fordiachro::XU : a::XVAR;
    for (int k = 1; k <= s_.ik; ++k)
      for (int j = 1; j <= s_.nj; ++j)
        for (int i = 1; i <= s_.ni; ++i)
          ZWORK3D(i, j, k) = field(NIINF - lh::NIL + i, NJINF - lh::NJL + j, k, pass.nloopt, pass.jloopn, pass.process);
    if (s_.rotate) rotate_window_wind(s_.ni, s_.nj, s_.ik, s_.iku, pass.nloopt, pass.jloopn, pass.process);
    return r::LCH;
  }

  bool draw(const Pass &pass) override {
    int iz = pass.level->iz;
    if (s_.time_distance) {
      draw_time_distance(pass, iz);
    } else {
      allocate_xprdat_if_wanted(1);
      if (r::LPRDAT) load_xprdat(1, pass.nloopt);
      traceh_fordiachro(iz, ZWORK3D, pass.kloop);
      if (r::XPRDAT.allocated()) r::XPRDAT.deallocate();
    }
    return true;
  }

  // closf; at the last level of a request with a section the section
  // window is in force for it.
  void end_of_frame(const Pass &pass) override {
    using namespace modd_dim1;
    const int last_time = pass.times->last_value;
    if (r::LCV && pass.last_level) {
      const int si = NIINF, ss = NISUP, sj = NJINF, st = NJSUP;
      NIINF = s_.iinf, NISUP = s_.isup, NJINF = s_.ijinf, NJSUP = s_.ijsup;
      trace({" **oper AV CLOSF NIINF,NISUP,NJINF,NJSUP ", NIINF, NISUP, NJINF, NJSUP});
      closf(pass.jloopt, last_time, pass.kloop);
      NIINF = si, NISUP = ss, NJINF = sj, NJSUP = st;
    } else {
      closf(pass.jloopt, last_time, pass.kloop);
    }
  }

  // The picture of the time-height kinds.
  void after_times(const Pass &pass) override {
    if (((r::LPVT && !a::LPBREAD) || r::LPVKT || r::LPVKT1) && pass.last_part()) advance_picture_2d();
  }

 private:
  // The row (_PXT_) or column (_PYT_) of the section at level IZ goes to
  // the time's column of the table.
  void draw_time_distance(const Pass &pass, int iz) {
    if (pass.first_time) {
      diagram_.start(pass, r::LPXT ? s_.ni : s_.nj);
      if (r::LPXT) ZSTAB.resize(s_.ni, 1);
      else ZSTAB.resize(1, s_.nj);
    }
    trace({" **oper Niveau K transmis a INTERP ", iz});
    interp_fordiachro(iz, lh::NKL, lh::NKH, ZWORK3D, ZSTAB);
    if (r::LPXT) diagram_.collect(pass, static_cast<int>(ZSTAB.extent(1)), [](int m) { return ZSTAB(m, 1); });
    else diagram_.collect(pass, static_cast<int>(ZSTAB.extent(2)), [](int m) { return ZSTAB(1, m); });
    if (pass.last_time) {
      append_level_label(iz);
      diagram_.draw(pass);
      ZSTAB.deallocate();
    }
  }

  const SectionsSetup s_;
  TimeDistance diagram_{ZTEM2D};
};

}  // namespace

bool cart_3d(int kloop, const CartShape &shape) {
  using namespace modd_dim1;
  if (r::LCV && !r::LCH) {
    cart_3d_vertical_sections(kloop);
    return true;
  }
  // Prelude: the section window, the plot window, the level loop.
  int iinf = 0, isup = 0, ijinf = 0, ijsup = 0;
  if (r::LCV) {
    if (NIINF == 0) {
      const bool lch = r::LCH;
      r::LCV = false, r::LCH = true;
      resolv_nijinf_nijsup();
      r::LCH = lch, r::LCV = true;
    }
    iinf = NIINF, isup = NISUP, ijinf = NJINF, ijsup = NJSUP;
    trace({" oper CV IINF,ISUP,IJINF,IJSUP ", iinf, isup, ijinf, ijsup});
    if (NIMAX == 1 && NJMAX == 1) {
      const int given = modd_parameters::JPHEXT + 1;
      if (modn_para::NIDEBCOU == 0 || modn_para::NIDEBCOU == r::kNoInteger) modn_para::NIDEBCOU = given;
      if (modn_para::NJDEBCOU == 0 || modn_para::NJDEBCOU == r::kNoInteger) modn_para::NJDEBCOU = given;
      modn_para::NLMAX = 2;
      modn_para::NLANGLE = 0;
      r::NPROFILE = 1;
      r::LPOINTG = true;
    }
  }
  resolv_nijinf_nijsup();
  if (!window_inside_field(shape.ii, shape.ij)) return false;
  const int ni = NISUP - NIINF + 1, nj = NJSUP - NJINF + 1;
  const bool wind = composite_wind();
  const auto &xvar = a::XVAR;
  const auto &xu = modd_pt_for_ch_fordiachro::XU;
  if (wind && (!xu.allocated() || xu.size() != xvar.size() || xu.extent(3) != xvar.extent(3))) {
    fail({{" oper_process : la premiere composante du vent n'est pas chargee ; partie non tracee"}});
    return false;
  }
  SectionsSetup setup{ni, nj, shape.ik, shape.iku, {}, wind, false, false, iinf, isup, ijinf, ijsup};
  if (r::LCH && !build_level_loop(kloop, setup.levels)) return false;
  setup.time_distance = r::LCH && (r::LPXT || r::LPYT);
  if (setup.time_distance && !time_distance_usable(ni, nj, static_cast<int>(setup.levels.levels.size())))
    return false;
  setup.rotate = wind && r::LCH && (r::LULM || r::LULT || r::LVTM || r::LVTT);
  ZWORK3D.resize(ni, nj, shape.ik);
  trace({" NBPROCDIA(KLOOP) ", std::clamp(r::NBPROCDIA(kloop), 0, r::kMaxListEntries)});

  HorizontalSections sections(std::move(setup));
  if (!run_picture_loops(kloop, sections)) return false;
  if (r::LCV) NIINF = iinf, NISUP = isup, NJINF = ijinf, NJSUP = ijsup;
  return true;
}

}  // namespace zephlot::dispatch
