/*
 * Turns the user's settings into CONPACK contour levels, and chooses labels, dash patterns, line
 * types, colours and hatch patterns for each superposed layer. set_contour_levels picks the source
 * of the levels from the mode and hands them to the package. N levels bound N+1 areas, whose fill
 * indices sit at 1 to N+1 of the colarea or hacharea table. Usable answers typed on the terminal
 * are journalled as they are read. A picture that cannot go on sets LPBREAD and returns false or
 * an empty optional, which the caller must test.
 */
#include "zephlot/graphics/contour_rules.hpp"

#include <algorithm>
#include <cmath>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/questions.hpp"
#include "zephlot/graphics/color_fordiachro.hpp"
#include "zephlot/graphics/fill_callbacks.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/colarea.hpp"
#include "zephlot/records/hacharea.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot::contour {

namespace {

namespace ha = modd_hach;
namespace nc = modn_ncar;
namespace rc = modd_resolvcar;

std::string trimmed(const std::string &s) { return std::string(support::trim_right(s)); }
std::string head(std::string_view routine) { return " " + std::string(routine) + " : "; }

// The user label list of layer L (1 to 4), when its switch is set.
std::optional<std::span<const int>> user_labels(int layer) {
  // The announced count is held between 0 and the size of the array. A switch that is set with an
  // empty or unallocated array still gives a list, an empty one, so labelled_level then labels
  // nothing instead of falling back to the label interval.
  auto list = [](bool on, int count, const support::FArray<int, 1> &values) -> std::optional<std::span<const int>> {
    if (!on) return std::nullopt;
    const std::size_t n = values.allocated() ? std::min<std::size_t>(std::max(count, 0), values.size()) : 0;
    return std::span<const int>(values.data(), n);
  };
  switch (layer) {
    case 1: return list(ha::LBLUSER1, ha::NLBL1, ha::XLBLUSER1);
    case 2: return list(ha::LBLUSER2, ha::NLBL2, ha::XLBLUSER2);
    case 3: return list(ha::LBLUSER3, ha::NLBL3, ha::XLBLUSER3);
    case 4: return list(ha::LBLUSER4, ha::NLBL4, ha::XLBLUSER4);
    default: return std::nullopt;
  }
}

void say_cut(int wanted, std::string_view routine) {
  say({head(routine), wanted, " niveaux d'isocontours demandes ; seuls les ", kMaxConpackLevels,
       " premiers sont traces (limite du logiciel graphique)"});
}

// Most indices a list may give: the size of the area tables.
constexpr int kMaxIndices = colarea::kSize;

// Returning nullopt_t lets a caller say why, set the break flag and leave with an empty optional
// in a single return statement.
std::nullopt_t abandon(std::initializer_list<support::Item> why) {
  say(why);
  modd_alloc_fordiachro::LPBREAD = true;
  return std::nullopt;
}

// An answer that cannot be used: its lines go to the journal as read, so
// that a replay meets the same answer and gives up the same way.
std::nullopt_t refuse(const IntegerAnswer &a, std::string_view routine) {
  journal_lines(a.lines);
  if (a.status == IntegerAnswer::Status::kEnd)
    return abandon({head(routine), "fin des entrees pendant la saisie des indices ; dessin abandonne"});
  if (a.status == IntegerAnswer::Status::kDirective)
    return abandon({head(routine), "pas de reponse a la question ; dessin abandonne"});
  return abandon({head(routine), "reponse non entiere : ", a.bad, " ; dessin abandonne"});
}

// Sets level J of modes 1 to 3: its areas, value, a line, and its label.
void set_level(int j, float v) {
  // PAI selects the level that the calls after it apply to, so it has to come first. Level j
  // separates area j below from area j + 1 above, the same numbering as the fill tables: two
  // levels give areas 1, 2 and 3. CLU 1 draws the line alone, 3 the line with its label.
  c_cpseti("PAI", j);
  c_cpseti("AIA", j + 1);
  c_cpseti("AIB", j);
  c_cpsetr("CLV", v);
  c_cpsetr("CLU", 1.f);
  if (labelled_level(j, v, layer_number(), false)) c_cpsetr("CLU", 3.f);
}

}  // namespace

