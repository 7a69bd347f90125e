#include "zephlot/data/diff_oper.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/data/interp_grids.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc2_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_diff_oper.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace al2 = modd_alloc2_fordiachro;
namespace pt = modd_pt_for_ch_fordiachro;
namespace fd = modd_files_diachro;
namespace kept = saved_diff_oper;
using Field = support::FArray<float, 6>;

constexpr std::size_t kTitleLength = 100;

// Writes TEXT into YCAR from position POS; what would fall past its end is
// cut. Returns the position after the text.
int put(int pos, std::string_view text) {
  for (std::size_t c = 0; c < text.size(); ++c) {
    const long p = static_cast<long>(pos) + static_cast<long>(c);
    if (p >= 1 && p <= static_cast<long>(kept::kDescriptionLength))
      kept::YCAR[static_cast<std::size_t>(p - 1)] = text[c];
  }
  return pos + static_cast<int>(text.size());
}
int ycar_trimmed() { return static_cast<int>(support::len_trim(kept::YCAR)); }

// Separator in front of part J (0 beyond the table).
int numpm(int j) { return j >= 1 && j <= rc::kMaxSeparators ? rc::NUMPM(j) : 0; }

bool refuse(std::initializer_list<std::string_view> lines) {
  for (auto l : lines) say({l});
  al::LPBREAD = true;
  return false;
}
const char *const kNon = " NON NON NON NON NON NON NON NON NON NON NON NON NON NON NON NON NON";
const char *const kOnlyLevels1 = " **Diff_oper Operation IMPOSSIBLE . Seules sont autorisees les differences ";
const char *const kOnlyLevels2 = " entre 2 niveaux de modele (identiques ou non) ou entre 2 altitudes semblables";
const char *const kProcesses = " NB DE PROCESSUS DEMANDES > 1 . PAS DE TRACE ";
const char *const kTimes = " INTERVALLE DE TEMPS DIFFERENT POUR LES 2 CHAMPS. PAS DE TRACE ";
const char *const kImpossible = " **Diff_oper Operation IMPOSSIBLE . ";

enum class TimeCase { Single, List, Range };

// The time indices paired: second operand's T2[i] with the first's T1[i].
struct Times {
  std::vector<long> t2, t1;
};

// The missing value of the time curves (XSPVALT) in force as XSPVAL for
// the request; XSPVAL is put back on every return.
struct TimeCurveMissingValue {
  bool swapped = false;
  float kept = 0.f;
  void use_time_curve_value() {
    if (rc::LFT || rc::LPVKT || rc::LFT1 || (rc::LPVKT1 && rc::LSPVALT)) {
      swapped = true;
      kept = modn_ncar::XSPVAL;
      modn_ncar::XSPVAL = rc::XSPVALT;
    }
  }
  ~TimeCurveMissingValue() {
    if (swapped) modn_ncar::XSPVAL = kept;
  }
};

bool composite_wind_request() {
  return rc::LMUMVM || rc::LMUTVT || rc::LUMVM || rc::LUTVT || rc::LSUMVM || rc::LSUTVT || rc::LMLSUMVM || rc::LMLSUTVT;
}

// A time value as "(F8.0)" writes it, left-adjusted and trimmed.
std::string time_text(float seconds) {
  return std::string(support::trim(support::format("(F8.0)", {seconds})));
}

// Time of index T in column N of TRAJT (column 1 where N is not one).
float time_of(const support::FArray<float, 2> &trajt, long t, long n) {
  if (!trajt.allocated() || trajt.extent(1) < 1 || trajt.extent(2) < 1) return 0.f;
  t = std::clamp<long>(t, 1, trajt.extent(1));
  if (n < 1 || n > trajt.extent(2)) n = 1;
  return trajt(t, n);
}

// Writes the times of one operand from POS; returns the position after them.
int put_times(int pos, TimeCase tc, int part, int n, const support::FArray<float, 2> &trajt, long column) {
  const float first = time_of(trajt, rc::NTIMEDIA(1, part, n), column);
  pos = put(pos, time_text(first));
  if (tc == TimeCase::Single) return pos;
  const int last_entry = tc == TimeCase::List ? std::clamp(rc::NBTIMEDIA(part, n), 1, rc::kMaxListEntries) : 2;
  const float last = time_of(trajt, rc::NTIMEDIA(last_entry, part, n), column);
  if (last != first) return put(pos, " - " + time_text(last));
  return put(pos, " ");
}

