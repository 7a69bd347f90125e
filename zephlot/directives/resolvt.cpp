/*
 * Parses the time list of one request part and writes it to every column of the time tables, whose
 * index side part_times reads. A list fills one of two tables, indices or seconds, and both share
 * the count NBTIMEDIA. Tables and flags are cleared before the parse, so the table not chosen
 * stays at 0.
 */
#include "zephlot/directives/resolvt.hpp"

#include <algorithm>
#include <vector>

#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/selection_list.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

// Plain values are times in seconds (XTIMEDIA), "TIME" values time indices
// (NTIMEDIA). The same selection is written into every N column of the
// part.
void resolvt(std::string_view ycarin, int kpos, int kj) {
  namespace rc = modd_resolvcar;
  static const ListSyntax syntax{"RESOLVT", "_T_", "TIMEALL", "TIME", true, true};
  rc::LSELWRITTEN(kj) = true;
  for (int n = 1; n <= rc::kNColumns; ++n) {
    rc::NBTIMEDIA(kj, n) = 0;
    std::fill_n(&rc::NTIMEDIA(1, kj, n), rc::kMaxListEntries, 0);
    std::fill_n(&rc::XTIMEDIA(1, kj, n), rc::kMaxListEntries, 0.f);
    rc::LTIMEDIALL(kj, n) = false;
    rc::LTINCRDIA(kj, n) = false;
  }

  const SelectionList list = read_selection_list(ycarin, kpos, syntax);
  const bool trace = tracing();
  if (trace) {
    say({" ICAS KINDT INDTF ", list.form, kpos, list.end_column});
    say({" YCART ", static_cast<int>(list.text.size()), " ", list.text});
    switch (list.kind) {
      case SelectionList::Kind::All: say({" RESOLVT TIMEALL "}); break;
      case SelectionList::Kind::Prefixed: say({" RESOLVT ICAS ", list.form}); break;
      case SelectionList::Kind::Plain: say({" end of RESOLVT "}); break;
    }
  }
  // The "all" kind falls on the seconds side too, where its entries are counted from list.reals.
  const bool indices = list.kind == SelectionList::Kind::Prefixed;
  const int given = static_cast<int>(indices ? list.integers.size() : list.reals.size());
  const int kept = kept_entries(syntax, given, rc::kMaxListEntries);
  for (int n = 1; n <= rc::kNColumns; ++n) {
    if (list.range) rc::LTINCRDIA(kj, n) = true;
    if (list.kind == SelectionList::Kind::All) rc::LTIMEDIALL(kj, n) = true;
    // For a range of indices, entries 1, 2 and 3 are its first, last and step: part_times takes 2,
    // 10, 4 as the times 2, 6 and 10.
    for (int i = 1; i <= kept; ++i) {
      const auto k = static_cast<std::size_t>(i - 1);
      if (indices)
        rc::NTIMEDIA(i, kj, n) = list.integers[k];
      else
        rc::XTIMEDIA(i, kj, n) = list.reals[k];
    }
    rc::NBTIMEDIA(kj, n) = kept;
  }

  if (trace) {
    say({" LTIMEDIALL(KJ,1) ", rc::LTIMEDIALL(kj, 1)});
    say({" NBTIMEDIA(KJ,1) ", rc::NBTIMEDIA(kj, 1)});
    // Of the two lines, the one for the table this list did not fill shows only zeros.
    std::vector<support::Item> n_items{support::Item(" NTIMEDIA ")};
    std::vector<support::Item> x_items{support::Item(" XTIMEDIA ")};
    for (int i = 1; i <= kept; ++i) {
      n_items.emplace_back(rc::NTIMEDIA(i, kj, 1));
      x_items.emplace_back(rc::XTIMEDIA(i, kj, 1));
    }
    say(n_items);
    say(x_items);
  }
}

}  // namespace zephlot
