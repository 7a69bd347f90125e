// Time sections: the plane of a table of one column per time (its window,
// default vertical range, mapping tables, title and layer count), drawn by
// the vertical-plane image or the wind against time; and the per-level
// time series handed to the time curves.
#include "zephlot/plots/curves/pvfct.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/compcoord_fordiachro.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/data/geographic.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/request_ranges.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/graphics/user_viewport.hpp"
#include "zephlot/plots/curves/varfct.hpp"
#include "zephlot/plots/vertical/imcou_fordiachro.hpp"
#include "zephlot/plots/vertical/imcoupv_fordiachro.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_cvert.hpp"
#include "zephlot/records/modd_experim.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_pvfct.hpp"
#include "zephlot/records/temv.hpp"

namespace zephlot {

namespace {

namespace al = modd_alloc_fordiachro;
namespace co = modd_coord;
namespace cvt = modd_cvert;
namespace d1 = modd_dim1;
namespace kept = saved_pvfct;
namespace lh = modd_type_and_lh;
namespace nc = modn_ncar;
namespace pa = modn_para;
namespace pv = modd_pvt;
namespace rc = modd_resolvcar;
namespace su = modd_super;
namespace ttl = modd_title;

using support::FArray;

// Times the abscissa of the plane tables holds.
constexpr int kMaxTimes = temv::kMaxPoints;

enum class Plane { TimeHeight, TimeX, TimeY };

bool wind_request() {
  return rc::LUMVMPV || rc::LUMVM || rc::LUTVT || rc::LSUMVM || rc::LSUTVT || rc::LDIRWIND;
}

bool type_is(const char *t) { return support::equal_padded(lh::CTYPE, t); }
// Groups whose table rows are the model levels themselves.
bool level_rows() { return type_is("CART") || type_is("MASK") || type_is("SPXY"); }

// One call: the table, its extents and the plane drawn.
struct Call {
  FArray<float, 1> &ptime;
  FArray<float, 2> &pfield;
  int kloop = 0;
  int nt = 0, n1 = 0, n2 = 0, iku = 0;
  Plane plane = Plane::TimeHeight;
  bool xabsc = false;  // _PXT_ with the x coordinate on the abscissa
  bool single_time = false;
};

void release_work(FArray<float, 2> &work) {
  if (work.allocated()) work.deallocate();
  if (rc::XTDIRWIND.allocated()) rc::XTDIRWIND.deallocate();
}

// The user's vertical range back, once the frame's defaults are done with.
void restore_ranges() {
  if (!kept::ranges_kept) return;
  pa::XHMIN = kept::ZHMIN;
  pa::XHMAX = kept::ZHMAX;
  kept::ranges_kept = false;
}

// Refuses more times than the abscissa of the tables holds.
void refuse_times(const Call &c) {
  say({c.xabsc ? " Operation impossible en raison du nombre de points trop eleve sur l'axe des ordonnees (temps)"
               : " Operation impossible en raison du nombre de points trop eleve sur l'axe des abscisses (temps)"});
  say({"( Limitation due a la dimension actuelle d'un tableau de travail du NCAR)"});
  say({" 2 solutions :"});
  say({"  - Sortie par plages de ", kMaxTimes, " temps "});
  say({"  - Introduction d'un increment temporel dans la directive "});
  say({"    (doit etre 1 multiple entier de l'increment d'enregistrement)"});
  say({"    Ex :   _T_0_to_36000_by_360 "});
  al::LPBREAD = true;
}

// The counts of the plane tables.
void plane_counts(const Call &c, int &nx, int &nz) {
  nx = c.xabsc ? c.n1 : c.nt;
  nz = temv::NZ;
  if (type_is("CART") || type_is("MASK")) nz = c.plane == Plane::TimeHeight ? c.iku : c.xabsc ? c.n2 : c.n1;
  else if (type_is("DRST") || type_is("RAPL") || type_is("SSOL")) nz = c.n1;
}

// The refusals that keep the plane from being set up at all, before the
// layer counter moves: the tables too small for the plane, the data the
// ordinates come from missing, a single time that gives no window.
bool plane_usable(const Call &c) {
  int nx = 0, nz = 0;
  plane_counts(c, nx, nz);
  // With the x coordinate on the abscissa the table holds the point
  // (x, time) at (time, x): the x points index its levels.
  const int columns = c.xabsc ? nz : nx, rows = c.xabsc ? nx : nz;
  if (columns > temv::kMaxPoints || rows > temv::kMaxLevels) {
    say({" pvfct : plan de ", nx, " x ", nz, " points ; les tables en ont au plus ", temv::kMaxPoints, " x ",
         temv::kMaxLevels, c.xabsc ? " (points en x limites a 2500)" : "", " ; dessin abandonne"});
    al::LPBREAD = true;
    return false;
  }
  const int g = modd_nmgrid::NMGRID;
  if (c.plane != Plane::TimeHeight) {
    const auto &axis = c.plane == Plane::TimeX ? co::XXX : co::XXY;
    const int lo = c.plane == Plane::TimeX ? d1::NIINF : d1::NJINF, hi = c.plane == Plane::TimeX ? d1::NISUP : d1::NJSUP;
    if (!axis.allocated() || g < 1 || g > axis.extent(2) || lo < 1 || hi > axis.extent(1) || hi - lo + 1 < c.n1) {
      say({" pvfct : pas de coordonnees de grille pour les points ", lo, " a ", hi, " ; dessin abandonne"});
      al::LPBREAD = true;
      return false;
    }
  }
  if (c.plane == Plane::TimeHeight && type_is("CART") && !rc::L1DT) {
    const bool heights = cvt::XWORKZ.allocated() && rc::NPROFILE >= 1 && rc::NPROFILE <= cvt::XWORKZ.extent(1) &&
                         c.iku <= cvt::XWORKZ.extent(2) && g >= 1 && g <= cvt::XWORKZ.extent(3);
    const bool pressures = !pv::LPRESY || (pv::XPRESM.allocated() && pv::XPRESM.extent(1) >= c.nt &&
                                           pv::XPRESM.extent(2) >= c.iku);
    if (!heights || !pressures) {
      say({" pvfct : pas de ", heights ? "pressions" : "hauteurs", " de la colonne au point NPROFILE=", rc::NPROFILE,
           " ; dessin abandonne"});
      al::LPBREAD = true;
      return false;
    }
  }
  // The rows of a station's section stand at the heights of its levels.
  if (c.plane == Plane::TimeHeight && type_is("SSOL") &&
      !(modd_experim::XZSOL.allocated() && modd_experim::XZSOL.extent(1) >= c.n1)) {
    say({" pvfct : pas de hauteurs des ", c.n1, " niveaux de la station ; dessin abandonne"});
    al::LPBREAD = true;
    return false;
  }
  if (c.ptime.extent(1) < c.nt || (c.plane == Plane::TimeHeight && type_is("CART") && c.pfield.extent(1) < c.iku)) {
    say({" pvfct : table de ", static_cast<int>(c.pfield.extent(1)), " x ", c.nt,
         " valeurs pour le plan ; dessin abandonne"});
    al::LPBREAD = true;
    return false;
  }
  if (!c.xabsc && c.nt == 1 && !rc::LUMVMPV) {
    say({" pvfct : un seul temps ; une coupe en fonction du temps en demande au moins deux ; dessin abandonne"});
    al::LPBREAD = true;
    return false;
  }
  if (wind_request()) {
    const bool pair = rc::XTEM2D.allocated() && rc::XTEM2D2.allocated() && rc::XTEM2D.extent(2) >= c.nt &&
                      rc::XTEM2D2.extent(1) == rc::XTEM2D.extent(1) && rc::XTEM2D2.extent(2) == rc::XTEM2D.extent(2);
    if (!pair) {
      say({" pvfct : composantes du vent absentes ; dessin abandonne"});
      al::LPBREAD = true;
      return false;
    }
  }
  return true;
}

// The window of the first layer of a frame, its default vertical range
// and the plane set-up.
void first_layer_window(Call &c) {
  const int g = modd_nmgrid::NMGRID;
  const int nt = c.nt;
  if (c.xabsc) {
    kept::ZWL = co::XXX(d1::NIINF, g), kept::ZWR = co::XXX(d1::NISUP, g);
  } else {
    kept::ZWL = c.ptime(1), kept::ZWR = c.ptime(nt);
    if (kept::ZWL == kept::ZWR && rc::LUMVMPV) {
      say({"- Attention ARTIFICE  CORRECT pour sortie Profil vent, cas LUMVMPV=T "});
      const float d = rc::LHEURX ? 1.f : 3600.f;
      kept::ZWL -= d, kept::ZWR += d;
      c.single_time = true;
    }
  }
  // The default vertical range.
  if (!(pa::XHMIN < pa::XHMAX)) {
    if (!pv::LPRESY) pa::XHMIN = 0.f;
    const int iku = c.iku;
    if (type_is("CART") && rc::LPVT && !rc::L1DT) {
      if (pv::LPRESY) {
        if (!(pa::XHMIN > pa::XHMAX)) {
          say({" ** pvfct size(xpresm,1,2)", static_cast<int>(pv::XPRESM.extent(1)),
               static_cast<int>(pv::XPRESM.extent(2))});
          float bottom = -std::numeric_limits<float>::max(), top = std::numeric_limits<float>::max();
          for (int t = 1; t <= nt; ++t) {
            bottom = std::max(bottom, pv::XPRESM(t, 2));
            top = std::min(top, pv::XPRESM(t, iku - 1));
          }
          pa::XHMIN = bottom, pa::XHMAX = top;
        } else {
          // The user's range, bottom first, as the vertical sections read
          // it: values below 1500 are hPa.
          if (pa::XHMIN < 1500.f) pa::XHMIN *= 100.f;
          if (pa::XHMAX < 1500.f) pa::XHMAX *= 100.f;
        }
        say({" LPRESY,XHMIN,XHMAX ", pv::LPRESY, pa::XHMIN, pa::XHMAX});
      } else {
        pa::XHMAX = cvt::XWORKZ(rc::NPROFILE, iku - 1, g);
      }
    } else if (type_is("CART") && rc::LPVT) {
      if ((lh::NIL == 1 && lh::NJL == 1) || lh::LICP || lh::LJCP) {
        pa::XHMAX = co::XXZ(iku - 1, g);
      } else {
        const auto &zz = model_files::position_heights();
        pa::XHMAX = zz(lh::NIL, lh::NJL, iku - 1);
      }
    } else if (type_is("MASK")) {
      pa::XHMAX = co::XXZ(iku - 1, g);
    } else if (type_is("DRST") || type_is("RAPL")) {
      // The heights of the levels drawn, all of them: these are positions,
      // not values, and a height of XSPVAL metres is a height like any
      // other, so the valid extremes of the values do not apply.
      const int s = rc::NLOOPSUPER, n = rc::NLOOPN;
      float lo = std::numeric_limits<float>::max(), hi = -std::numeric_limits<float>::max();
      const auto &z = al::XTRAJZ;
      auto visit = [&](int t) {
        for (int j = 1; j <= rc::NBLVLKDIA(s, n); ++j) {
          const int k = rc::NLVLKDIA(j, s, n);
          if (k < 1 || k > z.extent(1) || t < 1 || t > z.extent(2) || n > z.extent(3)) continue;
          lo = std::min(lo, z(k, t, n)), hi = std::max(hi, z(k, t, n));
        }
      };
      for (const int t : part_times(s, n).times()) visit(t);
      pa::XHMIN = lo, pa::XHMAX = hi;
      valmnmx(pa::XHMIN, pa::XHMAX);
    } else if (type_is("SSOL") && c.plane == Plane::TimeHeight && c.n1 >= 1) {
      const auto &zsol = modd_experim::XZSOL;
      pa::XHMIN = std::min(zsol(1), 0.f), pa::XHMAX = std::max(zsol(c.n1), 0.f);
      if (pa::XHMAX - pa::XHMIN == 0.f) pa::XHMIN -= 1.f, pa::XHMAX += 1.f;
    }
  }
  // The ordinate range.
  switch (c.plane) {
    case Plane::TimeHeight: kept::ZWB = pa::XHMIN, kept::ZWT = pa::XHMAX; break;
    case Plane::TimeX:
      if (c.xabsc) kept::ZWB = c.ptime(1), kept::ZWT = c.ptime(nt);
      else kept::ZWB = co::XXX(d1::NIINF, g), kept::ZWT = co::XXX(d1::NISUP, g);
      break;
    case Plane::TimeY: kept::ZWB = co::XXY(d1::NJINF, g), kept::ZWT = co::XXY(d1::NJSUP, g); break;
  }
  trace({" ** Pvfct ZWL,ZWR,ZWB,ZWT ", kept::ZWL, kept::ZWR, kept::ZWB, kept::ZWT});
  // The plane set-up.
  logi::LOGI(1) = true;
  logi::LOGI(2) = false;
  logi::LOGI(3) = rc::LPXT;
  gset_clip_ind(GIND_CLIP);
  c_cpseti("SET", 0);
  c_cpseti("MAP", 4);
  const Viewport v = vertical_plane_user_viewport().value_or(Viewport{0.1f, 0.9f, 0.1f, 0.9f});
  c_set(v.l, v.r, v.b, v.t, kept::ZWL, kept::ZWR, kept::ZWB, kept::ZWT, 1);
  // The time of a single-time wind profile.
  if (c.single_time) {
    const float xm = (kept::ZWL + kept::ZWR) * 0.5f;
    c_frstpt(xm, kept::ZWB);
    c_vector(xm, kept::ZWT);
  }
}

// The plane tables, at every layer.
void plane_tables(const Call &c) {
  int nx = 0, nz = 0;
  plane_counts(c, nx, nz);
  temv::NX = nx;
  temv::NZ = nz;
  const int g = modd_nmgrid::NMGRID;
  for (int i = 1; i <= nx; ++i) temv::X(i) = c.xabsc ? co::XXX(d1::NIINF + i - 1, g) : c.ptime(i);
  if (c.xabsc) {
    // The rows are the times.
    for (int t = 1; t <= c.nt; ++t)
      for (int k = 1; k <= c.n1; ++k) temv::Z(t, k) = c.ptime(t);
    return;
  }
  if (c.plane == Plane::TimeX) {
    for (int k = 1; k <= nz; ++k)
      for (int i = 1; i <= nx; ++i) temv::Z(i, k) = co::XXX(d1::NIINF + k - 1, g);
    return;
  }
  if (c.plane == Plane::TimeY) {
    for (int k = 1; k <= nz; ++k)
      for (int i = 1; i <= nx; ++i) temv::Z(i, k) = co::XXY(d1::NJINF + k - 1, g);
    return;
  }
  // Time-height.
  if (type_is("CART") && !rc::L1DT) {
    if (pv::LPRESY) {
      for (int i = 1; i <= nx; ++i)
        for (int k = 1; k <= nz; ++k) {
          temv::Z(i, k) = pv::XPRESM(i, k);
          say({" **pvfct JILOOP,JKLOOP,XPRESM ", i, k, pv::XPRESM(i, k)});
        }
      pv::XPRESM.deallocate();
    } else {
      for (int k = 1; k <= nz; ++k) {
        const float z = cvt::XWORKZ(rc::NPROFILE, k, g);
        for (int i = 1; i <= nx; ++i) temv::Z(i, k) = z;
      }
    }
  } else if (type_is("CART")) {
    const bool reference = (lh::NIL == 1 && lh::NJL == 1) || lh::LICP || lh::LJCP;
    const FArray<float, 3> *zz = reference ? nullptr : &model_files::position_heights();
    for (int k = 1; k <= nz; ++k) {
      const float z = reference ? co::XXZ(std::min<int>(k, static_cast<int>(co::XXZ.extent(1))), g)
                                : (*zz)(lh::NIL, lh::NJL, std::min<int>(k, static_cast<int>(zz->extent(3))));
      for (int i = 1; i <= nx; ++i) temv::Z(i, k) = z;
    }
  } else if (type_is("MASK")) {
    for (int k = 1; k <= nz; ++k)
      for (int i = 1; i <= nx; ++i) temv::Z(i, k) = co::XXZ(std::min<int>(k, static_cast<int>(co::XXZ.extent(1))), g);
  } else if (type_is("SSOL")) {
    for (int k = 1; k <= nz; ++k)
      for (int i = 1; i <= nx; ++i) temv::Z(i, k) = modd_experim::XZSOL(k);
  } else if (type_is("DRST") || type_is("RAPL")) {
    const int s = rc::NLOOPSUPER, n = rc::NLOOPN;
    const auto &z = al::XTRAJZ;
    const PartTimes times = part_times(s, n);
    for (int i = 1; i <= nx; ++i) {
      const int t = i <= times.count() ? times.time(i - 1) : 0;
      for (int k = 1; k <= nz; ++k) {
        const int level = rc::NLVLKDIA(k, s, n);
        const bool in = level >= 1 && level <= z.extent(1) && t >= 1 && t <= z.extent(2) && n <= z.extent(3);
        temv::Z(i, k) = in ? z(level, t, n) : nc::XSPVAL;
      }
    }
  }
}

// The title and the drawing of the layer.
void draw_layer(const Call &c, FArray<float, 2> &work) {
  std::string ytexte =
      support::fit(std::string(support::trim_right(rc::CTITGAL)) + " " + std::string(support::trim_right(rc::CUNITGAL)), 40);
  if (!wind_request()) {
    imcou_fordiachro(work, rc::XDIAINT, ttl::CLEGEND, support::trim_right(ytexte));
    return;
  }
  auto &unit = al::CUNITE;
  if (unit.allocated() && unit.extent(1) >= 1) unit(1) = support::adjustl(unit(1));
  const std::string title = al::CTITRE.allocated() && al::CTITRE.extent(1) >= 1 ? std::string(support::trim_right(al::CTITRE(1))) : "";
  const std::string unit1 = unit.allocated() && unit.extent(1) >= 1 ? std::string(support::trim_right(unit(1))) : "";
  if (rc::LDIRWIND) {
    ytexte = support::fit(support::trim_right(rc::CTITGAL), 40);
    rc::XTDIRWIND = c.ptime;
    say({" **pvfct YTEXTE ", ytexte});
  } else {
    if (title == "UM" || title == "VM") ytexte = support::fit("UMVM " + unit1, 40);
    if (title == "UT" || title == "VT") ytexte = support::fit("UTVT " + unit1, 40);
  }
  imcoupv_fordiachro(rc::XTEM2D, rc::XTEM2D2, ttl::CLEGEND, support::trim_right(ytexte));
  if (rc::XTDIRWIND.allocated()) rc::XTDIRWIND.deallocate();
}

// The row ROW of PFIELD as a fresh series.
std::vector<float> row_of(const FArray<float, 2> &pfield, int row) {
  std::vector<float> series(static_cast<std::size_t>(pfield.extent(2)), nc::XSPVAL);
  if (row < 1 || row > pfield.extent(1)) {
    say({" pvfct : niveau ", row, " hors des ", static_cast<int>(pfield.extent(1)), " lignes de la table"});
    return series;
  }
  for (long t = 1; t <= pfield.extent(2); ++t) series[static_cast<std::size_t>(t - 1)] = pfield(row, t);
  return series;
}

void curve(const Call &c, int row, int level) {
  const std::vector<float> series = row_of(c.pfield, row);
  varfct(std::span<const float>(c.ptime.data(), static_cast<std::size_t>(c.n2)), series, level);
}

// The wind components of the column turned into the direction the wind
// comes from, at the longitude of the column's point.
void directions_of_column(const Call &c) {
  if (!rc::LDIRWIND || !rc::XTEM2D.allocated() || !rc::XTEM2D2.allocated() || modd_nmgrid::NMGRID != 1) return;
  float lon = 0.f;
  if (!profile_longitude(rc::NPROFILE, lon)) {
    say({" pvfct : position du profil inconnue ; directions du vent non corrigees"});
    return;
  }
  wind_directions(rc::XTEM2D, rc::XTEM2D2, [lon](long, long) { return lon; });
  const long n1 = std::min(c.pfield.extent(1), rc::XTEM2D2.extent(1));
  const long n2 = std::min(c.pfield.extent(2), rc::XTEM2D2.extent(2));
  for (long t = 1; t <= n2; ++t)
    for (long k = 1; k <= n1; ++k) c.pfield(k, t) = rc::XTEM2D2(k, t);
}

// One time series per level.
void per_level_series(const Call &c) {
  directions_of_column(c);
  const int n = level_rows() ? 1 : std::clamp(rc::NLOOPN, 1, rc::kNColumns);
  const int low = std::max(lh::NKL, 2), high = std::min(lh::NKH, d1::NKMAX + 1);
  auto outside = [&](int level) { return level_rows() && (level < low || level > high); };
  // A table of one row (the series of a field of one level) is that
  // level's, whatever its number.
  auto row = [&](int level, int j) { return c.pfield.extent(1) == 1 ? 1 : level_rows() ? level : j; };
  if (rc::LPVKT) {
    const int count = std::clamp(rc::NBLVLKDIA(1, n), 0, rc::kMaxLevelEntries);
    if (rc::NSUPERDIA == 1 && count > 1) {
      int drawn = 0;
      for (int j = 1; j <= count; ++j) drawn += outside(rc::NLVLKDIA(j, 1, n)) ? 0 : 1;
      rc::NSUPERDIA = drawn;
      for (int j = 1; j <= count; ++j) {
        const int level = rc::NLVLKDIA(j, 1, n);
        if (outside(level)) continue;
        curve(c, row(level, j), level);
      }
      rc::NSUPERDIA = 1;
    } else {
      rc::L1K = true;
      const int last = std::clamp(rc::NBLVLKDIA(c.kloop, n), 1, rc::kMaxLevelEntries);
      const int level = rc::NLVLKDIA(last, c.kloop, n);
      curve(c, row(level, 1), level);
    }
  }
  if (rc::LPVKT1) {
    const int count = std::clamp(rc::NBLVLKDIA(c.kloop, n), 0, rc::kMaxLevelEntries);
    for (int j = 1; j <= count; ++j) {
      const int level = rc::NLVLKDIA(j, c.kloop, n);
      curve(c, row(level, j), level);
    }
  }
}

}  // namespace

void pvfct(FArray<float, 1> &ptime, FArray<float, 2> &pfield, int kloop) {
  Call c{ptime, pfield, kloop};
  c.nt = static_cast<int>(ptime.extent(1));
  c.n1 = static_cast<int>(pfield.extent(1));
  c.n2 = static_cast<int>(pfield.extent(2));
  c.iku = d1::NKMAX + 2;
  c.plane = rc::LPVT ? Plane::TimeHeight : rc::LPXT ? Plane::TimeX : Plane::TimeY;
  c.xabsc = rc::LPXT && rc::LXABSC;
  FArray<float, 2> work;
  // The user's vertical range, kept at the first part.
  if (rc::LPVT && rc::NLOOPSUPER == 1) {
    kept::ZHMIN = pa::XHMIN, kept::ZHMAX = pa::XHMAX;
    kept::ranges_kept = true;
  }
  // A failed request draws nothing and drops the layers of the frame.
  if (al::LPBREAD) {
    release_work(work);
    kept::ICOMPT = 0;
    return;
  }
  // The colour table of coloured lines.
  if (nc::LCOLINE) tabcol_fordiachro();
  if (rc::LPVT || rc::LPXT || rc::LPYT) {
    // Refused: what the tables cannot hold.
    if (c.nt > kMaxTimes) {
      refuse_times(c);
      return;
    }
    if (!plane_usable(c)) return;
    // The layer, and its table with the time first.
    ++kept::ICOMPT;
    if (c.xabsc) {
      work = pfield;
    } else {
      work.resize(c.n2, c.n1);
      for (int j = 1; j <= c.n1; ++j)
        for (int t = 1; t <= c.n2; ++t) work(t, j) = pfield(j, t);
    }
    trace({" ** Pvfct ICOMPT NT N1 N2 ", kept::ICOMPT, c.nt, c.n1, c.n2});
    // The frame's first layer.
    if (kept::ICOMPT == 1) {
      if (nc::LDATFILE) datfile_fordiachro();
      su::NSUPER = 0;
      su::LSUPER = rc::NSUPERDIA >= 2;
    }
    // The window of the frame, the plane tables of the layer.
    model_files::compcoord_fordiachro(modd_nmgrid::NMGRID);
    if (kept::ICOMPT == 1) first_layer_window(c);
    plane_tables(c);
    // The layer drawn.
    draw_layer(c, work);
    release_work(work);
    // The last layer that reaches a plot routine ends the frame.
    if (kept::ICOMPT == rc::NSUPERDIA - rc::NBPMT) kept::ICOMPT = 0;
  }
  // The per-level series.
  if (rc::LPVKT || rc::LPVKT1) per_level_series(c);
  // The defaults of the frame do not outlive it.
  if (rc::LPVT && (!su::LSUPER || su::NSUPER == rc::NSUPERDIA)) restore_ranges();
}

void pvfct_end_of_request() {
  if (kept::ICOMPT != 0) trace({" ** pvfct requete abandonnee apres ", kept::ICOMPT, " couche(s)"});
  kept::ICOMPT = 0;
  restore_ranges();
  if (rc::XTDIRWIND.allocated()) rc::XTDIRWIND.deallocate();
  if (pv::XPRESM.allocated()) pv::XPRESM.deallocate();
}

}  // namespace zephlot