// One operand's items from ILENC: text, "(", file, level, times. Returns
// the position after the times.
int describe(const std::string &text, const std::string *file, const int *level, TimeCase tc, int part, int n,
             const support::FArray<float, 2> &trajt, long column) {
  put(kept::ILENC, support::trim_right(text));
  kept::YCAR = support::adjustl(kept::YCAR);
  const int l = ycar_trimmed();
  put(l + 2, "(");
  kept::ILENC = l + 3;
  if (file != nullptr) kept::ILENC = put(kept::ILENC, std::string(support::trim(*file)) + ")(");
  if (level != nullptr) {
    put(kept::ILENC, "K=" + support::format("(I2)", {*level}) + ")(");
    kept::ILENC += 6;
  }
  return put_times(kept::ILENC, tc, part, n, trajt, column);
}

std::string left_adjusted_in_place(std::string &s) {
  s = support::adjustl(s);
  return s;
}

bool same_extent(const Field &x, const Field &y, int d) { return x.extent(d) == y.extent(d); }

// Checks one pair of arrays against the sections to combine: second
// operand X at N index N2, first operand Y at N1.
bool check_pair(const Field &x, const Field &y, long n2, long n1, long p2, long p1, const Times &times, bool one_level,
                long iniv2, long iniv1, const char *what) {
  auto fail = [&](const std::string &why) {
    say({kImpossible, why, what});
    al::LPBREAD = true;
    return false;
  };
  if (!same_extent(x, y, 1) || !same_extent(x, y, 2) || (!one_level && !same_extent(x, y, 3))) {
    fail("Dimensions differentes des 2 champs");
    say({" 2eme champ:", x.extent(1), x.extent(2), x.extent(3), " 1er champ:", y.extent(1), y.extent(2),
         y.extent(3)});
    return false;
  }
  if (n2 < 1 || n2 > x.extent(5) || n1 < 1 || n1 > y.extent(5)) return fail("Indice N hors du champ");
  if (p2 < 1 || p2 > x.extent(6) || p1 < 1 || p1 > y.extent(6)) return fail("Processus hors du champ");
  if (one_level && (iniv2 < 1 || iniv2 > x.extent(3) || iniv1 < 1 || iniv1 > y.extent(3))) {
    fail("Niveau hors du champ");
    say({" **Diff_oper INIV1 INIV2 ", iniv1, iniv2, " niveaux disponibles:", y.extent(3), x.extent(3)});
    return false;
  }
  for (std::size_t i = 0; i < times.t2.size(); ++i)
    if (times.t2[i] < 1 || times.t2[i] > x.extent(4) || times.t1[i] < 1 || times.t1[i] > y.extent(4))
      return fail("Temps hors du champ");
  return true;
}

// X (second operand) := s X + Y (first operand), missing where either is.
void combine(Field &x, const Field &y, long n2, long n1, long p2, long p1, const Times &times, bool one_level,
             long iniv2, long iniv1, float sign, MissingValue missing) {
  const long ni = x.extent(1), nj = x.extent(2);
  const long nk = one_level ? 1 : x.extent(3);
  for (std::size_t it = 0; it < times.t2.size(); ++it)
    for (long kk = 1; kk <= nk; ++kk) {
      const long k2 = one_level ? iniv2 : kk, k1 = one_level ? iniv1 : kk;
      for (long j = 1; j <= nj; ++j)
        for (long i = 1; i <= ni; ++i) {
          float &va = x(i, j, k2, times.t2[it], n2, p2);
          const float vb = y(i, j, k1, times.t1[it], n1, p1);
          va = (missing(va) || missing(vb)) ? missing.value : sign * va + vb;
        }
    }
}

// LABEL and the values of X(:, :, LEVEL, TIMES, N, P), in storage order.
std::vector<support::Item> section_values(const char *label, const Field &x, long level, const Times &times, long n,
                                          long p) {
  std::vector<support::Item> items{label};
  for (long t : times.t2)
    for (long j = 1; j <= x.extent(2); ++j)
      for (long i = 1; i <= x.extent(1); ++i) items.emplace_back(x(i, j, level, t, n, p));
  return items;
}

bool in_grid_positions(int g) { return g >= 1 && g <= 7; }
bool w_levels(int g) { return g == 4 || g == 6 || g == 7; }

