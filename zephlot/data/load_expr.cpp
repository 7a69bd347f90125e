/*
 * Defines, removes and applies the numbered expression fields, which scale a loaded group point by
 * point. A definition is parsed into a constant, a process number and one or two group names; the
 * groups are then read through the single shared group store, and the result is kept as a
 * one-process field. Divisors are stored as reciprocals, so applying either kind is a
 * multiplication. The parsed settings live in saved_load_expr and must be set before build_field
 * runs, because its helpers read them there. A definition empties the store of the group loaded
 * before it, whereas an application changes that group in place.
 */
#include "zephlot/data/load_expr.hpp"

#include <array>
#include <string>

#include "support/farray.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/data/verif_group.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_expr.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_several_records.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_load_expr.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {

namespace al = modd_alloc_fordiachro;
namespace ex = modd_expr;
namespace fd = modd_files_diachro;
namespace kept = saved_load_expr;
using Field = support::FArray<float, 6>;

constexpr std::size_t kGroupLength = 16;
// Least width of the name in the trace line; a longer one is shown whole.
constexpr std::size_t kYtemLength = 20;

// Position n - 1 holds field n, here and in divisors(), because named_field and removal turn the
// digit into an index.
std::array<Field *, 9> multipliers() {
  return {&ex::XEXPR1, &ex::XEXPR2, &ex::XEXPR3, &ex::XEXPR4, &ex::XEXPR5, &ex::XEXPR6, &ex::XEXPR7, &ex::XEXPR8,
          &ex::XEXPR9};
}
std::array<Field *, 9> divisors() {
  return {&ex::XDEXPR1, &ex::XDEXPR2, &ex::XDEXPR3, &ex::XDEXPR4, &ex::XDEXPR5, &ex::XDEXPR6, &ex::XDEXPR7,
          &ex::XDEXPR8, &ex::XDEXPR9};
}

// The field named by "*EXPRn" or "/EXPRn" (n from 1 to 9) at the start of
// TEXT, or nullptr; DIVISOR tells which kind.
Field *named_field(std::string_view text, bool &divisor) {
  // The length test comes first because the digit is read at position 5.
  if (text.size() < 6 || text.substr(1, 4) != "EXPR" || (text[0] != '*' && text[0] != '/')) return nullptr;
  const char digit = text[5];
  if (digit < '1' || digit > '9') return nullptr;
  divisor = text[0] == '/';
  return (divisor ? divisors() : multipliers())[static_cast<std::size_t>(digit - '1')];
}

// The sixth extent, the number of processes, is left out: an expression holds one process while a
// group may hold several.
bool same_five_extents(const Field &x, const Field &y) {
  for (int d = 1; d <= 5; ++d)
    if (x.extent(d) != y.extent(d)) return false;
  return true;
}

// One number read as a list-directed value (the first value of TEXT).
bool read_number(std::string_view text, float &value) {
  // A null or quoted item is refused, so the caller gets false instead of a number that was not
  // given.
  const auto values = support::split_list(text, 1);
  return !values.empty() && !values[0].null && !values[0].quoted && support::read_real(values[0].text, value);
}
bool read_count(std::string_view text, int &value) {
  const auto values = support::split_list(text, 1);
  return !values.empty() && !values[0].null && !values[0].quoted && support::read_integer(values[0].text, value);
}

// The directive must match the whole text, such as "RM*EXPR3"; anything else leaves all fields as
// they are, without a message.
void removal(std::string_view directive, std::string_view marker, const std::array<Field *, 9> &fields) {
  for (int n = 1; n <= 9; ++n)
    if (directive == std::string(marker) + "EXPR" + std::to_string(n)) {
      fields[static_cast<std::size_t>(n - 1)]->deallocate();
      return;
    }
}

// Finds GROUP and reads it into the (empty) store. False after a message,
// with the store empty and LPBREAD clear.
bool load_group(std::string_view file, std::string_view listing, const std::string &group, const char *missing) {
  // The store is emptied first so that the allocation test further down cannot pass on a group
  // left from an earlier load.
  free_loaded_group();
  verif_group(file, listing, support::trim(group));
  if (al::LPBREAD) {
    // The flag is cleared because the failure is reported through the return value; left set, it
    // would look like a fresh failure at the next load.
    al::LPBREAD = false;
    say({missing, group});
    free_loaded_group();
    return false;
  }
  // read_diachro runs only when verif_group leaves LGROUP set. In the other case the allocation
  // test below decides whether a field is present.
  if (modd_several_records::LGROUP) {
    read_diachro(file, listing, support::trim(group));
    if (al::LPBREAD) {
      al::LPBREAD = false;
      say({" ** load_expr PB de lecture du groupe ", group});
      free_loaded_group();
      return false;
    }
  }
  if (!al::XVAR.allocated()) {
    say({" ** load_expr PB de lecture du groupe ", group});
    free_loaded_group();
    return false;
  }
  return true;
}

