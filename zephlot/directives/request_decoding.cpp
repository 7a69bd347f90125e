#include "zephlot/directives/request_decoding.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model_files/modd_dim1.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/journal.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/careal.hpp"
#include "zephlot/directives/carmemory.hpp"
#include "zephlot/directives/directive_error.hpp"
#include "zephlot/directives/resolvk.hpp"
#include "zephlot/directives/resolvn.hpp"
#include "zephlot/directives/resolvon.hpp"
#include "zephlot/directives/resolvp.hpp"
#include "zephlot/directives/resolvt.hpp"
#include "zephlot/directives/resolvz.hpp"
#include "zephlot/directives/selection_list.hpp"
#include "zephlot/directives/setting_actions.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_expr.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace zephlot {
namespace {

namespace rc = modd_resolvcar;

constexpr std::size_t kGroupLength = 16;
constexpr int kNoKeyword = 999;

// Columns A to B of TEXT (from 1, inclusive), empty when B < A.
std::string_view columns(std::string_view text, int a, int b) {
  a = std::max(a, 1);
  b = std::min(b, static_cast<int>(text.size()));
  if (b < a) return {};
  return text.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
}

// Blanks columns A to B of TEXT (within its length).
void blank(std::string &text, int a, int b) {
  a = std::max(a, 1);
  b = std::min(b, static_cast<int>(text.size()));
  for (int c = a; c <= b; ++c) text[static_cast<std::size_t>(c - 1)] = ' ';
}

bool contains(std::string_view text, std::string_view what) { return text.find(what) != std::string_view::npos; }
// WHAT stands in TEXT outside quoted texts.
bool has_token(std::string_view text, std::string_view what) { return find_token(text, what) != 0; }

// Request tokens of a part, in processing order, and the separators.
constexpr std::string_view kPartTokens[] = {
    "_CV_",   "_PV_",   "_PVT_",   "_PXT_",  "_PYT_",  "_PH_",    "_P_",    "_T_",    "_K_",    "_Z_",
    "_TK_",   "_EV_",   "_PR_",    "_SV3_",  "_RS_",   "_RS1_",   "_FILE",  "_MASK_", "_MASKCUM_",
    "_MASKSUM_", "_N_", "_FT_",    "_FT1_",  "_PVKT1_", "_PVKT_", "_ZTPVKT1_", "_ZT_", "_MSKTOP_",
    "_XYZ_",  "_UMVM_", "_UTVT_",  "_XT_",   "_YT_",   "_XY_",    "_LSPLO_", "_SPO_", "_OSPLO_",
    "_PHALO_", "_PHAO_"};
constexpr std::string_view kSeparators[] = {"_ON_", "_PLUS_", "_MINUS_"};

// Position of a token in TEXT as the scan counts it: "_P_" is not a token
// when LPATCH is set, "_UTVT_" only when "_UMVM_" is absent.
int token_position(std::string_view text, std::string_view token) {
  if (token == "_P_" && rc::LPATCH) return 0;
  if (token == "_UTVT_" && has_token(text, "_UMVM_")) return 0;
  return find_token(text, token);
}

// "ZS" (and in a line without tokens "ZSMT") names the orography group.
std::string group_name(std::string_view text, bool tokenless) {
  std::string name = support::fit(support::trim_left(text), kGroupLength);
  const std::string_view t = support::trim_right(name);
  if (t == "ZS") return support::fit("ZSBIS", kGroupLength);
  if (tokenless && t == "ZSMT") return support::fit("ZSMTBIS", kGroupLength);
  return name;
}

// The expression field of part J: 1 multiply, 2 divide; NAME such as
// "*EXPR3". Only parts 1 to 50 can carry one.
void set_expression(int j, int kind, std::string_view name) {
  if (j > modd_expr::kMaxExpressionParts)
    drop_directive(" *PB expression " + std::string(support::trim(name)) + " sur la demande superposee " +
                   std::to_string(j) + " : seules les " + std::to_string(modd_expr::kMaxExpressionParts) +
                   " premieres demandes peuvent porter une expression ; directive ignoree");
  modd_expr::NMULTDIV(j) = kind;
  modd_expr::CMULTDIV(j) = support::fit(name, 6);
}

// Constant and expression modifiers of part J, written in parentheses
// after the group name: (c) adds, (*c) multiplies, (LOG) takes the
// logarithm, (*EXPRn) and (/EXPRn) apply an expression field, and a
// constant may be followed by an expression: (c)(/EXPRn). The modifier
// text is blanked in PART.
void decode_modifiers(std::string &part, int j, bool whole_line) {
  const std::string_view t = support::trim_right(part);
  rc::NPARG = find_token(t, "(");
  rc::NPARD = find_token(t, ")");
  if (rc::NPARG == 0 || rc::NPARD == 0) return;
  if (rc::NPARD < rc::NPARG)
    drop_directive(" *PB parenthese fermante avant la parenthese ouvrante dans " + std::string(t) +
                   " ; directive ignoree");
  const std::string_view inside = columns(t, rc::NPARG, rc::NPARD);
  if (contains(inside, "*EXPR") || contains(inside, "/EXPR")) {
    set_expression(j, contains(inside, "*EXPR") ? 1 : 2, columns(t, rc::NPARG + 1, rc::NPARG + 6));
    blank(part, rc::NPARG, rc::NPARD);
    return;
  }

  rc::CFACT(j) = support::fit(support::trim_left(columns(t, 1, rc::NPARD)), 20);
  const std::string_view inner = columns(t, rc::NPARG + 1, rc::NPARD - 1);
  float value = 0.f;
  auto read_constant = [&](std::string_view text) {
    if (!careal(support::trim(text), value))
      drop_directive(" *PB constante non numerique dans " + std::string(support::trim(columns(t, 1, rc::NPARD))) +
                     " : (c), (*c) ou (LOG) attendu ; directive ignoree");
    rc::XCONSTANTE(j) = value;
  };
  if (contains(inner, "LOG")) {
    rc::NOPE(j) = 3;
  } else if (const int ietoile = find_column(inside, "*"); ietoile != 0) {
    read_constant(columns(t, rc::NPARG + ietoile, rc::NPARD - 1));
    rc::NOPE(j) = 2;
    if (whole_line) say({" **Caresolv IETOILE+1+NPARG ", ietoile + rc::NPARG + 1});
  } else {
    read_constant(inner);
    rc::NOPE(j) = 1;
  }
  blank(part, rc::NPARG, rc::NPARD);

  // An expression in a second parenthesis right after the constant's.
  if (static_cast<int>(t.size()) > rc::NPARD) {
    const std::string_view after = columns(t, rc::NPARD + 1, static_cast<int>(t.size()));
    const int kind = contains(after, "*EXPR") ? 1 : contains(after, "/EXPR") ? 2 : 0;
    if (kind != 0) {
      set_expression(j, kind, columns(t, rc::NPARD + 2, rc::NPARD + 7));
      blank(part, rc::NPARG, rc::NPARD + 10);
    }
  }
}

// A sounding point given by grid indices must lie on the current grid.
void check_sounding_point() {
  if (rc::XIRS != -999.f) return;
  const int halo = 2 * modd_parameters::JPHEXT;
  if (rc::NIRS >= 1 && rc::NIRS <= modd_dim1::NIMAX + halo && rc::NJRS >= 1 && rc::NJRS <= modd_dim1::NJMAX + halo)
    return;
  say({" INDICES HORIZONTAUX (NIRS,NJRS) DU PROFIL VERTICAL INCORRECTS", rc::NIRS, rc::NJRS});
  say({" ENTREZ LEURS VALEURS AVANT DE DEMANDER 1 RS "});
  modd_alloc_fordiachro::LPBREAD = true;
}

void set_all_times(int j) {
  for (int n = 1; n <= rc::kNColumns; ++n) rc::LTIMEDIALL(j, n) = true;
}
void set_all_levels(int j, bool value) {
  for (int n = 1; n <= rc::kNColumns; ++n) rc::LVLKDIALL(j, n) = value;
}

// The scan of the request tokens of part J: the text of the part, and the
// positions of the tokens found.
struct PartScan {
  std::string_view part;
  int j;
  std::vector<int> &found;