// Without superposition the picture counts as the first layer, whatever NSUPER holds.
bool first_layer() { return !modd_super::LSUPER || modd_super::NSUPER == 1; }
int layer_number() { return first_layer() ? 1 : modd_super::NSUPER; }
bool superposed_layer(int n) { return modd_super::LSUPER && modd_super::NSUPER == n; }
bool hatched_layer() {
  const int n = modd_super::NSUPER;
  return (ha::LHACH1 && first_layer()) || (ha::LHACH2 && n == 2) || (ha::LHACH3 && n == 3) || (ha::LHACH4 && n == 4);
}

// Levels and label flags are read back from the package, so they must already be defined there, by
// set_contour_levels or by the package's own choice. The three vectors are appended to, not
// cleared: entry j - 1 describes level j only if they come in empty.
void set_dash_patterns(int incl, int kndot, std::vector<float> &values, std::vector<int> &labels,
                       std::vector<int> &dashes) {
  for (int j = 1; j <= incl; ++j) {
    float v = 0.f;
    int clu = 0, cld = 0;
    c_cpseti("PAI", j);
    c_cpgetr("CLV", &v);
    c_cpseti("CLD", dash_pattern(kndot, v));
    c_cpgeti("CLU", &clu);
    // The package keeps a dash pattern as text: "$" for a 1-bit, "'" for 0.
    char pattern[33] = {};
    c_cpgetc("CLD", pattern, sizeof pattern);
    // Rebuilds the number bit by bit, the first character being the highest bit: "$$''" gives 1,
    // 3, 6, then 12. Sixteen "$" give 65535, the solid line.
    for (const char *q = pattern; *q && (*q == '$' || *q == '\''); ++q) cld = 2 * cld + (*q == '$');
    values.push_back(v);
    labels.push_back(clu);
    dashes.push_back(cld);
  }
}

std::vector<int> area_fills(int n, bool patterns) {
  std::vector<int> v;
  for (int j = 1; j <= n; ++j) v.push_back(patterns ? hacharea::at(j) : colarea::at(j));
  return v;
}

// fills must hold one entry more than levels: each level is printed with the fill of the area
// below it, and the last fill, above the top level, goes on a line of its own.
void say_level_fills(std::span<const float> levels, std::span<const int> fills) {
  Line pairs;
  for (std::size_t j = 0; j < levels.size(); ++j) {
    pairs.emplace_back(levels[j]);
    pairs.emplace_back(fills[j]);
  }
  say(pairs);
  say({fills[levels.size()]});
}

// NCOLZERO is the number of an area, not a colour: the entry at that place in the table in use
// becomes 0. It must therefore run after the table has been filled.
void blank_interval(bool hatched, std::string_view routine) {
  if (!rc::LCOLZERO) return;
  const bool set = hatched ? hacharea::set(rc::NCOLZERO, 0) : colarea::set(rc::NCOLZERO, 0);
  if (!set)
    say({head(routine), "NCOLZERO=", rc::NCOLZERO, " hors des tables des surfaces (1 a ", colarea::kSize,
         ") : sans effet"});
}

// Reverses the first n entries of the shared colour table in place, only when the levels rise and
// the last index exceeds the first: 3, 4, 5 becomes 5, 4, 3. A second call then finds the last
// index below the first and leaves the table alone.
bool reverse_ramp(std::span<const float> levels, int n) {
  if (!nc::LCOLBR || levels.empty() || n < 2 || n > colarea::kSize) return false;
  if (!(levels.back() > levels.front() && colarea::at(n) > colarea::at(1))) return false;
  std::reverse(colarea::ICOL.begin(), colarea::ICOL.begin() + n);
  return true;
}

// n levels use the first n + 1 entries of the colour table. With levels 0, 10, 20, a value of -5
// takes entry 1, 10 takes entry 3 and 20 takes entry 4. A value that compares with nothing, such
// as a NaN, keeps the previous colour.
int class_colour(std::span<const float> levels, float v, int previous) {
  const std::size_t n = levels.size();
  if (n < 1 || v < levels.front()) return colarea::at(1);
  if (v >= levels.back()) return colarea::at(static_cast<int>(n) + 1);
  for (std::size_t j = 0; j + 1 < n; ++j)
    if (levels[j] <= v && v < levels[j + 1]) return colarea::at(static_cast<int>(j) + 2);
  return previous;
}