// The process IP of the loaded group exists; otherwise the message and the
// store freed.
bool process_exists() {
  // Only the upper limit is tested, as definition has already refused numbers below 1. The same
  // process number is used for both groups of a sum.
  const long np = al::XVAR.extent(6);
  if (kept::IP <= np) return true;
  say({" ** load_expr PB avec le numero de processus :", kept::IP, " > au nb de processus du groupe: ", np,
       ". Corrigez."});
  free_loaded_group();
  return false;
}

// Process IP of the loaded group, as a one-process field.
Field take_process() {
  const Field &x = al::XVAR;
  Field out;
  out.resize_for_overwrite(x.extent(1), x.extent(2), x.extent(3), x.extent(4), x.extent(5), 1);
  // The process is the last dimension, so each one is a contiguous run of this many values: with
  // blocks of 1000, process 3 starts at offset 2000.
  const std::size_t block = out.size();
  const float *src = x.data() + block * static_cast<std::size_t>(kept::IP - 1);
  std::copy(src, src + block, out.begin());
  return out;
}

// Builds the new field from the value text. The stored field is replaced
// only by a field built whole: any failure leaves it as it was.
bool build_field(std::string_view file, std::string_view listing, const std::string &value, const std::string &group,
                 bool divisor, Field &out) {
  const MissingValue missing;
  if (!load_group(file, listing, group, " ** load_expr PB avec le nom du groupe ")) return false;
  if (!process_exists()) return false;
  Field field = take_process();
  // The first group is copied out before the store is released, since a second group is loaded
  // into the same store.
  free_loaded_group();

  // The constant: missing values stay missing.
  if (kept::IMULT == 2 || kept::IMULT == 1)
    for (float &v : field)
      if (!missing(v)) v = kept::IMULT == 2 ? v * kept::ZCONSTANTE : v + kept::ZCONSTANTE;

  // A second group added or subtracted.
  std::size_t at = value.find("_PLUS_");
  float sign = 1.f;
  std::string second;
  if (at != std::string::npos) {
    // The offsets 6 and 7 are the lengths of the two marks, so the second name starts just after
    // the mark.
    second = value.substr(at + 6);
  } else if ((at = value.find("_MINUS_")) != std::string::npos) {
    second = value.substr(at + 7);
    sign = -1.f;
  }
  if (at != std::string::npos) {
    second = support::fit(second, kGroupLength);
    if (!load_group(file, listing, second,
                    divisor ? " ** load_expr PB avec le nom du groupe dans expr1x"
                            : " ** load_expr PB avec le nom du groupe dans exprx"))
      return false;
    if (!process_exists()) return false;
    // The loop below walks both fields with one index, which pairs the same points only if the
    // first five extents agree.
    if (!same_five_extents(al::XVAR, field)) {
      say({" ** load_expr PB : les groupes ", group, " et ", second, " n'ont pas les memes dimensions. Corrigez."});
      free_loaded_group();
      return false;
    }
    const std::size_t block = field.size();
    const float *b = al::XVAR.data() + block * static_cast<std::size_t>(kept::IP - 1);
    for (std::size_t k = 0; k < block; ++k) {
      float &v = field[k];
      // A point missing in either group is missing in the result; the sign turns the same sum into
      // a difference.
      v = (missing(v) || missing(b[k])) ? missing.value : v + sign * b[k];
    }
    free_loaded_group();
  }

  // Taken last, so that the reciprocal covers the whole expression: values 1 and 3 added give 4,
  // stored as 0.25. A zero becomes missing instead of an infinite factor.
  if (divisor)
    for (float &v : field) v = (!missing(v) && v != 0.f) ? 1.f / v : missing.value;
  out = std::move(field);
  return true;
}

