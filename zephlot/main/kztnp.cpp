#include "zephlot/main/kztnp.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "support/farray.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/questions.hpp"
#include "zephlot/directives/request_ranges.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace lh = modd_type_and_lh;

// Marks a time or level that holds no data in XTRAJT and XTRAJZ.
constexpr float kFill = -1.e-15f;
// Above this many horizontal plots the request is confirmed first.
constexpr int kPlotsWithoutQuestion = 35;
// A range with a step gives at most this many entries.
constexpr int kMaxStepEntries = 100;
constexpr std::string_view kRetype = " VERIFIEZ ET RENTREZ A NOUVEAU VOTRE DIRECTIVE ";

// Refuses the part: the message, then the line that asks for the directive
// again; LPBREAD set.
bool refuse(std::initializer_list<support::Item> items) {
  say(items);
  say({kRetype});
  al::LPBREAD = true;
  return false;
}

long extent_of(const support::FArray<float, 6> &x, int d) { return x.allocated() ? x.extent(d) : 0; }

bool type_is(std::initializer_list<std::string_view> types) {
  const std::string_view t = support::trim(lh::CTYPE);
  return std::find(types.begin(), types.end(), t) != types.end();
}

// ---- Processes and N indices

struct ListSelection {
  const char *what;   // "processus", "indice N"
  const char *token;  // "_P_", "_N_"
  support::FArray<bool, 1> &all;
  support::FArray<bool, 1> &incr;
  support::FArray<int, 1> &count;
  support::FArray<int, 2> &list;
};

// Resolves one process or N-index selection of part J against the group's
// EXTENT entries.
bool resolve_list(const ListSelection &s, int j, long extent) {
  constexpr int cap = rc::kMaxListEntries;
  auto cut = [&](long n) {
    if (n <= cap) return static_cast<int>(n);
    say({" **zephlot ", s.what, " : le groupe en a ", n, " ; seuls les ", cap, " premiers sont selectionnes"});
    return cap;
  };
  if (s.all(j)) {
    const int n = cut(extent);
    s.count(j) = n;
    for (int k = 1; k <= n; ++k) s.list(k, j) = k;
  } else if (s.incr(j)) {
    const int first = s.list(1, j);
    if (first < 1)
      return refuse({" **zephlot ", s.token, " : premier ", s.what, " de l'intervalle incorrect : ", first});
    const int last = static_cast<int>(std::min<long>(s.list(2, j), extent));
    if (s.count(j) == 3) {
      const int step = s.list(3, j);
      if (step <= 0) return refuse({" **zephlot ", s.token, " : pas de l'intervalle nul ou negatif : ", step});
      // A first entry past the group selects nothing.
      int n = first <= last ? 1 : 0;
      for (long v = static_cast<long>(first) + step; n >= 1 && n < kMaxStepEntries && v <= last; v += step)
        s.list(++n, j) = static_cast<int>(v);
      s.count(j) = n;
    } else {
      // A first entry past the last selects nothing.
      s.count(j) = std::max(last - first + 1, 0);
      if (s.count(j) > cap) s.count(j) = cut(s.count(j));
      for (int k = 1; k <= s.count(j); ++k) s.list(k, j) = first + k - 1;
    }
  } else {
    const int n = std::min(s.count(j), cap);
    for (int m = 1; m <= n; ++m) {
      const int v = s.list(m, j);
      if (v < 1 || v > extent)
        return refuse({" **zephlot ", s.token, " : ", s.what, v, " hors du groupe, qui en a ", extent});
    }
  }
  s.incr(j) = false;
  if (s.count(j) == 0)
    for (int k = 1; k <= cap; ++k) s.list(k, j) = 0;
  return true;
}

// ---- Times

// The times of one N index: T(t) and first(x) over NT times.
struct Times {
  long nt = 0;
  long column = 1;