// When the first layer has neither arrows nor hatching, layers 2 and 3 get types 3 and 2, swapped
// by LINVPTIR, so they always differ from each other and from layer 1. Otherwise layer 2 takes
// type 1 and the choice moves on to layer 3. Layers beyond 3 keep the current type.
int line_type_over_lines(int n, int current) {
  const bool inv = rc::LINVPTIR;
  const bool plain_first = !nc::LARROVL && !ha::LHACH1;
  switch (n) {
    case 1: return 1;
    case 2: return plain_first ? (inv ? 2 : 3) : 1;
    case 3:
      if (plain_first) return inv ? 3 : 2;
      return ha::LHACH2 ? 1 : (inv ? 2 : 3);
    default: return current;
  }
}

// Layer 2 is the first one drawn as plain lines here and takes type 1. Layers 3 and 4 then share
// types 3 and 2, swapped by LINVPTIR, except that layer 3 takes type 1 when layer 2 is hatched.
int line_type_over_areas(int n) {
  const bool inv = rc::LINVPTIR;
  switch (n) {
    case 2: return 1;
    case 3: return ha::LHACH2 ? 1 : (inv ? 2 : 3);
    case 4: return inv ? 3 : 2;
    default: return 1;
  }
}

void set_numeric_labels(int plain_neu, bool plain_net) {
  if (nc::NIOFFD == 0) {
    c_cpseti("NEU", plain_neu);
    c_cpseti("NOF", 7);
    if (plain_net) c_cpseti("NET", 0);
    // The digit count is passed negated, and 0 stands for the default of six.
    c_cpseti("NSD", rc::NSD != 0 ? -rc::NSD : -6);
  } else {
    c_cpseti("NEU", -2);
    c_cpseti("NOF", 7);
    c_cpseti("NET", 0);
  }
  if (nc::NIOFFM != 0) c_cpsetc("ILT", " ");
}

// Puts the fill style back to hollow, so that areas filled later do not inherit the solid or
// hatched style. With LISOWHI the lines and texts that follow use index 0, the background colour.
void end_of_fill() {
  gset_fill_int_style(GSTYLE_HOLLOW);
  if (nc::LISOWHI) {
    gset_line_colr_ind(0);
    gset_text_colr_ind(0);
  }
}

// Modes -1 and 0 leave the choice of levels to the package, without or with a given interval;
// modes 1 to 3 define every level here, from a range, the XISOLEV sources or a reference list.
// choice belongs to the caller and its mode may change to -1 on return, so later steps should read
// the mode from it. False means that the picture is given up.
bool set_contour_levels(LevelChoice &choice, const std::string &ytext, std::string_view routine) {
  LevelChoice &c = choice;
  std::optional<std::vector<float>> stepped;
  if (c.mode == 1) {
    // A reversed range, or an interval that cannot step from the minimum to
    // the maximum (0, or of the wrong sign), gives no level count: the
    // package chooses the levels of this image instead.
    stepped = stepped_levels(c.zmin, c.zmax, c.zint, routine);
    if (!stepped) {
      say({" NIMNMX=1 : INTERVALLE ", c.zint, " INCOMPATIBLE AVEC MIN ", c.zmin, " ET MAX ", c.zmax, " POUR : ",
           trimmed(ytext), " ; NIVEAUX CHOISIS AUTOMATIQUEMENT (NIMNMX=-1) POUR CE TRACE"});
      c.mode = -1;
      c.zint = 0.f;
    }
  }
  switch (c.mode) {
    case -1:
      c_cpseti("CLS", hatched_layer() ? 7 : 16);
      // An interval specifier that is not positive lets the package pick the interval, aiming at
      // the level count in CLS. A hatched layer asks for 7 instead of 16, which leaves fewer
      // classes to tell apart.
      c_cpsetr("CIS", -c.zint);
      break;
    case 0:
      c_cpseti("CLS", 16);
      c_cpsetr("CIS", c.zint);
      // Every (NULBLL + 1)th level is labelled, the same interval that labelled_level applies to
      // explicit levels.
      c_cpseti("LIS", nc::NULBLL + 1);
      c_cpsetr("CMN", c.cmn);
      c_cpsetr("CMX", c.cmx);
      break;
    case 1:
    case 2:
    case 3: {
      std::vector<float> levels;
      if (c.mode == 1) levels = *stepped;
      else if (c.mode == 3) levels = listed_levels(c.reference, rc::NVERBIA >= 6, routine);
      else if (rc::LISOLEVP) levels = listed_levels(c.variable, rc::NVERBIA >= 6, routine);
      else if (rc::XISOLEV(1) != rc::kListEnd)
        levels = listed_levels(std::span<const float>(rc::XISOLEV.data(), rc::XISOLEV.size()), false, routine);
      else {
        // Typed on the terminal: the list ends at 9999., at a line that is
        // no answer, or at the end of the input. The package draws no
        // picture of no level: without one, the picture is given up.
        levels = typed_levels(ytext, routine);
        if (levels.empty()) {
          say({head(routine), "aucun niveau d'isocontour donne ; dessin abandonne"});
          modd_alloc_fordiachro::LPBREAD = true;
          return false;
        }
      }
      if (levels.empty()) {
        // An empty list (the end value first) leaves the package its own
        // choice rather than asking it for no level at all.
        say({head(routine), "aucun niveau d'isocontour fourni ; niveaux choisis automatiquement"});
        c.mode = -1;
        c_cpseti("CLS", 16);
        c_cpsetr("CIS", 0.f);
        break;
      }
      // NCL must come before set_level, since PAI may only point at levels that exist. CLS 0 stops
      // the package from replacing them with levels of its own.
      c_cpseti("NCL", static_cast<int>(levels.size()));
      c_cpseti("CLS", 0);
      for (std::size_t k = 0; k < levels.size(); ++k) set_level(static_cast<int>(k + 1), levels[k]);
      break;
    }
    default:
      break;
  }
  return true;
}

