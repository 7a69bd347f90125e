/*
 * Registers values under variable names in the tables of modd_resolvcar. A loader cuts the name
 * out of the directive line, looks it up, then overwrites the entry found or appends a new one.
 * Single values sit in vectors parallel to their names, while level lists are columns of one table
 * that is rebuilt when it needs more rows or columns. Names, values and counts must change
 * together, since an index found among the names is used directly on the values.
 */
#include "zephlot/directives/per_variable_store.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {
namespace {
namespace rc = modd_resolvcar;

constexpr std::size_t kMaxNameLength = rc::kVariableNameLength - 1;

// The variable's name behind the "_" that stands UNDERSCORE characters into
// the keyword at column KIND; nothing when that character is not "_".
std::optional<std::string> variable_name(std::string_view line, int kind, int underscore) {
  // A column below 1 would make the unsigned offset of the stem wrap around.
  if (kind < 1) return std::nullopt;
  // Both columns count from 1, hence the two subtractions: for "XISOLEV_T=" at column 1 with the
  // "_" at 8, at is 7, the name starts at index 8 and end stops at 9.
  const std::size_t at = static_cast<std::size_t>(kind - 1 + underscore - 1);
  if (at >= line.size() || line[at] != '_') return std::nullopt;
  const std::size_t first = at + 1;
  std::size_t end = first;
  while (end < line.size() && line[end] != ' ' && line[end] != '=') ++end;
  const std::string_view stem = line.substr(static_cast<std::size_t>(kind - 1), first - (kind - 1));
  if (end == first) {
    say({" NOM DE VARIABLE ABSENT APRES ", stem, " : VALEUR NON ENREGISTREE"});
    return std::nullopt;
  }
  // Names that agree in their first kMaxNameLength characters end up sharing one entry.
  if (end - first > kMaxNameLength) {
    say({" NOM DE VARIABLE DE PLUS DE ", static_cast<int>(kMaxNameLength), " CARACTERES APRES ", stem,
         " : SEULS SES ", static_cast<int>(kMaxNameLength), " PREMIERS SONT GARDES"});
    end = first + kMaxNameLength;
  }
  return support::fit(line.substr(first, end - first), rc::kVariableNameLength);
}

// Index (from 0) of NAME among NAMES, trailing blanks ignored, case
// significant; -1 when absent.
int find_name(const std::vector<std::string> &names, std::string_view name) {
  for (std::size_t j = 0; j < names.size(); ++j)
    if (support::equal_padded(names[j], name)) return static_cast<int>(j);
  return -1;
}

// Replacing a value leaves the order and the count alone; a new name goes to the end of both
// vectors, which keeps their indices aligned.
template <class T>
void store(std::vector<std::string> &names, std::vector<T> &values, int &count, const std::string &name, T value) {
  const int j = find_name(names, name);
  if (j >= 0) {
    values[static_cast<std::size_t>(j)] = value;
    return;
  }
  names.push_back(name);
  values.push_back(value);
  count = static_cast<int>(names.size());
}

// Prints each column only up to its stored length, closing marker included, so filler rows stay
// out of the trace.
void trace_level_lists() {
  for (int j = 1; j <= rc::NBISOLEVP; ++j) {
    const int length = rc::NLENP[static_cast<std::size_t>(j - 1)];
    say({" NBISOLEVP ", rc::NBISOLEVP});
    say({length, rc::CISOLEVP[static_cast<std::size_t>(j - 1)]});
    std::vector<support::Item> values;
    for (int i = 1; i <= length; ++i) values.emplace_back(rc::XISOLEVP(i, j));
    say(values);
  }
}

}  // namespace