// What the steps of one pair share: part K (second operand, the loaded
// group) against part K-1 (first operand, the saved group).
struct Pair {
  int k = 0;
  int indk = 0, indkm1 = 0;  // N indices of the two parts
  bool two_files = false;    // operands from different files, and their slots
  int file2 = 0, file1 = 0;
  TimeCase tc = TimeCase::Single;
  Times times;
  int p = 0, p1 = 0;         // processes
  bool loaded_first = false; // the first operand is a loaded part, not an earlier pair
  bool one_level = false;    // one model level on each side
  int lev2 = 0, lev1 = 0;
  std::string type;
  int iniv2 = 0, iniv1 = 0;  // those levels as indices of the loaded arrays
  bool level_to_level = false;
  // Set once the levels are found to be paired one to one.
  int idifk = 1;
  int niv1 = 0, niv2 = 0;
};

// The kinds of request that cannot be combined at all.
bool accepted_request(int k) {
  if (k < 2 || k > rc::kMaxParts)
    return refuse({" **Diff_oper Operation IMPOSSIBLE . Pas de 1er operande pour cette partie "});
  if (rc::LEV || rc::LPR || rc::LTK) return refuse({kNon, kOnlyLevels1, kOnlyLevels2});
  return true;
}

// Start of the description: a later pair of the request extends it.
void start_description(int k) {
  bool earlier_pair = false;
  for (int j = 1; j <= k - 1; ++j) earlier_pair = earlier_pair || numpm(j) == 1 || numpm(j) == 2;
  if (earlier_pair) {
    const int l = ycar_trimmed();
    put(l + 1, " , ");
    kept::ILENC = l + 4;
  } else {
    kept::YCAR.assign(kept::kDescriptionLength, ' ');
    kept::ILENC = 1;
  }
  trace({" **Diff_oper ILENC entree ", kept::ILENC});
}

// One N index and one altitude on each side, both fields loaded.
bool check_selections(Pair &pair) {
  const int k = pair.k;
  if (rc::NBNDIA(k) != 1 || rc::NBNDIA(k - 1) != 1)
    return refuse({" NB DE MASQUES (ou STATIONS) DEMANDES > 1 . PAS DE TRACE "});
  pair.indk = rc::NNDIA(1, k), pair.indkm1 = rc::NNDIA(1, k - 1);
  if (rc::NBLVLZDIA(k) == 1 && rc::NBLVLZDIA(k - 1) == 1 && !(rc::XLVLZDIA(1, k) == rc::XLVLZDIA(1, k - 1))) {
    refuse({kNon, kOnlyLevels1, kOnlyLevels2});
    say({" **Altitudes demandees : xlvlzdia(1,k-1),xlvlzdia(1,k) ", rc::XLVLZDIA(1, k - 1), rc::XLVLZDIA(1, k)});
    return false;
  }
  if (!al::XVAR.allocated() || !al2::XVAR2.allocated())
    return refuse({" **Diff_oper Operation IMPOSSIBLE . Un des 2 champs n'est pas charge "});
  if (pair.indk < 1 || pair.indk > rc::kNColumns || pair.indkm1 < 1 || pair.indkm1 > rc::kNColumns)
    return refuse({" **Diff_oper Operation IMPOSSIBLE . Indice N hors du champ "});
  trace({" DIFF_OPER  INDK INDKM1 ", pair.indk, pair.indkm1});
  trace({" DIFF_OPER  NBTIMEDIA(K,INDK) NBTIMEDIA(K-1,INDKM1) ", rc::NBTIMEDIA(k, pair.indk),
         rc::NBTIMEDIA(k - 1, pair.indkm1)});
  return true;
}