// A user list for the layer takes full precedence over the label interval. Without one, NULBLL = 1
// gives a step of 2: levels 1, 3, 5 are labelled when LABEL1 is set, and 2, 4, 6 otherwise.
bool labelled_level(int j, float v, int layer, bool announce) {
  if (layer >= 1 && layer <= 4) {
    if (const auto list = user_labels(layer)) {
      // A list value u labels the levels u times a power of ten; the level
      // is compared within a relative 1e-6, so that 0.05 matches 5 10^-2.
      bool found = false;
      for (const int u : *list)
        for (int k = -20; k <= 20; ++k) {
          const double target = static_cast<double>(u) * std::pow(10., k);
          if (std::abs(static_cast<double>(v) - target) <= 1e-6 * std::abs(target)) {
            found = true;
            if (announce) say({" ISO LABELLE ", v});
          }
        }
      return found;
    }
  }
  const int step = nc::NULBLL + 1;
  // NULBLL = -1 gives a step of 0, which would divide by zero below; no level is labelled then.
  if (step == 0) return false;
  if (ha::LABEL1) return (j - 1) % step == 0;
  return j % step == 0;
}

// 65535 has all 16 bits set, a solid line, and the values 0, 1 and 1023 are taken as solid too.
// Any other positive kndot applies to every level. A negative one dashes the negative levels only:
// -21845 gives pattern 21845 below zero and 65535 from zero up.
int dash_pattern(int kndot, float v) {
  if (kndot == 0 || kndot == 1 || kndot == 1023 || kndot == 65535) return 65535;
  if (kndot >= 2) return kndot;
  return v < 0.f ? -kndot : 65535;
}