void definition(std::string_view directive) {
  bool divisor = false;
  Field *target = named_field(directive, divisor);
  if (target == nullptr) {
    say({" ** load_expr PB : une expression se definit par *EXPRn= ou /EXPRn= en debut de directive"
         " (n de 1 a 9). Directive ignoree"});
    free_loaded_group();
    return;
  }
  // From here on, each early return comes before the target is touched, so an earlier definition
  // of the same number survives a bad directive.
  const std::size_t eq = directive.find('=');
  if (eq == std::string_view::npos) {
    say({" ** load_expr PB : signe = absent. Directive ignoree"});
    return;
  }
  const std::string value = support::adjustl(directive.substr(eq + 1));
  const std::string v(support::trim_right(value));

  // Split the value: a constant in parentheses, or a second group.
  std::string ytem;
  const std::size_t open = v.find('(');
  int imult = 0;
  // Without parentheses imult stays 0 and build_field does not use the constant, which simply
  // keeps its previous value.
  float constant = kept::ZCONSTANTE;
  if (open != std::string::npos) {
    const std::size_t close = v.find(')', open);
    if (close == std::string::npos) {
      say({" ** load_expr PB : parenthese non fermee dans ", v, " . Directive ignoree"});
      return;
    }
    std::string inside = v.substr(open + 1, close - open - 1);
    if (support::is_blank(inside)) {
      say({" ** load_expr PB : parentheses vides dans ", v, " . Directive ignoree"});
      return;
    }
    const std::size_t star = inside.find('*');
    // A star means multiply (2), its absence means add (1): "(*2.5)" scales by 2.5 and "(-10)"
    // subtracts 10. Text before the star is dropped.
    imult = star != std::string::npos ? 2 : 1;
    if (star != std::string::npos) inside = inside.substr(star + 1);
    if (!read_number(inside, constant)) {
      say({" ** load_expr PB : constante illisible (", inside, ") . Directive ignoree"});
      return;
    }
    // What follows the parenthesis is joined to what precedes it, so "T(*2)_P_3" becomes "T_P_3"
    // and keeps its process number.
    ytem = v.substr(0, open) + v.substr(close + 1);
  } else if (std::size_t plus = v.find("_PLUS_"); plus != std::string::npos) {
    // Only the first group is kept here; build_field receives the whole value and finds the second
    // group itself.
    ytem = v.substr(0, plus);
  } else if (std::size_t minus = v.find("_MINUS_"); minus != std::string::npos) {
    ytem = v.substr(0, minus);
  } else {
    ytem = v;
  }
  ytem = std::string(support::trim_right(support::adjustl(ytem)));

  say({" ** load_expr IMULT,zconstante YTEM ", imult, constant,
       support::fit(ytem, std::max(kYtemLength, ytem.size()))});

  // Group and process.
  std::string group;
  int ip = 1;
  // "T_P_3" means process 3 of group T; without the mark the process is 1.
  if (const std::size_t p = ytem.find("_P_"); p != std::string::npos) {
    group = ytem.substr(0, p);
    if (!read_count(ytem.substr(p + 3), ip) || ip < 1) {
      say({" ** load_expr PB avec le numero de processus :", ytem.substr(p + 3),
           " (entier superieur ou egal a 1 attendu). Corrigez."});
      return;
    }
  } else {
    group = ytem;
  }
  // The shared settings are replaced only once the value has been parsed completely, and before
  // build_field, whose helpers read them.
  kept::IMULT = imult;
  kept::ZCONSTANTE = constant;
  kept::IP = ip;
  group = support::fit(support::adjustl(group), kGroupLength);

  const int slot = fd::file_slot(fd::NUMFILECUR);
  if (slot == 0) {
    say({" ** load_expr PB : aucun fichier ouvert sous le numero courant ", fd::NUMFILECUR,
         ". Ouvrez un fichier (_FILEn_) avant de definir une expression"});
    return;
  }
  // The new field is built apart and moved into the target only on success, so a failed read or a
  // mismatch does not destroy the old one.
  Field built;
  if (build_field(fd::CFILEDIAS(slot), fd::CLUOUTDIAS(slot), v, group, divisor, built)) *target = std::move(built);
}

// Multiplies every process of the loaded group by the field.
void application(std::string_view name) {
  bool divisor = false;
  const Field *field = named_field(name, divisor);
  // Unlike a definition, which has more text after the digit, an application must be exactly the
  // six characters of the name; any other text is ignored silently.
  if (field == nullptr || name.size() != 6) return;
  Field &x = al::XVAR;
  if (!x.allocated()) return;
  if (!field->allocated()) {
    say({" ** load_expr : l expression ", std::string(name), " n'est pas definie. Partie non tracee"});
    // Here the flag stays set on return, telling the caller that the part cannot be drawn, and the
    // group's values are unchanged.
    al::LPBREAD = true;
    return;
  }
  if (!same_five_extents(*field, x)) {
    say({" ** load_expr : l expression ", std::string(name), " n'a pas les dimensions du groupe ("});
    say({" expression:", field->extent(1), field->extent(2), field->extent(3), field->extent(4), field->extent(5)});
    say({" groupe:    ", x.extent(1), x.extent(2), x.extent(3), x.extent(4), x.extent(5), "). Partie non tracee"});
    al::LPBREAD = true;
    return;
  }
  const MissingValue missing;
  // The one-process field is laid over each process in turn; the extent check above ensures that
  // the block length is the same.
  const std::size_t block = field->size();
  const float *m = field->data();
  for (long p = 1; p <= x.extent(6); ++p) {
    float *v = x.data() + block * static_cast<std::size_t>(p - 1);
    // Points missing in the group stay missing, and a point missing in the field becomes missing
    // in every process.
    for (std::size_t k = 0; k < block; ++k)
      if (!missing(v[k])) v[k] = missing(m[k]) ? missing.value : v[k] * m[k];
  }
}

}  // namespace

// Operation 0 removes or defines an expression; any other value applies one to the loaded group.
// The removal marks are tested before definition, which would refuse them for not starting with
// "*EXPR" or "/EXPR".
void load_expr(int operation, std::string_view text) {
  const std::string_view t = support::trim_right(text);
  if (operation != 0) return application(support::trim(text));
  if (t.find("RM*") != std::string_view::npos) return removal(t, "RM*", multipliers());
  if (t.find("RM/") != std::string_view::npos) return removal(t, "RM/", divisors());
  definition(t);
}

}  // namespace zephlot
