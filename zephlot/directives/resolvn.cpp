#include "zephlot/directives/resolvn.hpp"

#include <vector>

#include "support/format.hpp"
#include "zephlot/directives/selection_list.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

void resolvn(std::string_view ycarin, int kpos, int kj) {
  using namespace modd_resolvcar;
  static const ListSyntax syntax{"RESOLVN", "_N_", "NALL", "N"};
  NBNDIA(kj) = 0;
  for (int i = 1; i <= kMaxListEntries; ++i) NNDIA(i, kj) = 0;
  LNDIALL(kj) = false;

  const SelectionList list = read_selection_list(ycarin, kpos, syntax);
  if (list.range) LNINCRDIA(kj) = true;
  const bool trace = NVERBIA > 0;
  if (trace) {
    switch (list.kind) {
      case SelectionList::Kind::All: support::write_free(6, {" RESOLVN NALL "}); break;
      case SelectionList::Kind::Prefixed: support::write_free(6, {" RESOLVN ICAS ", list.form}); break;
      case SelectionList::Kind::Plain: support::write_free(6, {" end of RESOLVN "}); break;
    }
  }
  if (list.kind == SelectionList::Kind::All) LNDIALL(kj) = true;
  const int given = static_cast<int>(list.integers.size());
  const int kept = kept_entries(syntax, given, kMaxListEntries);
  for (int i = 1; i <= kept; ++i) NNDIA(i, kj) = list.integers[static_cast<std::size_t>(i - 1)];
  NBNDIA(kj) = kept;

  if (trace) {
    support::write_free(6, {" LNDIALL ", LNDIALL(kj)});
    support::write_free(6, {" NBNDIA ", NBNDIA(kj)});
    std::vector<support::Item> items{support::Item(" NNDIA ")};
    for (int i = 1; i <= kept; ++i) items.emplace_back(NNDIA(i, kj));
    support::write_free(6, items);
  }
}

}  // namespace zephlot