  float at(long t) const {
    const auto &x = al::XTRAJT;
    if (!x.allocated() || t < 1 || t > x.extent(1) || x.extent(2) < 1) return 0.f;
    return x(t, std::min(column, static_cast<long>(x.extent(2))));
  }
  // Smallest index whose time is not earlier than X; NT + 1 when there is
  // none, 1 when there are no times.
  int first(float x) const {
    if (nt < 1) return 1;
    for (long t = 1; t <= nt; ++t)
      if (at(t) >= x) return static_cast<int>(t);
    return static_cast<int>(nt + 1);
  }
};

Times times_of(int in) {
  Times t;
  t.column = in;
  if (type_is({"DRST", "RAPL", "RSPL"})) {
    const auto &x = al::XTRAJT;
    if (x.allocated() && x.extent(2) >= 1) {
      t.column = std::min<long>(in, x.extent(2));
      for (long k = x.extent(1); k >= 1 && t.nt == 0; --k)
        if (x(k, t.column) != kFill) t.nt = k;
    }
  } else {
    t.nt = extent_of(al::XVAR, 4);
  }
  return t;
}

bool resolve_times(int j, int in) {
  const Times T = times_of(in);
  rc::LSELWRITTEN(j) = true;
  auto n = [&](int e) -> int & { return rc::NTIMEDIA(e, j, in); };
  auto x = [&](int e) -> float & { return rc::XTIMEDIA(e, j, in); };
  const int nt = static_cast<int>(T.nt);
  if (nt < 1) {
    // No time holds data for this N index: nothing is selected.
    rc::LTINCRDIA(j, in) = false;
    rc::NBTIMEDIA(j, in) = 0;
    for (int e = 1; e <= rc::kMaxListEntries; ++e) n(e) = 0;
    return true;
  }
  if (rc::LTIMEDIALL(j, in)) {
    rc::LTINCRDIA(j, in) = true;
    rc::NBTIMEDIA(j, in) = 3;
    n(1) = 1, n(2) = nt, n(3) = 1;
    x(1) = T.at(1);
    x(2) = T.at(nt);
  } else if (rc::LTINCRDIA(j, in)) {
    if (n(1) < 0 || n(2) < 0) return refuse({" **zephlot _T_ : indice de temps negatif : ", n(1), n(2)});
    if (n(2) != 0) n(2) = std::min(n(2), nt);
    if (rc::NBTIMEDIA(j, in) == 3 && n(1) != 0 && n(2) != 0 && n(3) != 0) {
      x(1) = T.at(n(1));
      x(2) = T.at(n(2));
    } else if (rc::NBTIMEDIA(j, in) == 3) {
      n(1) = T.first(x(1));
      n(2) = std::min(T.first(x(2)), nt);
      // The step in seconds over the spacing of the second and third times.
      const float spacing = nt >= 3 ? std::fabs(T.at(2) - T.at(3)) : 0.f;
      if (!(spacing > 0.f))
        return refuse({" **zephlot _T_ : pas en secondes ", x(3),
                       " inutilisable : le groupe n'a pas deux temps distincts en 2eme et 3eme position"});
      // A negative step runs the range downwards; one that rounds to 0
      // would never advance.
      const double step = std::round(static_cast<double>(x(3)) / spacing);
      if (!(std::fabs(step) >= 1.))
        return refuse({" **zephlot _T_ : pas en secondes ", x(3), " inferieur a l'intervalle des temps du groupe ",
                       spacing});
      n(3) = static_cast<int>(std::clamp(step, -1.e9, 1.e9));
    } else if (n(1) != 0 && n(2) != 0) {
      n(3) = 1;
      rc::NBTIMEDIA(j, in) = 3;
      x(1) = T.at(n(1));
      x(2) = T.at(n(2));
    } else {
      n(1) = T.first(x(1));
      n(2) = std::min(T.first(x(2)), nt);
      n(3) = 1;
      rc::NBTIMEDIA(j, in) = 3;
    }
    if (n(1) > nt) {
      // A range that starts after the last time selects nothing.
      rc::LTINCRDIA(j, in) = false;
      rc::NBTIMEDIA(j, in) = 0;
      for (int e = 1; e <= rc::kMaxListEntries; ++e) n(e) = 0;
    }
  } else {
    const int count = std::min(rc::NBTIMEDIA(j, in), rc::kMaxListEntries);
    for (int m = 1; m <= count; ++m) {
      if (n(m) < 0) return refuse({" **zephlot _T_ : indice de temps negatif : ", n(m)});
      if (n(m) != 0) {
        n(m) = std::min(n(m), nt);
        x(m) = T.at(n(m));
      } else {
        n(m) = std::min(T.first(x(m)), nt);
      }
    }
  }
  return true;
}

