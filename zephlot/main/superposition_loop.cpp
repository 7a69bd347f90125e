#include "zephlot/main/superposition_loop.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/diff_oper.hpp"
#include "zephlot/data/load_expr.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/data/read_th_pr.hpp"
#include "zephlot/data/read_type.hpp"
#include "zephlot/data/read_uvw.hpp"
#include "zephlot/data/realloc_and_load.hpp"
#include "zephlot/data/verif_group.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/main/kztnp.hpp"
#include "zephlot/plots/curves/varfct.hpp"
#include "zephlot/plots/lagrangian/tramask3d.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_expr.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_several_records.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace zephlot {

namespace {

using namespace modd_resolvcar;
namespace a = modd_alloc_fordiachro;
namespace pt = modd_pt_for_ch_fordiachro;
namespace m3 = modd_mask3d;
namespace f = modd_files_diachro;
namespace tit = modd_tit;

void trace_levels(const char *text) { trace({text, LTK, LPR, LEV, m3::LSV3}); }

// Takes and clears the failure flag.
bool failed() {
  const bool was = a::LPBREAD;
  a::LPBREAD = false;
  return was;
}

void free_group() {
  if (a::XVAR.allocated()) free_loaded_group();
}
void free_components() {
  pt::XU.deallocate();
  pt::XV.deallocate();
}
void free_saved_operand() {
  if (pt::XUMEM.allocated()) alloc2_fordiachro(3);
}

// Separator in front of part J (0 beyond the table, which has one entry
// less than the parts).
int numpm(int j) { return j >= 1 && j <= kMaxSeparators ? NUMPM(j) : 0; }

bool component_flag() { return LUMVM || LUTVT || LMUMVM || LMUTVT || LSUMVM || LSUTVT || LMLSUMVM || LMLSUTVT; }
bool sounding_of_cart() { return (LRS || LRS1) && support::trim(modd_type_and_lh::CTYPE) == "CART"; }

// The constant operation of part J on the loaded group, and for ops 1 and 2
// on the horizontal components of a composite wind (missing values kept).
void constant_operation(int j) {
  const float c = XCONSTANTE(j), spval = modn_ncar::XSPVAL;
  switch (NOPE(j)) {
    case 1:
    case 2: {
      auto apply = [&](support::FArray<float, 6> &x) {
        for (float &v : x)
          if (v != spval) v = NOPE(j) == 1 ? v + c : v * c;
      };
      apply(a::XVAR);
      if (component_flag()) {
        if (pt::XU.allocated()) apply(pt::XU);
        if (pt::XV.allocated()) apply(pt::XV);
      }
      break;
    }
    case 3:
      for (float &v : a::XVAR) v = (v != spval && v > 0.f) ? std::log(v) : spval;
      break;
    default:
      break;
  }
}

// Points outside the 3-D mask become missing (N 1, process 1); a point
// that the mask does not cover counts as outside.
void apply_mask3d() {
  auto &x = a::XVAR;
  const auto &mask = m3::LMASK3;
  if (x.extent(5) < 1 || x.extent(6) < 1) return;
  bool covered = mask.allocated();
  for (int d = 1; d <= 4 && covered; ++d) covered = mask.extent(d) == x.extent(d);
  if (!covered) say({" **zephlot masque 3D d'une autre taille que le champ : les points hors masque sont manquants"});
  for (long t = 1; t <= x.extent(4); ++t)
    for (long k = 1; k <= x.extent(3); ++k)
      for (long jj = 1; jj <= x.extent(2); ++jj)
        for (long i = 1; i <= x.extent(1); ++i) {
          const bool inside = mask.allocated() && i <= mask.extent(1) && jj <= mask.extent(2) &&
                              k <= mask.extent(3) && t <= mask.extent(4) && mask(i, jj, k, t);
          if (!inside) x(i, jj, k, t, 1, 1) = modn_ncar::XSPVAL;
        }
}

// A selection in short: ALL, a list "1,3,5" or a range "2 A 6 PAS 2".
template <class Value>
std::string selection(bool all, bool range, int count, Value value) {
  if (all) return "ALL";
  if (count <= 0) return "-";
  std::string s;
  if (range) {
    s = value(1) + " A " + value(2);
    if (count >= 3) s += " PAS " + value(3);
    return s;
  }
  for (int i = 1; i <= count; ++i) s += (i > 1 ? "," : "") + value(i);
  return s;
}

std::string number(float x) { return std::string(support::trim(support::format("(G12.5)", {x}))); }

// The plot kinds the request asks for (one set for the whole request).
std::string kinds() {
  struct Kind {
    const char *name;
    bool on;
  };
  const Kind all[] = {{"CH", LCH},     {"CV", LCV},       {"PV", LPV},       {"PVT", LPVT},   {"PXT", LPXT},
                      {"PYT", LPYT},   {"PH", LPH},       {"RS", LRS},       {"RS1", LRS1},   {"FT", LFT},
                      {"FT1", LFT1},   {"MASK", LCN},     {"MASKCUM", LCNCUM}, {"MASKSUM", LCNSUM},
                      {"PVKT", LPVKT}, {"PVKT1", LPVKT1}, {"ZTPVKT1", LZTPVKT1}, {"ZT", LZT}, {"XT", LXT},
                      {"YT", LYT},     {"XY", LXYDIA},    {"LSPLO", LSPLO},  {"SPO", LSPO},   {"OSPLO", LOSPLO},
                      {"PHALO", LPHALO}, {"PHAO", LPHAO}, {"TK", LTK},       {"EV", LEV},     {"PR", LPR},
                      {"SV3", modd_mask3d::LSV3}, {"MSKTOP", modd_mask3d::LMSKTOP}};
  std::string s;
  for (const Kind &k : all)
    if (k.on) s += (s.empty() ? "" : ",") + std::string(k.name);
  return s.empty() ? "-" : s;
}

// What the decoding gave for part J, in one line.
std::string part_summary(int j) {
  std::string s = " PARTIE " + std::to_string(j) + " : " + std::string(support::trim_right(CGROUPS(j))) +
                  " FICHIER " + std::to_string(NFILESCUR(j)) + " TRACE " + kinds();
  s += " P=" + selection(LPROCDIALL(j), LPINCRDIA(j), NBPROCDIA(j), [&](int i) { return std::to_string(NPROCDIA(i, j)); });
  s += " T=" + selection(LTIMEDIALL(j, 1), LTINCRDIA(j, 1), NBTIMEDIA(j, 1), [&](int i) {
         return NTIMEDIA(i, j, 1) != 0 ? "TIME" + std::to_string(NTIMEDIA(i, j, 1)) : number(XTIMEDIA(i, j, 1));
       });
  if (NBLVLZDIA(j) > 0)
    s += " Z=" + selection(false, LZINCRDIA(j), NBLVLZDIA(j), [&](int i) {
           return NLVLZDIA(i, j) != 0 ? "LVLZ" + std::to_string(NLVLZDIA(i, j)) : number(XLVLZDIA(i, j));
         });
  else
    s += " K=" + selection(LVLKDIALL(j, 1), LKINCRDIA(j, 1), NBLVLKDIA(j, 1),
                           [&](int i) { return std::to_string(NLVLKDIA(i, j, 1)); });
  s += " N=" + selection(LNDIALL(j), LNINCRDIA(j), NBNDIA(j), [&](int i) { return std::to_string(NNDIA(i, j)); });
  if (j >= 2 && j <= kMaxSeparators && NUMPM(j) != 0)
    s += NUMPM(j) == 1 ? " (_PLUS_)" : NUMPM(j) == 2 ? " (_MINUS_)" : " (_ON_)";
  if (NOPE(j) != 0) s += " OPERATION " + std::string(support::trim(CFACT(j)));
  if (modd_expr::NMULTDIV(j) != 0 && j <= modd_expr::kMaxExpressionParts)
    s += " EXPRESSION " + std::string(support::trim(modd_expr::CMULTDIV(j)));
  return s;
}

// How a part ends: drawn (or failed to be drawn), kept as the first operand
// of a sum or difference, or the loop ends.
enum class Next { Drawn, Kept, Exit };

// One part of the request.
Next run_part(int j) {
  // 1. Part set-up.
  NLOOPSUPER = j;
  if (m3::LXYZT.allocated() && j <= m3::LXYZT.extent(1)) m3::LXYZ = m3::LXYZT(j);
  if (LUMVMPVT.allocated() && j <= LUMVMPVT.extent(1)) LUMVMPV = LUMVMPVT(j);
  if (j == 1) {
    tit::LTITDEFM = tit::LTITDEF;
    tit::CTITB3MEM = support::adjustl(tit::CTITB3);
    trace({" **zephlot LTITDEFM, CTITB3MEM ", tit::LTITDEFM, tit::CTITB3MEM});
  }
  if (NHISTORY(j) == 1) LCH = false, LCV = true;
  if (NHISTORY(j) == 3) LCH = true, LCV = true;
  if (NBPM > 1) {
    LPLUS = numpm(j) == 1;
    LMINUS = numpm(j) == 2;
    if (!LPLUS && !LMINUS && j < NSUPERDIA) {
      LPLUS = numpm(j + 1) == 1;
      LMINUS = numpm(j + 1) == 2;
    }
  }
  CGROUP = support::adjustl(CGROUPS(j));
  if (support::is_blank(CGROUP)) return Next::Exit;
  trace({part_summary(j)});
  f::NUMFILECUR = NFILESCUR(j);
  const int slot = f::file_slot(f::NUMFILECUR);
  if (slot == 0) {
    say({" **zephlot partie ", j, " (", support::trim(CGROUP), ") : aucun fichier attache sous le numero ",
         f::NUMFILECUR});
    say({" ATTACHEZ LE FICHIER (_FILE", f::NUMFILECUR, "_'nom') ET RENTREZ A NOUVEAU VOTRE DIRECTIVE "});
    return Next::Exit;
  }
  const std::string file = f::CFILEDIAS(slot), listing = f::CLUOUTDIAS(slot);
  const std::string group(support::trim_right(CGROUP));

  // 2. Group type and wind flags.
  read_type(file, listing, group);
  if (failed()) return Next::Exit;
  trace_levels(" **zephlot AP READ_TYPE LTK,LPR,LEV,LSV3 ");

  // 3. Base field of theta, PV or tracer levels.
  if (group != "ZS" && group != "ZSBIS") {
    if (LTK || LEV || m3::LSV3 || LPR || modd_pvt::LPRESY || sounding_of_cart())
      pt::NMT = group.back() == 'M' ? 1 : 2;
    if (LTK || LEV || m3::LSV3 || sounding_of_cart()) {
      read_th_pr(file, listing, pt::NMT, 1);
      if (failed()) {
        pt::NMT = pt::NMT == 1 ? 2 : 1;
        read_th_pr(file, listing, pt::NMT, 1);
        if (failed()) return Next::Exit;
      }
      if (m3::LSV3) scale_sv3_base_field();
    }
  }

  // 4. Pressure.
  if (LPR || modd_pvt::LPRESY || sounding_of_cart()) {
    read_th_pr(file, listing, pt::NMT, 2);
    if (failed()) {
      pt::NMT = pt::NMT == 1 ? 2 : 1;
      read_th_pr(file, listing, pt::NMT, 2);
      if (failed()) {
        if (modd_pvt::LPRESY) {
          say({" Pression absente (PABSM et PABST) -> LPRESY remis a F "});
          modd_pvt::LPRESY = false;
        }
        return Next::Exit;
      }
    }
  }

  // 5. Wind components.
  const bool wind = any_wind_flag();
  if (wind) {
    read_uvw(file, listing, group);
    if (failed()) {
      free_components();
      free_group();
      if (j > 1) frame();
      return Next::Exit;
    }
  }

  // 6. The group itself.
  if (!sounding_of_cart() && !wind) {
    if (m3::LXYZ || m3::LMSKTOP) {
      if (m3::XXL == 0.f && m3::XXH == 0.f && m3::XYL == 0.f && m3::XYH == 0.f && m3::XZL == 0.f &&
          m3::XZH == 0.f) {
        say({" Definissez une fenetre (en metres) dans XXL= XXH= XYL= XYH= XZL= XZH="});
        say({" Et rentrez a nouveau votre directive "});
        free_group();
        m3::LXYZ = m3::LMSKTOP = false;
        return Next::Exit;
      }
      const bool kept[4] = {m3::LMASK3D, m3::LMASK3D_XY, m3::LMASK3D_XZ, m3::LMASK3D_YZ};
      m3::LMASK3D = m3::LMASK3D_XY = m3::LMASK3D_XZ = m3::LMASK3D_YZ = false;
      tramask3d();
      m3::LMASK3D = kept[0], m3::LMASK3D_XY = kept[1], m3::LMASK3D_XZ = kept[2], m3::LMASK3D_YZ = kept[3];
      if (failed()) return Next::Exit;
    }
    verif_group(file, listing, CGROUP);
    if (failed()) return Next::Exit;
    if (modd_several_records::LGROUP) {
      read_diachro(file, listing, group);
      if (a::LPBREAD) {
        if (LFT || LFT1) {
          // The curves of the picture are dropped; the parts drawn show.
          const float none[1] = {0.f};
          varfct(none, none, 1);
          if (j > 1) frame();
        }
        a::LPBREAD = false;
        free_group();
        return Next::Exit;
      }
    }
    if (f::LFC1) {
      NBRECOUV = 1;
      NRECOUV(1) = 1;
      NRECOUV(2) = a::XTRAJT.allocated() ? static_cast<int>(a::XTRAJT.extent(1)) : 0;
    } else {
      realloc_and_load(support::fit(CGROUP, 16));
      if (failed()) {
        free_group();
        return Next::Exit;
      }
    }
    if (m3::LXYZ && a::XVAR.allocated()) apply_mask3d();
  }

  // 7. Plot-kind switches.
  if (LPXT || (LPYT && LCH)) LCV = false;
  else if (LPV || LPVT || LPVKT || LPVKT1 || LPYT) LCV = true;
  trace({" main LPXT LPYT LCV LCH ", LPXT, LPYT, LCV, LCH});
  trace({" ****zephlot AV  KZTNP"});

  // 8. Selections.
  kztnp(j);
  trace({" ****zephlot AP  KZTNP LPBREAD ", a::LPBREAD});
  trace_levels(" **zephlot AP KZTNP LTK,LPR,LEV,LSV3 ");
  if (failed()) {
    free_group();
    free_components();
    return Next::Exit;
  }

  // 9. A sounding of a CART group uses the component fields only.
  if (sounding_of_cart()) free_group();

  // 10. Constant operation and expression.
  if (a::XVAR.allocated()) {
    constant_operation(j);
    if (a::XVAR.allocated() && modd_expr::NMULTDIV(j) != 0) {
      if (j > modd_expr::kMaxExpressionParts) {
        say({" **zephlot partie ", j, " : une expression ne s'applique qu'aux parties 1 a ",
             modd_expr::kMaxExpressionParts, " ; elle est ignoree"});
      } else {
        say({" ++zephlot JLOOP,NMULTDIV(JLOOP),CMULTDIV(JLOOP) ", j, modd_expr::NMULTDIV(j),
             modd_expr::CMULTDIV(j)});
        load_expr(modd_expr::NMULTDIV(j), support::trim(modd_expr::CMULTDIV(j)));
        // An expression that is not defined or does not fit the group:
        // this part is neither drawn nor used as an operand, and a kept
        // first operand is released, so that the rest of a sum or
        // difference is refused instead of combining other fields. The
        // next part goes on.
        if (failed()) {
          alloc2_fordiachro(3);
          return Next::Drawn;
        }
      }
    }
  }

  // 11. Sum and difference.
  if (LMINUS || LPLUS) {
    const int sep = numpm(j);
    if (sep == 0 || sep == 3) {
      // First operand: kept, nothing drawn.
      const int p = NPROCDIA(1, j);
      if (NBPROCDIA(j) == 1 && a::NGRIDIA.allocated() && p >= 1 && p <= a::NGRIDIA.extent(1))
        a::NGRIDIAM = a::NGRIDIA(p);
      else if (NBPROCDIA(j) != 1)
        say({" ** zephlot Nb de processus > 1 pour une somme ou difference"});
      alloc2_fordiachro(1);
      free_group();
      free_components();
      return Next::Kept;
    }
    diff_oper(j);
    alloc2_fordiachro(3);
    if (failed()) {
      tit::CTITB3 = tit::CTITB3MEM;
      tit::LTITDEF = tit::LTITDEFM;
      free_group();
      free_components();
      free_saved_operand();
      trace({" ** zephlot LPBREAD=T DEALLOCATE "});
      return Next::Drawn;
    }
    if (j < NBPM && j < NSUPERDIA && (numpm(j + 1) == 1 || numpm(j + 1) == 2)) {
      // The result is the first operand of the next operation.
      alloc2_fordiachro(1);
      free_group();
      free_components();
      return Next::Kept;
    }
  }

  // 12. Drawing; a failing drawing does not stop the loop.
  trace({" ****zephlot AV OPER_PROCESS"});
  trace_levels(" **zephlot AV OPER_PROC LTK,LPR,LEV,LSV3 ");
  oper_process(j, modd_type_and_lh::CTYPE);
  trace({" ****zephlot AP OPER_PROCESS"});
  a::LPBREAD = false;
  return Next::Drawn;
}

// 13. End of a part that was drawn, or whose sum or difference failed.
void end_part(int j) {
  LDIRWIND = false;
  LCHXY = false;
  if (NBPMT > 0 && j == NSUPERDIA) {
    tit::CTITB3 = tit::CTITB3MEM;
    tit::LTITDEF = tit::LTITDEFM;
    trace({" ** zephlot FIN boucle JLOOP == NSUPERDIA CTITB3 LTITDEF NBPMT ", tit::CTITB3, tit::LTITDEF, NBPMT});
  }
  free_group();
  free_components();
  free_saved_operand();
  if (j == NSUPERDIA) {
    modn_para::XIDEBCOU = -999.f;
    modn_para::XJDEBCOU = -999.f;
  }
}

}  // namespace

void superposition_loop() {
  const int parts = std::min(NSUPERDIA, kMaxParts);
  for (int j = 1; j <= parts; ++j) {
    const Next next = run_part(j);
    if (next == Next::Exit) break;
    if (next == Next::Drawn) end_part(j);
  }
  // Nothing of this request is kept for the next one.
  a::LPBREAD = false;
  free_group();
  free_components();
  alloc2_fordiachro(3);
  modd_memcv::CDIRPREC = support::fit(support::adjustl(modd_memcv::CDIRCUR), modd_memcv::kDirectiveLength);
}

}  // namespace zephlot
