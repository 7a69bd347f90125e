/*
 * Reads the "_P_" list of one request part into its per-part tables and prints what was stored.
 * The parser returns the kind of list, which decides the "all" flag and the message, while the
 * integers are copied in the same way for each kind.
 */
#include "zephlot/directives/resolvp.hpp"

#include <vector>

#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/selection_list.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

void resolvp(std::string_view ycarin, int kpos, int kj) {
  namespace rc = modd_resolvcar;
  static const ListSyntax syntax{"RESOLVP", "_P_", "PROCALL", "PROC"};
  rc::NBPROCDIA(kj) = 0;
  for (int i = 1; i <= rc::kMaxListEntries; ++i) rc::NPROCDIA(i, kj) = 0;
  // Cleared before parsing, because the switch below sets it only for the "all" kind.
  rc::LPROCDIALL(kj) = false;

  const SelectionList list = read_selection_list(ycarin, kpos, syntax);
  if (list.range) rc::LPINCRDIA(kj) = true;
  switch (list.kind) {
    case SelectionList::Kind::All:
      rc::LPROCDIALL(kj) = true;
      say({" RESOLVP PROCALL "});
      break;
    case SelectionList::Kind::Prefixed:
      say({" RESOLVP ICAS ", list.form});
      break;
    case SelectionList::Kind::Plain:
      say({" RESOLVP "});
      break;
  }
  const int given = static_cast<int>(list.integers.size());
  const int kept = kept_entries(syntax, given, rc::kMaxListEntries);
  for (int i = 1; i <= kept; ++i) rc::NPROCDIA(i, kj) = list.integers[static_cast<std::size_t>(i - 1)];
  // Entries beyond the count are 0 from the loop above, so the count, not a zero, tells where the
  // list ends.
  rc::NBPROCDIA(kj) = kept;

  say({" LPROCDIALL ", rc::LPROCDIALL(kj)});
  say({" NBPROCDIA ", rc::NBPROCDIA(kj)});
  std::vector<support::Item> items{support::Item(" NPROCDIA ")};
  for (int i = 1; i <= kept; ++i) items.emplace_back(rc::NPROCDIA(i, kj));
  say(items);
}

}  // namespace zephlot
