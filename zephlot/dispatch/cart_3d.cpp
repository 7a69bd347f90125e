// CART fields of several levels cut into horizontal sections, level by
// level, with their time-distance diagrams and animations.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model_files/modd_dim1.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/records/modd_cvert.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/data/geographic.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/dispatch/picture_loops.hpp"
#include "zephlot/graphics/closf.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/picture_advance.hpp"
#include "zephlot/plots/curves/pvfct.hpp"
#include "zephlot/plots/horizontal/interp_fordiachro.hpp"
#include "zephlot/plots/horizontal/traceh_fordiachro.hpp"
#include "zephlot/plots/profiles/trapro_fordiachro.hpp"
#include "zephlot/plots/vertical/memcv.hpp"
#include "zephlot/plots/vertical/precou_fordiachro.hpp"
#include "zephlot/plots/vertical/tracev_fordiachro.hpp"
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

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace lh = modd_type_and_lh;
namespace dw = modd_dispatch_work;
namespace d1 = modd_dim1;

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
    rc::CTITGAL = support::fit(support::adjustl(rc::CGROUP), 40);
    rc::CUNITGAL.assign(22, ' ');
  } else {
    int &grid = modd_nmgrid::NMGRID;
    grid = al::NGRIDIA.allocated() && p <= al::NGRIDIA.extent(1) ? al::NGRIDIA(p) : 0;
    if (al::NGRIDIAM != 0 && grid != al::NGRIDIAM) {
      say({" ****oper NMGRID Av modif ", grid});
      say({" ****oper NMGRID mis volontairement a la valeur de NGRIDIAM ", al::NGRIDIAM});
      grid = al::NGRIDIAM;
    }
    check_nmgrid();
    rc::CTITGAL = support::fit(support::adjustl(process_text(al::CTITRE, p)), 40);
    rc::CUNITGAL = support::fit(support::adjustl(process_text(al::CUNITE, p)), 22);
  }
  rc::CTITGAL = support::fit(support::adjustl(rc::CTITGAL), 40);
  std::string unit = unit_first_word(rc::CUNITGAL);
  if (unit.find(' ') == std::string::npos) {
    say({" **oper DES caracteres bizarres ds le champ UNITE ", " tronque a 8 caractères "});
    unit.replace(8, 14, 14, ' ');
  }
  rc::CUNITGAL = unit;
}

// The level label of a time-distance diagram appended to CUNITGAL.
void append_level_label(int iz) {
  const int ilenu = static_cast<int>(support::len_trim(rc::CUNITGAL));
  const int room = 22 - ilenu;
  std::string label;
  if (room > 8) {
    if (rc::LEV) label = support::format("(A2,'=',I5)", {"PV", iz});
    else if (modd_mask3d::LSV3) {
      if (room > 9)
        label = support::format("(A3,'=',I5)",
                                {modd_mask3d::LXYZ00 ? modd_mask3d::CGROUPSV3.substr(0, 3) : std::string("SV3"), iz});
    } else {
      label = support::format("(A1,'=',I5)", {modn_ncar::CTYPHOR.substr(0, 1), iz});
    }
  } else {
    trace({" CUNITGAL ILENT-ILENU-2+1 < 8 ", rc::CUNITGAL});
  }
  if (!label.empty()) {
    rc::CUNITGAL = support::fit(rc::CUNITGAL, 22);
    rc::CUNITGAL.replace(static_cast<std::size_t>(ilenu + 1), label.size(), label);
    rc::CUNITGAL = support::fit(rc::CUNITGAL, 22);
  }
}

}  // namespace

