#include "zephlot/main/superposition_loop.hpp"

#include <string>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/data/modd_alloc_fordiachro.hpp"
#include "zephlot/data/modd_expr.hpp"
#include "zephlot/directives/modd_mask3d.hpp"
#include "zephlot/directives/modd_resolvcar.hpp"

namespace zephlot {
namespace {

using namespace modd_resolvcar;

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

}  // namespace

// Entry point of the superposition loop. Until the group loader is there it
// reports what the decoding gave for each part; nothing is read or drawn
// and the request fails.
void superposition_loop() {
  // The loop ends at the first part without a group: a request whose first
  // part has none draws nothing.
  if (NSUPERDIA <= 0 || support::is_blank(CGROUPS(1))) return;
  for (int j = 1; j <= NSUPERDIA && j <= kMaxParts && !support::is_blank(CGROUPS(j)); ++j)
    support::write_free(6, {part_summary(j)});
  support::write_free(6, {" superposition_loop : lecture et trace des demandes de trace pas encore disponibles"});
  modd_alloc_fordiachro::LPBREAD = true;
}

}  // namespace zephlot
