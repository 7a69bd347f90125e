#include "zephlot/dispatch/dispatch_loops.hpp"

#include <algorithm>
#include <cmath>

#include "model_files/modd_dim1.hpp"
#include "support/format.hpp"
#include "zephlot/directives/request_ranges.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"

namespace zephlot::dispatch {

namespace {

namespace r = modd_resolvcar;
// Most levels one value range may draw.
constexpr long kMaxRangeLevels = 2500;

template <class Array>
void release(Array &a) {
  if (a.allocated()) a.deallocate();
}

}  // namespace

void fail(const std::vector<Line> &lines) {
  for (const Line &l : lines) say(l);
  modd_dispatch_work::release_work_arrays();
  modd_alloc_fordiachro::LPBREAD = true;
}

const std::string &process_text(const support::FArray<std::string, 1> &texts, int p) {
  static const std::string none;
  return texts.allocated() && p >= 1 && p <= texts.extent(1) ? texts(p) : none;
}

Line window_values() {
  using namespace modd_dim1;
  return {" NIINF=", NIINF, " NISUP=", NISUP, " NJINF=", NJINF, " NJSUP=", NJSUP};
}

bool build_time_loop(int kloop, int n, int ntimes, TimeLoop &loop) {
  loop = TimeLoop{};
  loop.range = r::LTINCRDIA(kloop, n);
  if (loop.range) {
    const int first = r::NTIMEDIA(1, kloop, n), last = r::NTIMEDIA(2, kloop, n), step = r::NTIMEDIA(3, kloop, n);
    if (step == 0) {
      fail({{" oper_process : pas de temps nul dans la plage de temps de la partie " + std::to_string(kloop) +
            " ; partie non tracee"}});
      return false;
    }
    loop.ilenw = time_range_passes(first, last, step);
    loop.itimend = loop.ilenw > 0 ? first + step * (loop.ilenw - 1) : first;
    loop.last_value = loop.itimend;
    if (loop.ilenw > 0 && (first < 1 || first > ntimes || loop.itimend < 1 || loop.itimend > ntimes)) {
      fail({{" oper_process : plage de temps " + std::to_string(first) + " a " + std::to_string(last) +
            " hors des " + std::to_string(ntimes) + " temps du groupe ; partie non tracee"}});
      return false;
    }
    for (int k = 0; k < loop.ilenw; ++k) {
      loop.jloopt.push_back(first + k * step);
      loop.nloopt.push_back(first + k * step);
    }
  } else {
    loop.ilenw = std::clamp(r::NBTIMEDIA(kloop, n), 0, r::kMaxListEntries);
    loop.last_value = loop.ilenw;
    for (int j = 1; j <= loop.ilenw; ++j) {
      const int t = r::NTIMEDIA(j, kloop, n);
      if (t < 1 || t > ntimes) {
        fail({{" oper_process : temps " + std::to_string(t) + " absent des " + std::to_string(ntimes) +
              " temps du groupe ; partie non tracee"}});
        return false;
      }
      loop.jloopt.push_back(j);
      loop.nloopt.push_back(t);
    }
  }
  return true;
}

bool build_level_loop(int kloop, LevelLoop &loop) {
  loop = LevelLoop{};
  const int nk = r::NBLVLKDIA(kloop, 1);
  // A level value as a whole number (truncated), kept within the integers.
  const auto whole = [](double x) { return static_cast<int>(std::clamp(std::trunc(x), -2.0e9, 2.0e9)); };
  if (nk != 0) {
    loop.model = true;
    for (int j = 1; j <= std::min(nk, r::kMaxLevelEntries); ++j)
      loop.levels.push_back(Level{r::NLVLKDIA(j, kloop, 1), 0.f, j});
  } else if (r::LZINCRDIA(kloop)) {
    const double start = r::XLVLZDIA(1, kloop), end = r::XLVLZDIA(2, kloop), step = r::XLVLZDIA(3, kloop);
    if (step == 0.) {
      fail({{" oper_process : pas nul dans la plage de niveaux de la partie " + std::to_string(kloop) +
            " ; partie non tracee"},
           {" donnez le pas de la plage avec _BY_ (par exemple _Z_500_TO_2000_BY_500)"}});
      return false;
    }
    const long count = value_range_count(static_cast<float>(start), static_cast<float>(end), static_cast<float>(step));
    if (count > kMaxRangeLevels) {
      fail({{" oper_process : la plage de niveaux de la partie " + std::to_string(kloop) + " donne " +
            std::to_string(count) + " niveaux, plus de " + std::to_string(kMaxRangeLevels) + " ; partie non tracee"}});
      return false;
    }
    for (long k = 0; k < count; ++k) {
      const float z = value_range_level(static_cast<float>(start), static_cast<float>(step), k);
      loop.levels.push_back(Level{whole(z), z, 0});
    }
  } else {
    for (int j = 1; j <= std::min(r::NBLVLZDIA(kloop), r::kMaxListEntries); ++j) {
      const float z = r::XLVLZDIA(j, kloop);
      loop.levels.push_back(Level{whole(z), z, 0});
    }
  }
  return true;
}

void publish_level(const LevelLoop &loop, const Level &l) {
  if (loop.model) r::NLOOPK = l.nloopk;
  else r::XLOOPZ = l.xloopz;
}

void set_superposition(int kloop, bool reset_whatever_parts) {
  using modd_super::LSUPER, modd_super::NSUPER;
  if (r::NSUPERDIA > 1) {
    if (r::LMINUS || r::LPLUS) {
      LSUPER = false;
      for (int i = 1; i <= std::min(r::NBPM, r::kMaxSeparators); ++i)
        if (r::NUMPM(i) == 3) LSUPER = r::NBPM > 1;
    } else {
      LSUPER = true;
    }
    if (kloop == 1) NSUPER = 0;
  } else {
    LSUPER = false;
    if (reset_whatever_parts && kloop == 1) NSUPER = 0;
  }
}

bool composite_wind() {
  return r::LUMVM || r::LUTVT || r::LMUMVM || r::LMUTVT || r::LULMWM || r::LULTWT || r::LULM || r::LULT ||
         r::LVTM || r::LVTT || r::LSUMVM || r::LSUTVT || r::LDIRWM || r::LDIRWT || r::LMLSUMVM || r::LMLSUTVT;
}

Line time_distance_head() {
  return {r::LPXT ? " _PXT_ --> Profil horizontal // X f(t) demande" : " _PYT_ --> Profil horizontal // Y f(t) demande"};
}

bool time_distance_direction_fits(int ni, int nj) {
  if (r::LPXT && ni == 1 && nj > 1) {
    fail({time_distance_head(),
          {" La fenetre est une colonne (NIINF=NISUP) : demandez _PYT_ ou definissez NIINF,NISUP. "
           "Valeurs actuelles :"},
          window_values()});
    return false;
  }
  if (!r::LPXT && nj == 1 && ni > 1) {
    fail({time_distance_head(),
          {" La fenetre est une ligne (NJINF=NJSUP) : demandez _PXT_ ou definissez NJINF,NJSUP. "
           "Valeurs actuelles :"},
          window_values()});
    return false;
  }
  return true;
}

bool window_inside_field(int ii, int ij) {
  using namespace modd_dim1;
  const int i1 = NIINF - modd_type_and_lh::NIL + 1, i2 = NISUP - modd_type_and_lh::NIL + 1;
  const int j1 = NJINF - modd_type_and_lh::NJL + 1, j2 = NJSUP - modd_type_and_lh::NJL + 1;
  if (NISUP >= NIINF && NJSUP >= NJINF && i1 >= 1 && i2 <= ii && j1 >= 1 && j2 <= ij) return true;
  // A window never set (the kinds of picture that do not resolve it) is not
  // one the user got wrong.
  const bool unset = NIINF == 0 || NISUP == 0 || NJINF == 0 || NJSUP == 0;
  fail({{unset ? " oper_process : fenetre NIINF,NISUP,NJINF,NJSUP non definie pour ce type de trace ; partie non tracee"
               : " oper_process : la fenetre NIINF,NISUP,NJINF,NJSUP sort du champ charge ; partie non tracee"},
        window_values(),
        {" champ charge : I de", modd_type_and_lh::NIL, " a", modd_type_and_lh::NIL + ii - 1, " J de",
         modd_type_and_lh::NJL, " a", modd_type_and_lh::NJL + ij - 1}});
  return false;
}

void allocate_xprdat_if_wanted(int columns) {
  if (!r::LPRDAT) return;
  release(r::XPRDAT);
  r::XPRDAT.resize(16, std::max(columns, 0));
}

void set_time_text(int nloopt) {
  const auto &xtrajt = modd_alloc_fordiachro::XTRAJT;
  if (!xtrajt.allocated() || nloopt < 1 || nloopt > xtrajt.extent(1) || xtrajt.extent(2) < 1) return;
  r::CTIMEC.resize(16, ' ');
  r::CTIMEC.replace(7, 8, support::format("(F8.0)", {xtrajt(nloopt, 1)}));
}

}  // namespace zephlot::dispatch