void rotate_window_wind(int ni, int nj, int ik, int iku, int nloopt, int jloopn, int nloopp) {
  const auto &xu = modd_pt_for_ch_fordiachro::XU;
  const auto &xvar = al::XVAR;
  const int ii = static_cast<int>(xvar.extent(1)), ij = static_cast<int>(xvar.extent(2));
  dw::ZWORK3V.resize(ni, nj, ik);
  for (int k = 1; k <= ik; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) dw::ZWORK3V(i, j, k) = xvar(d1::NIINF - lh::NIL + i, d1::NJINF - lh::NJL + j, k, nloopt, jloopn, nloopp);
  const int jphext = modd_parameters::JPHEXT;
  const int iiu = d1::NIMAX + 2 * jphext, iju = d1::NJMAX + 2 * jphext;
  dw::ZTEM1.resize(iiu, iju);
  dw::ZTEMV.resize(iiu, iju);
  const int i1 = std::max(lh::NIL, 1), i2 = std::min(lh::NIL + ii - 1, iiu);
  const int j1 = std::max(lh::NJL, 1), j2 = std::min(lh::NJL + ij - 1, iju);
  for (int jk = std::max(lh::NKL, 2); jk <= std::min(lh::NKH, iku - 1); ++jk) {
    const int kk = jk - lh::NKL + 1;
    if (kk < 1 || kk > ik) continue;
    for (int j = j1; j <= j2; ++j)
      for (int i = i1; i <= i2; ++i) {
        dw::ZTEM1(i, j) = xu(i - lh::NIL + 1, j - lh::NJL + 1, kk, nloopt, jloopn, nloopp);
        dw::ZTEMV(i, j) = xvar(i - lh::NIL + 1, j - lh::NJL + 1, kk, nloopt, jloopn, nloopp);
      }
    trace({" **oper ZTEM1 AV ROTA ", dw::ZTEM1(d1::NIINF, d1::NJINF), dw::ZTEM1(d1::NISUP, d1::NJSUP)});
    // The section's geometry gives the angle only for a section request.
    if (rc::LCV) veriflen_fordiachro();
    rota(dw::ZTEM1, dw::ZTEMV);
    trace({" **oper ZTEM1 AP ROTA ", dw::ZTEM1(d1::NIINF, d1::NJINF), dw::ZTEM1(d1::NISUP, d1::NJSUP)});
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        dw::ZWORK3D(i, j, kk) = dw::ZTEM1(d1::NIINF + i - 1, d1::NJINF + j - 1);
        dw::ZWORK3V(i, j, kk) = dw::ZTEMV(d1::NIINF + i - 1, d1::NJINF + j - 1);
      }
  }
  if (rc::LVTM || rc::LVTT) dw::ZWORK3D = dw::ZWORK3V;
  dw::ZWORK3V.deallocate();
  dw::ZTEM1.deallocate();
  dw::ZTEMV.deallocate();
}