// ---- Model levels

bool resolve_levels(int j, int in) {
  constexpr int cap = rc::kMaxLevelEntries;
  long nk = 0;
  if (type_is({"DRST", "RAPL", "RSPL", "SSOL"})) {
    const auto &z = al::XTRAJZ;
    if (z.allocated() && z.extent(2) >= 1 && z.extent(3) >= 1) {
      const long column = std::min<long>(in, z.extent(3));
      for (long k = z.extent(1); k >= 1 && nk == 0; --k)
        if (z(k, 1, column) != kFill) nk = k;
      if (nk > 0) {
        lh::NKL = 1;
        lh::NKH = static_cast<int>(nk);
      }
    }
  } else {
    nk = extent_of(al::XVAR, 3);
  }
  rc::LSELWRITTEN(j) = true;
  auto level = [&](int e) -> int & { return rc::NLVLKDIA(e, j, in); };
  int &count = rc::NBLVLKDIA(j, in);
  auto cut = [&](long n) {
    if (n <= cap) return static_cast<int>(n);
    say({" **zephlot _K_ : le champ a ", n, " niveaux ; seuls les ", cap, " premiers sont selectionnes"});
    return cap;
  };
  if (rc::LVLKDIALL(j, in)) {
    count = cut(nk);
    for (int k = 1; k <= count; ++k) level(k) = lh::NKL + k - 1;
  } else if (rc::LKINCRDIA(j, in)) {
    const int first = std::max(level(1), lh::NKL);
    const int last = std::min(level(2), lh::NKH);
    if (count == 3) {
      const int step = level(3);
      if (step <= 0) return refuse({" **zephlot _K_ : pas de niveaux nul ou negatif : ", step});
      // A first level above the data selects nothing.
      int n = first <= last ? 1 : 0;
      level(1) = first;
      for (long v = static_cast<long>(first) + step; n >= 1 && v <= last; v += step) {
        if (n == cap) {
          say({" **zephlot _K_ : plus de ", cap, " niveaux demandes ; seuls les ", cap, " premiers sont pris"});
          break;
        }
        level(++n) = static_cast<int>(v);
      }
      count = n;
    } else {
      // A first level above the last selects nothing.
      count = std::max(last - first + 1, 0);
      if (count > cap) count = cut(count);
      for (int k = 1; k <= count; ++k) level(k) = first + k - 1;
    }
  }
  rc::LKINCRDIA(j, in) = false;
  if (count == 0)
    for (int e = 1; e <= cap; ++e) level(e) = 0;
  return true;
}

// The N indices whose time or level selections are resolved.
bool for_each_n(int j, bool only_first, bool (*resolve)(int, int)) {
  if (only_first) return resolve(j, 1);
  const int count = std::min(rc::NBNDIA(j), rc::kMaxListEntries);
  for (int jn = 1; jn <= count; ++jn) {
    const int in = rc::NNDIA(jn, j);
    if (in < 1 || in > rc::kNColumns)
      return refuse({" **zephlot _N_ : indice N ", in, " : les selections de temps et de niveaux n'en gardent que ",
                     rc::kNColumns});
    if (!resolve(j, in)) return false;
  }
  return true;
}

