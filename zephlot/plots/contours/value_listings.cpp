// The title, time and blocks of five columns of the values listings.
#include "zephlot/plots/contours/value_listings.hpp"

#include <algorithm>
#include <vector>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot::contour {

// NLOOPP picks the title; an unallocated table or an index outside its bounds gives N blanks.
std::string listing_process_title(std::size_t n) {
  const auto &t = modd_alloc_fordiachro::CTITRE;
  const int p = modd_resolvcar::NLOOPP;
  if (!t.allocated() || p < t.lbound(1) || p > t.ubound(1)) return std::string(n, ' ');
  return support::fit(t(p), n);
}

// NLOOPT picks the row and the time is read from the first column, so a result of 0 can be a real
// time or a missing one.
float listing_record_time() {
  const auto &t = modd_alloc_fordiachro::XTRAJT;
  const int k = modd_pt_for_ch_fordiachro::NLOOPT;
  if (!t.allocated() || t.extent(2) < 1 || k < t.lbound(1) || k > t.ubound(1)) return 0.f;
  return t(k, t.lbound(2));
}

void value_blocks(int unit, std::span<const int> columns, int rows, int row_offset, const BlockFormat &format,
                  const std::function<float(int, int)> &value, const std::function<void()> &before) {
  using support::Item;
  using support::write_formatted;
  // Twelve columns give blocks of 5, 5 and 2; an empty list writes nothing and never calls BEFORE.
  for (std::size_t b = 0; b < columns.size(); b += 5) {
    const std::size_t e = std::min(b + 5, columns.size());
    if (before) before();
    // Only the title is tested for null; the other formats are passed on as they are.
    if (format.title) write_formatted(unit, format.title, {});
    write_formatted(unit, format.open, {});
    std::vector<Item> numbers;
    for (std::size_t m = b; m < e; ++m) numbers.emplace_back(columns[m]);
    write_formatted(unit, format.columns, numbers);
    write_formatted(unit, format.under, {});
    // ROW_OFFSET shifts the printed number only: with ROWS 3 and offset 1 the lines read 4, 3, 2
    // while VALUE is asked for rows 3, 2, 1.
    for (int k = rows; k >= 1; --k) {
      std::vector<Item> row{k + row_offset};
      for (std::size_t m = b; m < e; ++m) row.emplace_back(value(columns[m], k));
      write_formatted(unit, format.row, row);
    }
    write_formatted(unit, format.close, {});
  }
}

}  // namespace zephlot::contour