  // Position of TOKEN in the part (0: absent), recorded when found.
  int at(std::string_view token) {
    const int p = token_position(part, token);
    if (p != 0) found.push_back(p);
    return p;
  }
  // A kind that is not a horizontal section: its switch FLAG is set.
  void not_horizontal(std::string_view token, bool &flag) {
    if (at(token)) {
      flag = true;
      rc::LCH = false;
    }
  }
};

// The vertical section, the profiles and the time sections.
void section_kinds(PartScan &s) {
  if (s.at("_CV_")) {
    rc::LCV = true;
    rc::LCH = false;
    rc::NHISTORY(s.j) += 1;
  }
  s.not_horizontal("_PV_", rc::LPV);
  s.not_horizontal("_PVT_", rc::LPVT);
  s.not_horizontal("_PXT_", rc::LPXT);
  s.not_horizontal("_PYT_", rc::LPYT);
  s.not_horizontal("_PH_", rc::LPH);
}

// The processes and the times: all of them unless the part lists them.
void processes_and_times(PartScan &s) {
  if (const int p = s.at("_P_"))
    resolvp(s.part, p, s.j);
  else
    rc::LPROCDIALL(s.j) = true;
  if (const int p = s.at("_T_"))
    resolvt(s.part, p, s.j);
  else
    set_all_times(s.j);
}

// The levels: model levels (all of them unless the part gives levels of
// another kind), heights, potential temperatures, potential vorticities,
// pressures and the levels of a 3-D mask; each makes the request a
// horizontal section.
void levels(PartScan &s) {
  if (const int p = s.at("_K_")) {
    resolvk(s.part, p, s.j);
    rc::LCH = true;
    rc::NHISTORY(s.j) += 2;
  } else {
    // Levels of another kind select no model level.
    const bool other_levels = has_token(s.part, "_PR_") || has_token(s.part, "_Z_") || has_token(s.part, "_TK_") ||
                              has_token(s.part, "_EV_") || has_token(s.part, "_SV3_");
    set_all_levels(s.j, !other_levels);
  }
  if (const int p = s.at("_Z_")) {
    resolvz(s.part, p, s.j);
    rc::LCH = true;
    rc::NHISTORY(s.j) += 2;
  }
  struct LevelToken {
    std::string_view token;
    bool *flag;
  };
  for (const LevelToken &level :
       {LevelToken{"_TK_", &rc::LTK}, LevelToken{"_EV_", &rc::LEV}, LevelToken{"_PR_", &rc::LPR}}) {
    if (const int p = s.at(level.token)) {
      resolvz(s.part, p + 1, s.j);
      rc::LCH = true;
      *level.flag = true;
      rc::NHISTORY(s.j) += 2;
    }
  }
  if (const int p = s.at("_SV3_")) {
    resolvz(s.part, p + 2, s.j);
    modd_mask3d::LSV3 = true;
    rc::LCH = true;
  }
}

// The soundings, at a point that must lie on the grid.
void soundings(PartScan &s) {
  if (s.at("_RS_")) {
    rc::LRS = true;
    rc::LCH = false;
    check_sounding_point();
  }
  if (s.at("_RS1_")) {
    rc::LRS1 = true;
    rc::LCH = false;
    check_sounding_point();
  }
}

// The file token, the masks, and the N indices (all of them unless the
// part lists them).
void file_masks_and_n_indices(PartScan &s) {
  s.at("_FILE");
  s.not_horizontal("_MASK_", rc::LCN);
  s.not_horizontal("_MASKCUM_", rc::LCNCUM);
  s.not_horizontal("_MASKSUM_", rc::LCNSUM);
  if (const int p = s.at("_N_"))
    resolvn(s.part, p, s.j);
  else
    rc::LNDIALL(s.j) = true;
}

// The curves against time, and the height of a moving point against
// time.
void time_kinds(PartScan &s) {
  s.not_horizontal("_FT_", rc::LFT);
  s.not_horizontal("_FT1_", rc::LFT1);
  s.not_horizontal("_PVKT1_", rc::LPVKT1);
  s.not_horizontal("_PVKT_", rc::LPVKT);
  s.not_horizontal("_ZTPVKT1_", rc::LZTPVKT1);
  s.not_horizontal("_ZT_", rc::LZT);
}

// The top of a 3-D mask, and the switches of the part: "_XYZ_", and
// "_UMVM_" or "_UTVT_".
void mask_and_wind_switches(PartScan &s) {
  if (s.at("_MSKTOP_")) {
    modd_mask3d::LMSKTOP = true;
    rc::LCH = true;
  }
  if (s.at("_XYZ_")) modd_mask3d::LXYZT(s.j) = true;
  if (s.at("_UMVM_") || s.at("_UTVT_")) rc::LUMVMPVT(s.j) = true;
}

// The track of a moving point and its coordinates against time, and the
// kinds of spectrum.
void curve_and_spectrum_kinds(PartScan &s) {
  s.not_horizontal("_XT_", rc::LXT);
  s.not_horizontal("_YT_", rc::LYT);
  s.not_horizontal("_XY_", rc::LXYDIA);
  if (s.at("_LSPLO_")) rc::LSPLO = true;
  if (s.at("_SPO_")) rc::LSPO = true;
  if (s.at("_OSPLO_")) rc::LOSPLO = true;
  if (s.at("_PHALO_")) rc::LPHALO = true;
  if (s.at("_PHAO_")) rc::LPHAO = true;
}

// The request tokens of PART (part J), applied in processing order. The
// positions of the tokens found go into FOUND.
void apply_tokens(std::string_view part, int j, std::vector<int> &found) {
  PartScan scan{part, j, found};
  section_kinds(scan);
  processes_and_times(scan);
  levels(scan);
  soundings(scan);
  file_masks_and_n_indices(scan);
  time_kinds(scan);
  mask_and_wind_switches(scan);
  curve_and_spectrum_kinds(scan);
}

// The per-request switches, one entry per part, all false.
void allocate_part_switches(int parts) {
  modd_mask3d::LXYZT.resize(parts);
  rc::LUMVMPVT.resize(parts);
}

// A line without request tokens: one whole group, or no request.
// Returns false when there is no request.
bool decode_single_group(std::string &ycarin, int indim) {
  ycarin = support::adjustl(ycarin);
  if (indim == 1) return false;
  std::string line(support::trim_right(ycarin));
  decode_modifiers(line, 1, true);
  const std::string_view name = indim >= kNoKeyword ? std::string_view(line) : columns(line, 1, indim - 1);
  rc::CGROUPS(1) = group_name(name, true);
  if (support::is_blank(rc::CGROUPS(1))) return false;

  rc::NSUPERDIA = 1;
  rc::LPROCDIALL(1) = true;
  set_all_times(1);
  rc::LNDIALL(1) = true;
  set_all_levels(1, true);
  allocate_part_switches(1);
  // The file of the previous request; before any request, the current file.
  if (rc::NFILESCUR(1) == 0) rc::NFILESCUR(1) = modd_files_diachro::NUMFILECUR;

  std::string expanded = std::string(support::trim_right(rc::CGROUPS(1))) + "_P_PROCALL_T_TIMEALL_N_NALL_K_LVLKALL";
  carmemory(expanded, 1);
  return true;
}

// The separator in front of part J, as written.
std::string_view separator_before(int j) {
  switch (j >= 2 && j <= rc::kMaxSeparators ? rc::NUMPM(j) : 0) {
    case 1: return "_PLUS_";
    case 2: return "_MINUS_";
    default: return "_ON_";
  }
}

// A request cut at its separators must name a group in every part: the
// parts before an empty one would otherwise be drawn and left waiting for
// the rest of their picture, which the next request would draw into. Such
// a request is refused whole, before anything of it is used.
void refuse_empty_parts() {
  for (int j = 1; j <= rc::NSUPERDIA; ++j) {
    if (!support::is_blank(rc::CARSUP(j))) continue;
    std::string where;
    if (j == 1) where = "rien avant " + std::string(separator_before(2));
    else if (j == rc::NSUPERDIA) where = "rien apres " + std::string(separator_before(j));
    else where = "rien entre " + std::string(separator_before(j)) + " et " + std::string(separator_before(j + 1));
    drop_directive(" *PB demande superposee " + std::to_string(j) + " vide : " + where + " ; directive ignoree");
  }
}

void refuse_part_without_group(int j, std::string_view part) {
  drop_directive(" *PB demande superposee " + std::to_string(j) + " sans nom de groupe : " +
                 std::string(support::trim(part)) + " ; directive ignoree");
}

// A line with request tokens: cut into parts, each decoded in turn.
void decode_parts(std::string &ycarin, const int positions[3]) {
  // The separator that stands first.
  int first = 0, kind = 0;
  for (int k = 0; k < 3; ++k) {
    if (positions[k] != 0 && (first == 0 || positions[k] < first)) {
      first = positions[k];
      kind = k;
    }
  }
  if (first == 0) {
    rc::NSUPERDIA = 1;
    const std::string_view line = support::trim(ycarin);
    if (line.size() > static_cast<std::size_t>(rc::kPartLength))
      say({" *PB demande de plus de " + std::to_string(rc::kPartLength) + " caracteres : elle est coupee"});
    rc::CARSUP(1) = support::fit(line, rc::kPartLength);
  } else {
    if (kind == 2) rc::LMINUS = true;
    if (kind == 1) rc::LPLUS = true;
    resolvon(ycarin, first);
    refuse_empty_parts();
  }
  allocate_part_switches(rc::NSUPERDIA);

  for (int j = 1; j <= rc::NSUPERDIA; ++j) {
    std::string part(support::trim(rc::CARSUP(j)));
    ycarin = support::fit(part, ycarin.size());
    if (rc::NSUPERDIA > 1 && has_token(part, "_FILE")) {
      trace({" CARESOLV AV EXTRACT YCARIN ", part});
      std::string scratch(ycarin.size(), ' ');
      if (setting_actions::attach_files) setting_actions::attach_files(part, scratch);
    }
    rc::NFILESCUR(j) = modd_files_diachro::NUMFILECUR;

    std::vector<int> found;
    apply_tokens(part, j, found);
    const std::string whole = part;
    if (found.empty()) {
      decode_modifiers(part, j, false);
      rc::CGROUPS(j) = group_name(part, false);
    } else if (const int p = *std::min_element(found.begin(), found.end()); p > 1) {
      decode_modifiers(part, j, false);
      rc::CGROUPS(j) = group_name(columns(part, 1, p - 1), false);
    }
    // A part that begins with a token has no group: alone, the request
    // draws nothing; among others, it is refused.
    if (rc::NSUPERDIA > 1 && support::is_blank(rc::CGROUPS(j))) refuse_part_without_group(j, whole);
  }
}

void common_end() {
  std::string unused;
  carmemory(unused, 3);
  if (tracing()) {
    say({" ** sortie CARESOLV"});
    say({"        LPRESY,XHMIN,XHMAX ", modd_pvt::LPRESY, modn_para::XHMIN, modn_para::XHMAX});
    say({"        LPR,LTK,LEV,LSV3  ", rc::LPR, rc::LTK, rc::LEV, modd_mask3d::LSV3});
    say({"        NSUPERDIA,NSUPER  ", rc::NSUPERDIA, modd_super::NSUPER});
    say({" CVARNPV1 FIN caresolv  ", support::fit(rc::CVARNPV1, 22)});
  }
}

}  // namespace