namespace {

// The animation over times refused for the kinds that collect the times.
void refuse_time_animation() {
  if (rc::LPVT || rc::LPVKT || rc::LPVKT1) {
    say({" ANIMATION IMPOSSIBLE avec _PVT_ ou _PVKT_ ou _PVKT1_"});
    say({" LANIMT remis a .FALSE. "});
    rc::LANIMT = false;
  } else if (rc::LPV && rc::NSUPERDIA > 1) {
    say({" ANIMATION IMPOSSIBLE ", "avec _PV_ et superpositions"});
    say({" LANIMT remis a .FALSE. "});
    say({" mais POSSIBLE sous la forme : ", "GPE_PV__P_1 ou GPE_PV__P_1_T_300_TO_3600 "});
    say({" PENSER a fournir les bornes dans ", "XPVMIN_proc= et XPVMAX_proc= et a les activer ", "avec LMNMXUSER=T "});
    say({" Rappel : proc=nom du processus tel ", "qu'il est enregistre "});
    rc::LANIMT = false;
  }
}

// What the prelude of the branch settles for its loops.
struct SectionsSetup {
  int ni = 0, nj = 0, ik = 0, iku = 0;  // the fitted window, the levels of the field, the levels of a column
  LevelLoop levels;
  bool wind = false, rotate = false, time_distance = false;
  int iinf = 0, isup = 0, ijinf = 0, ijsup = 0;  // the section window (LCV)
  std::vector<bool> read;  // levels of ZWORK3D the pictures read (index 1 to ik); empty: all
};

// The levels of the field that the sections of a model-level loop read:
// only those are copied into the work array.
std::vector<bool> levels_read(const SectionsSetup &s) {
  if (!s.levels.model || s.wind || s.rotate || s.time_distance) return {};
  std::vector<bool> read(static_cast<std::size_t>(s.ik) + 1, false);
  for (const Level &l : s.levels.levels) {
    const long k = level_read_by_section(l.iz);
    if (k == 0) return {};
    if (k >= 1 && k <= s.ik) read[static_cast<std::size_t>(k)] = true;
  }
  return read;
}

// The window of the field (the first wind component for a wind) at the
// pass's time, N index and process, into ZWORK3D: the levels that the
// pictures read (all when the setup names none), and of those the columns
// that COLUMNS names (all by default).
void copy_window_field(const SectionsSetup &s, const Pass &pass, const WindowColumns &columns = {}) {
  const auto &field = s.wind ? modd_pt_for_ch_fordiachro::XU : al::XVAR;
  if (s.ni < 1) return;
  // Rows of the window are contiguous in both arrays.
  for (int k = 1; k <= s.ik; ++k) {
    if (!s.read.empty() && !s.read[static_cast<std::size_t>(k)]) continue;
    for (int j = 1; j <= s.nj; ++j) {
      int i1 = 1, i2 = s.ni;
      if (!columns.all) {
        if (j > static_cast<int>(columns.rows.size())) break;
        const auto &row = columns.rows[static_cast<std::size_t>(j - 1)];
        i1 = std::max(row.first, 1), i2 = std::min(row.second, s.ni);
        if (i1 > i2) continue;
      }
      std::copy_n(&field(d1::NIINF - lh::NIL + i1, d1::NJINF - lh::NJL + j, k, pass.nloopt, pass.jloopn, pass.process),
                  i2 - i1 + 1, &dw::ZWORK3D(i1, j, k));
    }
  }
}

// The columns of the window at the pass's time, N index and process that
// COLUMNS names, every level (those the pictures do not read left at
// zero), into ZWORKCOLUMNS: an oblique line crosses most rows of the
// window, and its columns, copied into ZWORK3D, would take a page of it
// per row and level.
void copy_window_columns(const SectionsSetup &s, const Pass &pass, const WindowColumns &columns) {
  const auto &field = al::XVAR;
  dw::ZWORKCOLUMNS.clear(0, std::max(s.ik, 0));
  std::vector<float> column(static_cast<std::size_t>(std::max(s.ik, 0)), 0.f);
  for (int j = 1; j <= std::min<int>(s.nj, static_cast<int>(columns.rows.size())); ++j) {
    const auto &row = columns.rows[static_cast<std::size_t>(j - 1)];
    for (int i = std::max(row.first, 1); i <= std::min(row.second, s.ni); ++i) {
      for (int k = 1; k <= s.ik; ++k)
        column[static_cast<std::size_t>(k - 1)] =
            !s.read.empty() && !s.read[static_cast<std::size_t>(k)]
                ? 0.f
                : field(d1::NIINF - lh::NIL + i, d1::NJINF - lh::NJL + j, k, pass.nloopt, pass.jloopn, pass.process);
      dw::ZWORKCOLUMNS.add(i, j, column.data());
    }
  }
}

// The values of the window's columns that COLUMNS names (all of them
// unless FEW), when the group was read with its values left in their
// records. False after the message of a record that cannot be read.
bool read_window_values(const WindowColumns &columns, bool few) {
  if (!group_values_later()) return true;
  if (!few) return read_group_values();
  // The window's point (i, j) is the field's (NIINF - NIL + i, NJINF - NJL + j).
  ColumnRows rows{d1::NJINF - lh::NJL + 1, {}};
  for (const auto &[first, last] : columns.rows)
    rows.rows.emplace_back(d1::NIINF - lh::NIL + first, d1::NIINF - lh::NIL + last);
  return read_group_columns(rows);
}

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
        std::min<long>(std::clamp(rc::NBNDIA(pass.kloop), 0, rc::kMaxListEntries), al::XVAR.extent(5)));
  }
  const LevelLoop *levels() const override { return &s_.levels; }

  bool process_head(const Pass &pass) override {
    if (pvkt_superposition_refused(pass.kloop, PvktBranch::Field3D)) return false;
    title_unit_grid(pass.process, s_.wind);
    return true;
  }
  void n_index_head(const Pass &pass) override { trace({" **oper JLOOPN ", pass.jloopn}); }
  void time_head(const Pass &pass) override {
    trace({pass.times->range ? " **oper**B JLOOPT " : " **oper**A JLOOPT ", pass.jloopt});
  }
  bool time_animation_allowed(const Pass &) override {
    refuse_time_animation();
    return rc::LANIMT;
  }

  bool time_field(const Pass &pass) override {
    copy_window_field(s_, pass);
    if (s_.rotate) rotate_window_wind(s_.ni, s_.nj, s_.ik, s_.iku, pass.nloopt, pass.jloopn, pass.process);
    return rc::LCH;
  }

  bool draw(const Pass &pass) override {
    int iz = pass.level->iz;
    if (s_.time_distance) {
      draw_time_distance(pass, iz);
    } else {
      allocate_xprdat_if_wanted(1);
      if (rc::LPRDAT) load_xprdat(1, pass.nloopt);
      traceh_fordiachro(iz, dw::ZWORK3D, pass.kloop);
      if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
    }
    return true;
  }

  // closf; at the last level of a request with a section the section
  // window is in force for it.
  void end_of_frame(const Pass &pass) override {
    if (rc::LCV && pass.last_level) {
      const int si = d1::NIINF, ss = d1::NISUP, sj = d1::NJINF, st = d1::NJSUP;
      d1::NIINF = s_.iinf, d1::NISUP = s_.isup, d1::NJINF = s_.ijinf, d1::NJSUP = s_.ijsup;
      trace({" **oper AV CLOSF NIINF,NISUP,NJINF,NJSUP ", d1::NIINF, d1::NISUP, d1::NJINF, d1::NJSUP});
      closf(pass.frame_end());
      d1::NIINF = si, d1::NISUP = ss, d1::NJINF = sj, d1::NJSUP = st;
    } else {
      closf(pass.frame_end());
    }
  }

  // The picture of the time-height kinds.
  void after_times(const Pass &pass) override {
    if (((rc::LPVT && !al::LPBREAD) || rc::LPVKT || rc::LPVKT1) && pass.last_part()) advance_picture_2d();
  }

 private:
  // The wind of a time-distance diagram: its two components on the grid
  // axes.
  bool wind_pair() const { return s_.wind && !s_.rotate && (rc::LUMVM || rc::LUTVT || rc::LSUMVM || rc::LSUTVT || rc::LDIRWIND); }

  // The row (_PXT_) or column (_PYT_) of the section at level IZ goes to
  // the time's column of the table; for a wind, the first component and
  // the second to the wind tables.
  void draw_time_distance(const Pass &pass, int iz) {
    const int npts = rc::LPXT ? s_.ni : s_.nj;
    if (pass.first_time) {
      diagram_.start(pass, npts);
      if (rc::LPXT) dw::ZSTAB.resize(s_.ni, 1);
      else dw::ZSTAB.resize(1, s_.nj);
      if (wind_pair())
        for (auto *t : {&rc::XTEM2D, &rc::XTEM2D2}) {
          if (t->allocated()) t->deallocate();
          t->resize(npts, pass.times->ilenw);
          t->fill(modn_ncar::XSPVAL);
        }
    }
    trace({" **oper Niveau K transmis a INTERP ", iz});
    // A wind: both components at the mass points, the first to the
    // diagram's table too.
    support::FArray<float, 3> first = wind_pair() ? window_wind_at_mass_points(1, pass.nloopt, pass.jloopn, pass.process, s_.ik)
                                                  : support::FArray<float, 3>();
    interp_fordiachro(iz, lh::NKL, lh::NKH, wind_pair() ? first : dw::ZWORK3D, dw::ZSTAB);
    auto along = [](const support::FArray<float, 2> &a, int m) { return rc::LPXT ? a(m, 1) : a(1, m); };
    const int count = static_cast<int>(rc::LPXT ? dw::ZSTAB.extent(1) : dw::ZSTAB.extent(2));
    diagram_.collect(pass, count, [&](int m) { return along(dw::ZSTAB, m); });
    if (wind_pair()) {
      for (int m = 1; m <= std::min(count, npts); ++m) rc::XTEM2D(m, pass.slot) = along(dw::ZSTAB, m);
      dw::ZWORK3V = window_wind_at_mass_points(2, pass.nloopt, pass.jloopn, pass.process, s_.ik);
      support::FArray<float, 2> second(dw::ZSTAB.extent(1), dw::ZSTAB.extent(2));
      interp_fordiachro(iz, lh::NKL, lh::NKH, dw::ZWORK3V, second);
      dw::ZWORK3V.deallocate();
      for (int m = 1; m <= std::min(count, npts); ++m) rc::XTEM2D2(m, pass.slot) = along(second, m);
    }
    if (pass.last_time) {
      append_level_label(iz);
      diagram_.draw(pass);
      dw::ZSTAB.deallocate();
      if (rc::XTEM2D.allocated()) rc::XTEM2D.deallocate();
      if (rc::XTEM2D2.allocated()) rc::XTEM2D2.deallocate();
    }
  }

  const SectionsSetup s_;
  TimeDistance diagram_{dw::ZTEM2D};
};

