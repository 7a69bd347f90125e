#include "zdx/zdx_directory.hpp"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zdx/zdx.hpp"
#include "zdx/zdx_init.hpp"
#include "zdx/zdx_messages.hpp"
#include "zdx/zdx_page_io.hpp"
#include "zdx/zdx_state.hpp"

namespace zdx {

namespace st = zdx_state;

namespace {

// Position in the page list of the slot holding PAGE, 0 when not in memory.
int position_of_page(int krang, std::int64_t page) {
  const st::UnitRecord &u = st::unit(krang);
  for (int pos = 1; pos <= u.page_count; ++pos) {
    int s = u.page_list[static_cast<std::size_t>(pos)];
    if (s > 0 && st::slots[static_cast<std::size_t>(s)].page == page) return pos;
  }
  return 0;
}

// Writes back the page held in slot S before the slot is reused.
void write_victim(int &krep, int krang, int s, int &kretin) {
  st::IndexSlot &slot = st::slots[static_cast<std::size_t>(s)];
  krep = 0;
  kretin = kRetOk;
  // A page beyond the entries in use (after the compaction at close) holds
  // nothing that is still needed.
  if (slot.page < 1 || slot.page > zdx_pages_in_use(krang)) return;
  st::UnitRecord &u = st::unit(krang);
  const int knumer = st::numero[static_cast<std::size_t>(krang)];
  std::int64_t krec = 0;
  bool pairs = slot.pairs_modified && slot.pairs_loaded;
  if (slot.names_modified || pairs) zdxrec(slot.page, krang, krec);
  // The marks stay set until both records are out: a pair record past the
  // end of the file finds its name record through them.
  if (slot.names_modified) {
    zdxecc(krep, knumer, krec, st::slot_names_of(s), u.phys_writes, u.factor, kretin);
    if (krep != 0) return;
  }
  if (pairs) {
    zdxecx(krep, krang, krec + 1, st::slot_pairs(s), false, kretin);
    if (krep != 0) return;
  }
  slot.names_modified = false;
  slot.pairs_modified = false;
}

// Scans the whole index in the visiting order (pages in memory in page-list
// order, then the others in increasing page number), entering every name
// in the accelerator, which is then complete.
void complete_map(int &krep, int krang, int &kretin) {
  st::UnitRecord &u = st::unit(krang);
  const std::int64_t inbalo = st::hword(krang, 6);
  const std::int64_t npp = st::names_per_page(krang);
  u.name_map.reserve(static_cast<std::size_t>(std::max<std::int64_t>(inbalo, 0)));
  for (std::int64_t page : zdx_visiting_order(krang)) {
    int s = zdx_page_slot(krep, krang, page, 1, 1, kretin);
    if (s == 0) return;
    std::int64_t n = std::min(npp, inbalo - (page - 1) * npp);
    for (std::int64_t j = 1; j <= n; ++j) {
      std::string_view nm = st::name_at(s, j);
      if (!st::blank_name(nm)) u.name_map.set(nm, (page - 1) * npp + j, true);
    }
  }
  u.name_map_complete = true;
}

// Where the slot of a page came from: a reserved slot of the unit, a run of
// the shared pool, or the slot of one of the unit's own pages.
enum class Taken { Reserved, Pool, Replaced };

// Puts slot S at the end of the unit's page list.
void append_slot(st::UnitRecord &u, int s, int &krangm, int &krgpim) {
  ++u.page_count;
  krangm = u.page_count;
  krgpim = s;
  u.page_list[static_cast<std::size_t>(krangm)] = krgpim;
}

// First slot of the first run of F free slots of the pool, 0 when none.
int free_pool_run(int f) {
  int run = 0;
  for (int s = st::kPoolFirst; s <= st::kIndexSlots; ++s) {
    run = st::slots[static_cast<std::size_t>(s)].owner == 0 ? run + 1 : 0;
    if (run == f) return s - f + 1;
  }
  return 0;
}

// Gives up one of the unit's own pages, from the end of its list, neither
// the last page nor page KRGFOR, written back first.
bool replace_own_page(int &krep, int krang, std::int64_t krgfor, int &krangm, int &krgpim, int &kretin) {
  const st::UnitRecord &u = st::unit(krang);
  for (int pos = u.page_count; pos >= 2; --pos) {
    int s = u.page_list[static_cast<std::size_t>(pos)];
    if (pos == u.last_page_pos) continue;
    if (s > 0 && st::slots[static_cast<std::size_t>(s)].page == krgfor) continue;
    krangm = pos;
    krgpim = s;
    break;
  }
  if (krgpim == 0) {
    krep = kIncoherence;
    kretin = kRetOther;
    return false;
  }
  write_victim(krep, krang, krgpim, kretin);
  if (krep != 0) {
    st::slots[static_cast<std::size_t>(krgpim)].page = 0;
    return false;
  }
  return true;
}

// A slot for a new page of the unit: its next reserved slot, else a run of
// the pool while the pool and the page list have room, else the slot of one
// of its own pages. False, KREP set, when there is none.
bool take_slot(int &krep, int krang, std::int64_t krgfor, int &krangm, int &krgpim, Taken &how, int &kretin) {
  st::UnitRecord &u = st::unit(krang);
  const int f = u.factor;
  if (u.page_count < st::kReservedPositions) {
    how = Taken::Reserved;
    append_slot(u, u.page_count * st::kUnitEntries + krang, krangm, krgpim);
    return true;
  }
  int found = 0;
  if (st::pool_count <= st::kPoolSlots - 1 && u.page_count < st::kPageListMax) {
    found = free_pool_run(f);
    // The count says a slot is free: a single one cannot be missing.
    if (found == 0 && f == 1) {
      krep = kIncoherence;
      kretin = kRetOther;
      return false;
    }
  }
  if (found > 0) {
    for (int s = found; s < found + f; ++s) st::slots[static_cast<std::size_t>(s)].owner = krang;
    st::pool_count += f;
    how = Taken::Pool;
    append_slot(u, found, krangm, krgpim);
    return true;
  }
  how = Taken::Replaced;
  return replace_own_page(krep, krang, krgfor, krangm, krgpim, kretin);
}

// Slot KRGPIM holds page KRGPIF from now on, and reads what KNPILE asks:
// nothing (a new page), the names, or the names and the pairs.
bool load_page(int &krep, int krang, int krgpim, std::int64_t krgpif, int knpile, int &kretin) {
  st::UnitRecord &u = st::unit(krang);
  st::IndexSlot &slot = st::slots[static_cast<std::size_t>(krgpim)];
  slot.names_modified = false;
  slot.pairs_modified = false;
  slot.pairs_loaded = false;
  slot.page = krgpif;
  if (knpile < 1) return true;
  const int knumer = st::numero[static_cast<std::size_t>(krang)];
  std::int64_t krec = 0;
  zdxrec(krgpif, krang, krec);
  zdxlcc(krep, knumer, krec, st::slot_names_of(krgpim), u.phys_reads, u.factor, kretin);
  if (krep == 0 && knpile == 2) {
    zdxldo(krep, knumer, krec + 1, st::slot_pairs(krgpim), u.phys_reads, u.factor, kretin);
    if (krep == 0) slot.pairs_loaded = true;
  }
  return krep == 0;
}

// Gives back the slot of a page that could not be read: the page list and
// the pool are as they were.
void give_back(int krang, int krgpim, Taken how) {
  st::UnitRecord &u = st::unit(krang);
  st::slots[static_cast<std::size_t>(krgpim)].page = 0;
  if (how == Taken::Replaced) return;
  --u.page_count;
  if (how == Taken::Pool) {
    for (int s = krgpim; s < krgpim + u.factor; ++s) st::slots[static_cast<std::size_t>(s)].owner = 0;
    st::pool_count -= u.factor;
  }
}

}  // namespace

std::int64_t zdx_pages_in_use(int krang) {
  const std::int64_t npp = st::names_per_page(krang);
  return (st::hword(krang, 6) + npp - 1) / npp;
}

void zdx_map_set(int krang, const std::string &name16, std::int64_t entry) {
  st::unit(krang).name_map.set(name16, entry);
}

bool zdx_within_file(int krang, std::int64_t klong, std::int64_t kposex, std::int64_t &bad) {
  const st::UnitRecord &u = st::unit(krang);
  const std::int64_t w = st::words_per_record(krang);
  bad = 0;
  if (kposex < 1) return false;
  std::int64_t limit = u.disk_records;
  for (std::int64_t r : u.buf_record) limit = std::max(limit, r);
  const std::int64_t first = (kposex - 1) / w + 1;
  if (klong >= 1 && klong <= INT_MAX && kposex <= limit * w && klong <= limit * w - kposex + 1)
    return true;
  bad = std::max(first, limit + 1);
  return false;
}

int zdx_page_slot(int &krep, int krang, std::int64_t page, int knpile, std::int64_t krgfor,
                  int &kretin) {
  krep = 0;
  kretin = kRetOk;
  st::UnitRecord &u = st::unit(krang);
  int pos = position_of_page(krang, page);
  if (pos > 0) {
    int s = u.page_list[static_cast<std::size_t>(pos)];
    if (knpile == 2 && !st::slots[static_cast<std::size_t>(s)].pairs_loaded) {
      zdxpha(krep, krang, s, kretin);
      if (krep != 0) return 0;
    }
    return s;
  }
  int krangm = 0, krgpim = 0;
  zdxpim(krep, krang, krangm, krgpim, page, krgfor, knpile, kretin);
  return krep == 0 ? krgpim : 0;
}

void zdxpim(int &krep, int krang, int &krangm, int &krgpim, std::int64_t krgpif,
            std::int64_t krgfor, int knpile, int &kretin) {
  krep = 0;
  kretin = kRetOk;
  krangm = 0;
  krgpim = 0;
  auto argline = [&] {
    return support::format(
        "('KREP=',I5,', KRANG=',I3,', KRANGM=',I3,', KRGPIM=',I3,', KRGPIF=',I4,', KRGFOR=',I4,"
        "', KNPILE=',I2,', KRETIN=',I2)",
        {krep, krang, krangm, krgpim, krgpif, krgfor, knpile, kretin});
  };
  if (krang < 1 || krang > st::kUnitEntries || krgpif < 1 || knpile < 0 || knpile > 2 ||
      !st::open_rang(krang) || st::unit(krang).page_count < 1) {
    krep = kIncoherence;
    kretin = kRetOther;
    zdx_report_internal(krang >= 1 && krang <= st::kUnitEntries ? krang : 0, krep, "ZDXPIM", argline);
    return;
  }
  Taken how = Taken::Reserved;
  // A page that cannot be read leaves the page list and the pool as they
  // were.
  if (take_slot(krep, krang, krgfor, krangm, krgpim, how, kretin) &&
      !load_page(krep, krang, krgpim, krgpif, knpile, kretin))
    give_back(krang, krgpim, how);
  zdx_report_internal(krang, krep, "ZDXPIM", argline);
}

std::vector<std::int64_t> zdx_visiting_order(int krang) {
  const st::UnitRecord &u = st::unit(krang);
  const std::int64_t intppi = zdx_pages_in_use(krang);
  std::vector<std::int64_t> order;
  std::vector<bool> listed(static_cast<std::size_t>(intppi) + 1, false);
  order.reserve(static_cast<std::size_t>(intppi));
  for (int pos = 1; pos <= u.page_count; ++pos) {
    int s = u.page_list[static_cast<std::size_t>(pos)];
    if (s <= 0) continue;
    std::int64_t page = st::slots[static_cast<std::size_t>(s)].page;
    if (page >= 1 && page <= intppi && !listed[static_cast<std::size_t>(page)]) {
      listed[static_cast<std::size_t>(page)] = true;
      order.push_back(page);
    }
  }
  for (std::int64_t page = 1; page <= intppi; ++page)
    if (!listed[static_cast<std::size_t>(page)]) order.push_back(page);
  return order;
}

void zdxran(int &krep, int krang, std::string_view cdnoma, int &krgpim, std::int64_t &kartex,
            int &kretin) {
  krep = 0;
  kretin = kRetOk;
  krgpim = 0;
  kartex = 0;
  std::string name16 = support::fit(cdnoma, st::kNameLength);
  auto argline = [&] {
    return support::format(
        "('KREP=',I4,', KRANG=',I3,', CDNOMA=''',A,'''',', KRGPIM=',I3,', KARTEX=',I5,', KRETIN=',I2)",
        {krep, krang, support::trim_right(cdnoma), krgpim, kartex, kretin});
  };
  std::size_t len = support::len_trim(cdnoma);
  if (cdnoma.empty() || len > static_cast<std::size_t>(st::kNameLength) || krang < 1 ||
      krang > st::kUnitEntries || len == 0) {
    krep = kIncoherence;
    kretin = kRetOther;
    zdx_report_internal(krang >= 1 && krang <= st::kUnitEntries ? krang : 0, krep, "ZDXRAN", argline);
    return;
  }
  st::UnitRecord &u = st::unit(krang);
  const std::int64_t inbalo = st::hword(krang, 6);
  const std::int64_t npp = st::names_per_page(krang);
  if (st::trace)
    support::write_free(6, {"ZDXRAN - INBALO= ", inbalo, ", INTPPI= ", zdx_pages_in_use(krang)});
  if (inbalo == 0) {
    zdx_report_internal(krang, krep, "ZDXRAN", argline);
    return;
  }
  // The entry is known without a scan: the last record accessed, or the
  // name search accelerator.
  std::int64_t entry = 0;
  if (u.last_entry > 0 && u.last_name == name16) {
    entry = u.last_entry;
  } else {
    entry = u.name_map.find(name16);
    if (entry == 0 && !u.name_map_complete) {
      complete_map(krep, krang, kretin);
      if (krep != 0) {
        zdx_report_internal(krang, krep, "ZDXRAN", argline);
        return;
      }
      entry = u.name_map.find(name16);
    }
  }
  if (entry > 0) {
    std::int64_t page = (entry - 1) / npp + 1;
    std::int64_t pos = entry - (page - 1) * npp;
    int s = entry <= inbalo ? zdx_page_slot(krep, krang, page, 1, 1, kretin) : 0;
    if (krep != 0) {
      zdx_report_internal(krang, krep, "ZDXRAN", argline);
      return;
    }
    if (s == 0 || st::name_at(s, pos) != name16) {
      krep = kIncoherence;
      kretin = kRetOther;
      zdx_report_internal(krang, krep, "ZDXRAN", argline);
      return;
    }
    krgpim = s;
    kartex = pos;
  }
  zdx_report_internal(krang, krep, "ZDXRAN", argline);
}

void zdxcax(int &krep, int krang, int &krgpim, std::int64_t &kartex, int &kretin) {
  krep = 0;
  kretin = kRetOk;
  krgpim = 0;
  kartex = 0;
  auto argline = [&] {
    return support::format("('KREP=',I4,', KRANG=',I3,', KRGPIM=',I3,', KARTEX=',I5,', KRETIN=',I2)",
                           {krep, krang, krgpim, kartex, kretin});
  };
  st::UnitRecord &u = st::unit(krang);
  const std::int64_t inbalo = st::hword(krang, 6);
  const std::int64_t npp = st::names_per_page(krang);
  std::int64_t e = 0;
  if (u.sequential == st::kSequentialNone) {
    if (inbalo == 0 || u.last_entry >= inbalo) {
      u.sequential = 0;
      zdx_report_internal(krang, krep, "ZDXCAX", argline);
      return;
    }
    e = u.last_entry + 1;
  } else if (u.sequential == 0) {
    zdx_report_internal(krang, krep, "ZDXCAX", argline);
    return;
  } else {
    e = u.sequential;
    if (u.last_entry >= e) {
      krep = kIncoherence;
      kretin = kRetOther;
      zdx_report_internal(krang, krep, "ZDXCAX", argline);
      return;
    }
  }
  while (e <= inbalo) {
    std::int64_t page = (e - 1) / npp + 1;
    int s = zdx_page_slot(krep, krang, page, 1, 1, kretin);
    if (s == 0) {
      zdx_report_internal(krang, krep, "ZDXCAX", argline);
      return;
    }
    std::int64_t last = std::min(inbalo, page * npp);
    for (; e <= last; ++e) {
      std::int64_t pos = e - (page - 1) * npp;
      if (!st::blank_name(st::name_at(s, pos))) {
        krgpim = s;
        kartex = pos;
        u.sequential = e;
        zdx_report_internal(krang, krep, "ZDXCAX", argline);
        return;
      }
    }
  }
  u.sequential = 0;
  zdx_report_internal(krang, krep, "ZDXCAX", argline);
}

void zdxpos(int &krep, int knumer) {
  int krang = 0;
  zdxnum(knumer, krang);
  krep = 0;
  if (krang == 0) {
    krep = kNotOpen;
  } else {
    st::UnitRecord &u = st::unit(krang);
    u.last_entry = 0;
    u.last_name = std::string(st::kNameLength, ' ');
    u.sequential = st::kSequentialNone;
  }
  zdx_finish(krang, knumer, st::kRoutineZdxpos, krep, "ZDXPOS",
             [&] { return support::format("('KREP=',I4,', KNUMER=',I3)", {krep, knumer}); }, "");
}

void zdxcas(int &krep, int knumer, std::string &cdnoma, int &klong, std::int64_t &kposex,
            bool ldavan) {
  std::fill(cdnoma.begin(), cdnoma.end(), ' ');
  klong = 0;
  kposex = 0;
  krep = 0;
  int krang = 0;
  zdxnum(knumer, krang);
  std::string subject;
  auto finish = [&] {
    zdx_finish(krang, knumer, st::kRoutineZdxcas, krep, "ZDXCAS",
               [&] {
                 return support::format(
                     "('KREP=',I4,', KNUMER=',I3,', CDNOMA=''',A,'''',', KLONG=',I7,', KPOSEX=',I8,"
                     "', LDAVAN= ',L1)",
                     {krep, knumer, support::trim_right(cdnoma), klong, kposex, ldavan});
               },
               subject);
  };
  if (cdnoma.empty()) {
    krep = kBadName;
    subject = std::string(st::kNameLength, '?');
    finish();
    return;
  }
  if (krang == 0) {
    krep = kNotOpen;
    finish();
    return;
  }
  int kretin = 0, s = 0;
  std::int64_t pos = 0;
  zdxcax(krep, krang, s, pos, kretin);
  if (krep == 0 && s > 0 && !st::slots[static_cast<std::size_t>(s)].pairs_loaded)
    zdxpha(krep, krang, s, kretin);
  if (krep != 0) {
    subject = kretin == kRetWrite ? "WRITE" : kretin == kRetRead ? "READ" : "";
    finish();
    return;
  }
  if (s == 0) {
    finish();
    return;
  }
  const std::int64_t npp = st::names_per_page(krang);
  const std::int64_t entry = pos + npp * (st::slots[static_cast<std::size_t>(s)].page - 1);
  const std::string name16(st::name_at(s, pos));
  std::int64_t length = st::slot_pairs(s)[2 * pos - 2];
  std::int64_t where = st::slot_pairs(s)[2 * pos - 1];
  std::string_view name = support::trim_right(name16);
  std::int64_t bad = 0;
  if (!zdx_within_file(krang, length, where, bad)) {
    // The entry names data the file does not hold: the name is given, the
    // length and position are not.
    krep = support::units::kNoRecord;
    subject = "READ";
    zdx_note_failure(krang, bad, st::words_per_record(krang));
  } else {
    klong = static_cast<int>(length);
    kposex = where;
  }
  if (name.size() > cdnoma.size()) {
    if (krep == 0) {
      krep = kVariableTooShort;
      subject = std::string(name);
      klong = static_cast<int>(length);
      kposex = where;
    }
    finish();
    return;
  }
  std::copy(name.begin(), name.end(), cdnoma.begin());
  if (ldavan) zdx_note_access(krang, entry, name16);
  finish();
}

}  // namespace zdx
