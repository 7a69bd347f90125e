// The keyword scan of a directive line.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "zephlot/directives/keyword_table.hpp"

namespace zephlot {

// Positions of the keywords in one line: the 1-based column of each
// keyword's first occurrence after its rule, 0 when it is not given.
class KeywordPositions {
 public:
  KeywordPositions() : at_(kKeywordCount, 0) {}
  // Position of a keyword of the table (std::logic_error for any other text:
  // a fault of the program).
  int operator[](std::string_view keyword) const;
  int at(int index) const { return at_[static_cast<std::size_t>(index)]; }
  void set(int index, int position) { at_[static_cast<std::size_t>(index)] = position; }
  // Least non-zero position, 999 when none lies below 999.
  int first() const;
  // Sum of all positions except those of the given keywords.
  long sum_except(std::initializer_list<std::string_view> excluded) const;

 private:
  std::vector<int> at_;
};

// Searches every keyword in LINE (the whole working line); LENGTH is the
// column of its last non-blank character, where the second search of a
// keyword of rule kNotStartOf ends.
KeywordPositions scan_keywords(std::string_view line, int length);

}  // namespace zephlot