// The section parameters, printed before the section is cut; the request
// is refused (failure return) when the section or the profile point is not
// defined. RANGE for the range form of the time loop (two lines differ).
const char *const kOneDimension = " ( Pour le 1D, mettre Obligatoirement NLMAX=2 et LPOINTG=T )";
const char *const kOneDimensionRange = " (Pour le 1D, mettre Obligatoirement NLMAX=2 et LPOINTG=T)";

void section_hints(const CartShape &shape, bool range) {
  if (shape.ii == 1 && !lh::LICP && shape.ij > 1 && shape.ik > 1) {
    say({range ? " DANS LE CAS CONSIDERE (CV // Y), si vous voulez la totalite de la coupe, METTEZ: "
               : "DANS LE CAS CONSIDERE (CV // Y), si vous voulez la totalite de la coupe, METTEZ: "});
    support::write_formatted(kStdout, "(' NIDEBCOU=',I5,' NJDEBCOU=',I5,' NLMAX=',I6,' NLANGLE= 90 ')",
                             {lh::NIL, lh::NJL, lh::NJH - lh::NJL + 1});
  }
  if (shape.ij == 1 && !lh::LJCP && shape.ii > 1 && shape.ik > 1) {
    say({" DANS LE CAS CONSIDERE (CV // X), si vous voulez ", "la totalite de la coupe, METTEZ: "});
    support::write_formatted(kStdout, "(' NIDEBCOU=',I5,' NJDEBCOU=',I5,' NLMAX=',I6,' NLANGLE= 0 ')",
                             {lh::NIL, lh::NJL, lh::NIH - lh::NIL + 1});
  }
}

