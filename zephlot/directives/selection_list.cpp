/*
 * Cuts the value list behind a request token out of a part's text, decides whether it is the "all"
 * keyword, prefixed elements or plain values, and converts the elements to numbers.
 * read_selection_list first finds where the list ends, then splits the trimmed text at its commas
 * or at "_TO_" and "_BY_" and hands the pieces to read_prefixed or read_plain, which append to the
 * result. Text that cannot be read ends in drop_directive, whose exception means the caller gets
 * no partial list. Nothing is kept between calls.
 */
#include "zephlot/directives/selection_list.hpp"

#include <algorithm>
#include <string>

#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/careal.hpp"
#include "zephlot/directives/directive_error.hpp"

namespace zephlot {
namespace {

constexpr std::size_t kSingleValueLength = 9;  // longest single plain value
constexpr std::size_t kValueLength = 20;       // longest value of a list

std::string token_text(const ListSyntax &s) { return std::string(s.token); }

// Columns A to B of TEXT (from 1, inclusive), empty when B < A.
std::string_view columns(std::string_view text, int a, int b) {
  // Clamping both ends keeps substr inside the text, so callers can pass to - 1 or by + 4 without
  // checking that anything stands there.
  a = std::max(a, 1);
  b = std::min(b, static_cast<int>(text.size()));
  if (b < a) return {};
  return text.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
}

[[noreturn]] void bad_value(const ListSyntax &s, std::string_view value) {
  drop_directive(" *PB valeur non numerique apres " + token_text(s) + " : " + std::string(support::trim(value)) +
                 " ; directive ignoree");
}

// One plain value of the list.
void read_plain(const ListSyntax &s, std::string_view value, SelectionList &out) {
  const std::string_view v = support::trim(value);
  // An empty value comes from "1,,2", from a closing comma, or from a range without its last value
  // such as "5_TO_".
  if (v.empty())
    drop_directive(" *PB valeur absente dans la liste de " + token_text(s) + " : " + out.text + " ; directive ignoree");
  if (v.size() > kValueLength) bad_value(s, v);
  if (s.plain_reals) {
    float x = 0.f;
    if (!careal(v, x)) bad_value(s, v);
    out.reals.push_back(x);
  } else {
    int n = 0;
    if (!carint(v, n)) bad_value(s, v);
    out.integers.push_back(n);
  }
}

[[noreturn]] void bad_element(const ListSyntax &s, std::string_view element) {
  const std::string expected =
      s.free_digits ? " (un entier attendu apres " : " (1 ou 2 chiffres attendus apres ";
  drop_directive(" *PB element " + std::string(support::trim(element)) + " incorrect apres " + token_text(s) +
                 expected + std::string(s.prefix) + ") ; directive ignoree");
}

// One prefixed element: the prefix and its digits (one or two, or any
// integer after "TIME"). A step of a range may also be written without
// the prefix.
void read_prefixed(const ListSyntax &s, std::string_view element, SelectionList &out, bool step = false) {
  const std::string_view e = support::trim(element);
  std::string_view digits;
  if (e.substr(0, s.prefix.size()) == s.prefix) {
    digits = e.substr(s.prefix.size());
  } else if (step) {
    // For the prefix LVLK, "LVLK2_TO_LVLK10_BY_2" gives the integers 2, 10 and 2.
    digits = e;
  } else {
    bad_element(s, e);
  }
  int n = 0;
  if (s.free_digits || step) {
    if (digits.empty() || digits.size() > kValueLength || !carint(digits, n)) bad_element(s, e);
  } else {
    if (digits.empty() || digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      bad_element(s, e);
    // At most two characters, all checked to be digits, reach stoi, so it can neither throw nor
    // overflow; "07" gives 7.
    n = std::stoi(std::string(digits));
  }
  out.integers.push_back(n);
}

// Splits TEXT at its commas.
std::vector<std::string_view> comma_fields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    // Empty fields are kept, so n commas give n + 1 fields and the element readers refuse the
    // empty ones.
    fields.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

}  // namespace

int find_column(std::string_view text, std::string_view what, int from) {
  if (from < 1) from = 1;
  // read_selection_list relies on this: in "1_TO_5" it searches from column 7 of 6 characters,
  // gets 0, and lets the list run to the end.
  if (static_cast<std::size_t>(from) > text.size()) return 0;
  const std::size_t p = text.find(what, static_cast<std::size_t>(from - 1));
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

int find_token(std::string_view text, std::string_view what) {
  // A character belongs to a quoted text (its quotes included) when it is
  // a quote or follows an odd number of quotes; only the places where WHAT
  // occurs are looked at.
  for (std::size_t p = text.find(what); p != std::string_view::npos; p = text.find(what, p + 1)) {
    // The quote state is counted again from the start of the text for each occurrence. In
    // 'run_T_1'_T_2 the "_T_" at column 5 is skipped and 10 is returned.
    bool open = false, quoted = false;
    for (std::size_t i = 0; i < p + what.size() && !quoted; ++i) {
      const bool quote = text[i] == '\'' || text[i] == '"';
      quoted = i >= p && (quote || open);
      if (quote) open = !open;
    }
    if (!quoted) return static_cast<int>(p) + 1;
  }
  return 0;
}

void drop_directive(std::string_view message) {
  say({message});
  throw DirectiveDropped{};
}

int kept_entries(const ListSyntax &s, int given, int capacity) {
  if (given <= capacity) return given;
  say({" *PB " + std::to_string(given) + " valeurs apres " + token_text(s) + " : seules les " +
       std::to_string(capacity) + " premieres sont retenues"});
  return capacity;
}

SelectionList read_selection_list(std::string_view part, int kpos, const ListSyntax &syntax) {
  SelectionList out;
  // The list starts right behind its token.
  const std::string_view s = columns(part, kpos + 3, static_cast<int>(part.size()));
  const int ls = static_cast<int>(s.size());
  const int a = find_column(s, "_TO_");
  const int b = find_column(s, "_BY_");
  const int u = find_column(s, "_");
  int end = u ? u - 1 : ls;
  // When the first "_" does not open "_TO_", it begins the next token and closes the list:
  // "3_T_1_TO_5" gives just "3".
  if (a != 0 && a == u) {
    // A range: the value after "_TO_" ends at the next "_", which may be
    // the one of "_BY_".
    out.range = true;
    // In "10_TO_50_BY_5_T_1", a is 3 and both this search and b give 9, so a step follows; the
    // next "_" is at 14 and the list ends at column 13.
    const int after_last = find_column(s, "_", a + 5);
    if (b != 0 && after_last == b) {
      out.form = SelectionList::kRangeWithStep;
      const int after_step = find_column(s, "_", b + 5);
      end = after_step ? after_step - 1 : ls;
    } else {
      out.form = SelectionList::kRange;
      end = after_last ? after_last - 1 : ls;
    }
  }
  // Converts from a column of s to one of the part: with kpos 1 and a list of 13 columns, the end
  // is column 16.
  out.end_column = kpos + 3 + end - 1;
  out.text = std::string(support::trim(columns(s, 1, end)));
  const std::string &t = out.text;
  if (t.empty()) drop_directive(" *PB liste vide apres " + token_text(syntax) + " ; directive ignoree");

  // Searched again because trimming may have shifted the columns: in " 3_TO_9" a is 3 but to is 2.
  const int to = find_column(t, "_TO_");
  const int by = find_column(t, "_BY_");
  const bool commas = t.find(',') != std::string::npos;
  // Tested before the prefix, because "PROCALL" also begins with "PROC". The check for an empty
  // keyword is needed since an empty one would match every list.
  if (!syntax.all_keyword.empty() && t.substr(0, syntax.all_keyword.size()) == syntax.all_keyword) {
    out.kind = SelectionList::Kind::All;
    return out;
  }
  if (commas && to != 0)
    drop_directive(" *PB liste melangeant , et _TO_ apres " + token_text(syntax) + " : " + t + " ; directive ignoree");

  const std::string_view tv = t;
  // The first element alone decides the kind, and the others must follow it: "PROC1,5" is refused
  // at its second element.
  if (t.substr(0, syntax.prefix.size()) == syntax.prefix) {
    out.kind = SelectionList::Kind::Prefixed;
    if (commas) {
      for (std::string_view field : comma_fields(tv)) read_prefixed(syntax, field, out);
    } else if (to != 0) {
      // A range is stored as first value, last value and, if given, step, in that order.
      read_prefixed(syntax, columns(tv, 1, to - 1), out);
      if (by != 0) {
        read_prefixed(syntax, columns(tv, to + 4, by - 1), out);
        read_prefixed(syntax, columns(tv, by + 4, static_cast<int>(t.size())), out, true);
      } else {
        read_prefixed(syntax, columns(tv, to + 4, static_cast<int>(t.size())), out);
      }
    } else {
      read_prefixed(syntax, tv, out);
    }
    return out;
  }

  out.kind = SelectionList::Kind::Plain;
  if (commas) {
    for (std::string_view field : comma_fields(tv)) read_plain(syntax, field, out);
  } else if (to != 0) {
    read_plain(syntax, columns(tv, 1, to - 1), out);
    if (by != 0) {
      read_plain(syntax, columns(tv, to + 4, by - 1), out);
      read_plain(syntax, columns(tv, by + 4, static_cast<int>(t.size())), out);
    } else {
      read_plain(syntax, columns(tv, to + 4, static_cast<int>(t.size())), out);
    }
  } else {
    // This limit holds for a value standing alone; inside a list or range up to kValueLength
    // characters are accepted.
    if (t.size() > kSingleValueLength) {
      say({" PB ecriture temps "});
      drop_directive(" *PB valeur de plus de 9 caracteres apres " + token_text(syntax) + " : " + t +
                     " ; directive ignoree");
    }
    read_plain(syntax, tv, out);
  }
  return out;
}

}  // namespace zephlot
