// The selection list that follows one token of a plot request: its kind
// (all, prefixed values, plain values), its form (list, range, range with
// step) and its values, read from the part's text. Shared by the list
// parsers, which store what is read into their own tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephlot {

// What a list parser reads, and how.
struct ListSyntax {
  std::string_view parser;       // name in traces, such as "RESOLVP"
  std::string_view token;        // token in messages, such as "_P_"
  std::string_view all_keyword;  // "PROCALL", ...; empty when none
  std::string_view prefix;       // "PROC", "LVLK", "LVLZ", "N", "TIME"
  bool free_digits = false;      // digits after the prefix in free form (TIME)
  bool plain_reals = false;      // plain values are reals (times, level values)
};

struct SelectionList {
  enum class Kind { All, Prefixed, Plain };
  enum Form { kList = 1, kRange = 2, kRangeWithStep = 3 };
  Kind kind = Kind::Plain;
  int form = kList;        // ICAS of the traces
  bool range = false;      // form is a range (with or without step)
  int end_column = 0;      // column of the part where the list ends
  std::string text;        // the list text, left-adjusted, trimmed
  std::vector<int> integers;  // prefixed values, or plain integer values
  std::vector<float> reals;   // plain real values
};

// Reads the list that starts at column KPOS + 3 of PART (the part text,
// trimmed; columns from 1). A list that cannot be used (a single value of
// more than 9 characters, a value that is not a number, an empty list, a
// list mixing "," and "_TO_", a prefixed element that is not the prefix
// and one or two digits) is reported and throws DirectiveDropped.
SelectionList read_selection_list(std::string_view part, int kpos, const ListSyntax &syntax);

// How many of the GIVEN values a table of CAPACITY entries keeps; a longer
// list is reported, with how many are kept.
int kept_entries(const ListSyntax &syntax, int given, int capacity);

// Prints the message lines and drops the directive (throws
// DirectiveDropped).
[[noreturn]] void drop_directive(std::string_view message);

// First column of WHAT in TEXT at or after column FROM (columns from 1),
// 0 when absent.
int find_column(std::string_view text, std::string_view what, int from = 1);

// First column of WHAT in TEXT outside quoted texts (a file name such as
// 'run_T_1' holds no request token), 0 when absent. A quote (' or ")
// opens a quoted text that the next quote closes.
int find_token(std::string_view text, std::string_view what);

}  // namespace zephlot