bool section_defined(const CartShape &shape, const Pass &pass) {
  namespace pa = modn_para;
  const bool range = pass.times->range;
  const char *one_d = range ? kOneDimensionRange : kOneDimension;
  const bool undefined = pa::NLMAX <= 1 || pa::NLANGLE < 0 || pa::NLANGLE > 360 ||
                         (pa::NIDEBCOU <= 0 && pa::XIDEBCOU == -999.f) || (pa::NJDEBCOU <= 0 && pa::XJDEBCOU == -999.f);
  if (undefined) {
    say({" DEFINISSEZ D'ABORD NIDEBCOU, NJDEBCOU,", " NLMAX, NLANGLE (Pour CV + PV), PROFILE (Pour PV)"});
    say({"                  ou XIDEBCOU, XJDEBCOU"});
    say({" PUIS RENTREZ A NOUVEAU VOTRE DIRECTIVE "});
    say({one_d});
    say({" VALEURS ACTUELLES: "});
    support::write_formatted(kStdout, "(' NIDEBCOU:',I5,' NJDEBCOU:',I5,' NLMAX: ',I6,' NLANGLE:',I5,' PROFILE: ',I5)",
                             {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLMAX, pa::NLANGLE, rc::NPROFILE});
    section_hints(shape, range);
    fail({});
    return false;
  }
  const bool collected = rc::LPVT || rc::LPVKT || rc::LPVKT1;
  if (!collected || pass.first_time) {
    section_hints(shape, range);
    say({" VALEURS DES PARAMETRES DE DEFINITION DE LA COUPE ou DU PROFIL :"});
    if (pa::XIDEBCOU != -999.f || pa::XJDEBCOU != -999.f) {
      support::write_formatted(kStdout,
                               "(' XIDEBCOU:',F7.1,' XJDEBCOU:',F7.1,' NLMAX: ',I6,' NLANGLE:',I5,' PROFILE: ',I5)",
                               {pa::XIDEBCOU, pa::XJDEBCOU, pa::NLMAX, pa::NLANGLE, rc::NPROFILE});
    } else {
      support::write_formatted(kStdout,
                               "(' NIDEBCOU:',I5,' NJDEBCOU:',I5,' NLMAX: ',I6,' NLANGLE:',I5,' PROFILE: ',I5)",
                               {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLMAX, pa::NLANGLE, rc::NPROFILE});
      say({kOneDimension});
    }
  }
  if (rc::LPV || collected) {
    if (rc::NPROFILE > pa::NLMAX) {
      say({" PROFILE DOIT ETRE <= NLMAX "});
      say({" NLMAX:", pa::NLMAX, " PROFILE: ", rc::NPROFILE});
      say({" Valeur des autres informations utiles :"});
      support::write_formatted(kStdout, "(' NIDEBCOU:',I5,' NJDEBCOU:',I5,' NLANGLE:',I5)",
                               {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLANGLE});
      say({kOneDimension});
      fail({});
      return false;
    }
    if (rc::NPROFILE < 1) {
      say({" PROFILE DOIT ETRE DEFINI.Sa valeur actuelle: ", rc::NPROFILE});
      say({" Valeur des autres informations utiles :"});
      support::write_formatted(kStdout, "(' NIDEBCOU:',I5,' NJDEBCOU:',I5,' NLMAX: ',I6,' NLANGLE:',I5)",
                               {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLMAX, pa::NLANGLE});
      say({kOneDimension});
      fail({});
      return false;
    }
  }
  return true;
}

