#include "zephlot/data/read_th_pr.hpp"

#include <algorithm>
#include <string>

#include "model_files/modd_grid1.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/data/read_type.hpp"
#include "zephlot/data/realloc_and_load.hpp"
#include "zephlot/data/verif_group.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_several_records.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace pt = modd_pt_for_ch_fordiachro;
namespace m3 = modd_mask3d;

constexpr std::size_t kNameField = 12;

std::string field(std::string_view name) { return support::fit(name, kNameField); }

// The existence check alone: true when NAME is there.
bool exists(std::string_view hfilem, std::string_view hluout, std::string_view name) {
  verif_group(hfilem, hluout, support::trim(name));
  return !al::LPBREAD;
}

// A sounding at a grid point of a single file needs the base fields of one
// column only.
bool sounding_column() {
  return (rc::LRS || rc::LRS1) && !rc::LTK && !rc::LEV && !m3::LSV3 && rc::XIRS == -999.f &&
         modd_files_diachro::LFC1;
}

// Reads the group found by the check (a numbered range is already loaded)
// and joins a series of files; with COLUMNS, only its columns. False after
// the messages of a failure.
bool read_found(std::string_view hfilem, std::string_view hluout, std::string_view name,
                const std::string &series_message, const GroupColumns *columns = nullptr) {
  if (modd_several_records::LGROUP) {
    if (columns)
      read_diachro_columns(hfilem, hluout, support::trim(name), *columns);
    else
      read_diachro(hfilem, hluout, support::trim(name));
    if (al::LPBREAD) {
      free_loaded_group();
      return false;
    }
  }
  if (!modd_files_diachro::LFC1) {
    realloc_and_load(support::fit(support::trim(name), 16));
    if (al::LPBREAD) {
      say({series_message, " L'UN DES FICHIERS "});
      free_loaded_group();
      return false;
    }
  }
  return true;
}

// Column (I, J) of F, all its other indices, into DEST with the bounds of
// that column; the whole of F when the column lies outside it.
void copy_column(const support::FArray<float, 6> &f, int i, int j, support::FArray<float, 6> &dest) {
  if (!f.allocated() || i < f.lbound(1) || i > f.ubound(1) || j < f.lbound(2) || j > f.ubound(2)) {
    dest = f;
    return;
  }
  const support::Bounds bounds[6] = {{i, i}, {j, j}, {f.lbound(3), f.ubound(3)}, {f.lbound(4), f.ubound(4)},
                                     {f.lbound(5), f.ubound(5)}, {f.lbound(6), f.ubound(6)}};
  dest.resize(bounds);
  for (long p = f.lbound(6); p <= f.ubound(6); ++p)
    for (long n = f.lbound(5); n <= f.ubound(5); ++n)
      for (long t = f.lbound(4); t <= f.ubound(4); ++t)
        for (long k = f.lbound(3); k <= f.ubound(3); ++k) dest(i, j, k, t, n, p) = f(i, j, k, t, n, p);
}

void base_field(std::string_view hfilem, std::string_view hluout, int nmt) {
  const bool m = nmt == 1;
  std::string name;
  std::string first;
  if (rc::LTK || rc::LRS || rc::LRS1) {
    name = m ? "THM" : "THT";
  } else if (rc::LEV) {
    name = m ? "POVOM" : "POVOT";
  } else if (m3::LSV3 && m3::LXYZ00) {
    name = m3::CGROUPSV3.substr(0, kNameField);
    exists(hfilem, hluout, name);
  } else if (m3::LSV3) {
    first = m ? "LGZM" : "LGZT";
    name = first;
    if (!exists(hfilem, hluout, name)) {
      al::LPBREAD = false;
      name = m ? "SVM003" : "SVT003";
      if (!exists(hfilem, hluout, name)) {
        al::LPBREAD = false;
        name = m ? "SVM3" : "SVT3";
      }
    }
  } else {
    return;  // no level kind that needs a base field
  }
  if (first.empty()) first = name;

  if (exists(hfilem, hluout, name)) {
    say({m ? " **READ_TH_PR Utilisation de   ** " : " **READ_TH_PR  Utilisation de   ** ", field(name), " **"});
    const GroupColumns column{rc::NIRS, rc::NJRS, 0, 0};
    if (!read_found(hfilem, hluout, name, " REQUETE IMPOSSIBLE ." + field(name) + " N'EXISTE PAS DANS",
                    sounding_column() ? &column : nullptr))
      return;
    pt::XTH = std::move(al::XVAR);
    free_loaded_group();
    return;
  }
  if (!m3::LSV3) {
    say({" REQUETE IMPOSSIBLE .", field(name), " N'EXISTE PAS"});
    std::string other(support::trim_right(name));
    if (!other.empty()) other.back() = m ? 'T' : 'M';
    say({m ? " **READ_TH_PR  Recherche de  ** " : " **READ_TH_PR  Recherche de   ** ", field(other),
         " ** pour resoudre le pb"});
    return;
  }
  if (name != first)
    say({m ? " **READ_TH_PR requete peut-etre impossible." : " **READ_TH_PR requete peut-etre impossible. ",
         field(first), ", ", field(m ? "SVM003" : "SVT003"), " et ", field(name), " n'existent pas"});
}

