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

// Puts XSPVAL back on every return when the time curves' missing value was
// used.
struct MissingValue {
  bool swapped = false;
  float kept = 0.f;
  void use_time_curve_value() {
    if (rc::LFT || rc::LPVKT || rc::LFT1 || (rc::LPVKT1 && rc::LSPVALT)) {
      swapped = true;
      kept = modn_ncar::XSPVAL;
      modn_ncar::XSPVAL = rc::XSPVALT;
    }
  }
  ~MissingValue() {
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
             long iniv2, long iniv1, float sign, float spval) {
  const long ni = x.extent(1), nj = x.extent(2);
  const long nk = one_level ? 1 : x.extent(3);
  for (std::size_t it = 0; it < times.t2.size(); ++it)
    for (long kk = 1; kk <= nk; ++kk) {
      const long k2 = one_level ? iniv2 : kk, k1 = one_level ? iniv1 : kk;
      for (long j = 1; j <= nj; ++j)
        for (long i = 1; i <= ni; ++i) {
          float &va = x(i, j, k2, times.t2[it], n2, p2);
          const float vb = y(i, j, k1, times.t1[it], n1, p1);
          va = (va == spval || vb == spval) ? spval : sign * va + vb;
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

}  // namespace

const char *diff_oper_description() { return kept::YCAR.c_str(); }

void diff_oper(int k) {
  int IDIFK = 1;
  int INIV1 = 0, INIV2 = 0;
  if (k < 2 || k > rc::kMaxParts) {
    refuse({" **Diff_oper Operation IMPOSSIBLE . Pas de 1er operande pour cette partie "});
    return;
  }
  // A.
  if (rc::LEV || rc::LPR || rc::LTK) {
    refuse({kNon, kOnlyLevels1, kOnlyLevels2});
    return;
  }
  trace({" ** Diff_oper NUMPM(MAX(K-1,1)),K-1,K ", numpm(std::max(k - 1, 1)), numpm(k - 1), numpm(k), " K argument ",
         k});
  MissingValue missing;
  missing.use_time_curve_value();
  const float spval = modn_ncar::XSPVAL;

  // Start of the description: a later pair of the request extends it.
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

  // Files of the two operands, when they differ.
  const bool two_files = fd::NUMFILECUR2 != fd::NUMFILECUR;
  const int file2 = two_files ? fd::file_slot(fd::NUMFILECUR) : 0;
  const int file1 = two_files ? fd::file_slot(fd::NUMFILECUR2) : 0;

  // B.
  if (rc::NBNDIA(k) != 1 || rc::NBNDIA(k - 1) != 1) {
    refuse({" NB DE MASQUES (ou STATIONS) DEMANDES > 1 . PAS DE TRACE "});
    return;
  }
  const int INDK = rc::NNDIA(1, k), INDKM1 = rc::NNDIA(1, k - 1);
  // C.
  if (rc::NBLVLZDIA(k) == 1 && rc::NBLVLZDIA(k - 1) == 1 && !(rc::XLVLZDIA(1, k) == rc::XLVLZDIA(1, k - 1))) {
    refuse({kNon, kOnlyLevels1, kOnlyLevels2});
    say({" **Altitudes demandees : xlvlzdia(1,k-1),xlvlzdia(1,k) ", rc::XLVLZDIA(1, k - 1), rc::XLVLZDIA(1, k)});
    return;
  }
  if (!al::XVAR.allocated() || !al2::XVAR2.allocated()) {
    refuse({" **Diff_oper Operation IMPOSSIBLE . Un des 2 champs n'est pas charge "});
    return;
  }
  if (INDK < 1 || INDK > rc::kNColumns || INDKM1 < 1 || INDKM1 > rc::kNColumns) {
    refuse({" **Diff_oper Operation IMPOSSIBLE . Indice N hors du champ "});
    return;
  }
  trace({" DIFF_OPER  INDK INDKM1 ", INDK, INDKM1});
  trace({" DIFF_OPER  NBTIMEDIA(K,INDK) NBTIMEDIA(K-1,INDKM1) ", rc::NBTIMEDIA(k, INDK), rc::NBTIMEDIA(k - 1, INDKM1)});

  // Time case and its refusals.
  const bool one_process = rc::NBPROCDIA(k) == 1 && rc::NBPROCDIA(k - 1) == 1;
  TimeCase tc;
  Times times;
  if (rc::NBTIMEDIA(k, INDK) == 1 && rc::NBTIMEDIA(k - 1, INDKM1) == 1) {
    tc = TimeCase::Single;
    if (!one_process) return (void)refuse({kProcesses});  // D
    times.t2.push_back(rc::NTIMEDIA(1, k, INDK));
    times.t1.push_back(rc::NTIMEDIA(1, k - 1, INDKM1));
  } else if (!rc::LTINCRDIA(k, INDK)) {
    tc = TimeCase::List;
    const int n = rc::NBTIMEDIA(k, INDK);
    if (n != rc::NBTIMEDIA(k - 1, INDKM1)) return (void)refuse({kTimes});  // E
    if (!one_process) return (void)refuse({kProcesses});                   // F
    // A range on one side only cannot be paired entry by entry.
    if (rc::LTINCRDIA(k - 1, INDKM1)) return (void)refuse({kTimes, " (liste de temps d un cote, intervalle de l autre)"});
    for (int i = 1; i <= std::min(n, rc::kMaxListEntries); ++i) {
      times.t2.push_back(rc::NTIMEDIA(i, k, INDK));
      times.t1.push_back(rc::NTIMEDIA(i, k - 1, INDKM1));
    }
  } else {
    tc = TimeCase::Range;
    if (!one_process) return (void)refuse({kProcesses});  // G
    if (!rc::LTINCRDIA(k - 1, INDKM1)) return (void)refuse({kTimes, " (liste de temps d un cote, intervalle de l autre)"});
    const int f2 = rc::NTIMEDIA(1, k, INDK), l2 = rc::NTIMEDIA(2, k, INDK), s2 = rc::NTIMEDIA(3, k, INDK);
    const int f1 = rc::NTIMEDIA(1, k - 1, INDKM1), l1 = rc::NTIMEDIA(2, k - 1, INDKM1), s1 = rc::NTIMEDIA(3, k - 1, INDKM1);
    if (s2 == 0 || s1 == 0)
      return (void)refuse({" **Diff_oper Operation IMPOSSIBLE . Pas de temps nul dans un intervalle de temps "});
    if ((l2 - f2) / s2 != (l1 - f1) / s1) {  // H
      refuse({kTimes});
      say({" (", rc::XTIMEDIA(1, k - 1, INDKM1), " - (", rc::XTIMEDIA(2, k - 1, INDKM1), ") ET (", rc::XTIMEDIA(1, k, INDK),
           " - (", rc::XTIMEDIA(2, k, INDK), ")"});
      return;
    }
    const double q = static_cast<double>(l2 - f2) / s2;
    const long count = q < 0 ? 0 : static_cast<long>(std::floor(q)) + 1;
    for (long i = 0; i < count; ++i) {
      times.t2.push_back(f2 + i * s2);
      times.t1.push_back(f1 + i * s1);
    }
  }

  // Level pairing: one model level on each side.
  const int P = rc::NPROCDIA(1, k), P1 = rc::NPROCDIA(1, k - 1);
  const bool loaded_first = numpm(k - 1) == 0 || numpm(k - 1) == 3;
  const bool one_level = rc::NBLVLKDIA(k, INDK) == 1 && rc::NBLVLKDIA(k - 1, INDKM1) == 1;
  const int lev2 = rc::NLVLKDIA(1, k, INDK), lev1 = rc::NLVLKDIA(1, k - 1, INDKM1);
  const std::string type = modd_type_and_lh::CTYPE;
  const bool subdomain = type == "CART" || type == "MASK";
  const int iniv2 = subdomain ? lev2 + 1 - modd_type_and_lh::NKL : lev2;
  const int iniv1 = subdomain ? lev1 + 1 - al2::NKL2 : lev1;
  const bool level_to_level = one_level && (loaded_first || tc == TimeCase::Range);

  // Every check before anything is moved or combined.
  if (!check_pair(al::XVAR, al2::XVAR2, INDK, INDKM1, P, P1, times, level_to_level, iniv2, iniv1, "")) return;
  const char *const kNoWind = " **Diff_oper Operation IMPOSSIBLE . Composantes du vent absentes pour le 2eme champ ";
  if (pt::XUMEM.allocated()) {
    if (!pt::XU.allocated()) return (void)refuse({kNoWind});
    if (!check_pair(pt::XU, pt::XUMEM, 1, 1, P, P1, times, level_to_level, iniv2, iniv1, " (vent, 1ere composante)"))
      return;
  }
  if (pt::XVMEM.allocated()) {
    if (!pt::XV.allocated()) return (void)refuse({kNoWind});
    if (!check_pair(pt::XV, pt::XVMEM, 1, 1, P, P1, times, level_to_level, iniv2, iniv1, " (vent, 2eme composante)"))
      return;
  }
  const int IP = rc::NPROCDIA(std::clamp(rc::NBPROCDIA(k), 1, rc::kMaxListEntries), k);
  if (!al::NGRIDIA.allocated() || IP < 1 || IP > al::NGRIDIA.extent(1))
    return (void)refuse({" **Diff_oper Operation IMPOSSIBLE . Processus hors du champ "});

  // Grid alignment: the second field onto the first one's grid position.
  const int grid = al::NGRIDIA(IP);
  const int gridm = al::NGRIDIAM;
  if (grid != gridm) {
    if (type != "MASK") {
      say({" *** diff_oper NGRIDIAM, NGRIDIA(IP), interpolation ", gridm, grid});
      interp_grids(k);
    } else if (in_grid_positions(gridm) && in_grid_positions(grid)) {
      if (w_levels(gridm) != w_levels(grid)) {
        say({" *** diff_oper Type MASK NGRIDIAM, NGRIDIA(IP), interpolation en K sur la grille du 1er processus "
             "traite (NGRIDIAM) ",
             gridm, grid});
        interp_grids(k);
      } else {
        say({" *** diff_oper Type MASK NGRIDIAM, NGRIDIA(IP), pas d interpolation ", gridm, grid});
      }
    }
  }

  // Level pairing and description.
  const char *tag = tc == TimeCase::Single ? "1" : tc == TimeCase::List ? "2" : "3";
  auto level_test = [&](bool again) {
    if (!one_level) return;
    say({std::string(" diff_oper") + tag + (again ? "-2" : "") + " Niveaux en K de part et d autre de MINUS "});
    say({" K1= ", lev1, " K2= ", lev2});
    IDIFK = 2;
    INIV1 = iniv1;
    INIV2 = iniv2;
  };
  auto numpm_trace = [&] { trace({std::string(" diff_oper") + tag + " K NUMPM(K-1) ", k, numpm(k - 1)}); };
  const bool minus = rc::LMINUS;
  const long column_of = (type == "DRST" || type == "RSPL" || type == "RAPL") ? 1 : 0;
  const long col1 = column_of ? INDKM1 : 1, col2 = column_of ? INDK : 1;
  const bool wind = composite_wind_request();

  if (loaded_first) {
    numpm_trace();
    level_test(false);
    const std::string text = wind ? left_adjusted_in_place(rc::CGROUPS(k - 1))
                                  : (P1 >= 1 && P1 <= al2::CTITRE2.extent(1) ? left_adjusted_in_place(al2::CTITRE2(P1))
                                                                            : std::string());
    std::string file;
    if (two_files && file1 >= 1) file = left_adjusted_in_place(fd::CFILEDIAS(file1));
    const bool show_level = IDIFK == 2 && INIV1 != INIV2;
    const int end = describe(text, two_files && file1 >= 1 ? &file : nullptr, show_level ? &INIV1 : nullptr, tc, k - 1,
                             INDKM1, al2::XTRAJT2, col1);
    put(end, minus ? ") - " : ") + ");
    kept::ILENC = end + 4;
  } else {
    kept::YCAR = support::fit(support::adjustl(modd_tit::CTITB3), kTitleLength) + std::string(kept::kDescriptionLength - kTitleLength, ' ');
    const int l = ycar_trimmed();
    put(l + 1, minus ? " - " : " + ");
    kept::ILENC = l + 4;
  }
  {
    const std::string text = wind ? std::string(rc::CGROUPS(k))
                                  : (P >= 1 && P <= al::CTITRE.extent(1) ? left_adjusted_in_place(al::CTITRE(P))
                                                                        : std::string());
    std::string file;
    if (two_files && file2 >= 1) file = left_adjusted_in_place(fd::CFILEDIAS(file2));
    const bool show_level = IDIFK == 2 && INIV1 != INIV2;
    const int end = describe(text, two_files && file2 >= 1 ? &file : nullptr, show_level ? &INIV2 : nullptr, tc, k,
                             INDK, al::XTRAJT, col2);
    if (tc == TimeCase::Single) say({" YCAR ", std::string(support::trim_right(kept::YCAR))});
    put(end, ")");
  }
  if (tc != TimeCase::Range && loaded_first) {
    numpm_trace();
    level_test(true);
  }
  if (tc == TimeCase::Range) {
    level_test(true);
    trace({" INIV1 INIV2 diff_oper", INIV1, INIV2});
    if (IDIFK == 2)
      trace({" **diff_oper IDIFK size(XVAR) ", IDIFK, al::XVAR.extent(1), al::XVAR.extent(2), al::XVAR.extent(3),
             al::XVAR.extent(4), al::XVAR.extent(5), al::XVAR.extent(6)});
  }
  if (loaded_first) modd_tit::LTITDEF = false;
  if (support::equal_padded(modd_tit::CTITB3, "DEFAULT"))
    modd_tit::CTITB3 = support::fit(support::adjustl(kept::YCAR.substr(0, kTitleLength)), kTitleLength);
  say({" CTITB3 ", modd_tit::CTITB3});

  // Combination.
  const float sign = minus ? -1.f : 1.f;
  const bool by_level = IDIFK == 2;
  // Traces of a range combined level to level: the second field's section
  // before and after.
  const bool section_trace = tracing() && tc == TimeCase::Range && by_level;
  if (section_trace) {
    say(section_values(" AV ", al::XVAR, INIV2, times, INDK, P));
    say({" INDKM1 ", INDKM1, " K ", k, " NPROCDIA(1,K) ", rc::NPROCDIA(1, k)});
  }
  combine(al::XVAR, al2::XVAR2, INDK, INDKM1, P, P1, times, by_level, INIV2, INIV1, sign, spval);
  if (section_trace) say(section_values(" AP ", al::XVAR, INIV2, times, INDK, P));
  if (pt::XUMEM.allocated()) combine(pt::XU, pt::XUMEM, 1, 1, P, P1, times, by_level, INIV2, INIV1, sign, spval);
  if (pt::XVMEM.allocated()) combine(pt::XV, pt::XVMEM, 1, 1, P, P1, times, by_level, INIV2, INIV1, sign, spval);
}

}  // namespace zephlot
