/*
 * Builds, searches and tears down the tables held in zdx_state. Setup is lazy: while
 * st::initialise is set, a zdxnum call runs zdxini, which clears the flag, and zdx_reset sets it
 * again so that the next lookup rebuilds the tables. Code that stores a setting which zdxini
 * overwrites must therefore call zdxnum first, or a later setup would wipe it. The unit and factor
 * searches are linear and answer 0 for absent, so their positions start at 1.
 */
#include "zdx/zdx_init.hpp"

#include <ctime>

#include "support/units.hpp"
#include "zdx/zdx.hpp"
#include "zdx/zdx_state.hpp"
#include "zdx/zdx_testing.hpp"

namespace zdx {

namespace st = zdx_state;

void zdxini(int koptio) {
  (void)koptio;  // single-tasking: nothing else depends on it
  st::numero.fill(st::kFreeEntry);
  st::open_count = 0;
  st::open_list.fill(0);
  st::entries_in_use = 0;
  st::default_factor = 1;
  st::factors.fill(st::FactorPair{});
  st::factor_count = 0;
  st::read_buffering = 0;
  st::write_buffering = 1;
  st::trace = false;

  st::units.assign(st::kUnitEntries + 1, st::UnitRecord{});
  // Table number 0 serves calls without unit: level 0, abort on.
  st::units[0].knimes = 0;
  st::units[0].lderfa = true;

  st::slots.assign(st::kIndexSlots + 1, st::IndexSlot{});
  for (int s = 1; s <= st::kReservedSlots; ++s) {
    // Reserved slots are dealt out in turn: slot 1 goes to table number 1, slot kUnitEntries to
    // the last one, and the slot after that to table number 1 again. Just the first round has page
    // 1 preset.
    st::slots[static_cast<std::size_t>(s)].owner = (s - 1) % st::kUnitEntries + 1;
    if (s <= st::kUnitEntries) st::slots[static_cast<std::size_t>(s)].page = 1;
  }
  st::slot_names.assign(static_cast<std::size_t>(st::kIndexSlots) * st::kSlotNames *
                            st::kNameLength,
                        ' ');
  // Fresh tables of zeros: a page is touched only once it is written.
  st::slot_words = st::Words(static_cast<std::size_t>(st::kIndexSlots) * st::kBlockWords);
  st::pool_count = 0;
  st::headers = st::Words(static_cast<std::size_t>(st::kUnitEntries) * st::kBlockWords);
  st::blocks = st::Words(static_cast<std::size_t>(st::kDataBlocks) * st::kBlockWords);
  st::scratch = st::Words(static_cast<std::size_t>(st::kBlockWords) * st::kMaxFactor);
  st::transfer = st::Words(static_cast<std::size_t>(st::kTransferWords));
  st::failed_record = 0;
  st::failed_words = st::kBlockWords;
  st::initialise = false;
}

void zdxnum(int knumer, int &krang) {
  if (st::initialise) zdxini(2);
  krang = 0;
  for (int i = 0; i < st::open_count; ++i) {
    int r = st::open_list[static_cast<std::size_t>(i)];
    if (st::numero[static_cast<std::size_t>(r)] == knumer) {
      krang = r;
      return;
    }
  }
}

void zdxfmp(int knumer, int &krgfmp) {
  krgfmp = 0;
  for (int i = 0; i < st::factor_count; ++i) {
    if (st::factors[static_cast<std::size_t>(i)].unit == knumer) {
      krgfmp = i + 1;
      return;
    }
  }
}

int zdx_factor_of(int knumer) {
  int k = 0;
  zdxfmp(knumer, k);
  return k == 0 ? st::default_factor : st::factors[static_cast<std::size_t>(k - 1)].factor;
}

void zdxdah(std::int64_t &kdate, std::int64_t &ktime) {
  if (st::clock_fixed) {
    kdate = st::fixed_date;
    ktime = st::fixed_time;
    return;
  }
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // March 5, 2024 arrives as tm_year 124, tm_mon 2, tm_mday 5 and gives 20240000 + 300 + 5 =
  // 20240305.
  kdate = (t.tm_year + 1900) * 10000LL + (t.tm_mon + 1) * 100LL + t.tm_mday;
  ktime = t.tm_hour * 10000LL + t.tm_min * 100LL + t.tm_sec;
}

bool zdx_predefine_factor(int unit, int factor) {
  int krang = 0;
  zdxnum(unit, krang);  // initialises the library on first use
  if (factor < 1 || factor > st::kMaxFactor) return false;
  int k = 0;
  zdxfmp(unit, k);
  // A unit that already has a pair keeps its position, so its factor can be replaced even when the
  // table is full.
  if (k == 0) {
    if (st::factor_count >= st::kPredefinedFactors) return false;
    k = ++st::factor_count;
  }
  st::factors[static_cast<std::size_t>(k - 1)] = st::FactorPair{unit, factor};
  return true;
}

void zdx_set_trace(bool on) {
  int krang = 0;
  // The lookup result is unused; the call runs a pending setup now, which would otherwise switch
  // the trace off later.
  zdxnum(0, krang);
  st::trace = on;
}

void zdx_reset() {
  // Units are closed first, while open_count and open_list still describe them.
  if (!st::initialise) {
    for (int i = 0; i < st::open_count; ++i) {
      int r = st::open_list[static_cast<std::size_t>(i)];
      support::units::close(st::numero[static_cast<std::size_t>(r)]);
    }
  }
  st::units.clear();
  st::units.shrink_to_fit();
  st::slots.clear();
  st::slots.shrink_to_fit();
  st::slot_names.clear();
  st::slot_names.shrink_to_fit();
  st::slot_words.clear();
  st::slot_words.shrink_to_fit();
  st::headers.clear();
  st::headers.shrink_to_fit();
  st::blocks.clear();
  st::blocks.shrink_to_fit();
  st::scratch.clear();
  st::scratch.shrink_to_fit();
  st::transfer.clear();
  st::transfer.shrink_to_fit();
  st::open_count = 0;
  st::entries_in_use = 0;
  st::factor_count = 0;
  st::pool_count = 0;
  st::trace = false;
  st::clock_fixed = false;
  st::initialise = true;
}

// Date 0 gives zdxdah the system clock back. The setting survives zdxini; zdx_reset drops it.
void zdx_fix_clock(std::int64_t date, std::int64_t time) {
  st::clock_fixed = date != 0;
  st::fixed_date = date;
  st::fixed_time = time;
}

}  // namespace zdx