std::optional<std::vector<float>> stepped_levels(float zmin, float zmax, float zint, std::string_view routine) {
  // Equal bounds give one level whatever the interval, even 0, so this test comes before the
  // interval is checked.
  if (zmax == zmin) return std::vector<float>{zmin};
  const double span = static_cast<double>(zmax) - zmin;
  if (zint == 0.f || span / zint < 0. || !std::isfinite(span / zint)) return std::nullopt;
  // The count and the test of the last level are made in single precision,
  // like the levels themselves: 0 to 1 by 0.1 reaches 1.
  const float ratio = (zmax - zmin) / zint;
  double icl = std::round(static_cast<double>(ratio));
  if (rc::NVERBIA >= 5) say({" ztabmin  max, int,ICL ", zmin, zmax, zint, static_cast<int>(std::min(icl, 1e9))});
  // Rounding may land above or below the last level that fits, and this test settles it. From 0 to
  // 1 by 0.3 the ratio 3.33 rounds to 3, and 0.9 still fits, hence 4 levels; by 0.6 it rounds to
  // 2, 1.2 does not fit, and the levels are 0 and 0.6.
  if (icl < 1e9 && zmax >= static_cast<float>(icl) * zint + zmin) icl += 1.;
  icl = std::max(icl, 1.);
  if (rc::NVERBIA >= 5) say({" ztabmin  max, int,ICL ", zmin, zmax, zint, static_cast<int>(std::min(icl, 1e9))});
  if (icl > kMaxConpackLevels) {
    say_cut(static_cast<int>(std::min(icl, 1e9)), routine);
    icl = kMaxConpackLevels;
  }
  std::vector<float> levels;
  for (int j = 1; j <= static_cast<int>(icl); ++j) {
    // Each level is computed from the minimum rather than from the level before it, so rounding
    // errors do not add up.
    float v = static_cast<float>(zmin + static_cast<double>(j - 1) * zint);
    // From -1 by 0.1 the eleventh level comes out near 1.5e-8 and not 0. Snapping it keeps the
    // label a plain zero, and keeps a tiny negative remainder from being dashed as a negative
    // level.
    if (std::abs(v) < 1e-5f * std::abs(zint)) v = 0.f;
    levels.push_back(v);
  }
  return levels;
}

std::vector<float> listed_levels(std::span<const float> table, bool trace, std::string_view routine) {
  std::vector<float> levels;
  // The end value is compared exactly and is not part of the list. A table without one is read to
  // its full length.
  for (std::size_t k = 0; k < table.size() && table[k] != rc::kListEnd; ++k) {
    if (trace) say({" ICL ZLEV ", static_cast<int>(k + 1), table[k]});
    levels.push_back(table[k]);
  }
  if (static_cast<int>(levels.size()) > kMaxConpackLevels) {
    say_cut(static_cast<int>(levels.size()), routine);
    levels.resize(kMaxConpackLevels);
  }
  return levels;
}

std::vector<float> typed_levels(const std::string &ytext, std::string_view routine) {
  say({" NIMNMX=2 . ABSENCE DE VALEURS DANS XISOLEV="});
  say({" RENTREZ LES AU CLAVIER PAR ORDRE CROISSANT ET A RAISON D'1"});
  say({" VALEUR PAR LIGNE. TERMINEZ PAR 9999."});
  say({" (REMARQUE : elles ne sont pas memorisees et donc valides pour le seul parametre"});
  say({" en cours :", trimmed(ytext), ")"});
  // The prompt has to be out before the program waits for the answer.
  support::units::flush(kStdout);
  std::vector<float> levels;
  constexpr int kGuard = 10000;
  bool cut = false;
  for (int pass = 1; pass <= kGuard; ++pass) {
    const RealAnswer a = read_reals(1);
    if (a.status == RealAnswer::Status::kEnd) {
      say({" Fin des entrees pendant la saisie des niveaux : liste terminee avec ",
           static_cast<int>(levels.size()), " niveaux"});
      break;
    }
    // A line that is no answer (said by the reader) ends the list and is
    // read as the next directive.
    if (a.status == RealAnswer::Status::kDirective) break;
    // The answer as it was typed (blank lines before it are skipped): a
    // replay meets the same answer.
    const std::string &line = a.lines.back();
    // Written before the answer is checked, so the end value and a value that is not a number
    // reach the journal too.
    journal_answer(line);
    if (!a.ok()) {
      say({" Valeur non numerique : ", std::string(support::trim(line)),
           " ; fin de la liste des niveaux (", static_cast<int>(levels.size()), " niveaux)"});
      break;
    }
    const float v = a.values.front();
    if (v == rc::kListEnd) break;
    // Reading goes on past the limit, because values left unread would be taken as the next
    // directives. The message is said once.
    if (static_cast<int>(levels.size()) < kMaxConpackLevels) levels.push_back(v);
    else if (!cut) {
      cut = true;
      say({head(routine), "plus de ", kMaxConpackLevels,
           " niveaux d'isocontours ; les suivants sont ignores (limite du logiciel graphique)"});
    }
  }
  return levels;
}

