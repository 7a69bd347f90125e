/*
 * Parses the level list of one request part and stores it either as real level values or as
 * integer level indices, with one count for both tables. The token in front of the list is cut
 * from the line itself and goes into the syntax used for the parse and the entry limit. Both
 * tables are cleared before the parse.
 */
#include "zephlot/directives/resolvz.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/selection_list.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

// Plain values are level values (XLVLZDIA), "LVLZ" values level indices
// (NLVLZDIA). There is no "all" keyword.
void resolvz(std::string_view ycarin, int kpos, int kj) {
  namespace rc = modd_resolvcar;
  // The token in messages: the one that ends right before the list.
  const std::size_t token_end = static_cast<std::size_t>(std::max(kpos + 2, 1));
  // The search starts one place before the closing underscore. For "_Z_" at columns 5 to 7, kpos
  // is 5, token_end is 7, and rfind from index 5 finds the opening underscore at index 4.
  const std::size_t token_start =
      token_end >= 2 && token_end <= ycarin.size() ? ycarin.rfind('_', token_end - 2) : std::string_view::npos;
  const std::string token(token_start == std::string_view::npos ? std::string_view("_Z_")
                                                                 : ycarin.substr(token_start, token_end - token_start));
  // Built on each call and not static, because token depends on the line.
  const ListSyntax syntax{"RESOLVZ", token, "", "LVLZ", false, true};
  rc::NBLVLZDIA(kj) = 0;
  for (int i = 1; i <= rc::kMaxListEntries; ++i) {
    rc::XLVLZDIA(i, kj) = 0.f;
    rc::NLVLZDIA(i, kj) = 0;
  }
  rc::LZINCRDIA(kj) = false;

  const SelectionList list = read_selection_list(ycarin, kpos, syntax);
  if (list.range) rc::LZINCRDIA(kj) = true;
  const bool indices = list.kind == SelectionList::Kind::Prefixed;
  if (indices)
    say({" RESOLVZ ICAS ", list.form});
  else
    say({" RESOLVZ "});
  const int given = static_cast<int>(indices ? list.integers.size() : list.reals.size());
  const int kept = kept_entries(syntax, given, rc::kMaxListEntries);
  for (int i = 1; i <= kept; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    if (indices)
      rc::NLVLZDIA(i, kj) = list.integers[k];
    else
      rc::XLVLZDIA(i, kj) = list.reals[k];
  }
  // The count does not tell which of the two tables was filled; the other one holds zeros.
  rc::NBLVLZDIA(kj) = kept;

  say({" NBLVLZDIA ", rc::NBLVLZDIA(kj)});
  std::vector<support::Item> n_items{support::Item(" NLVLZDIA ")};
  std::vector<support::Item> x_items{support::Item(" XLVLZDIA ")};
  for (int i = 1; i <= kept; ++i) {
    n_items.emplace_back(rc::NLVLZDIA(i, kj));
    x_items.emplace_back(rc::XLVLZDIA(i, kj));
  }
  say(n_items);
  say(x_items);
}

}  // namespace zephlot
