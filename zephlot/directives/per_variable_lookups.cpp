/*
 * Finds settings registered for one plotted variable and writes them into the caller's arguments.
 * The settings lie in modd_resolvcar as parallel lists, names in one and values in another;
 * per_variable_key turns the field's text into a key, and registered or registered_index searches
 * the names for it. What is not registered falls back on the record's global values or on what the
 * caller passed in. Two results travel through the shared record, LOK and LISOLEVP, and the next
 * call of the same lookup overwrites them, so they must be read before it.
 */
#include "zephlot/directives/per_variable_lookups.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {
namespace {

using support::Item;
namespace rc = modd_resolvcar;

// The first word of TEXT (TEXT itself when it begins with a blank).
std::string first_word(std::string_view text) {
  // Callers left-adjust first, so a blank at 0 means an all-blank text, which trims to an empty
  // key.
  const std::size_t blank = text.find(' ');
  if (blank == 0 || blank == std::string_view::npos) return std::string(support::trim_right(text));
  return std::string(text.substr(0, blank));
}

// An optional keeps "not registered" apart from a registered value of 0.
template <class T>
std::optional<T> registered(const std::vector<std::string> &names, const std::vector<T> &values,
                            std::string_view key) {
  // Stops at the shorter list, so a name without a value is never read; of two equal names the
  // first wins.
  for (std::size_t j = 0; j < names.size() && j < values.size(); ++j)
    if (support::equal_padded(names[j], key)) return values[j];
  return std::nullopt;
}

// The index counts from 0 and also serves the lists parallel to NAMES.
int registered_index(const std::vector<std::string> &names, std::string_view key) {
  for (std::size_t j = 0; j < names.size(); ++j)
    if (support::equal_padded(names[j], key)) return static_cast<int>(j);
  return -1;
}

void interval_message(int mode) {
  say({" AVEC NIMNMX = ", mode, " VOUS DEVEZ FOURNIR DANS XDIAINT (OU",
       " XDIAINT_PROCESSUS) UN INTERVALLE D'ISOCONTOURS NON NUL."});
}

}  // namespace

// "MASK1 THT" gives "THT" and "MASK1" gives "MASK1". MASK may stand in either word: "THT MASK1"
// gives "MASK1".
std::string per_variable_key(std::string &name) {
  name = support::adjustl(name);
  std::string work = name;
  if (work.find("MASK") != std::string::npos) {
    // The variable is the second word: the first names the mask. A text
    // of one word keeps that word.
    const std::size_t blank = work.find(' ');
    if (blank != std::string::npos) {
      // Adjusted again because several blanks may separate the two words.
      const std::string second = support::adjustl(support::trim_right(std::string_view(name).substr(blank + 1)));
      if (!support::is_blank(second)) work = second;
    }
  }
  return first_word(work);
}

void readmnmx_ft_pvkt(std::string &name, float &lower, float &upper) {
  const std::string key = per_variable_key(name);
  if (tracing()) {
    say({" **READMNMX_FT_PVKT YCARIN ", support::trim_right(name)});
    say({" **READMNMX_FT_PVKT JM,NBFTMN,NBFTMX ", static_cast<int>(key.size()), rc::NBFTMN, rc::NBFTMX});
  }
  // Each bound is looked up on its own, so one may be written while the other keeps the caller's
  // value.
  const auto low = registered(rc::CFTMN, rc::XFTMN, key);
  if (low) {
    lower = *low;
    say({" MIN ENREGISTRE SOUS LA FORME XPVMIN_", key, " UTILISE: ", *low});
  } else {
    say({" AUCUN MIN USER ENREGISTRE POUR :  ", key});
  }
  const auto high = registered(rc::CFTMX, rc::XFTMX, key);
  if (high) {
    upper = *high;
    say({" MAX ENREGISTRE SOUS LA FORME XPVMAX_", key, " UTILISE: ", *high});
  } else {
    say({" AUCUN MAX USER ENREGISTRE POUR :  ", key});
  }
  // Tests presence, not value: a registered bound of 0 counts.
  rc::LOK = low && high;
  if (!rc::LOK) say({" CALCUL AUTOMATIQUE DES BORNES POUR : ", key});
  trace({" **READMNMX_FT_PVKT LOK ", rc::LOK});
}

std::vector<std::string> curve_bounds_for_none_of(const std::vector<std::string> &keys) {
  std::vector<std::string> names;
  bool all_bounded = true;
  // One key lacking one bound is enough to go on; an empty KEYS leaves the flag true and returns
  // no names.
  for (const std::string &k : keys)
    if (registered_index(rc::CFTMN, k) < 0 || registered_index(rc::CFTMX, k) < 0) all_bounded = false;
  if (all_bounded) return names;
  // Names of minima come first, then those found among the maxima alone. With key THT, minima for
  // RVT and THT and a maximum for RVT, THT lacks its maximum and the result is RVT.
  for (const auto *list : {&rc::CFTMN, &rc::CFTMX})
    for (const std::string &n : *list) {
      const std::string name(support::trim(n));
      if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) continue;
      if (std::none_of(keys.begin(), keys.end(), [&](const std::string &k) { return support::equal_padded(n, k); }))
        names.push_back(name);
    }
  return names;
}

