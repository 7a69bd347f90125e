// CART fields of several levels cut into horizontal sections, level by
// level, with their time-distance diagrams and animations.
#include <algorithm>
#include <span>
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
#include "zephlot/graphics/animation.hpp"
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
  } else if (tracing()) {
    say({" CUNITGAL ILENT-ILENU-2+1 < 8 ", r::CUNITGAL});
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

}  // namespace

bool cart_3d(int kloop, int ii, int ij, int ik, int iku) {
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
  if (!window_inside_field(ii, ij)) return false;
  const int ni = NISUP - NIINF + 1, nj = NJSUP - NJINF + 1;
  const bool wind = composite_wind();
  const auto &xvar = a::XVAR;
  const auto &xu = modd_pt_for_ch_fordiachro::XU;
  if (wind && (!xu.allocated() || xu.size() != xvar.size() || xu.extent(3) != xvar.extent(3))) {
    fail({{" oper_process : la premiere composante du vent n'est pas chargee ; partie non tracee"}});
    return false;
  }
  LevelLoop levels;
  if (r::LCH && !build_level_loop(kloop, levels)) return false;
  const bool time_distance = r::LCH && (r::LPXT || r::LPYT);
  if (time_distance && !time_distance_usable(ni, nj, static_cast<int>(levels.levels.size()))) return false;
  const bool rotate = wind && r::LCH && (r::LULM || r::LULT || r::LVTM || r::LVTT);
  ZWORK3D.resize(ni, nj, ik);

  const int nproc = std::clamp(r::NBPROCDIA(kloop), 0, r::kMaxListEntries);
  trace({" NBPROCDIA(KLOOP) ", nproc});
  for (int jloopp = 1; jloopp <= nproc; ++jloopp) {
    const int p = r::NPROCDIA(jloopp, kloop);
    if (p < 1 || p > xvar.extent(6)) {
      fail({{" oper_process : processus " + std::to_string(p) + " absent du groupe ; partie non tracee"}});
      return false;
    }
    r::NLOOPP = p;
    if ((r::LPVKT || r::LPVKT1) && r::NSUPERDIA > 1 && (nproc > 1 || r::NBLVLKDIA(kloop, 1) > 1)) {
      say({" _PVKT_ (_PVKT1_)  SUPERPOSITIONS : "});
      say({"         On ne peut definir de part de d'autre "});
      say({"de _ON_ qu'1 seul processus et 1 seul niveau"});
      say({" Nb de niveaux demandes   : ", r::NBLVLKDIA(kloop, 1)});
      say({" Nb de processus demandes : ", nproc});
      say({" *** MODIFIEZ VOTRE DIRECTIVE *** "});
      break;
    }
    title_unit_grid(p, wind);
    const int nn = std::clamp(r::NBNDIA(kloop), 0, r::kMaxListEntries);
    for (int jloopn = 1; jloopn <= std::min<long>(nn, xvar.extent(5)); ++jloopn) {
      trace({" **oper JLOOPN ", jloopn});
      TimeLoop times;
      if (!build_time_loop(kloop, 1, static_cast<int>(xvar.extent(4)), times)) return false;
      for (int pass = 0; pass < times.ilenw; ++pass) {
        const int jloopt = times.jloopt[static_cast<std::size_t>(pass)];
        const int nloopt = times.nloopt[static_cast<std::size_t>(pass)];
        const bool first_time = pass == 0, last_time = pass == times.ilenw - 1;
        modd_pt_for_ch_fordiachro::NLOOPT = nloopt;
        trace({times.range ? " **oper**B JLOOPT " : " **oper**A JLOOPT ", jloopt});
        if (r::LANIMT) {
          refuse_time_animation();
          // The parts before the last record into the animation that the
          // last part plays back: their segments are kept.
          if (r::LANIMT) first_time ? animation_open_first(kloop > 1 || jloopp > 1 || jloopn > 1) : animation_next();
        }
        resolv_times(nloopt);
        const auto &field = wind ? xu : xvar;
        for (int k = 1; k <= ik; ++k)
          for (int j = 1; j <= nj; ++j)
            for (int i = 1; i <= ni; ++i)
              ZWORK3D(i, j, k) = field(NIINF - lh::NIL + i, NJINF - lh::NJL + j, k, nloopt, jloopn, p);
        if (rotate) rotate_window_wind(ni, nj, ik, iku, nloopt, jloopn, p);
        set_time_text(nloopt);
        if (!r::LCH) continue;

        for (std::size_t jl = 0; jl < levels.levels.size(); ++jl) {
          const Level &level = levels.levels[jl];
          const bool last_level = jl + 1 == levels.levels.size();
          publish_level(levels, level);
          int iz = level.iz;
          if (tracing() && !levels.model) say({" ***oper XLOOPZ ", level.xloopz});
          if (r::LANIMK) jl == 0 ? animation_open_first() : animation_next();
          if (time_distance) {
            if (first_time) {
              allocate_xprdat_if_wanted(times.ilenw);
              const int npts = r::LPXT ? ni : nj;
              ZTEM2D.resize(npts, times.ilenw);
              ZTEM2D.fill(modn_ncar::XSPVAL);
              ZWORKT.resize(times.ilenw);
              if (r::LPXT) ZSTAB.resize(ni, 1);
              else ZSTAB.resize(1, nj);
            }
            trace({" **oper Niveau K transmis a INTERP ", iz});
            interp_fordiachro(iz, lh::NKL, lh::NKH, ZWORK3D, ZSTAB);
            const int col = pass + 1;
            ZWORKT(col) = a::XTRAJT(nloopt, 1);
            if (r::LPRDAT) load_xprdat(col, nloopt);
            if (r::LPXT)
              for (int m = 1; m <= ZSTAB.extent(1); ++m) ZTEM2D(m, col) = ZSTAB(m, 1);
            else
              for (int m = 1; m <= ZSTAB.extent(2); ++m) ZTEM2D(m, col) = ZSTAB(1, m);
            if (last_time) {
              append_level_label(iz);
              pvfct(ZWORKT, ZTEM2D, kloop);
              if (r::XPRDAT.allocated()) r::XPRDAT.deallocate();
              if (!a::LPBREAD) {
                if (kloop == r::NSUPERDIA) advance_picture_2d();
                ZWORKT.deallocate(), ZTEM2D.deallocate(), ZSTAB.deallocate();
              }
            }
          } else {
            allocate_xprdat_if_wanted(1);
            if (r::LPRDAT) load_xprdat(1, nloopt);
            traceh_fordiachro(iz, ZWORK3D, kloop);
            if (r::XPRDAT.allocated()) r::XPRDAT.deallocate();
          }
          // End of frame; at the last level of a request with a section the
          // section window is in force for it.
          if (r::LCV && last_level) {
            const int si = NIINF, ss = NISUP, sj = NJINF, st = NJSUP;
            NIINF = iinf, NISUP = isup, NJINF = ijinf, NJSUP = ijsup;
            trace({" **oper AV CLOSF NIINF,NISUP,NJINF,NJSUP ", NIINF, NISUP, NJINF, NJSUP});
            closf(jloopt, times.last_value, kloop);
            NIINF = si, NISUP = ss, NJINF = sj, NJSUP = st;
          } else {
            closf(jloopt, times.last_value, kloop);
          }
          // A level animation ends at its last level, where the range ends.
          if (r::LANIMK && last_level && animation_store_open()) animation_play_and_close();
        }
        // The end of frame ends the segments of the last part only.
        if (r::LANIMT && kloop != r::NSUPERDIA) animation_end_segment();
        if (r::LANIMT && last_time && kloop == r::NSUPERDIA && animation_store_open()) animation_play_and_close();
      }
      if (((r::LPVT && !a::LPBREAD) || r::LPVKT || r::LPVKT1) && kloop == r::NSUPERDIA) advance_picture_2d();
    }
  }
  if (r::LCV) NIINF = iinf, NISUP = isup, NJINF = ijinf, NJSUP = ijsup;
  return true;
}

}  // namespace zephlot::dispatch