// ---- Confirmation of many horizontal plots

bool accepted(std::string_view answer) {
  for (std::string_view yes : {"O", "OUI", "Y", "YES", "o", "oui", "y", "yes"})
    if (answer == yes) return true;
  return false;
}

void confirm(int j, int ntimes, int nplots) {
  say({"VOUS AVEZ DEMANDE: ", rc::NBLVLKDIA(j, 1), " NIVEAUX * ", ntimes, " TEMPS * ", rc::NBPROCDIA(j),
       " PROCESSUS = "});
  say({nplots, " GRAPHIQUES "});
  say({" EN ETES VOUS SUR ???? (y/n) "});
  support::units::flush(kStdout);
  // The answer is the first item of the next line that is not blank.
  std::string line;
  bool got = false;
  while (read_answer(line)) {
    if (!support::is_blank(line)) {
      got = true;
      break;
    }
  }
  if (!got) {
    say({" Pas de reponse a la question : demande abandonnee"});
    al::LPBREAD = true;
    return;
  }
  // Journaled as read, so that a replay gives the same answer.
  journal_answer(line);
  std::string answer;
  for (const support::ListValue &v : support::split_list(line, 1)) {
    if (!v.null) answer = v.text;
    break;
  }
  answer = std::string(support::trim_right(support::fit(answer, 8)));
  if (accepted(answer)) return;
  say({" VERIFIEZ LA SYNTAXE DE VOTRE DIRECTIVE ET RENTREZ LA A ", "NOUVEAU"});
  al::LPBREAD = true;
}

// Kind of horizontal section and the number of plots of part J.
void horizontal_kind(int j) {
  modn_ncar::CTYPHOR = std::string(8, ' ');
  auto set = [](const char *kind) {
    modn_ncar::CTYPHOR = support::fit(kind, 8);
    modn_para::LHORIZ = true;
    modn_para::LVERTI = false;
  };
  if (rc::NBLVLKDIA(j, 1) != 0) {
    if (rc::NBLVLZDIA(j) != 0) return;
    set("K");
    const int ntimes = part_times(j, 1).count();
    const long long nplots = static_cast<long long>(rc::NBLVLKDIA(j, 1)) * rc::NBPROCDIA(j) * ntimes;
    if (nplots > kPlotsWithoutQuestion && rc::LCH && support::trim(lh::CTYPE) != "SPXY")
      confirm(j, ntimes, static_cast<int>(std::min<long long>(nplots, 2147483647LL)));
  } else if (rc::NBLVLZDIA(j) != 0) {
    set(rc::LPR ? "P" : rc::LTK ? "T" : rc::LEV ? "E" : modd_mask3d::LSV3 ? "V" : "Z");
  }
}

}  // namespace

void kztnp(int kloop) {
  const int j = kloop;
  if (j < 1 || j > rc::kMaxParts) {
    refuse({" **zephlot kztnp : partie ", j, " hors de la table des demandes"});
    return;
  }
  const ListSelection processes{"processus", "_P_", rc::LPROCDIALL, rc::LPINCRDIA, rc::NBPROCDIA, rc::NPROCDIA};
  const ListSelection nindices{"indice N", "_N_", rc::LNDIALL, rc::LNINCRDIA, rc::NBNDIA, rc::NNDIA};
  if (!resolve_list(processes, j, extent_of(al::XVAR, 6))) return;
  if (!resolve_list(nindices, j, extent_of(al::XVAR, 5))) return;
  if (!for_each_n(j, type_is({"MASK", "SPXY", "SSOL"}), resolve_times)) return;
  if (!for_each_n(j, type_is({"MASK"}), resolve_levels)) return;
  if (type_is({"CART", "MASK", "SPXY"})) horizontal_kind(j);
}

}  // namespace zephlot