void loadmnmx_ft_pvkt(std::string_view hcarin, int kind, float value, int code) {
  int underscore = 0;
  switch (code) {
    case 1: case 2: underscore = 7; break;
    case 3: case 4: case 7: underscore = 9; break;
    case 5: case 6: underscore = 8; break;
    default: return;
  }
  const auto name = variable_name(hcarin, kind, underscore);
  if (!name) return;
  // Code 7 is odd, so it must be tested before the parity check or colours would land among the
  // lower bounds. Colours are stored as integers, rounded to the nearest: 2.6 becomes 3.
  if (code == 7) {
    store(rc::CCOLI, rc::NCOLI, rc::NBCOLI, *name, static_cast<int>(std::lround(value)));
  } else if (code % 2 == 1) {
    store(rc::CFTMN, rc::XFTMN, rc::NBFTMN, *name, value);
  } else {
    store(rc::CFTMX, rc::XFTMX, rc::NBFTMX, *name, value);
  }
}

void loadmnmxint_iso(std::string_view hcarin, int kind, float value, int code) {
  // Checked before the name is read, so an unknown code gives no message about the name either.
  if (code < 1 || code > 4) return;
  const auto name = variable_name(hcarin, kind, 8);
  if (!name) return;
  switch (code) {
    case 1: store(rc::CISOMN, rc::XISOMN, rc::NBISOMN, *name, value); break;
    case 2: store(rc::CISOMX, rc::XISOMX, rc::NBISOMX, *name, value); break;
    case 3: store(rc::CISOINT, rc::XISOINT, rc::NBISOINT, *name, value); break;
    case 4: store(rc::CISOREF, rc::XISOREFP, rc::NBISOREF, *name, value); break;
  }
}

void loadxisolevp(std::string_view hcarin, int kind, std::span<const float> levels) {
  const int length = static_cast<int>(levels.size());
  trace({" LOADXISOLEVP ", length, " SIZE(PISOLEVP,1) ", length});
  const auto name = variable_name(hcarin, kind, 8);
  if (!name) return;

  const int rows = rc::XISOLEVP.allocated() ? static_cast<int>(rc::XISOLEVP.extent(1)) : 0;
  int column = find_name(rc::CISOLEVP, *name) + 1;  // 1-based, 0 when new
  if (column > 0 && tracing()) {
    say({" loadxisolev ap deja.. HCARIN(KIND+ILEN+1:KIND+JM) ", support::trim_right(*name)});
    say({" loadxisolev CISOLEVP(J) ", rc::CISOLEVP[static_cast<std::size_t>(column - 1)]});
  }
  const int columns = column > 0 ? rc::NBISOLEVP : rc::NBISOLEVP + 1;
  // The row count never shrinks here: a list of 3 put into a table of 5 rows leaves it at 5, while
  // a list of 7 makes it 7.
  const int new_rows = std::max(rows, length);
  if (new_rows != rows || columns != rc::NBISOLEVP) {
    // Rebuild the table: one row per value of the longest list, one column
    // per name; the stored values of every column are kept.
    support::FArray<float, 2> grown(new_rows, columns);
    grown.fill(rc::kListEnd);
    // Runs while the count and lengths still describe the old table; for the first list the count
    // is 0, so the unallocated table is not read.
    for (int j = 1; j <= rc::NBISOLEVP; ++j)
      for (int i = 1; i <= rc::NLENP[static_cast<std::size_t>(j - 1)]; ++i) grown(i, j) = rc::XISOLEVP(i, j);
    rc::XISOLEVP = std::move(grown);
  }
  // The new column exists only after the rebuild above; its length starts at 0 and is set once the
  // values are in.
  if (column == 0) {
    rc::CISOLEVP.push_back(*name);
    rc::NLENP.push_back(0);
    rc::NBISOLEVP = static_cast<int>(rc::CISOLEVP.size());
    column = rc::NBISOLEVP;
  }
  // Clears what a longer earlier list left behind: 1, 2, 3, 9999 replaced by 5, 9999 becomes 5,
  // 9999, 9999, 9999.
  for (int i = 1; i <= new_rows; ++i) rc::XISOLEVP(i, column) = rc::kListEnd;
  for (int i = 1; i <= length; ++i) rc::XISOLEVP(i, column) = levels[static_cast<std::size_t>(i - 1)];
  rc::NLENP[static_cast<std::size_t>(column - 1)] = length;
  if (rc::NVERBIA > 4) trace_level_lists();
}

}  // namespace zephlot
