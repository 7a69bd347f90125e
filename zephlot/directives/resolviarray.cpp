/*
 * Reads an integer list item by item, from the character after the equal sign, into the caller's
 * span. The span is first filled with the list end, so whatever stops the loop, the elements from
 * count on still mark the end. An unreadable item or a list that is too long is reported, and the
 * values read before that point stay.
 */
#include "zephlot/directives/resolviarray.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/careal.hpp"
#include "zephlot/directives/value_start.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {
namespace {
// The list end as an integer.
constexpr int kListEnd = static_cast<int>(modd_resolvcar::kListEnd);
bool is_list_end(std::string_view item) { return item == "9999" || item == "9999." || item == "+9999"; }
}  // namespace

void resolviarray(std::string_view line, int column, std::span<int> values, int &count) {
  std::fill(values.begin(), values.end(), kListEnd);
  count = 0;

  std::size_t pos = value_equal_sign(line, column) + 1;
  auto skip_blanks = [&] {
    while (pos < line.size() && line[pos] == ' ') ++pos;
  };
  skip_blanks();
  if (pos >= line.size()) {
    say({" RESOLVIARRAY : aucune valeur apres le signe = ; liste ignoree"});
    return;
  }
  bool cut = false;
  while (pos < line.size()) {
    skip_blanks();
    const std::size_t start = pos;
    while (pos < line.size() && line[pos] != ',' && line[pos] != ' ') ++pos;
    const std::string_view item = line.substr(start, pos - start);
    if (is_list_end(item)) break;
    int v = kListEnd;  // an empty item between two commas keeps 9999
    // With "1,,3" the middle item is empty, carint is not called, and the result is 1, 9999, 3
    // with a count of 3.
    if (!item.empty() && !carint(item, v)) {
      say({" RESOLVIARRAY : valeur illisible \"", item, "\" ; seules les", count,
           " valeurs qui la precedent sont lues"});
      break;
    }
    // Tested after the list end, so a full list closed by 9999 stops above without the message
    // about its length.
    if (static_cast<std::size_t>(count) == values.size()) {
      cut = true;
      break;
    }
    values[static_cast<std::size_t>(count++)] = v;
    skip_blanks();
    if (pos >= line.size() || line[pos] != ',') break;  // a blank behind a value ends the list
    ++pos;
  }
  if (cut) {
    say({" RESOLVIARRAY : liste trop longue ; seules les", static_cast<int>(values.size()),
         " premieres valeurs sont lues"});
  }
  if (modd_resolvcar::NVERBIA > 4) {
    std::vector<support::Item> trace{" RESOLVIARRAY ", count};
    for (int k = 0; k < count; ++k) trace.emplace_back(values[static_cast<std::size_t>(k)]);
    say(trace);
  }
}

}  // namespace zephlot