// The text of the part: title, one blank, unit, within 40 characters.
std::string part_text() {
  dw::YTEXTE = support::fit(std::string(support::trim_right(rc::CTITGAL)) + " " +
                                std::string(support::trim_right(rc::CUNITGAL)),
                            40);
  return std::string(support::trim_right(dw::YTEXTE));
}

void release_section_tables() {
  if (dw::ZTEMCV.allocated()) dw::ZTEMCV.deallocate();
  if (modd_cvert::XWORKZ.allocated()) modd_cvert::XWORKZ.deallocate();
  if (modd_cvert::XWZ.allocated()) modd_cvert::XWZ.deallocate();
  if (dw::ZTEM1D.allocated()) dw::ZTEM1D.deallocate();
  if (dw::ZWORKZ.allocated()) dw::ZWORKZ.deallocate();
}

// Vertical sections of a 3-D field: per process, N index and time the
// columns of the field's window that the cut reads (those along the
// section's line, every level; the whole window for the winds) go to
// ZWORK3D once the line is known, are cut along it and drawn as a
// cross-section (tracev_fordiachro), a profile at point NPROFILE of the
// line, or collected over the times into a time-height section at that
// point; each picture ends with closf.
class VerticalSections final : public PictureKind {
 public:
  VerticalSections(SectionsSetup setup, const CartShape &shape) : s_(std::move(setup)), shape_(shape) {}

  AnimationEnd animation_end() const override { return AnimationEnd::EndOfFrame; }
  int n_indices(const Pass &pass) const override {
    return static_cast<int>(
        std::min<long>(std::clamp(rc::NBNDIA(pass.kloop), 0, rc::kMaxListEntries), al::XVAR.extent(5)));
  }

  bool process_head(const Pass &pass) override {
    if (pvkt_superposition_refused(pass.kloop, PvktBranch::Field3D)) return false;
    title_unit_grid(pass.process, s_.wind);
    return true;
  }
  bool time_animation_allowed(const Pass &) override {
    refuse_time_animation();
    return rc::LANIMT;
  }

  // The field is copied by draw, once the section's line is known.
  bool time_field(const Pass &) override { return true; }

  bool draw(const Pass &pass) override {
    if (!modd_defcv::LDEFCV2CC && !section_defined(shape_, pass)) return false;
    // The section, cut.
    veriflen_fordiachro();
    if (al::LPBREAD) {
      fail({});
      return false;
    }
    memcv();
    const bool wind_pair = rc::LUMVM || rc::LUTVT || rc::LSUMVM || rc::LSUTVT || rc::LDIRWIND;
    // A profile point beyond a section given by its two end points, whose
    // points are counted only now, is asked of the user by the profile
    // routine before the columns at the point are read.
    const bool beyond = rc::NPROFILE < 1 || rc::NPROFILE > modn_para::NLMAX;
    if (rc::LPV && !wind_pair && modd_defcv::LDEFCV2CC && beyond && !ask_profile_point()) {
      fail({});
      return false;
    }
    // A profile of a scalar reads the columns at its point only.
    const bool at_profile = !wind_pair && (rc::LPV || rc::LPVT || rc::LPVKT || rc::LPVKT1);
    const WindowColumns columns = columns_read_by_section(s_.ni, s_.nj, at_profile ? rc::NPROFILE : 0);
    const bool few = !columns.all && !s_.wind;
    if (!read_window_values(columns, few)) {
      fail({});
      return false;
    }
    if (few) copy_window_columns(s_, pass, columns);
    else copy_window_field(s_, pass, columns);
    const int iku = s_.iku;
    dw::ZTEMCV.resize(std::max(modn_para::NLMAX, 1), iku);
    precou_fordiachro(dw::ZWORK3D, dw::ZTEMCV, few ? &dw::ZWORKCOLUMNS : nullptr);
    if (al::LPBREAD) {
      fail({});
      return false;
    }
    const int k1 = std::max(2, lh::NKL), k2 = std::min(lh::NKH, iku - 1);
    const bool profile_ok = rc::NPROFILE >= 1 && rc::NPROFILE <= dw::ZTEMCV.extent(1);
    if (rc::LPV) {
      rc::L1DT = false;
      if (wind_pair) return section_picture(pass);
      if (!profile_ok) return refuse_profile();
      dw::ZTEM1D.resize(iku);
      dw::ZTEM1D.fill(modn_ncar::XSPVAL);
      dw::ZWORKZ.resize(iku);
      dw::ZWORKZ.fill(0.f);
      for (int k = k1; k <= k2; ++k) dw::ZTEM1D(k) = dw::ZTEMCV(rc::NPROFILE, k);
      for (int k = 1; k <= iku; ++k) dw::ZWORKZ(k) = modd_cvert::XWORKZ(rc::NPROFILE, k, modd_nmgrid::NMGRID);
      allocate_xprdat_if_wanted(1);
      if (rc::LPRDAT) load_xprdat(1, pass.nloopt);
      trapro_fordiachro(dw::ZTEM1D, dw::ZWORKZ, pass.kloop);
      if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
      return true;
    }
    if (rc::LPVT || rc::LPVKT || rc::LPVKT1) {
      rc::L1DT = false;
      if (!profile_ok) return refuse_profile();
      collect_profile(pass, k1, k2);
      return true;
    }
    return section_picture(pass);
  }

