/*
 * Reads the "_N_" list of one request part into tables that hold one selection per part, with no
 * column index. The old entries are cleared, the text is parsed, and then the range flag, the
 * "all" flag, the entries and their count are stored.
 */
#include "zephlot/directives/resolvn.hpp"

#include <vector>

#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/selection_list.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

void resolvn(std::string_view ycarin, int kpos, int kj) {
  namespace rc = modd_resolvcar;
  static const ListSyntax syntax{"RESOLVN", "_N_", "NALL", "N"};
  rc::NBNDIA(kj) = 0;
  for (int i = 1; i <= rc::kMaxListEntries; ++i) rc::NNDIA(i, kj) = 0;
  rc::LNDIALL(kj) = false;

  const SelectionList list = read_selection_list(ycarin, kpos, syntax);
  // Only set to true in this function, so the flag must be false before the call for a list of
  // single values to count as one.
  if (list.range) rc::LNINCRDIA(kj) = true;
  const bool trace = tracing();
  if (trace) {
    switch (list.kind) {
      case SelectionList::Kind::All: say({" RESOLVN NALL "}); break;
      case SelectionList::Kind::Prefixed: say({" RESOLVN ICAS ", list.form}); break;
      case SelectionList::Kind::Plain: say({" end of RESOLVN "}); break;
    }
  }
  if (list.kind == SelectionList::Kind::All) rc::LNDIALL(kj) = true;
  const int given = static_cast<int>(list.integers.size());
  const int kept = kept_entries(syntax, given, rc::kMaxListEntries);
  // The table counts from 1 and the vector from 0: entry 1 takes integers[0].
  for (int i = 1; i <= kept; ++i) rc::NNDIA(i, kj) = list.integers[static_cast<std::size_t>(i - 1)];
  rc::NBNDIA(kj) = kept;

  if (trace) {
    say({" LNDIALL ", rc::LNDIALL(kj)});
    say({" NBNDIA ", rc::NBNDIA(kj)});
    std::vector<support::Item> items{support::Item(" NNDIA ")};
    for (int i = 1; i <= kept; ++i) items.emplace_back(rc::NNDIA(i, kj));
    say(items);
  }
}

}  // namespace zephlot