// The time case and the time indices paired entry by entry.
bool pair_times(Pair &pair) {
  const int k = pair.k, INDK = pair.indk, INDKM1 = pair.indkm1;
  const bool one_process = rc::NBPROCDIA(k) == 1 && rc::NBPROCDIA(k - 1) == 1;
  Times &times = pair.times;
  if (rc::NBTIMEDIA(k, INDK) == 1 && rc::NBTIMEDIA(k - 1, INDKM1) == 1) {
    pair.tc = TimeCase::Single;
    if (!one_process) return refuse({kProcesses});
    times.t2.push_back(rc::NTIMEDIA(1, k, INDK));
    times.t1.push_back(rc::NTIMEDIA(1, k - 1, INDKM1));
    return true;
  }
  if (!rc::LTINCRDIA(k, INDK)) {
    pair.tc = TimeCase::List;
    const int n = rc::NBTIMEDIA(k, INDK);
    if (n != rc::NBTIMEDIA(k - 1, INDKM1)) return refuse({kTimes});
    if (!one_process) return refuse({kProcesses});
    // A range on one side only cannot be paired entry by entry.
    if (rc::LTINCRDIA(k - 1, INDKM1)) return refuse({kTimes, " (liste de temps d un cote, intervalle de l autre)"});
    for (int i = 1; i <= std::min(n, rc::kMaxListEntries); ++i) {
      times.t2.push_back(rc::NTIMEDIA(i, k, INDK));
      times.t1.push_back(rc::NTIMEDIA(i, k - 1, INDKM1));
    }
    return true;
  }
  pair.tc = TimeCase::Range;
  if (!one_process) return refuse({kProcesses});
  if (!rc::LTINCRDIA(k - 1, INDKM1)) return refuse({kTimes, " (liste de temps d un cote, intervalle de l autre)"});
  const int f2 = rc::NTIMEDIA(1, k, INDK), l2 = rc::NTIMEDIA(2, k, INDK), s2 = rc::NTIMEDIA(3, k, INDK);
  const int f1 = rc::NTIMEDIA(1, k - 1, INDKM1), l1 = rc::NTIMEDIA(2, k - 1, INDKM1), s1 = rc::NTIMEDIA(3, k - 1, INDKM1);
  if (s2 == 0 || s1 == 0)
    return refuse({" **Diff_oper Operation IMPOSSIBLE . Pas de temps nul dans un intervalle de temps "});
  if ((l2 - f2) / s2 != (l1 - f1) / s1) {
    refuse({kTimes});
    say({" (", rc::XTIMEDIA(1, k - 1, INDKM1), " - (", rc::XTIMEDIA(2, k - 1, INDKM1), ") ET (",
         rc::XTIMEDIA(1, k, INDK), " - (", rc::XTIMEDIA(2, k, INDK), ")"});
    return false;
  }
  const double q = static_cast<double>(l2 - f2) / s2;
  const long count = q < 0 ? 0 : static_cast<long>(std::floor(q)) + 1;
  for (long i = 0; i < count; ++i) {
    times.t2.push_back(f2 + i * s2);
    times.t1.push_back(f1 + i * s1);
  }
  return true;
}

// Processes and level pairing: one model level on each side, as indices of
// the loaded arrays.
void pair_levels(Pair &pair) {
  const int k = pair.k;
  pair.p = rc::NPROCDIA(1, k), pair.p1 = rc::NPROCDIA(1, k - 1);
  pair.loaded_first = numpm(k - 1) == 0 || numpm(k - 1) == 3;
  pair.one_level = rc::NBLVLKDIA(k, pair.indk) == 1 && rc::NBLVLKDIA(k - 1, pair.indkm1) == 1;
  pair.lev2 = rc::NLVLKDIA(1, k, pair.indk), pair.lev1 = rc::NLVLKDIA(1, k - 1, pair.indkm1);
  pair.type = modd_type_and_lh::CTYPE;
  const bool subdomain = pair.type == "CART" || pair.type == "MASK";
  pair.iniv2 = subdomain ? pair.lev2 + 1 - modd_type_and_lh::NKL : pair.lev2;
  pair.iniv1 = subdomain ? pair.lev1 + 1 - al2::NKL2 : pair.lev1;
  pair.level_to_level = pair.one_level && (pair.loaded_first || pair.tc == TimeCase::Range);
}

