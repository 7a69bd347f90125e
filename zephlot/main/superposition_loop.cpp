#include "zephlot/main/superposition_loop.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "model_files/modd_dim1.hpp"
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
#include "zephlot/directives/request_ranges.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/graphics/animation.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/package_errors.hpp"
#include "zephlot/graphics/picture_state.hpp"
#include "zephlot/main/kztnp.hpp"
#include "zephlot/plots/curves/pvfct.hpp"
#include "zephlot/plots/curves/traxy.hpp"
#include "zephlot/plots/curves/varfct.hpp"
#include "zephlot/plots/lagrangian/tramask3d.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_defcv.hpp"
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
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace pt = modd_pt_for_ch_fordiachro;
namespace m3 = modd_mask3d;
namespace fd = modd_files_diachro;
namespace tit = modd_tit;
namespace d1 = modd_dim1;
namespace pa = modn_para;

void trace_levels(const char *text) { trace({text, rc::LTK, rc::LPR, rc::LEV, m3::LSV3}); }

// Takes and clears the failure flag.
bool failed() {
  const bool was = al::LPBREAD;
  al::LPBREAD = false;
  return was;
}

void free_group() {
  if (al::XVAR.allocated()) free_loaded_group();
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
int numpm(int j) { return j >= 1 && j <= rc::kMaxSeparators ? rc::NUMPM(j) : 0; }

bool component_flag() {
  return rc::LUMVM || rc::LUTVT || rc::LMUMVM || rc::LMUTVT || rc::LSUMVM || rc::LSUTVT || rc::LMLSUMVM || rc::LMLSUTVT;
}
bool sounding_of_cart() { return (rc::LRS || rc::LRS1) && support::trim(modd_type_and_lh::CTYPE) == "CART"; }

// The constant operation of part J on the loaded group, and for ops 1 and 2
// on the horizontal components of a composite wind (missing values kept).
void constant_operation(int j) {
  const float c = rc::XCONSTANTE(j);
  const MissingValue missing;
  switch (rc::NOPE(j)) {
    case 1:
    case 2: {
      auto apply = [&](support::FArray<float, 6> &x) {
        for (float &v : x)
          if (!missing(v)) v = rc::NOPE(j) == 1 ? v + c : v * c;
      };
      apply(al::XVAR);
      if (component_flag()) {
        if (pt::XU.allocated()) apply(pt::XU);
        if (pt::XV.allocated()) apply(pt::XV);
      }
      break;
    }
    case 3:
      for (float &v : al::XVAR) v = (!missing(v) && v > 0.f) ? std::log(v) : missing.value;
      break;
    default:
      break;
  }
}

std::string number(float x) { return std::string(support::trim(support::format("(G12.5)", {x}))); }

std::string seconds(float s) { return std::string(support::trim(support::format("(F12.0)", {s}))); }

// The time in seconds of time index T of the loaded group (0 when the
// group has none).
float group_time(long t) {
  const auto &times = al::XTRAJT;
  return times.allocated() && t >= 1 && t <= times.extent(1) ? times(t, 1) : 0.f;
}

// Points outside the 3-D mask become missing (N 1, process 1): each time
// of the field is masked by the mask of the same time; a time the mask
// lacks, and a point the mask does not cover, count as outside.
void apply_mask3d() {
  auto &x = al::XVAR;
  const auto &mask = m3::LMASK3;
  if (x.extent(5) < 1 || x.extent(6) < 1) return;
  bool covered = mask.allocated();
  for (int d = 1; d <= 3 && covered; ++d) covered = mask.extent(d) == x.extent(d);
  if (!covered) say({" **zephlot masque 3D d'une autre taille que le champ : les points hors masque sont manquants"});
  for (long t = 1; t <= x.extent(4); ++t) {
    const int mt = m3::mask_time_index(t);
    for (long k = 1; k <= x.extent(3); ++k)
      for (long jj = 1; jj <= x.extent(2); ++jj)
        for (long i = 1; i <= x.extent(1); ++i) {
          const bool inside = mt != 0 && i <= mask.extent(1) && jj <= mask.extent(2) && k <= mask.extent(3) &&
                              mask(i, jj, k, mt);
          if (!inside) x(i, jj, k, t, 1, 1) = modn_ncar::XSPVAL;
        }
  }
}

// The times part J draws that the 3-D mask does not have, said in one
// line with the times the mask has: the field is missing there.
void say_times_without_mask(int j) {
  if (!(m3::LXYZ || m3::LMSKTOP) || !al::XVAR.allocated()) return;
  std::string lacking;
  for (const int t : part_times(j, 1).times())
    if (m3::mask_time_index(t) == 0) lacking += " " + seconds(group_time(t));
  if (lacking.empty()) return;
  std::string held;
  for (float s : m3::XMASK3T) held += " " + seconds(s);
  say({" **zephlot pas de masque 3D au(x) temps" + lacking + " s (le masque est aux temps" +
       (held.empty() ? std::string(" -") : held) + " s) : le champ y est manquant"});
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

// The plot kinds the request asks for (one set for the whole request).
std::string kinds() {
  struct Kind {
    const char *name;
    bool on;
  };
  const Kind all[] = {{"CH", rc::LCH},           {"CV", rc::LCV},         {"PV", rc::LPV},        {"PVT", rc::LPVT},
                      {"PXT", rc::LPXT},         {"PYT", rc::LPYT},       {"PH", rc::LPH},        {"RS", rc::LRS},
                      {"RS1", rc::LRS1},         {"FT", rc::LFT},         {"FT1", rc::LFT1},      {"MASK", rc::LCN},
                      {"MASKCUM", rc::LCNCUM},   {"MASKSUM", rc::LCNSUM}, {"PVKT", rc::LPVKT},    {"PVKT1", rc::LPVKT1},
                      {"ZTPVKT1", rc::LZTPVKT1}, {"ZT", rc::LZT},         {"XT", rc::LXT},        {"YT", rc::LYT},
                      {"XY", rc::LXYDIA},        {"LSPLO", rc::LSPLO},    {"SPO", rc::LSPO},      {"OSPLO", rc::LOSPLO},
                      {"PHALO", rc::LPHALO},     {"PHAO", rc::LPHAO},     {"TK", rc::LTK},        {"EV", rc::LEV},
                      {"PR", rc::LPR},           {"SV3", m3::LSV3},       {"MSKTOP", m3::LMSKTOP}};
  std::string s;
  for (const Kind &k : all)
    if (k.on) s += (s.empty() ? "" : ",") + std::string(k.name);
  return s.empty() ? "-" : s;
}

// What the decoding gave for part J, in one line.
std::string part_summary(int j) {
  std::string s = " PARTIE " + std::to_string(j) + " : " + std::string(support::trim_right(rc::CGROUPS(j))) +
                  " FICHIER " + std::to_string(rc::NFILESCUR(j)) + " TRACE " + kinds();
  s += " P=" + selection(rc::LPROCDIALL(j), rc::LPINCRDIA(j), rc::NBPROCDIA(j), [&](int i) { return std::to_string(rc::NPROCDIA(i, j)); });
  s += " T=" + selection(rc::LTIMEDIALL(j, 1), rc::LTINCRDIA(j, 1), rc::NBTIMEDIA(j, 1), [&](int i) {
         return rc::NTIMEDIA(i, j, 1) != 0 ? "TIME" + std::to_string(rc::NTIMEDIA(i, j, 1)) : number(rc::XTIMEDIA(i, j, 1));
       });
  if (rc::NBLVLZDIA(j) > 0)
    s += " Z=" + selection(false, rc::LZINCRDIA(j), rc::NBLVLZDIA(j), [&](int i) {
           return rc::NLVLZDIA(i, j) != 0 ? "LVLZ" + std::to_string(rc::NLVLZDIA(i, j)) : number(rc::XLVLZDIA(i, j));
         });
  else
    s += " K=" + selection(rc::LVLKDIALL(j, 1), rc::LKINCRDIA(j, 1), rc::NBLVLKDIA(j, 1),
                           [&](int i) { return std::to_string(rc::NLVLKDIA(i, j, 1)); });
  s += " N=" + selection(rc::LNDIALL(j), rc::LNINCRDIA(j), rc::NBNDIA(j),
                         [&](int i) { return std::to_string(rc::NNDIA(i, j)); });
  if (j >= 2 && j <= rc::kMaxSeparators && rc::NUMPM(j) != 0)
    s += rc::NUMPM(j) == 1 ? " (_PLUS_)" : rc::NUMPM(j) == 2 ? " (_MINUS_)" : " (_ON_)";
  if (rc::NOPE(j) != 0) s += " OPERATION " + std::string(support::trim(rc::CFACT(j)));
  if (modd_expr::NMULTDIV(j) != 0 && j <= modd_expr::kMaxExpressionParts)
    s += " EXPRESSION " + std::string(support::trim(modd_expr::CMULTDIV(j)));
  return s;
}

// How a part ends: drawn, or its drawing failed (the loop goes on), kept
// as the first operand of a sum or difference, or the loop ends (at a blank
// group, or after a failure).
enum class Next { Drawn, DrawingFailed, Kept, Exit, Failed };

// The file of a part and the name of its group.
struct PartSource {
  std::string file, listing, group;
};

// The records of part J that the reading and drawing take from the tables
// of the request: mask, profile wind, titles, kind switches and the sign of
// a sum or difference.
void set_up_part(int j) {
  rc::NLOOPSUPER = j;
  if (m3::LXYZT.allocated() && j <= m3::LXYZT.extent(1)) m3::LXYZ = m3::LXYZT(j);
  if (rc::LUMVMPVT.allocated() && j <= rc::LUMVMPVT.extent(1)) rc::LUMVMPV = rc::LUMVMPVT(j);
  if (j == 1) {
    tit::LTITDEFM = tit::LTITDEF;
    tit::CTITB3MEM = support::adjustl(tit::CTITB3);
    trace({" **zephlot LTITDEFM, CTITB3MEM ", tit::LTITDEFM, tit::CTITB3MEM});
  }
  if (rc::NHISTORY(j) == 1) rc::LCH = false, rc::LCV = true;
  if (rc::NHISTORY(j) == 3) rc::LCH = true, rc::LCV = true;
  if (rc::NBPM > 1) {
    rc::LPLUS = numpm(j) == 1;
    rc::LMINUS = numpm(j) == 2;
    if (!rc::LPLUS && !rc::LMINUS && j < rc::NSUPERDIA) {
      rc::LPLUS = numpm(j + 1) == 1;
      rc::LMINUS = numpm(j + 1) == 2;
    }
  }
  rc::CGROUP = support::adjustl(rc::CGROUPS(j));
}

// The attached file of part J. False when none is attached under its
// number (said).
bool part_source(int j, PartSource &source) {
  trace({part_summary(j)});
  fd::NUMFILECUR = rc::NFILESCUR(j);
  const int slot = fd::file_slot(fd::NUMFILECUR);
  if (slot == 0) {
    // The token to type, as the user writes it: with its number, or the
    // first number when no file is attached at all.
    if (fd::NBFILES == 0) {
      say({" **zephlot partie ", j, " (", support::trim(rc::CGROUP), ") : aucun fichier attache"});
      say({" ATTACHEZ UN FICHIER (_FILE1_'nom') ET RENTREZ A NOUVEAU VOTRE DIRECTIVE "});
    } else {
      say({" **zephlot partie ", j, " (", support::trim(rc::CGROUP), ") : aucun fichier attache sous le numero ",
           fd::NUMFILECUR});
      say({" ATTACHEZ LE FICHIER (_FILE" + std::to_string(fd::NUMFILECUR) +
           "_'nom') ET RENTREZ A NOUVEAU VOTRE DIRECTIVE "});
    }
    return false;
  }
  source = {fd::CFILEDIAS(slot), fd::CLUOUTDIAS(slot), std::string(support::trim_right(rc::CGROUP))};
  return true;
}

// Reads field KIND (1 theta, 2 pressure) at the grid position NMT names,
// or else at the other one. False when both fail.
bool read_base_field(const PartSource &s, int kind) {
  read_th_pr(s.file, s.listing, pt::NMT, kind);
  if (!failed()) return true;
  pt::NMT = pt::NMT == 1 ? 2 : 1;
  read_th_pr(s.file, s.listing, pt::NMT, kind);
  return !failed();
}

// The group type and wind flags, then the base fields the levels or axes of
// the picture need: theta, PV or tracer levels, and pressure.
bool read_type_and_base_fields(const PartSource &s) {
  read_type(s.file, s.listing, s.group);
  if (failed()) return false;
  trace_levels(" **zephlot AP READ_TYPE LTK,LPR,LEV,LSV3 ");
  if (s.group != "ZS" && s.group != "ZSBIS") {
    if (rc::LTK || rc::LEV || m3::LSV3 || rc::LPR || modd_pvt::LPRESY || sounding_of_cart())
      pt::NMT = s.group.back() == 'M' ? 1 : 2;
    if (rc::LTK || rc::LEV || m3::LSV3 || sounding_of_cart()) {
      if (!read_base_field(s, 1)) return false;
      if (m3::LSV3) scale_sv3_base_field();
    }
  }
  if (rc::LPR || modd_pvt::LPRESY || sounding_of_cart()) {
    if (!read_base_field(s, 2)) {
      if (modd_pvt::LPRESY) {
        say({" Pression absente (PABSM et PABST) -> LPRESY remis a F "});
        modd_pvt::LPRESY = false;
      }
      return false;
    }
  }
  return true;
}

// The 3-D mask of part J, when it asks for one. False when refused.
bool part_mask() {
  if (!m3::LXYZ && !m3::LMSKTOP) return true;
  if (m3::XXL == 0.f && m3::XXH == 0.f && m3::XYL == 0.f && m3::XYH == 0.f && m3::XZL == 0.f && m3::XZH == 0.f) {
    say({" Definissez une fenetre (en metres) dans XXL= XXH= XYL= XYH= XZL= XZH="});
    say({" Et rentrez a nouveau votre directive "});
    free_group();
    m3::LXYZ = m3::LMSKTOP = false;
    return false;
  }
  const bool kept[4] = {m3::LMASK3D, m3::LMASK3D_XY, m3::LMASK3D_XZ, m3::LMASK3D_YZ};
  m3::LMASK3D = m3::LMASK3D_XY = m3::LMASK3D_XZ = m3::LMASK3D_YZ = false;
  tramask3d();
  m3::LMASK3D = kept[0], m3::LMASK3D_XY = kept[1], m3::LMASK3D_XZ = kept[2], m3::LMASK3D_YZ = kept[3];
  return !failed();
}

// Whether part J draws a vertical section, a profile or a time-height
// section of its field (or curves of its levels) without anything changing
// the field on the way: its picture then reads only the columns along its
// line or at its point, and the other values stay in their records.
bool values_read_later(int j) {
  const bool section = rc::LCV || rc::LPV || rc::LPVT || rc::LPVKT || rc::LPVKT1 || rc::LFT;
  const bool changed = rc::NOPE(j) != 0 || (j <= modd_expr::kMaxExpressionParts && modd_expr::NMULTDIV(j) != 0) ||
                       rc::LPLUS || rc::LMINUS || m3::LXYZ || m3::LMSKTOP;
  return section && !rc::LCH && !rc::LPXT && !rc::LPYT && !changed && !tracing();
}

// The group of part J, checked, read and loaded into XVAR (a trajectory
// file keeps its own records), masked when asked.
bool load_group(int j, const PartSource &s) {
  if (!part_mask()) return false;
  const ValuesLater later(values_read_later(j));
  verif_group(s.file, s.listing, rc::CGROUP);
  if (failed()) return false;
  if (modd_several_records::LGROUP) {
    read_diachro(s.file, s.listing, s.group);
    if (al::LPBREAD) {
      if (rc::LFT || rc::LFT1) {
        // The curves of the picture are dropped; the parts drawn show.
        const float none[1] = {0.f};
        varfct(none, none, 1);
        if (j > 1) frame();
      }
      al::LPBREAD = false;
      free_group();
      return false;
    }
  }
  if (fd::LFC1) {
    rc::NBRECOUV = 1;
    rc::NRECOUV(1) = 1;
    rc::NRECOUV(2) = al::XTRAJT.allocated() ? static_cast<int>(al::XTRAJT.extent(1)) : 0;
  } else {
    realloc_and_load(support::fit(rc::CGROUP, 16));
    if (failed()) {
      free_group();
      return false;
    }
  }
  if (m3::LXYZ && al::XVAR.allocated()) apply_mask3d();
  return true;
}

// The data of part J: the wind components, or else the group itself (a
// sounding of a CART group reads neither here).
bool load_part_data(int j, const PartSource &s) {
  if (any_wind_flag()) {
    read_uvw(s.file, s.listing, s.group);
    if (!failed()) return true;
    free_components();
    free_group();
    if (j > 1) frame();
    return false;
  }
  return sounding_of_cart() || load_group(j, s);
}

// The plot-kind switches the profiles and time-distance kinds imply, then
// the part's selections of processes, times, levels and N indices.
bool select_part(int j) {
  if (rc::LPXT || (rc::LPYT && rc::LCH)) rc::LCV = false;
  else if (rc::LPV || rc::LPVT || rc::LPVKT || rc::LPVKT1 || rc::LPYT) rc::LCV = true;
  trace({" main LPXT LPYT LCV LCH ", rc::LPXT, rc::LPYT, rc::LCV, rc::LCH});
  trace({" ****zephlot AV  KZTNP"});
  kztnp(j);
  trace({" ****zephlot AP  KZTNP LPBREAD ", al::LPBREAD});
  trace_levels(" **zephlot AP KZTNP LTK,LPR,LEV,LSV3 ");
  if (failed()) {
    free_group();
    free_components();
    return false;
  }
  say_times_without_mask(j);
  // A sounding of a CART group uses the component fields only.
  if (sounding_of_cart()) free_group();
  return true;
}

// The constant operation and expression of part J on the loaded group.
// False when the expression fails.
bool apply_operations(int j) {
  if (!al::XVAR.allocated()) return true;
  constant_operation(j);
  if (!al::XVAR.allocated() || modd_expr::NMULTDIV(j) == 0) return true;
  if (j > modd_expr::kMaxExpressionParts) {
    say({" **zephlot partie ", j, " : une expression ne s'applique qu'aux parties 1 a ",
         modd_expr::kMaxExpressionParts, " ; elle est ignoree"});
    return true;
  }
  say({" ++zephlot JLOOP,NMULTDIV(JLOOP),CMULTDIV(JLOOP) ", j, modd_expr::NMULTDIV(j), modd_expr::CMULTDIV(j)});
  load_expr(modd_expr::NMULTDIV(j), support::trim(modd_expr::CMULTDIV(j)));
  // An expression that is not defined or does not fit the group: this part
  // is neither drawn nor used as an operand, and a kept first operand is
  // released, so that the rest of a sum or difference is refused instead
  // of combining other fields. The next part goes on.
  if (!failed()) return true;
  alloc2_fordiachro(3);
  return false;
}

// Keeps the loaded group as the first operand of a sum or difference.
Next keep_operand() {
  alloc2_fordiachro(1);
  free_group();
  free_components();
  return Next::Kept;
}

// A sum or difference of part J with the kept operand. Empty when the part
// is drawn; otherwise how it ends: kept as an operand (the first of the
// operation, or the result for the next one) or failed.
std::optional<Next> combine_operands(int j) {
  if (!rc::LMINUS && !rc::LPLUS) return std::nullopt;
  const int sep = numpm(j);
  if (sep == 0 || sep == 3) {
    // First operand: kept, nothing drawn.
    const int p = rc::NPROCDIA(1, j);
    if (rc::NBPROCDIA(j) == 1 && al::NGRIDIA.allocated() && p >= 1 && p <= al::NGRIDIA.extent(1))
      al::NGRIDIAM = al::NGRIDIA(p);
    else if (rc::NBPROCDIA(j) != 1)
      say({" ** zephlot Nb de processus > 1 pour une somme ou difference"});
    return keep_operand();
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
  // The result is the first operand of the next operation.
  if (j < rc::NBPM && j < rc::NSUPERDIA && (numpm(j + 1) == 1 || numpm(j + 1) == 2)) return keep_operand();
  return std::nullopt;
}

// What the parts of the request drawn so far are drawn on. A spectrum
// draws frames of its own and shares them with nothing but spectra;
// curves along a line of the window and an image of the window have axes
// of their own: a part that would be drawn over a picture it cannot share
// is refused before it draws, and the request ends there.
class RequestFrames {
 public:
  bool admits(int j) {
    const PartFrame frame = part_frame(modd_type_and_lh::CTYPE);
    const std::string group(support::trim(rc::CGROUP));
    for (const Drawn &d : drawn_) {
      if (!apart(frame, d.frame)) continue;
      say({" **zephlot partie ", j, " (", group, ", ", name(frame), ") et partie ", d.part, " (", d.group, ", ",
           name(d.frame), ") ne se tracent pas dans une meme image : superposition refusee ; tracez-les par des "
           "demandes separees"});
      return false;
    }
    drawn_.push_back({j, group, frame});
    return true;
  }

 private:
  struct Drawn {
    int part;
    std::string group;
    PartFrame frame;
  };
  static bool apart(PartFrame a, PartFrame b) {
    if ((a == PartFrame::Spectra) != (b == PartFrame::Spectra)) return true;
    return a != b && a != PartFrame::Other && b != PartFrame::Other;
  }
  static const char *name(PartFrame f) {
    switch (f) {
      case PartFrame::Spectra: return "un spectre";
      case PartFrame::LineCurves: return "une courbe le long d'une ligne de la fenetre";
      case PartFrame::Image: return "une image de la fenetre";
      case PartFrame::Other: break;
    }
    return "un autre genre de trace";
  }
  std::vector<Drawn> drawn_;
};

// The drawing of part J. False when it failed, which does not stop the
// loop.
bool draw_part(int j) {
  trace({" ****zephlot AV OPER_PROCESS"});
  trace_levels(" **zephlot AV OPER_PROC LTK,LPR,LEV,LSV3 ");
  oper_process(j, modd_type_and_lh::CTYPE);
  trace({" ****zephlot AP OPER_PROCESS"});
  return !failed();
}

// One part of the request: read, select, combine, draw (when its picture
// can be shared with the parts drawn before it).
Next run_part(int j, RequestFrames &frames) {
  set_up_part(j);
  if (support::is_blank(rc::CGROUP)) return Next::Exit;
  PartSource source;
  if (!part_source(j, source) || !read_type_and_base_fields(source) || !load_part_data(j, source) ||
      !select_part(j))
    return Next::Failed;
  if (!apply_operations(j)) return Next::Drawn;
  if (const auto ends = combine_operands(j)) return *ends;
  if (!frames.admits(j)) {
    // Curves of the parts before, kept for a picture that this part would
    // have completed, are drawn: the parts before it stay drawn.
    traxy_draw_kept();
    return Next::Failed;
  }
  return draw_part(j) ? Next::Drawn : Next::DrawingFailed;
}

// The end of a part that was drawn, or whose sum or difference failed.
void end_part(int j) {
  rc::LDIRWIND = false;
  rc::LCHXY = false;
  if (rc::NBPMT > 0 && j == rc::NSUPERDIA) {
    tit::CTITB3 = tit::CTITB3MEM;
    tit::LTITDEF = tit::LTITDEFM;
    trace({" ** zephlot FIN boucle JLOOP == NSUPERDIA CTITB3 LTITDEF NBPMT ", tit::CTITB3, tit::LTITDEF, rc::NBPMT});
  }
  free_group();
  free_components();
  free_saved_operand();
  if (j == rc::NSUPERDIA) {
    modn_para::XIDEBCOU = -999.f;
    modn_para::XJDEBCOU = -999.f;
  }
}

// What a request may change on its way and must put back when it is
// refused or abandoned part-way: the plot window, the vertical range, the
// section's origin and number of points.
struct RequestState {
  int niinf = d1::NIINF, nisup = d1::NISUP, njinf = d1::NJINF, njsup = d1::NJSUP;
  float xhmin = pa::XHMIN, xhmax = pa::XHMAX;
  float xidebcou = pa::XIDEBCOU, xjdebcou = pa::XJDEBCOU;
  int nlmax = pa::NLMAX;

  void put_back() const {
    d1::NIINF = niinf, d1::NISUP = nisup, d1::NJINF = njinf, d1::NJSUP = njsup;
    pa::XHMIN = xhmin, pa::XHMAX = xhmax;
    pa::XIDEBCOU = xidebcou, pa::XJDEBCOU = xjdebcou;
    pa::NLMAX = nlmax;
  }
};

// Drawing needs the metafile or the window: with the metafile switched off
// (NOSAV) and no window open, a request draws nothing and says so.
bool drawing_possible() {
  if (gks::operating_state() <= 0 || gks::is_active(kMetafile) || gks::is_active(kWindow)) return true;
  say({" **zephlot : metafichier arrete (NOSAV) et pas de fenetre (VISU) : rien n'est trace ;"
       " SAV ou VISU avant de redemander le trace"});
  return false;
}

// The parts of the request in order. False when one failed.
bool run_parts() {
  bool ok = true;
  RequestFrames frames;
  const int parts = std::min(rc::NSUPERDIA, rc::kMaxParts);
  for (int j = 1; j <= parts; ++j) {
    const Next next = run_part(j, frames);
    if (next == Next::Failed || next == Next::DrawingFailed) ok = false;
    if (next == Next::Exit || next == Next::Failed) break;
    if (next == Next::Drawn || next == Next::DrawingFailed) end_part(j);
  }
  return ok;
}

// A picture that a failure left part-way is ended, so that the next one
// starts on a clean frame; an animation it was recording is played back.
void end_abandoned_picture() {
  if (animation_store_open()) animation_play_and_close();
  if (picture_pending()) frame();
}

}  // namespace

void superposition_loop() {
  bool drawn = false;
  if (drawing_possible()) {
    const RequestState before;
    const GraphicsAttributes attributes;
    bool ok = false;
    try {
      PictureGuard guard;
      ok = run_parts();
    } catch (const GraphicsPackageError &) {
      say({" **zephlot : erreur du logiciel graphique : image abandonnee ; la session continue"});
    }
    if (!ok) {
      before.put_back();
      end_abandoned_picture();
      attributes.put_back();
    }
    // A section given by its two end points counts its own points in
    // NLMAX: the user's number of points of a section from an origin is
    // kept for the requests after it.
    if (modd_defcv::LDEFCV2CC) modn_para::NLMAX = before.nlmax;
    drawn = ok;
  }
  // Nothing of this request is kept for the next one: curves of a picture
  // that a refused or abandoned part left unfinished are dropped. A request
  // drawn to its end that leaves curves against time waiting had parts of
  // other kinds in their picture: the curves are not drawn, and it is said.
  if (drawn && varfct_curve_count() > 0 && !varfct_frame_refused())
    say({" Courbes en fonction du temps non tracees : " + std::to_string(varfct_curve_count()) +
         " en attente ; les autres parties de la demande ne sont pas des courbes en fonction du temps"});
  al::LPBREAD = false;
  pvfct_end_of_request();
  varfct_discard();
  traxy_discard();
  free_group();
  free_components();
  alloc2_fordiachro(3);
  modd_memcv::CDIRPREC = support::fit(support::adjustl(modd_memcv::CDIRCUR), modd_memcv::kDirectiveLength);
}

}  // namespace zephlot