  // CV and PV: the section window at the last time, then closf.
  void end_of_frame(const Pass &pass) override {
    if (rc::LPVT || rc::LPVKT || rc::LPVKT1) {
      release_section_tables();
      return;
    }
    if (pass.last_time) d1::NIINF = s_.iinf, d1::NISUP = s_.isup, d1::NJINF = s_.ijinf, d1::NJSUP = s_.ijsup;
    closf(pass.frame_end());
    release_section_tables();
  }

  void after_times(const Pass &pass) override {
    if (((rc::LPVT && !al::LPBREAD) || rc::LPVKT || rc::LPVKT1) && pass.last_part()) advance_picture_2d();
  }

 private:
  bool section_picture(const Pass &pass) {
    const std::string text = part_text();
    allocate_xprdat_if_wanted(1);
    if (rc::LPRDAT) load_xprdat(1, pass.nloopt);
    tracev_fordiachro(dw::ZTEMCV, pass.kloop, text);
    if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
    if (al::LPBREAD) {
      fail({});
      return false;
    }
    return true;
  }

  bool refuse_profile() {
    fail({{" oper_process : NPROFILE=" + std::to_string(rc::NPROFILE) + " hors des " +
           std::to_string(dw::ZTEMCV.extent(1)) + " points de la coupe ; partie non tracee"}});
    return false;
  }

  // The column at NPROFILE, collected over the times; drawn at the last.
  void collect_profile(const Pass &pass, int k1, int k2) {
    const int iku = s_.iku, ilenw = pass.times->ilenw;
    // The wind direction of a time-height section is drawn from the two
    // components, as the winds are.
    const bool pair = rc::LUMVM || rc::LUTVT || rc::LSUMVM || rc::LSUTVT || (rc::LDIRWIND && rc::LPVT);
    if (pass.first_time) {
      if (pair) {
        for (auto *t : {&rc::XTEM2D, &rc::XTEM2D2}) {
          if (t->allocated()) t->deallocate();
          t->resize(iku, ilenw);
          t->fill(modn_ncar::XSPVAL);
        }
      }
      diagram_.start(pass, iku);
    }
    const int p = rc::NPROFILE;
    diagram_.collect(pass, 0, [](int) { return 0.f; });
    for (int k = k1; k <= k2; ++k) {
      dw::ZTEM2D(k, pass.slot) = dw::ZTEMCV(p, k);
      if (pair) {
        rc::XTEM2D(k, pass.slot) = dw::ZTEMCV(p, k);
        const auto &wcv = modd_pt_for_ch_fordiachro::XWCV;
        if (wcv.allocated() && p <= wcv.extent(1) && k <= wcv.extent(2)) rc::XTEM2D2(k, pass.slot) = wcv(p, k);
      }
    }
    if (!pass.last_time) return;
    set_table_bounds(dw::ZTEM2D, k1, k2);
    pvfct(dw::ZWORKT, dw::ZTEM2D, pass.kloop);
    if (pass.times->range) say({" **oper lig 3735 AP PVFCT "});
    if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
    dw::ZTEM2D.deallocate();
    dw::ZWORKT.deallocate();
    if (rc::XTEM2D.allocated()) rc::XTEM2D.deallocate();
    if (rc::XTEM2D2.allocated()) rc::XTEM2D2.deallocate();
  }

