/*
 * Finds the column of each settings keyword in a directive line. scan_keywords runs position_of on
 * each table row, whose rule tells the keyword from longer or similar texts, and stores a column
 * counted from 1, or 0 when absent. caresolv uses the sum to see whether the line holds settings
 * and the first column to end the plot request.
 */
#include "zephlot/directives/keyword_scan.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zephlot {
namespace {

int column_of(std::size_t found) { return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1; }

int position_of(const KeywordRow &row, std::string_view line, int length) {
  const auto contains = [&](std::string_view text) { return line.find(text) != std::string_view::npos; };
  switch (row.rule) {
    case SearchRule::kPlain:
      return column_of(line.find(row.keyword));
    case SearchRule::kEquals:
      // Fewer blanks are tried first, so "KEY=" is preferred even when "KEY =" stands earlier in
      // the line.
      for (int blanks = 0; blanks <= row.number; ++blanks) {
        const std::string text = std::string(row.keyword) + std::string(static_cast<std::size_t>(blanks), ' ') + "=";
        if (const int at = column_of(line.find(text))) return at;
      }
      return 0;
    case SearchRule::kUnless:
      if (contains(row.guard) || (!row.guard2.empty() && contains(row.guard2))) return 0;
      return column_of(line.find(row.keyword));
    case SearchRule::kTailOf: {
      const int at = column_of(line.find(row.keyword));
      const int longer = column_of(line.find(row.guard));
      // With the guard at column 5 and the keyword at column 8, a number of 3 means the keyword is
      // only the guard's tail, so it counts as absent.
      return longer != 0 && at - longer == row.number ? 0 : at;
    }
    case SearchRule::kNotStartOf: {
      const int at = column_of(line.find(row.keyword));
      if (at == 0 || at != column_of(line.find(row.guard))) return at;
      const std::string_view rest = line.substr(0, static_cast<std::size_t>(std::clamp<int>(length, 0, line.size())));
      if (static_cast<std::size_t>(at) >= rest.size()) return 0;
      // AT counts from 1, so as an offset it is already one past the start of the first find, and
      // the search meets the next occurrence.
      return column_of(rest.find(row.keyword, static_cast<std::size_t>(at)));
    }
    case SearchRule::kWord: {
      const auto fits = [&](std::size_t at) {
        const std::size_t end = at + row.keyword.size();
        const char after = end < line.size() ? line[end] : ' ';
        return after == ' ' && (at == 0 || line[at - 1] == ' ');
      };
      // A find inside a longer word does not end the search; a later one standing between blanks
      // or line ends still counts.
      for (std::size_t at = line.find(row.keyword); at != std::string_view::npos; at = line.find(row.keyword, at + 1))
        if (fits(at)) return column_of(at);
      return 0;
    }
  }
  return 0;
}

}  // namespace

int KeywordPositions::operator[](std::string_view keyword) const {
  const int k = keyword_index(keyword);
  if (k < 0) throw std::logic_error("not a settings keyword: " + std::string(keyword));
  return at(k);
}

int KeywordPositions::first() const {
  // A line without keywords gives 999.
  int first = 999;
  for (int p : at_)
    if (p != 0 && p < first) first = p;
  return first;
}

long KeywordPositions::sum_except(std::initializer_list<std::string_view> excluded) const {
  // Absent keywords add 0 and found ones a positive column, so a sum of 0 means that nothing but
  // excluded keywords was found.
  long sum = 0;
  for (int p : at_) sum += p;
  for (std::string_view k : excluded) sum -= (*this)[k];
  return sum;
}

KeywordPositions scan_keywords(std::string_view line, int length) {
  KeywordPositions positions;
  const auto table = keyword_table();
  for (int k = 0; k < kKeywordCount; ++k) positions.set(k, position_of(table[static_cast<std::size_t>(k)], line, length));
  return positions;
}

}  // namespace zephlot
