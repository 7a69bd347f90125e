/*
 * Refusals go through fail, and the functions that use it also return false so that the caller can
 * leave the part. Requests and results pass largely through shared module variables: the part
 * tables of modd_resolvcar, the window of modd_dim1 and the arrays of the loaded group, which must
 * be filled before these helpers run. The two loop builders turn the request of one part into
 * plain vectors of passes, and publish_level hands one level at a time back to the shared
 * variables. Window bounds are in model numbering, so the code subtracts NIL or NJL to reach
 * positions in the loaded arrays.
 */
#include "zephlot/dispatch/dispatch_loops.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model_files/modd_dim1.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/directives/request_ranges.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/plots/curves/varfct.hpp"
#include "zephlot/plots/horizontal/traceh_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_memgriuv.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"

namespace zephlot::dispatch {

namespace {

namespace rc = modd_resolvcar;
namespace d1 = modd_dim1;

// Most levels one value range may draw.
constexpr long kMaxRangeLevels = 2500;

// Tests the allocation first, so the array may be in either state.
template <class Array>
void release(Array &a) {
  if (a.allocated()) a.deallocate();
}

}  // namespace

// This does not throw or leave the calling function: each caller has to return its own refusal
// right after it.
void fail(const std::vector<Line> &lines) {
  for (const Line &l : lines) say(l);
  modd_dispatch_work::release_work_arrays();
  modd_alloc_fordiachro::LPBREAD = true;
}

// The result is a reference, either into the table or to one shared empty string, so it must not
// be kept past a reallocation of the table.
const std::string &process_text(const support::FArray<std::string, 1> &texts, int p) {
  static const std::string none;
  return texts.allocated() && p >= 1 && p <= texts.extent(1) ? texts(p) : none;
}

// Leading blanks go first, since a blank at position 0 would wipe the whole text. For "m/s wind"
// the first blank is at 3, and the 19 characters from there to the end become blanks.
std::string unit_first_word(std::string_view unit) {
  std::string word = support::fit(support::adjustl(unit), 22);
  if (const std::size_t blank = word.find(' '); blank != std::string::npos) word.replace(blank, 22 - blank, 22 - blank, ' ');
  return word;
}

Line window_values() {
  return {" NIINF=", d1::NIINF, " NISUP=", d1::NISUP, " NJINF=", d1::NJINF, " NJSUP=", d1::NJSUP};
}

// An empty request is not a refusal: it returns true with no passes. After a refusal LOOP may be
// partly filled and must not be run.
bool build_time_loop(int kloop, int n, int ntimes, TimeLoop &loop) {
  loop = TimeLoop{};
  const PartTimes asked = part_times(kloop, n);
  loop.range = asked.range;
  loop.ilenw = asked.count();
  if (loop.range) {
    if (asked.step == 0) {
      fail({{" oper_process : pas de temps nul dans la plage de temps de la partie " + std::to_string(kloop) +
            " ; partie non tracee"}});
      return false;
    }
    // For times 1 to 10 by 4 the passes are 1, 5 and 9, so itimend is 9 while asked_end is 10. A
    // range without passes falls back to its first time.
    loop.itimend = loop.ilenw > 0 ? asked.time(loop.ilenw - 1) : asked.first;
    loop.asked_end = asked.last;
    // Testing the two ends is enough, because the steps between them run in one direction. The end
    // tested is the one reached, not the one asked for: 1 to 10 by 4 is accepted in a group of 9
    // times.
    if (loop.ilenw > 0 && (asked.first < 1 || asked.first > ntimes || loop.itimend < 1 || loop.itimend > ntimes)) {
      fail({{" oper_process : plage de temps " + std::to_string(asked.first) + " a " + std::to_string(asked.last) +
            " hors des " + std::to_string(ntimes) + " temps du groupe ; partie non tracee"}});
      return false;
    }
    loop.nloopt = asked.times();
    // In the range form the loop values are the time indices themselves, whereas the list form
    // below stores positions 1, 2, 3 and so on.
    loop.jloopt = loop.nloopt;
    return true;
  }
  // A list may be in any order, so every entry is tested; one bad time refuses the whole part.
  for (int j = 1; j <= loop.ilenw; ++j) {
    const int t = asked.time(j - 1);
    if (t < 1 || t > ntimes) {
      fail({{" oper_process : temps " + std::to_string(t) + " absent des " + std::to_string(ntimes) +
            " temps du groupe ; partie non tracee"}});
      return false;
    }
    loop.jloopt.push_back(j);
    loop.nloopt.push_back(t);
  }
  // back() is undefined on an empty vector, hence the test.
  loop.asked_end = loop.ilenw > 0 ? loop.nloopt.back() : 0;
  return true;
}

// A nonzero count of model levels wins over both value forms, and the range wins over the list of
// values.
bool build_level_loop(int kloop, LevelLoop &loop) {
  loop = LevelLoop{};
  const int nk = rc::NBLVLKDIA(kloop, 1);
  // A level value as a whole number (truncated), kept within the integers.
  const auto whole = [](double x) { return static_cast<int>(std::clamp(std::trunc(x), -2.0e9, 2.0e9)); };
  // iz is the model level and nloopk its place in the list: levels 5 and 12 give (5, 1) and (12,
  // 2), with xloopz left at 0.
  if (nk != 0) {
    loop.model = true;
    for (int j = 1; j <= std::min(nk, rc::kMaxLevelEntries); ++j)
      loop.levels.push_back(Level{rc::NLVLKDIA(j, kloop, 1), 0.f, j});
  } else if (rc::LZINCRDIA(kloop)) {
    const double start = rc::XLVLZDIA(1, kloop), end = rc::XLVLZDIA(2, kloop), step = rc::XLVLZDIA(3, kloop);
    if (step == 0.) {
      fail({{" oper_process : pas nul dans la plage de niveaux de la partie " + std::to_string(kloop) +
            " ; partie non tracee"},
           {" donnez le pas de la plage avec _BY_ (par exemple _Z_500_TO_2000_BY_500)"}});
      return false;
    }
    const long count = value_range_count(static_cast<float>(start), static_cast<float>(end), static_cast<float>(step));
    // The count is tested before any level is stored, so a tiny step cannot fill the vector first.
    if (count > kMaxRangeLevels) {
      fail({{" oper_process : la plage de niveaux de la partie " + std::to_string(kloop) + " donne " +
            std::to_string(count) + " niveaux, plus de " + std::to_string(kMaxRangeLevels) + " ; partie non tracee"}});
      return false;
    }
    for (long k = 0; k < count; ++k) {
      // Each value is asked for by its index rather than by adding the step to the previous level,
      // so rounding does not carry over from one level to the next.
      const float z = value_range_level(static_cast<float>(start), static_cast<float>(step), k);
      // iz loses the fraction, so 0.5 and 0.9 both give 0 and only xloopz tells them apart. The
      // limit of 2.0e9 is there because converting a double beyond the range of int is undefined.
      loop.levels.push_back(Level{whole(z), z, 0});
    }
  } else {
    for (int j = 1; j <= std::min(rc::NBLVLZDIA(kloop), rc::kMaxListEntries); ++j) {
      const float z = rc::XLVLZDIA(j, kloop);
      loop.levels.push_back(Level{whole(z), z, 0});
    }
  }
  return true;
}

// Only one of the two variables is written; the other keeps whatever an earlier part left in it.
void publish_level(const LevelLoop &loop, const Level &l) {
  if (loop.model) rc::NLOOPK = l.nloopk;
  else rc::XLOOPZ = l.xloopz;
}

void set_superposition(int kloop, bool reset_whatever_parts) {
  namespace su = modd_super;
  if (rc::NSUPERDIA > 1) {
    // With LMINUS or LPLUS, several parts alone do not make a superposition: some NUMPM entry must
    // be 3 and NBPM above 1. Entries 1 and 3 give true; a single entry 3 gives false.
    if (rc::LMINUS || rc::LPLUS) {
      su::LSUPER = false;
      for (int i = 1; i <= std::min(rc::NBPM, rc::kMaxSeparators); ++i)
        if (rc::NUMPM(i) == 3) su::LSUPER = rc::NBPM > 1;
    } else {
      su::LSUPER = true;
    }
    // NSUPER is cleared at the first part only, so that its value carries through the later parts.
    if (kloop == 1) su::NSUPER = 0;
  } else {
    su::LSUPER = false;
    if (reset_whatever_parts && kloop == 1) su::NSUPER = 0;
  }
}

void set_table_bounds(const support::FArray<float, 2> &table, long first, long last) {
  const ValidExtremes e = table_extremes(table, first, last);
  float lo = e.any ? e.min : 0.f, hi = e.any ? e.max : 0.f;
  valmnmx(lo, hi);
  // Bounds that are both 5 at this point become 4 and 6, which gives a constant table a range of
  // its own.
  if (std::fabs(hi - lo) < 1.e-4f) lo -= 1.f, hi += 1.f;
  rc::XPVMIN = lo, rc::XPVMAX = hi;
}

bool composite_wind() {
  return rc::LUMVM || rc::LUTVT || rc::LMUMVM || rc::LMUTVT || rc::LULMWM || rc::LULTWT || rc::LULM || rc::LULT ||
         rc::LVTM || rc::LVTT || rc::LSUMVM || rc::LSUTVT || rc::LDIRWM || rc::LDIRWT || rc::LMLSUMVM || rc::LMLSUTVT;
}

Line time_distance_head() {
  return {rc::LPXT ? " _PXT_ --> Profil horizontal // X f(t) demande" : " _PYT_ --> Profil horizontal // Y f(t) demande"};
}

// A window of a single point passes in both directions, as does one wider than a point along both
// axes.
bool time_distance_direction_fits(int ni, int nj) {
  if (rc::LPXT && ni == 1 && nj > 1) {
    fail({time_distance_head(),
          {" La fenetre est une colonne (NIINF=NISUP) : demandez _PYT_ ou definissez NIINF,NISUP. "
           "Valeurs actuelles :"},
          window_values()});
    return false;
  }
  if (!rc::LPXT && nj == 1 && ni > 1) {
    fail({time_distance_head(),
          {" La fenetre est une ligne (NJINF=NJSUP) : demandez _PXT_ ou definissez NJINF,NJSUP. "
           "Valeurs actuelles :"},
          window_values()});
    return false;
  }
  return true;
}

bool window_inside_field(int ii, int ij) {
  // Positions count from 1 in the loaded field: with NIL at 5, a window from 5 to 9 becomes 1 to 5
  // and needs ii of at least 5.
  const int i1 = d1::NIINF - modd_type_and_lh::NIL + 1, i2 = d1::NISUP - modd_type_and_lh::NIL + 1;
  const int j1 = d1::NJINF - modd_type_and_lh::NJL + 1, j2 = d1::NJSUP - modd_type_and_lh::NJL + 1;
  if (d1::NISUP >= d1::NIINF && d1::NJSUP >= d1::NJINF && i1 >= 1 && i2 <= ii && j1 >= 1 && j2 <= ij) return true;
  // A window never set (the kinds of picture that do not resolve it) is not
  // one the user got wrong.
  const bool unset = d1::NIINF == 0 || d1::NISUP == 0 || d1::NJINF == 0 || d1::NJSUP == 0;
  fail({{unset ? " oper_process : fenetre NIINF,NISUP,NJINF,NJSUP non definie pour ce type de trace ; partie non tracee"
               : " oper_process : la fenetre NIINF,NISUP,NJINF,NJSUP sort du champ charge ; partie non tracee"},
        window_values(),
        {" champ charge : I de", modd_type_and_lh::NIL, " a", modd_type_and_lh::NIL + ii - 1, " J de",
         modd_type_and_lh::NJL, " a", modd_type_and_lh::NJL + ij - 1}});
  return false;
}

void allocate_xprdat_if_wanted(int columns) {
  // Without LPRDAT an existing table is left as it is.
  if (!rc::LPRDAT) return;
  release(rc::XPRDAT);
  rc::XPRDAT.resize(16, std::max(columns, 0));
}

// The window must already lie within the group's arrays, as window_inside_field checks, because
// its bounds are used here as they stand.
support::FArray<float, 3> window_wind_at_mass_points(int component, int nloopt, int n, int p, int nk) {
  namespace lh = modd_type_and_lh;
  const auto &src = component == 1 ? modd_pt_for_ch_fordiachro::XU : modd_alloc_fordiachro::XVAR;
  const int axis = component == 1 ? 1 : 2;
  const bool on_mass = (component == 1 ? modd_memgriuv::NGRIU : modd_memgriuv::NGRIV) == 1;
  // Window point (i, j) is the group's point (i0 + i, j0 + j).
  const long i0 = d1::NIINF - lh::NIL, j0 = d1::NJINF - lh::NJL;
  const long ni = d1::NISUP - d1::NIINF + 1, nj = d1::NJSUP - d1::NJINF + 1;
  // The band of the group along the axis that the move reads: the window,
  // the group's next point beyond it, and three points at least where the
  // group has them.
  long lo = (axis == 1 ? i0 : j0) + 1, hi = lo + (axis == 1 ? ni : nj) - 1;
  if (!on_mass) {
    // hi is settled first because lo depends on it. In a group of 10 points, a window holding only
    // point 4 reads 3 to 5, and one holding only point 10 reads 8 to 10, which supplies the two
    // points needed to continue the last one.
    hi = std::min(hi + 1, src.extent(axis));
    lo = std::max(1L, std::min(lo, hi - 2));
  }
  // The band is widened only along the axis of the move; across it, it keeps the size of the
  // window.
  const long bi = axis == 1 ? hi - lo + 1 : ni, bj = axis == 1 ? nj : hi - lo + 1;
  support::FArray<float, 3> band(bi, bj, nk);
  for (long k = 1; k <= nk; ++k)
    for (long j = 1; j <= bj; ++j)
      for (long i = 1; i <= bi; ++i)
        band(i, j, k) = src(axis == 1 ? lo + i - 1 : i0 + i, axis == 1 ? j0 + j : lo + j - 1, k, nloopt, n, p);
  if (!on_mass) wind_to_mass_points(band, axis, component == 1 ? "U" : "V");
  support::FArray<float, 3> out(ni, nj, nk);
  // Shifting by lo drops the extra points. For the window holding only point 10, i0 is 9 and lo is
  // 8, so output point 1 comes from band point 3.
  for (long k = 1; k <= nk; ++k)
    for (long j = 1; j <= nj; ++j)
      for (long i = 1; i <= ni; ++i) out(i, j, k) = band(axis == 1 ? i0 + i - lo + 1 : i, axis == 1 ? j : j0 + j - lo + 1, k);
  return out;
}

void set_time_text(int nloopt) {
  const auto &xtrajt = modd_alloc_fordiachro::XTRAJT;
  // When the record time is not in the table, CTIMEC keeps its earlier text.
  if (!xtrajt.allocated() || nloopt < 1 || nloopt > xtrajt.extent(1) || xtrajt.extent(2) < 1) return;
  // The text must be long enough before the replacement, since std::string::replace throws when
  // its start lies past the end. Index 7 is character 8.
  rc::CTIMEC.resize(16, ' ');
  rc::CTIMEC.replace(7, 8, support::format("(F8.0)", {xtrajt(nloopt, 1)}));
}

namespace {

// Height of level K of station N at its first time; NaN when the group
// has none.
float station_height(int k, int n) {
  const auto &z = modd_alloc_fordiachro::XTRAJZ;
  if (!z.allocated() || k < 1 || k > z.extent(1) || z.extent(2) < 1 || n < 1 || n > z.extent(3)) return NAN;
  return z(k, 1, n);
}

}  // namespace

std::vector<int> station_levels(int kloop, int n) {
  // N indices beyond kNColumns share the last column of the level tables.
  const int column = std::clamp(n, 1, rc::kNColumns);
  const int asked = std::clamp(rc::NBLVLKDIA(kloop, column), 0, rc::kMaxLevelEntries);
  // Without loaded values held is 0, so each requested level is reported and dropped.
  const long held = modd_alloc_fordiachro::XVAR.allocated() ? modd_alloc_fordiachro::XVAR.extent(3) : 0;
  std::vector<int> levels;
  for (int i = 1; i <= asked; ++i) {
    const int k = rc::NLVLKDIA(i, kloop, column);
    if (k >= 1 && k <= held) levels.push_back(k);
    else say({" oper_process : niveau ", k, " absent des ", static_cast<int>(held),
              " niveaux de la station ; il n'est pas trace"});
  }
  std::sort(levels.begin(), levels.end());
  // The negated comparison also catches NaN, which a plain "less or equal" test would miss. If
  // level 1 is at 900 and level 3 at 300, levels 1, 2, 3 become 3, 2, 1; a single level is
  // unaffected.
  if (!levels.empty() && !(station_height(levels.back(), n) > station_height(levels.front(), n)))
    std::reverse(levels.begin(), levels.end());
  const int kept = static_cast<int>(levels.size());
  // The kept levels overwrite the front of the list and the new count hides the old entries behind
  // them. A second call therefore starts from the filtered list and does not repeat the messages.
  for (int i = 1; i <= kept; ++i) rc::NLVLKDIA(i, kloop, column) = levels[static_cast<std::size_t>(i - 1)];
  rc::NBLVLKDIA(kloop, column) = kept;
  modd_type_and_lh::NKH = kept;
  return levels;
}

// This uses say instead of fail, because fail would set LPBREAD and release the work arrays.
bool pvkt_superposition_refused(int kloop, PvktBranch branch) {
  const bool per_level = rc::LPVKT || (branch == PvktBranch::Field3D && rc::LPVKT1);
  if (!per_level || rc::NSUPERDIA <= 1) return false;
  const int processes = rc::NBPROCDIA(kloop), levels = rc::NBLVLKDIA(kloop, 1), n = rc::NBNDIA(kloop);
  const bool per_n = branch == PvktBranch::Stations || branch == PvktBranch::Masks;
  // The N count matters only for stations and masks: one process, one level and three stations are
  // refused under Stations, while the same counts pass under Column.
  if (processes <= 1 && levels <= 1 && (!per_n || n <= 1)) return false;
  say({branch == PvktBranch::Field3D ? " _PVKT_ (_PVKT1_)  SUPERPOSITIONS : " : " _PVKT_  SUPERPOSITIONS : "});
  if (branch == PvktBranch::Stations) {
    say({"         On ne peut definir de part de d'autre 'de _ON_ qu'1 seul processus, 1 seul niveau, 1 seule station "});
  } else if (branch == PvktBranch::Masks) {
    say({"         On ne peut definir de part de d'autre 'de _ON_ qu'1 seul processus, 1 seul niveau, 1 seul masque"});
  } else {
    say({"         On ne peut definir de part de d'autre "});
    say({"de _ON_ qu'1 seul processus et 1 seul niveau"});
  }
  say({" Nb de niveaux demandes   : ", levels});
  say({" Nb de processus demandes : ", processes});
  if (branch == PvktBranch::Stations) say({" Nb de stations demandees : ", n});
  if (branch == PvktBranch::Masks) say({" Nb de masques demandes   : ", n});
  say({" *** MODIFIEZ VOTRE DIRECTIVE *** "});
  // The other parts' curves make the picture without this one.
  if (varfct_part_refused(kloop)) frame();
  return true;
}

}  // namespace zephlot::dispatch
