#include "zephlot/dialogue/journal.hpp"

#include <ctime>
#include <vector>

#include "model_files/fatal_stop.hpp"
#include "model_files/fm_table.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {
namespace {

constexpr std::size_t kJournalWidth = 80;

// Writes a field (already left-adjusted in 80 characters) without its
// trailing blanks, right-aligned in at least 3 characters.
void write_entry(int unit, std::string_view field) {
  const std::string_view text = support::trim_right(field);
  const std::size_t width = std::max<std::size_t>(text.size(), 3);
  const std::string fmt = "(A" + support::format("(I2.2)", {static_cast<int>(width)}) + ")";
  support::write_formatted(unit, fmt, {text});
}

std::string field_of(std::string_view text) {
  return support::adjustl(support::fit(text, kJournalWidth));
}

}  // namespace

void writedirc(int unit, std::string_view text) {
  write_entry(unit, field_of(support::format("(A80)", {text})));
}

void writedirn(int unit, int value) { write_entry(unit, field_of(support::free_form({value}))); }

void writediran(int unit, std::span<const int> values) {
  if (values.empty()) {
    support::write_formatted(unit, "(A)", {""});
    return;
  }
  // Lines of at most 20 values: a longer list runs over several lines,
  // which the answer reader takes as one list.
  constexpr std::size_t kPerLine = kJournalWidth / 4;
  for (std::size_t first = 0; first < values.size();) {
    const std::span<const int> chunk = values.subspan(first, std::min(kPerLine, values.size() - first));
    // The 4-column form reads back only when every value after the first
    // leaves a blank before itself.
    bool fits = true;
    for (std::size_t i = 0; i < chunk.size(); ++i)
      fits = fits && (i == 0 ? chunk[i] >= -999 && chunk[i] <= 9999 : chunk[i] >= -99 && chunk[i] <= 999);
    std::string line;
    if (fits) {
      std::vector<support::Item> items(chunk.begin(), chunk.end());
      const std::string fmt = support::format("(\"(\",I2,\"(I4))\")", {static_cast<int>(chunk.size())});
      line = support::format(fmt, std::span<const support::Item>(items));
      first += chunk.size();
    } else {
      // Every value whole, separated by one blank, as many as 80 columns
      // hold (at least one).
      do {
        const std::string text(support::trim(support::free_form({values[first]})));
        if (!line.empty() && line.size() + 1 + text.size() > kJournalWidth) break;
        line += (line.empty() ? "" : " ") + text;
        ++first;
      } while (first < values.size());
    }
    support::write_formatted(unit, "(A)", {std::string(support::trim(line))});
  }
}

std::string journal_name(int year, int month, int day, int hour, int minute) {
  return support::format("('dir.',3I2.2,':',I2.2,':',I2.2)", {day, month, year % 100, hour, minute});
}

int open_journal(std::string &name) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  const std::string base = journal_name(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                        local.tm_hour, local.tm_min);
  // A run started in the same minute as an earlier one keeps that one's
  // journal: the new one takes the first free suffix.
  for (int k = 1; k <= 999; ++k) {
    name = k == 1 ? base : base + "." + std::to_string(k);
    bool exists = false;
    support::units::inquire_exists(name, exists);
    if (exists) continue;
    int unit = 0, resp = 0;
    model_files::fmattr(name, name, unit, resp);
    if (resp != 0) {
      say({" zephlot : pas d unite libre pour le journal ", name, " : code ", resp});
      return -1;
    }
    const int status = support::units::open_text(unit, name, "NEW");
    if (status == support::units::kOk) return unit;
    model_files::fmfree(name, name, resp);
    if (status == support::units::kFileExists) continue;  // made meanwhile by another run
    say({" zephlot : ouverture du journal ", name, " impossible : ", support::units::status_text(status)});
    return -1;
  }
  say({" zephlot : aucun nom libre pour le journal ", base});
  return -1;
}

int start_journal() {
  std::string name;
  modd_resolvcar::NDIR = open_journal(name);
  model_files::on_fatal_stop(close_journal);
  return modd_resolvcar::NDIR;
}

void flush_journal() {
  if (modd_resolvcar::NDIR > 0) support::units::flush(modd_resolvcar::NDIR);
}

void close_journal() {
  const int unit = modd_resolvcar::NDIR;
  if (unit > 0) {
    support::units::flush(unit);
    support::units::close(unit);
  }
  modd_resolvcar::NDIR = -1;
}

}  // namespace zephlot