void readcol_ft_pvkt(std::string_view name, int &colour) {
  colour = 0;
  if (rc::NBCOLI == 0) return;
  // No MASK step here: "MASK1 THT" is looked up as "MASK1", unlike in the other lookups.
  const std::string key = first_word(support::adjustl(name));
  colour = registered(rc::CCOLI, rc::NCOLI, key).value_or(0);
}

void readmnmxint_iso(int &mode, std::string &name, float &minimum, float &maximum, float &interval) {
  const std::string key = per_variable_key(name);
  const float given_interval = interval;
  // Cleared so that 0 further down means "no interval of its own"; the caller's value is kept for
  // the fallback.
  interval = 0.f;

  const auto low = registered(rc::CISOMN, rc::XISOMN, key);
  const auto high = registered(rc::CISOMX, rc::XISOMX, key);
  const auto step = registered(rc::CISOINT, rc::XISOINT, key);
  if (low) minimum = *low;
  else say({" AUCUN MIN USER ENREGISTRE POUR :  ", key});
  if (high) maximum = *high;
  else say({" AUCUN MAX USER ENREGISTRE POUR :  ", key});
  if (step) interval = *step;
  else say({" AUCUN INT USER ENREGISTRE POUR :  ", key});
  // A full set is taken without any check, and MODE stays as it is.
  if (low && high && step) return;

  // Not all three registered: the global extremes, with the variable's own
  // interval when it has one.
  say({" UTILISATION DES VALEURS DE XISOMIN,XISOMAX,XDIAINT POUR : ", key});
  // A registered interval of 0 is replaced by the caller's as well.
  if (interval == 0.f) interval = given_interval;
  if (mode != 0 && mode != 1) return;

  if (interval == 0.f) {
    // Equal, non-zero extremes ask for a single isoline, which needs no interval.
    if (rc::XISOMIN == rc::XISOMAX && rc::XISOMIN != 0.f) {
      minimum = rc::XISOMIN;
      maximum = rc::XISOMAX;
      return;
    }
    // Called before MODE changes, so that the message shows the rejected mode.
    interval_message(mode);
    say({" NIMNMX FORCE A LA VALEUR -1"});
    mode = -1;
    return;
  }
  // Mode 0 needs just the interval; the global extremes are not copied.
  if (mode == 0) return;
  const float range = rc::XISOMAX - rc::XISOMIN;
  // The range must hold at least one interval: 280 to 300 by 5 gives 4 and passes, by 30 gives
  // 0.67 and fails. The division is sound because an interval of 0 has already returned.
  if (rc::XISOMAX == rc::XISOMIN || (range >= 0.f && range / interval >= 1.0f)) {
    minimum = rc::XISOMIN;
    maximum = rc::XISOMAX;
    return;
  }
  interval_message(mode);
  say({" DANS XISOMIN (OU XISOMIN_PROCESSUS)  et XISOMAX (OU",
       " XISOMAX_PROCESSUS) DES VALEURS EXTREMES D'ISOCONTOURS COHERENTES"});
  say({" VALEURS ACTUELLES XISOMIN,XISOMAX,XDIAINT :", rc::XISOMIN, rc::XISOMAX, rc::XDIAINT});
  say({" NIMNMX FORCE A LA VALEUR -1"});
  mode = -1;
}

void readxisolevp(std::string &name, int &count, std::span<float> levels) {
  const std::string key = per_variable_key(name);
  // Cleared first, so that the flag of an earlier variable does not survive a failed lookup.
  rc::LISOLEVP = false;
  const int j = rc::NBISOLEVP == 0 ? -1 : registered_index(rc::CISOLEVP, key);
  if (j >= 0 && !levels.empty()) {
    // XISOLEVP counts rows and columns from 1, the name lists from 0.
    const int column = j + 1;
    int n = std::min<int>(rc::NLENP[static_cast<std::size_t>(j)], static_cast<int>(levels.size()));
    // With room for 3 and a stored length of 5, three values are copied and the third then gives
    // way to the end mark, leaving two levels.
    for (int i = 1; i <= n; ++i) levels[static_cast<std::size_t>(i - 1)] = rc::XISOLEVP(i, column);
    // A list cut to the caller's size still ends with its 9999.
    if (n < rc::NLENP[static_cast<std::size_t>(j)]) levels[static_cast<std::size_t>(n - 1)] = rc::kListEnd;
    count = n;
    rc::LISOLEVP = true;
    if (rc::NVERBIA >= 5) {
      std::vector<Item> trace{" READXISOLEVP NLENP PISOLEVP ", count};
      for (int i = 0; i < count; ++i) trace.emplace_back(levels[static_cast<std::size_t>(i)]);
      say(trace);
    }
    say({" UTILISATION DES VALEURS ENREGISTREES sous la forme XISOLEV_PROC= "});
    say({" POUR : ", key});
    std::vector<Item> values;
    // Leaves out the closing end mark.
    for (int i = 0; i + 1 < count; ++i) values.emplace_back(levels[static_cast<std::size_t>(i)]);
    say(values);
    return;
  }
  say({" AUCUNE VALEUR USER ENREGISTREE POUR : ", key, " sous la forme XISOLEV_PROC= "});
  say({" UTILISATION DES VALEURS DE XISOLEV= (si elles existent) POUR : ", key});
  // The global list is just printed, up to its end mark; LEVELS is not filled from it.
  const auto end = std::find(rc::XISOLEV.begin(), rc::XISOLEV.end(), rc::kListEnd);
  if (end != rc::XISOLEV.end()) {
    std::vector<Item> values(rc::XISOLEV.begin(), end);
    say(values);
  }
}