void reset_request_state() {
  rc::LCH = true;
  for (bool *flag : {&rc::LCHXY, &rc::LCV, &rc::LCVXZ, &rc::LCVYZ, &rc::LPV, &rc::LPH, &rc::LPVT, &rc::LPXT, &rc::LPYT,
                     &rc::LPVKT, &rc::LCN, &rc::LCNCUM, &rc::LCNSUM, &rc::LFT, &rc::LFT1, &rc::L1K, &rc::LMINUS,
                     &rc::LPLUS, &rc::LTK, &rc::LEV, &rc::LPR, &rc::LRS, &rc::LRS1, &rc::LPVKT1, &rc::LZTPVKT1,
                     &rc::LZT, &rc::LXT, &rc::LYT, &rc::LUMVMPV, &rc::LXYDIA, &rc::LSPLO, &rc::LSPO, &rc::LOSPLO,
                     &rc::LPHALO, &rc::LPHAO, &modd_mask3d::LMSKTOP, &modd_mask3d::LSV3, &modd_mask3d::LXYZ})
    *flag = false;

  rc::LSUPERDIA = false;
  rc::NSUPERDIA = 0;
  rc::CARSUP.fill(std::string(rc::kPartLength, ' '));
  modd_super::LSUPER = false;
  modd_super::NSUPER = 0;
  modn_ncar::LARROVL = false;

  rc::NBNDIA.fill(0);
  rc::NNDIA.fill(0);
  rc::NBPROCDIA.fill(0);
  rc::NPROCDIA.fill(0);
  rc::NBLVLKDIA.fill(0);
  rc::NBLVLZDIA.fill(0);
  rc::XLVLZDIA.fill(0.f);
  rc::NBTIMEDIA.fill(0);
  // The time and model-level entries, part by part: only the parts written
  // since the last reset hold any (a directive writes one or a few of the
  // hundred parts, and these tables are millions of entries).
  for (int j = 1; j <= rc::kMaxParts; ++j) {
    if (!rc::LSELWRITTEN(j)) continue;
    for (int n = 1; n <= rc::kNColumns; ++n) {
      std::fill_n(&rc::NTIMEDIA(1, j, n), rc::kMaxListEntries, 0);
      std::fill_n(&rc::XTIMEDIA(1, j, n), rc::kMaxListEntries, 0.f);
      std::fill_n(&rc::NLVLKDIA(1, j, n), rc::kMaxLevelEntries, 0);
    }
    rc::LSELWRITTEN(j) = false;
  }
  rc::NHISTORY.fill(0);
  rc::NUMPM.fill(0);
  rc::NOPE.fill(0);
  rc::XCONSTANTE.fill(0.f);
  rc::LNDIALL.fill(false);
  rc::LPROCDIALL.fill(false);
  rc::LVLKDIALL.fill(false);
  rc::LTIMEDIALL.fill(false);
  // The range switches are also cleared by the resolution step once it has
  // used them; a directive abandoned before that step must not leave a
  // range for the next one.
  rc::LPINCRDIA.fill(false);
  rc::LNINCRDIA.fill(false);
  rc::LKINCRDIA.fill(false);
  rc::LTINCRDIA.fill(false);
  rc::LZINCRDIA.fill(false);
  rc::NBPM = 1;
  rc::NBPMT = 0;
  rc::NOPEL = 0;
  modd_alloc_fordiachro::NGRIDIAM = 0;
  rc::CFACT.fill(std::string(20, ' '));

  modd_expr::NMULTDIV.fill(0);
  modd_expr::CMULTDIV.fill(std::string(6, ' '));
}

void decode_request(std::string &ycarin, int indim) {
  try {
    // Token scan of the whole line.
    const std::string_view line = ycarin;
    long indtot = 0;
    for (std::string_view token : kPartTokens) indtot += token_position(line, token);
    int separators[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) indtot += separators[k] = find_token(line, kSeparators[k]);
    trace({"*** CARESOLV INDTOT ", indtot});

    if (indtot == 0) {
      if (!decode_single_group(ycarin, indim)) {
        flush_journal();
        return;
      }
    } else {
      decode_parts(ycarin, separators);
    }
    common_end();
  } catch (const DirectiveDropped &) {
    // The message is out: nothing of the request is kept and the directive
    // loop abandons the directive.
    rc::NSUPERDIA = 0;
    rc::CGROUPS.fill(std::string(kGroupLength, ' '));
    modd_alloc_fordiachro::LPBREAD = true;
  }
  flush_journal();
}

}  // namespace zephlot