// The pressure group stays loaded only where the superposition loop reads
// no other group into the store: a sounding of a CART group that is not a
// composite wind request.
bool keep_pressure_group(const std::string &part_type) {
  return (rc::LRS || rc::LRS1) && part_type == "CART" && !any_wind_flag();
}

void pressure(std::string_view hfilem, std::string_view hluout, int nmt, const std::string &part_type) {
  const bool m = nmt == 1;
  const std::string name = m ? "PABSM" : "PABST";
  if (!exists(hfilem, hluout, name)) {
    if (m)
      say({" REQUETE a priori IMPOSSIBLE . PABSM N'EXISTE PAS . "});
    else
      say({" REQUETE a priori IMPOSSIBLE . PABST N'EXISTE PAS . "});
    say({m ? " **READ_TH_PR  Recherche de  **  PABST  ** pour resoudre le pb"
           : " **READ_TH_PR  Recherche de  **  PABSM  ** pour resoudre le pb"});
    return;
  }
  say({m ? " **READ_TH_PR  Utilisation de  ** PABSM **" : " **READ_TH_PR  Utilisation de   ** PABST **"});
  if (!read_found(hfilem, hluout, name,
                  m ? " REQUETE IMPOSSIBLE . PABSM N'EXISTE PAS DANS" : " REQUETE IMPOSSIBLE . PABST N'EXISTE PAS DANS"))
    return;
  const bool keep = keep_pressure_group(part_type);
  // The group kept as the store of the soundings, whose column alone they
  // draw: the pressure of that column only.
  if (keep && sounding_column())
    copy_column(al::XVAR, rc::NIRS, rc::NJRS, pt::XPHI);
  else
    pt::XPHI = al::XVAR;
  if (!keep) free_loaded_group();
  pt::XPRES.deallocate();
  if (pt::XPHI.extent(5) == 1 && pt::XPHI.extent(6) == 1) {
    pt::XPRES = std::move(pt::XPHI);
    pt::XPHI.deallocate();
    return;
  }
  say({" SIZE(XPHI,5) SIZE(XPHI,6) /= 1 ", pt::XPHI.extent(5), pt::XPHI.extent(6)});
  say({" CALCUL DE LA PRESSION IMPOSSIBLE. REQUETE NON TRAITEE "});
  pt::XPHI.deallocate();
  pt::XPRES.deallocate();
  // The caller retries with the other family: the store must be empty.
  free_loaded_group();
  al::LPBREAD = true;
}

}  // namespace

void read_th_pr(std::string_view hfilem, std::string_view hluout, const int &nmt, const int &kop) {
  if (kop != 1 && kop != 2) return;
  // Nothing of an earlier group stays in the store while a base field is read.
  free_loaded_group();
  // CTYPE is the type of the part's group (read_type): reading a base field
  // must not leave the base group's type in its place, unless the pressure
  // group stays loaded.
  const std::string part_type = modd_type_and_lh::CTYPE;
  if (kop == 1)
    base_field(hfilem, hluout, nmt);
  else
    pressure(hfilem, hluout, nmt, part_type);
  if (!al::XVAR.allocated()) modd_type_and_lh::CTYPE = part_type;
}

void scale_sv3_base_field() {
  namespace g1 = modd_grid1;
  if (!pt::XTH.allocated() || pt::XTH.size() == 0 || !g1::XZHAT.allocated() || g1::XZHAT.size() == 0) return;
  if (m3::LXYZ00 && support::trim(m3::CGROUPSV3) != "Z00") return;
  const MissingValue missing;
  const float zmax = *std::max_element(g1::XZHAT.begin(), g1::XZHAT.end());
  // The tracer's own largest value: missing values do not count.
  bool any = false;
  float thmax = 0.f;
  for (float v : pt::XTH)
    if (!missing(v)) thmax = any ? std::max(thmax, v) : v, any = true;
  if (!(thmax > 0.f)) {
    say({" **zephlot MAXVAL(XTH) <= 0 : pas de mise a l echelle du traceur (XTH inchange) ", thmax});
    return;
  }
  const float ratio = zmax / thmax;
  trace({" **zephlot MAXVAL(XZHAT)/MAXVAL(XTH) ", ratio});
  if (!(ratio > 100.f)) return;
  for (float &v : pt::XTH)
    if (!missing(v)) v *= 1000.f;
  if (tracing()) {
    say({" **zephlot MAXVAL(XTH) ap *1.E3", *std::max_element(pt::XTH.begin(), pt::XTH.end())});
    say({" **zephlot MINVAL(XTH) ap *1.E3", *std::min_element(pt::XTH.begin(), pt::XTH.end())});
  }
}

}  // namespace zephlot