// Every check of the arrays before anything is moved or combined.
bool check_fields(const Pair &pair) {
  auto check = [&](const Field &x, const Field &y, long n2, long n1, const char *what) {
    return check_pair(x, y, n2, n1, pair.p, pair.p1, pair.times, pair.level_to_level, pair.iniv2, pair.iniv1, what);
  };
  if (!check(al::XVAR, al2::XVAR2, pair.indk, pair.indkm1, "")) return false;
  const char *const kNoWind = " **Diff_oper Operation IMPOSSIBLE . Composantes du vent absentes pour le 2eme champ ";
  if (pt::XUMEM.allocated()) {
    if (!pt::XU.allocated()) return refuse({kNoWind});
    if (!check(pt::XU, pt::XUMEM, 1, 1, " (vent, 1ere composante)")) return false;
  }
  if (pt::XVMEM.allocated()) {
    if (!pt::XV.allocated()) return refuse({kNoWind});
    if (!check(pt::XV, pt::XVMEM, 1, 1, " (vent, 2eme composante)")) return false;
  }
  const int IP = rc::NPROCDIA(std::clamp(rc::NBPROCDIA(pair.k), 1, rc::kMaxListEntries), pair.k);
  if (!al::NGRIDIA.allocated() || IP < 1 || IP > al::NGRIDIA.extent(1))
    return refuse({" **Diff_oper Operation IMPOSSIBLE . Processus hors du champ "});
  return true;
}

// The second field onto the first one's grid position.
void align_grids(const Pair &pair) {
  const int IP = rc::NPROCDIA(std::clamp(rc::NBPROCDIA(pair.k), 1, rc::kMaxListEntries), pair.k);
  const int grid = al::NGRIDIA(IP);
  const int gridm = al::NGRIDIAM;
  if (grid == gridm) return;
  if (pair.type != "MASK") {
    say({" *** diff_oper NGRIDIAM, NGRIDIA(IP), interpolation ", gridm, grid});
    interp_grids(pair.k);
  } else if (in_grid_positions(gridm) && in_grid_positions(grid)) {
    if (w_levels(gridm) != w_levels(grid)) {
      say({" *** diff_oper Type MASK NGRIDIAM, NGRIDIA(IP), interpolation en K sur la grille du 1er processus "
           "traite (NGRIDIAM) ",
           gridm, grid});
      interp_grids(pair.k);
    } else {
      say({" *** diff_oper Type MASK NGRIDIAM, NGRIDIA(IP), pas d interpolation ", gridm, grid});
    }
  }
}

// The description of the pair (each operand's title, file, level and
// times) after that of the earlier pairs, and the title CTITB3 while it
// holds "DEFAULT". Pairs the levels one to one where they are.
void describe_pair(Pair &pair) {
  const int k = pair.k;
  const char *tag = pair.tc == TimeCase::Single ? "1" : pair.tc == TimeCase::List ? "2" : "3";
  auto level_test = [&](bool again) {
    if (!pair.one_level) return;
    say({std::string(" diff_oper") + tag + (again ? "-2" : "") + " Niveaux en K de part et d autre de MINUS "});
    say({" K1= ", pair.lev1, " K2= ", pair.lev2});
    pair.idifk = 2;
    pair.niv1 = pair.iniv1;
    pair.niv2 = pair.iniv2;
  };
  auto numpm_trace = [&] { trace({std::string(" diff_oper") + tag + " K NUMPM(K-1) ", k, numpm(k - 1)}); };
  const bool minus = rc::LMINUS;
  const long column_of = (pair.type == "DRST" || pair.type == "RSPL" || pair.type == "RAPL") ? 1 : 0;
  const long col1 = column_of ? pair.indkm1 : 1, col2 = column_of ? pair.indk : 1;
  const bool wind = composite_wind_request();
  const int P = pair.p, P1 = pair.p1;

  if (pair.loaded_first) {
    numpm_trace();
    level_test(false);
    const std::string text = wind ? left_adjusted_in_place(rc::CGROUPS(k - 1))
                                  : (P1 >= 1 && P1 <= al2::CTITRE2.extent(1) ? left_adjusted_in_place(al2::CTITRE2(P1))
                                                                            : std::string());
    std::string file;
    const bool with_file = pair.two_files && pair.file1 >= 1;
    if (with_file) file = left_adjusted_in_place(fd::CFILEDIAS(pair.file1));
    const bool show_level = pair.idifk == 2 && pair.niv1 != pair.niv2;
    const int end = describe(text, with_file ? &file : nullptr, show_level ? &pair.niv1 : nullptr, pair.tc, k - 1,
                             pair.indkm1, al2::XTRAJT2, col1);
    put(end, minus ? ") - " : ") + ");
    kept::ILENC = end + 4;
  } else {
    kept::YCAR = support::fit(support::adjustl(modd_tit::CTITB3), kTitleLength) +
                 std::string(kept::kDescriptionLength - kTitleLength, ' ');
    const int l = ycar_trimmed();
    put(l + 1, minus ? " - " : " + ");
    kept::ILENC = l + 4;
  }
  {
    const std::string text = wind ? std::string(rc::CGROUPS(k))
                                  : (P >= 1 && P <= al::CTITRE.extent(1) ? left_adjusted_in_place(al::CTITRE(P))
                                                                        : std::string());
    std::string file;
    const bool with_file = pair.two_files && pair.file2 >= 1;
    if (with_file) file = left_adjusted_in_place(fd::CFILEDIAS(pair.file2));
    const bool show_level = pair.idifk == 2 && pair.niv1 != pair.niv2;
    const int end = describe(text, with_file ? &file : nullptr, show_level ? &pair.niv2 : nullptr, pair.tc, k,
                             pair.indk, al::XTRAJT, col2);
    if (pair.tc == TimeCase::Single) say({" YCAR ", std::string(support::trim_right(kept::YCAR))});
    put(end, ")");
  }
  if (pair.tc != TimeCase::Range && pair.loaded_first) {
    numpm_trace();
    level_test(true);
  }
  if (pair.tc == TimeCase::Range) {
    level_test(true);
    trace({" INIV1 INIV2 diff_oper", pair.niv1, pair.niv2});
    if (pair.idifk == 2)
      trace({" **diff_oper IDIFK size(XVAR) ", pair.idifk, al::XVAR.extent(1), al::XVAR.extent(2), al::XVAR.extent(3),
             al::XVAR.extent(4), al::XVAR.extent(5), al::XVAR.extent(6)});
  }
  if (pair.loaded_first) modd_tit::LTITDEF = false;
  if (support::equal_padded(modd_tit::CTITB3, "DEFAULT"))
    modd_tit::CTITB3 = support::fit(support::adjustl(kept::YCAR.substr(0, kTitleLength)), kTitleLength);
  say({" CTITB3 ", modd_tit::CTITB3});
}

