#include "zephlot/directives/resolvk.hpp"

#include <vector>

#include "support/format.hpp"
#include "zephlot/directives/selection_list.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

// The same selection is written into every N column of the part.
void resolvk(std::string_view ycarin, int kpos, int kj) {
  using namespace modd_resolvcar;
  static const ListSyntax syntax{"RESOLVK", "_K_", "LVLKALL", "LVLK"};
  for (int n = 1; n <= kNColumns; ++n) {
    NBLVLKDIA(kj, n) = 0;
    for (int i = 1; i <= kMaxLevelEntries; ++i) NLVLKDIA(i, kj, n) = 0;
    LVLKDIALL(kj, n) = false;
  }

  const SelectionList list = read_selection_list(ycarin, kpos, syntax);
  const bool trace = NVERBIA > 0;
  if (trace) {
    switch (list.kind) {
      case SelectionList::Kind::All: support::write_free(6, {" RESOLVK LVLKALL "}); break;
      case SelectionList::Kind::Prefixed: support::write_free(6, {" RESOLVK ICAS ", list.form}); break;
      case SelectionList::Kind::Plain: support::write_free(6, {" RESOLVK "}); break;
    }
  }
  const int given = static_cast<int>(list.integers.size());
  const int kept = kept_entries(syntax, given, kMaxLevelEntries);
  for (int n = 1; n <= kNColumns; ++n) {
    if (list.range) LKINCRDIA(kj, n) = true;
    if (list.kind == SelectionList::Kind::All) LVLKDIALL(kj, n) = true;
    for (int i = 1; i <= kept; ++i) NLVLKDIA(i, kj, n) = list.integers[static_cast<std::size_t>(i - 1)];
    NBLVLKDIA(kj, n) = kept;
  }

  if (trace) {
    support::write_free(6, {" LVLKDIALL ", LVLKDIALL(kj, 1)});
    support::write_free(6, {" NBLVLKDIA ", NBLVLKDIA(kj, 1)});
    std::vector<support::Item> items{support::Item(" NLVLKDIA ")};
    for (int i = 1; i <= kept; ++i) items.emplace_back(NLVLKDIA(i, kj, 1));
    support::write_free(6, items);
  }
}

}  // namespace zephlot