// Splits a long list into nearly equal lines for the journal, the number of lines depending on the
// length and on the kind of plot.
void journal_index_list(std::span<const int> values, IndexLines lines) {
  const std::size_t n = values.size();
  const std::size_t pieces = lines == IndexLines::kVertical ? (n <= 20 ? 1 : 2)
                             : n <= 19                      ? 1
                             : n <= 40                      ? 2
                             : n <= 60                      ? 3
                                                            : 4;
  if (n == 0) {
    journal_answers(values);
    return;
  }
  std::size_t first = 0;
  for (std::size_t k = 1; k <= pieces; ++k) {
    // Integer division spreads the remainder, and the last piece ends at n. 50 values in 3 pieces
    // end at 16, 33 and 50, which gives lines of 16, 17 and 17.
    const std::size_t last = k == pieces ? n : k * n / pieces;
    journal_answers(values.subspan(first, last - first));
    first = last;
  }
}

// The value typed at place k goes to entry k of the colour table, counted from 1. An index that
// cannot be used becomes the fallback and only the first such index is reported; a negative one
// passes unchanged unless refuse_negative is set.
void enter_typed_colours(std::span<const int> typed, std::string_view routine, int fallback, bool refuse_negative,
                         std::string_view consequence) {
  bool said = false;
  for (std::size_t k = 0; k < typed.size(); ++k) {
    int index = typed[k];
    if (index > kMaxColourIndex || (refuse_negative && index < 0)) {
      if (!said)
        say({head(routine), "indice de couleur ", index, refuse_negative ? " hors de 0 a " : " au-dela de ",
             kMaxColourIndex, " : ", consequence});
      said = true;
      index = fallback;
    }
    colarea::set(static_cast<int>(k + 1), index);
  }
}

std::optional<std::vector<int>> typed_indices(const char *count_prompt, const char *values_prompt,
                                              std::string_view routine, IndexLines lines) {
  support::units::flush(kStdout);
  const IntegerAnswer count = read_integers(1, count_prompt);
  if (!count.ok()) return refuse(count, routine);
  const int n = count.values.front();
  // The count is journalled before its range is checked, so a replay meets the same count and
  // gives up at the same point.
  journal_answer(n);
  if (n < 0 || n > kMaxIndices)
    return abandon({head(routine), n, " indices annonces ; les tables en ont de 0 a ", kMaxIndices,
                    " ; dessin abandonne"});
  const IntegerAnswer values = read_integers(static_cast<std::size_t>(n), values_prompt);
  if (!values.ok()) return refuse(values, routine);
  journal_index_list(values.values, lines);
  return values.values;
}

// Fills entries 1 to incl + 1 of the hatch table, one for each area that incl levels bound. Up to
// 7 levels take the reference patterns in order, and the last area gets 1 in both cases.
void default_hatch_patterns(int incl) {
  if (incl <= 7) {
    for (int j = 1; j <= incl; ++j) hacharea::set(j, INDHACHREF[static_cast<std::size_t>(j - 1)]);
    hacharea::set(incl + 1, 1);
    return;
  }
  // Lengths of the runs of 54, 52, 60 and 14 for 8 to 15 levels.
  static constexpr int kRuns[8][4] = {{2, 1, 1, 1}, {2, 2, 1, 1}, {2, 2, 2, 1}, {2, 2, 2, 2},
                                      {3, 2, 2, 2}, {3, 3, 2, 2}, {3, 3, 3, 2}, {3, 3, 3, 3}};
  // The four runs add up to incl - 3 for 8 to 15 levels. With 8 levels, area 1 gets 0, the runs
  // fill areas 2 to 6, then 59, 58 and 1 go to areas 7, 8 and 9. Beyond 15 the last row is used
  // and 14 is repeated up to area incl - 2: with 20 levels it also fills areas 14 to 18.
  const int *runs = kRuns[std::min(incl, 15) - 8];
  int j = 1;
  hacharea::set(j++, 0);
  const int kinds[4] = {54, 52, 60, 14};
  for (int k = 0; k < 4; ++k)
    for (int n = 0; n < runs[k]; ++n) hacharea::set(j++, kinds[k]);
  while (j <= incl - 2) hacharea::set(j++, 14);
  hacharea::set(incl - 1, 59);
  hacharea::set(incl, 58);
  hacharea::set(incl + 1, 1);
}

}  // namespace zephlot::contour