// X := s X + Y over the paired times (and levels), for the field and the
// wind components.
void combine_pair(const Pair &pair, MissingValue missing) {
  const float sign = rc::LMINUS ? -1.f : 1.f;
  const bool by_level = pair.idifk == 2;
  // Traces of a range combined level to level: the second field's section
  // before and after.
  const bool section_trace = tracing() && pair.tc == TimeCase::Range && by_level;
  if (section_trace) {
    say(section_values(" AV ", al::XVAR, pair.niv2, pair.times, pair.indk, pair.p));
    say({" INDKM1 ", pair.indkm1, " K ", pair.k, " NPROCDIA(1,K) ", rc::NPROCDIA(1, pair.k)});
  }
  auto apply = [&](Field &x, const Field &y, long n2, long n1) {
    combine(x, y, n2, n1, pair.p, pair.p1, pair.times, by_level, pair.niv2, pair.niv1, sign, missing);
  };
  apply(al::XVAR, al2::XVAR2, pair.indk, pair.indkm1);
  if (section_trace) say(section_values(" AP ", al::XVAR, pair.niv2, pair.times, pair.indk, pair.p));
  if (pt::XUMEM.allocated()) apply(pt::XU, pt::XUMEM, 1, 1);
  if (pt::XVMEM.allocated()) apply(pt::XV, pt::XVMEM, 1, 1);
}

}  // namespace

const char *diff_oper_description() { return kept::YCAR.c_str(); }

void diff_oper(int k) {
  if (!accepted_request(k)) return;
  trace({" ** Diff_oper NUMPM(MAX(K-1,1)),K-1,K ", numpm(std::max(k - 1, 1)), numpm(k - 1), numpm(k), " K argument ",
         k});
  TimeCurveMissingValue swap;
  swap.use_time_curve_value();
  const MissingValue missing;
  start_description(k);

  Pair pair;
  pair.k = k;
  // Files of the two operands, when they differ.
  pair.two_files = fd::NUMFILECUR2 != fd::NUMFILECUR;
  pair.file2 = pair.two_files ? fd::file_slot(fd::NUMFILECUR) : 0;
  pair.file1 = pair.two_files ? fd::file_slot(fd::NUMFILECUR2) : 0;
  if (!check_selections(pair) || !pair_times(pair)) return;
  pair_levels(pair);
  if (!check_fields(pair)) return;
  align_grids(pair);
  describe_pair(pair);
  combine_pair(pair, missing);
}

}  // namespace zephlot
