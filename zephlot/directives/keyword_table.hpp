// The settings keywords that the interpreter looks for in every directive
// line, in scan order, with the rule by which each is searched.
#pragma once

#include <span>
#include <string_view>

namespace zephlot {

// How a keyword is searched in the line.
enum class SearchRule {
  kPlain,       // the keyword anywhere in the line
  kEquals,      // the keyword, 0 to `number` blanks, then "=" (fewest blanks first)
  kUnless,      // the keyword anywhere, but not when `guard` or `guard2` stands in the line
  kTailOf,      // not when it is the tail of the first `guard`, `number` columns in
  kNotStartOf,  // when its first occurrence begins the first `guard`, searched again behind it
  kWord,        // the keyword as a word of its own: blanks or the line's ends on both sides
};

struct KeywordRow {
  std::string_view keyword;
  SearchRule rule = SearchRule::kPlain;
  int number = 0;
  std::string_view guard{};
  std::string_view guard2{};
};

inline constexpr int kKeywordCount = 582;

// The keyword rows in scan order.
std::span<const KeywordRow> keyword_table();

// Index of a keyword in the table, -1 when it is not a keyword.
int keyword_index(std::string_view keyword);

}  // namespace zephlot