  const SectionsSetup s_;
  const CartShape shape_;
  TimeDistance diagram_{dw::ZTEM2D};
};

}  // namespace

bool cart_3d(int kloop, const CartShape &shape) {
  // No picture draws curves against time from a field of several levels: a
  // level against time is a curve of _PVKT_ (or _PVKT1_) at the profile
  // point of the section. Refused before anything of the part is set,
  // unless another part of the request asks a kind the field draws.
  const bool drawn_kind = rc::LCV || rc::LPV || rc::LPVT || rc::LPVKT || rc::LPVKT1 || rc::LPXT || rc::LPYT;
  if ((rc::LFT || rc::LFT1) && !drawn_kind) {
    fail({{" oper_process : " + std::string(support::trim(rc::CGROUP)) + " est un champ a plusieurs niveaux : " +
           (rc::LFT ? "_FT_" : "_FT1_") +
           " ne s'y trace pas ; un niveau en fonction du temps se trace en _PVKT_ ou _PVKT1_ (au point PROFILE de "
           "la coupe) ; partie non tracee"}});
    return false;
  }
  // Prelude: the section window, the plot window, the level loop.
  int iinf = 0, isup = 0, ijinf = 0, ijsup = 0;
  if (rc::LCV) {
    if (d1::NIINF == 0) {
      const bool lch = rc::LCH;
      rc::LCV = false, rc::LCH = true;
      resolv_nijinf_nijsup();
      rc::LCH = lch, rc::LCV = true;
    }
    iinf = d1::NIINF, isup = d1::NISUP, ijinf = d1::NJINF, ijsup = d1::NJSUP;
    trace({" oper CV IINF,ISUP,IJINF,IJSUP ", iinf, isup, ijinf, ijsup});
    if (d1::NIMAX == 1 && d1::NJMAX == 1) {
      const int given = modd_parameters::JPHEXT + 1;
      if (modn_para::NIDEBCOU == 0 || modn_para::NIDEBCOU == rc::kNoInteger) modn_para::NIDEBCOU = given;
      if (modn_para::NJDEBCOU == 0 || modn_para::NJDEBCOU == rc::kNoInteger) modn_para::NJDEBCOU = given;
      modn_para::NLMAX = 2;
      modn_para::NLANGLE = 0;
      rc::NPROFILE = 1;
      rc::LPOINTG = true;
    }
  }
  resolv_nijinf_nijsup();
  if (!window_inside_field(shape.ii, shape.ij)) return false;
  const int ni = d1::NISUP - d1::NIINF + 1, nj = d1::NJSUP - d1::NJINF + 1;
  const bool wind = composite_wind();
  const auto &xvar = al::XVAR;
  const auto &xu = modd_pt_for_ch_fordiachro::XU;
  if (wind && (!xu.allocated() || xu.size() != xvar.size() || xu.extent(3) != xvar.extent(3))) {
    fail({{" oper_process : la premiere composante du vent n'est pas chargee ; partie non tracee"}});
    return false;
  }
  SectionsSetup setup{ni, nj, shape.ik, shape.iku, {}, wind, false, false, iinf, isup, ijinf, ijsup, {}};
  if (rc::LCH && !build_level_loop(kloop, setup.levels)) return false;
  setup.time_distance = rc::LCH && (rc::LPXT || rc::LPYT);
  if (setup.time_distance && !time_distance_usable(ni, nj, static_cast<int>(setup.levels.levels.size())))
    return false;
  setup.rotate = wind && rc::LCH && (rc::LULM || rc::LULT || rc::LVTM || rc::LVTT);
  setup.read = levels_read(setup);
  dw::ZWORK3D.resize(ni, nj, shape.ik);
  trace({" NBPROCDIA(KLOOP) ", std::clamp(rc::NBPROCDIA(kloop), 0, rc::kMaxListEntries)});

  if (!rc::LCH) {
    // The vertical sections and the profiles along a section.
    VerticalSections sections(std::move(setup), shape);
    if (!run_picture_loops(kloop, sections)) return false;
  } else {
    HorizontalSections sections(std::move(setup));
    if (!run_picture_loops(kloop, sections)) return false;
  }
  if (rc::LCV) d1::NIINF = iinf, d1::NISUP = isup, d1::NJINF = ijinf, d1::NJSUP = ijsup;
  return true;
}

}  // namespace zephlot::dispatch
