/*
 * Reads the level list of one request part into the shared tables: every column is cleared,
 * read_selection_list parses the text, then the result goes into each column. Clearing comes first
 * so that entries of an earlier selection cannot remain behind a shorter new one.
 */
#include "zephlot/directives/resolvk.hpp"

#include <algorithm>
#include <vector>

#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/selection_list.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

// The same selection is written into every N column of the part.
void resolvk(std::string_view ycarin, int kpos, int kj) {
  namespace rc = modd_resolvcar;
  static const ListSyntax syntax{"RESOLVK", "_K_", "LVLKALL", "LVLK"};
  rc::LSELWRITTEN(kj) = true;
  for (int n = 1; n <= rc::kNColumns; ++n) {
    rc::NBLVLKDIA(kj, n) = 0;
    // One fill clears the whole list because the first index runs over adjacent elements.
    std::fill_n(&rc::NLVLKDIA(1, kj, n), rc::kMaxLevelEntries, 0);
    rc::LVLKDIALL(kj, n) = false;
  }

  const SelectionList list = read_selection_list(ycarin, kpos, syntax);
  const bool trace = tracing();
  if (trace) {
    switch (list.kind) {
      case SelectionList::Kind::All: say({" RESOLVK LVLKALL "}); break;
      case SelectionList::Kind::Prefixed: say({" RESOLVK ICAS ", list.form}); break;
      case SelectionList::Kind::Plain: say({" RESOLVK "}); break;
    }
  }
  const int given = static_cast<int>(list.integers.size());
  // kept limits both the reads from list.integers and the writes to the table, so it may exceed
  // neither given nor kMaxLevelEntries.
  const int kept = kept_entries(syntax, given, rc::kMaxLevelEntries);
  for (int n = 1; n <= rc::kNColumns; ++n) {
    if (list.range) rc::LKINCRDIA(kj, n) = true;
    if (list.kind == SelectionList::Kind::All) rc::LVLKDIALL(kj, n) = true;
    for (int i = 1; i <= kept; ++i) rc::NLVLKDIA(i, kj, n) = list.integers[static_cast<std::size_t>(i - 1)];
    rc::NBLVLKDIA(kj, n) = kept;
  }

  if (trace) {
    // Column 1 stands for the rest, since the loop above wrote the same values to each.
    say({" LVLKDIALL ", rc::LVLKDIALL(kj, 1)});
    say({" NBLVLKDIA ", rc::NBLVLKDIA(kj, 1)});
    std::vector<support::Item> items{support::Item(" NLVLKDIA ")};
    for (int i = 1; i <= kept; ++i) items.emplace_back(rc::NLVLKDIA(i, kj, 1));
    say(items);
  }
}

}  // namespace zephlot