void readrefint_iso(std::string &name, float field_min, float field_max, float &interval, std::span<float> levels) {
  const std::string key = per_variable_key(name);
  const float given_interval = interval;
  const auto own_reference = registered(rc::CISOREF, rc::XISOREFP, key);
  const auto own_interval = registered(rc::CISOINT, rc::XISOINT, key);
  if (!own_reference) say({" AUCUN REF USER ENREGISTRE POUR :  ", key});
  if (!own_interval) say({" AUCUN INT USER ENREGISTRE POUR :  ", key});

  float reference = 0.f;
  // One of the two alone is not used, though a lone interval is in readmnmxint_iso.
  if (own_reference && own_interval) {
    reference = *own_reference;
    interval = *own_interval;
  } else {
    // Not both registered: the global reference and interval.
    say({" UTILISATION DES VALEURS DE XISOREF,XDIAINT POUR : ", key});
    interval = rc::XDIAINT != 0.f ? rc::XDIAINT : given_interval;
    reference = rc::XISOREF;
    // A global reference outside the field moves to the middle: for a field from 280 to 300, 0
    // becomes 290.
    if (field_min > reference || reference > field_max) {
      reference = (field_min + field_max) * 0.5f;
      if (rc::NVERBIA > 5) {
        say({"TABmin-max= ", field_min, field_max});
        say({"ISO REF hors des valeurs extremes du champ = ", rc::XISOREF});
        say({"ISO REF calcule = ", reference});
      }
    }
  }

  const std::size_t n = levels.size();
  if (n == 0) return;
  // Written as a negation so that a NaN interval ends here too.
  if (!(interval > 0.f)) {
    say({" INTERVALLE D'ISOCONTOURS NUL OU NEGATIF (", interval, ") POUR : ", key,
         " ; SEULE L'ISOLIGNE DE REFERENCE EST TRACEE"});
    levels[0] = reference;
    return;
  }

  // Levels below and above the reference, nearest first; at most N in all.
  std::vector<float> work(n, 0.f);
  work[0] = reference;
  std::vector<float> below, above;
  int ii = 1, iimin = 1, iimax = 1;
  bool cut = false;
  float down = reference, up = reference;
  // Steps down and up in turn, so a full list holds the nearest levels. For a field from 0 to 10,
  // reference 5 and interval 2 it finds 3, 7, 1, 9; with room for 3 it stops after 3 and 7.
  for (std::size_t k = 0; k < n && !cut; ++k) {
    down -= interval;
    // Strict comparison: a level equal to an extreme is not kept.
    if (down > field_min) {
      // Tested before storing, which keeps II within N; CUT then means that a further level did
      // exist.
      if (static_cast<std::size_t>(ii) == n) {
        cut = true;
        break;
      }
      below.push_back(down);
      work[static_cast<std::size_t>(ii++)] = down;
      iimin = ii;
    }
    up += interval;
    if (field_max > up) {
      if (static_cast<std::size_t>(ii) == n) {
        cut = true;
        break;
      }
      above.push_back(up);
      work[static_cast<std::size_t>(ii++)] = up;
      iimax = ii;
    }
  }
  if (cut) {
    say({" PLUS DE ", static_cast<int>(n), " ISOLIGNES ENTRE LES EXTREMES DU CHAMP POUR : ", key,
         " ; SEULES LES ", static_cast<int>(n), " PLUS PROCHES DE LA REFERENCE SONT TRACEES"});
  }
  if (rc::NVERBIA > 4) say({"IIMIN,IIMAX,II= ", iimin, iimax, ii});
  if (rc::NVERBIA > 5) {
    std::vector<Item> trace{"ZISOLEV= "};
    for (float v : work) trace.emplace_back(v);
    say(trace);
  }

  if (ii == 1) {
    levels[0] = reference;
  } else if (ii == 2) {
    levels[0] = reference;
    levels[1] = below.empty() ? above.front() : below.front();
  } else {
    std::size_t k = 0;
    // BELOW runs away from the reference, so it is read backwards: 3, 1 becomes 1, 3, followed by
    // 5, 7, 9.
    for (auto it = below.rbegin(); it != below.rend(); ++it) levels[k++] = *it;
    levels[k++] = reference;
    for (float v : above) levels[k++] = v;
  }
  if (rc::NVERBIA > 5) say({"II= ", ii});
}

}  // namespace zephlot
