#include "zdx/zdx_write.hpp"

#include <algorithm>
#include <vector>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zdx/zdx.hpp"
#include "zdx/zdx_directory.hpp"
#include "zdx/zdx_init.hpp"
#include "zdx/zdx_messages.hpp"
#include "zdx/zdx_open.hpp"
#include "zdx/zdx_page_io.hpp"
#include "zdx/zdx_state.hpp"
#include "zdx/zdx_transfer.hpp"

namespace zdx {

namespace st = zdx_state;

namespace {

// First word after the header and the pre-reserved index pages.
std::int64_t first_data_word(int krang) {
  return (2 * st::hword(krang, 20) + 1) * st::words_per_record(krang) + 1;
}

// Whether a stored space (length, position) lies among the data of the file.
bool plausible_space(int krang, std::int64_t len, std::int64_t pos) {
  std::int64_t bad = 0;
  return pos >= first_data_word(krang) && zdx_within_file(krang, len, pos, bad);
}

// Slot of the last index page, its pairs loaded; 0 on failure.
inline int last_page_slot(int &krep, int krang, int &kretin) {
  const int s = st::unit(krang).page_list[static_cast<std::size_t>(st::unit(krang).last_page_pos)];
  if (!st::slots[static_cast<std::size_t>(s)].pairs_loaded) {
    zdxpha(krep, krang, s, kretin);
    if (krep != 0) return 0;
  }
  return s;
}

enum class Fate { Stays, Moves, Failed };

// An existing record found at page G, position X, slot S, rewritten with
// KLONG words: does it stay where it is?
Fate existing_record(int &krep, int krang, std::int64_t g, std::int64_t x, int s,
                     std::int64_t klong, Placement &pl, int &kretin) {
  if (!st::slots[static_cast<std::size_t>(s)].pairs_loaded) {
    zdxpha(krep, krang, s, kretin);
    if (krep != 0) return Fate::Failed;
  }
  st::UnitRecord &u = st::unit(krang);
  const std::int64_t w = st::words_per_record(krang);
  const std::int64_t npp = st::names_per_page(krang);
  const std::int64_t p = st::hword(krang, 20);
  const std::int64_t intppi = zdx_pages_in_use(krang);
  const std::int64_t *pairs = st::slot_pairs(s);
  const std::int64_t l0 = pairs[2 * x - 2];
  const std::int64_t p0 = pairs[2 * x - 1];
  pl.old_page = g;
  pl.old_pos = x;
  pl.ilonex = l0;
  auto stays = [&] {
    pl.new_page = g;
    pl.new_pos = x;
    pl.kposec = p0;
    return Fate::Stays;
  };
  // A record whose stored space is not among the data of the file is never
  // written in place.
  if (!plausible_space(krang, l0, p0)) {
    pl.reusable = l0;
    return Fate::Moves;
  }
  if (klong <= l0) return stays();
  if (x == 1 && g > p) {
    // Its data lie just before the name record of its overflow page.
    std::int64_t room = (zdx_page_record(krang, g) - 1) * w + 1 - p0;
    if (klong <= room) return stays();
    pl.reusable = std::max(room, l0);
    return Fate::Moves;
  }
  std::int64_t ln = 0, pn = 0, next_entry = 0;
  bool next_hole = false;
  int sn = s;
  std::int64_t xn = x + 1;
  const bool last_of_page = x == npp || (g == intppi && (g - 1) * npp + x == st::hword(krang, 6));
  if (last_of_page) {
    if (g == intppi) return stays();  // its data end the file
    sn = zdx_page_slot(krep, krang, g + 1, 2, g, kretin);
    if (sn == 0) return Fate::Failed;
    xn = 1;
    next_entry = g * npp + 1;
  } else {
    next_entry = (g - 1) * npp + x + 1;
  }
  std::int64_t *npairs = st::slot_pairs(sn);
  ln = npairs[2 * xn - 2];
  pn = npairs[2 * xn - 1];
  next_hole = st::blank_name(st::name_at(sn, xn));
  std::int64_t room = pn - p0;
  if (room < l0) {
    // The next entry's data do not follow this record's: no room beyond it.
    room = l0;
    next_hole = false;
  }
  if (klong <= room) return stays();
  if (next_hole && klong <= room + ln) {
    // Grows into the front of the following hole.
    std::int64_t left = (pn + ln) - (p0 + klong);
    npairs[2 * xn - 2] = left;
    npairs[2 * xn - 1] = p0 + klong;
    st::slots[static_cast<std::size_t>(sn)].pairs_modified = true;
    if (left == 0) {
      if (u.emptied_count == 0) {
        u.emptied_low = next_entry;
        u.emptied_high = next_entry;
      } else {
        u.emptied_low = std::min(u.emptied_low, next_entry);
        u.emptied_high = std::max(u.emptied_high, next_entry);
      }
      ++u.emptied_count;
    }
    return stays();
  }
  pl.reusable = room;
  return Fate::Moves;
}

// A new entry at the end of the index.
bool new_at_end(int &krep, int krang, Placement &pl, int &kretin) {
  st::UnitRecord &u = st::unit(krang);
  const std::int64_t w = st::words_per_record(krang);
  const std::int64_t npp = st::names_per_page(krang);
  const std::int64_t p = st::hword(krang, 20);
  const std::int64_t inbalo = st::hword(krang, 6);
  const std::int64_t intppi = zdx_pages_in_use(krang);
  pl.new_page = inbalo / npp + 1;
  pl.new_pos = inbalo + 1 - (pl.new_page - 1) * npp;
  if (u.last_entry_pos == npp && intppi >= p + w - st::kHeaderWordsDefined) {
    krep = kIndexFull;
    kretin = kRetOther;
    return false;
  }
  const int s = last_page_slot(krep, krang, kretin);
  if (s == 0) return false;
  const std::int64_t *pairs = st::slot_pairs(s);
  std::int64_t pos = u.last_entry_pos;
  std::int64_t kposec = 0;
  if (__builtin_add_overflow(pairs[2 * pos - 1], pairs[2 * pos - 2], &kposec)) {
    // The last entry ends past any file: the index is incoherent.
    krep = kIncoherence;
    kretin = kRetOther;
    return false;
  }
  if (intppi > p) kposec = std::max(kposec, (zdx_page_record(krang, intppi) + 1) * w + 1);
  pl.kposec = std::max(kposec, first_data_word(krang));
  return true;
}

// Where a record goes in an index without holes: its own place when it
// stays there, otherwise a new entry at the end.
bool place_without_holes(int &krep, int krang, const std::string &name, std::int64_t klong, Placement &pl,
                         int &kretin) {
  int s = 0;
  std::int64_t x = 0;
  zdxran(krep, krang, name, s, x, kretin);
  if (krep != 0) return false;
  if (s > 0) {
    const Fate f =
        existing_record(krep, krang, st::slots[static_cast<std::size_t>(s)].page, x, s, klong, pl, kretin);
    if (f == Fate::Failed) return false;
    if (f == Fate::Stays) return true;
    pl.idtrou = 1;
  }
  return new_at_end(krep, krang, pl, kretin);
}

// The smallest hole that fits a record of KLONG words, as a scan of the
// index pages finds it. The scan of the holes ends at an exact fit or once
// it has passed all the holes of the index.
struct HoleScan {
  std::int64_t klong = 0;
  std::int64_t holes = 0;  // holes in the index
  std::int64_t seen = 0;   // holes passed
  bool wanted = true;
  bool found = false;
  std::int64_t page = 0, pos = 0, len = 0, at = 0;
};

// The holes among the N entries of index page PAGE, whose names are in
// slot S; the pairs are read only for a page that has a hole.
bool scan_holes(int &krep, int krang, std::int64_t page, int s, std::int64_t n, HoleScan &scan, int &kretin) {
  bool any = false;
  for (std::int64_t j = 1; j <= n && !any; ++j) any = st::blank_name(st::name_at(s, j));
  if (!any) return true;
  s = zdx_page_slot(krep, krang, page, 2, 1, kretin);
  if (s == 0) return false;
  const std::int64_t *pairs = st::slot_pairs(s);
  for (std::int64_t j = 1; j <= n; ++j) {
    if (!st::blank_name(st::name_at(s, j))) continue;
    ++scan.seen;
    std::int64_t hl = pairs[2 * j - 2], hp = pairs[2 * j - 1];
    if (hl >= scan.klong && (!scan.found || hl < scan.len) && plausible_space(krang, hl, hp)) {
      scan.found = true;
      scan.page = page;
      scan.pos = j;
      scan.len = hl;
      scan.at = hp;
      if (hl == scan.klong) {
        scan.wanted = false;
        return true;
      }
    }
    if (scan.seen >= scan.holes) {
      scan.wanted = false;
      return true;
    }
  }
  return true;
}

// Position of NAME among the first N names of the page in slot S, 0 when
// absent.
std::int64_t position_in_page(int s, std::int64_t n, const std::string &name) {
  for (std::int64_t j = 1; j <= n; ++j)
    if (st::name_at(s, j) == name) return j;
  return 0;
}

// Where a record goes in an index with HOLES holes: one pass over the pages
// looks for its name and for the smallest hole that fits. It stays in its
// own place when it can, otherwise takes that hole, otherwise a new entry
// at the end.
bool place_among_holes(int &krep, int krang, const std::string &name, std::int64_t klong, std::int64_t holes,
                       Placement &pl, int &kretin) {
  const std::int64_t npp = st::names_per_page(krang);
  const std::int64_t inbalo = st::hword(krang, 6);
  HoleScan scan;
  scan.klong = klong;
  scan.holes = holes;
  bool name_wanted = true, exists = false;
  for (std::int64_t page : zdx_visiting_order(krang)) {
    int s = zdx_page_slot(krep, krang, page, 1, 1, kretin);
    if (s == 0) return false;
    const std::int64_t n = std::min(npp, inbalo - (page - 1) * npp);
    if (name_wanted) {
      if (const std::int64_t j = position_in_page(s, n, name); j > 0) {
        const Fate f = existing_record(krep, krang, page, j, s, klong, pl, kretin);
        if (f == Fate::Failed) return false;
        if (f == Fate::Stays) return true;
        name_wanted = false;
        exists = true;
      }
    }
    if (scan.wanted && !scan_holes(krep, krang, page, s, n, scan, kretin)) return false;
    if (!name_wanted && !scan.wanted) break;
  }
  if (scan.found) {
    pl.new_page = scan.page;
    pl.new_pos = scan.pos;
    pl.kposec = scan.at;
    pl.idtrou = exists ? 0 : -1;
    return true;
  }
  pl.idtrou = exists ? 1 : 0;
  return new_at_end(krep, krang, pl, kretin);
}

}  // namespace

void zdxree(int &krep, int krang, std::string_view name16, std::int64_t klong, Placement &pl,
            int &kretin) {
  krep = 0;
  kretin = kRetOk;
  pl = Placement{};
  auto argline = [&] {
    return support::format(
        "('ARGUMENTS=',I4,',',I2,',''',A,''',',I7,',',I4,',',I4,',',I7,',',I4,',',I4,',',I9,',',"
        "A1,I1,',',I7,',',I2)",
        {krep, krang, support::trim_right(name16), klong, pl.old_page, pl.old_pos, pl.ilonex,
         pl.new_page, pl.new_pos, pl.kposec, pl.idtrou < 0 ? "-" : "+",
         pl.idtrou < 0 ? -pl.idtrou : pl.idtrou, pl.reusable, kretin});
  };
  std::size_t len = support::len_trim(name16);
  if (krang < 1 || krang > st::kUnitEntries || len == 0 ||
      len > static_cast<std::size_t>(st::kNameLength) || klong < 1) {
    krep = kIncoherence;
    kretin = kRetOther;
    zdx_report_internal(krang >= 1 && krang <= st::kUnitEntries ? krang : 0, krep, "ZDXREE", argline);
    return;
  }
  const std::string name = support::fit(name16, st::kNameLength);
  const std::int64_t holes = st::hword(krang, 21) + st::unit(krang).holes_created;
  if (st::trace)
    support::write_free(6, {"INBALO= ", st::hword(krang, 6), ", INTTRU= ", holes, ", INTPPI= ",
                            zdx_pages_in_use(krang), ", INBPIR= ", st::hword(krang, 20)});
  bool placed = true;
  if (st::hword(krang, 6) == 0) {
    pl.new_page = 1;
    pl.new_pos = 1;
    pl.kposec = first_data_word(krang);
  } else if (holes == 0) {
    placed = place_without_holes(krep, krang, name, klong, pl, kretin);
  } else {
    placed = place_among_holes(krep, krang, name, klong, holes, pl, kretin);
  }
  if (placed && st::trace) support::write_free(6, {"ZDXREE - APRES ETIQUETTE 240"});
  zdx_report_internal(krang, krep, "ZDXREE", argline);
}

namespace {

// Whether the record keeps the entry it had.
bool keeps_its_entry(const Placement &pl) {
  return pl.old_pos != 0 && pl.old_page == pl.new_page && pl.old_pos == pl.new_pos;
}

// The old entry of a record that moved becomes a hole, with the length the
// placement left to it.
bool leave_hole(int &krep, int krang, const Placement &pl, int &kretin) {
  if (pl.old_pos == 0 || keeps_its_entry(pl)) return true;
  int s = zdx_page_slot(krep, krang, pl.old_page, 2, 1, kretin);
  if (s == 0) return false;
  std::fill(st::slot_name(s, pl.old_pos), st::slot_name(s, pl.old_pos) + st::kNameLength, ' ');
  st::slots[static_cast<std::size_t>(s)].names_modified = true;
  if (pl.reusable != pl.ilonex && pl.reusable != -999) {
    st::slot_pairs(s)[2 * pl.old_pos - 2] = pl.reusable;
    st::slots[static_cast<std::size_t>(s)].pairs_modified = true;
  }
  return true;
}

// The two records of overflow page PAGE go right after the data written so
// far, in the buffers or in the file; a partial record of data they follow
// is completed with zeros.
void place_overflow_page(int krang, std::int64_t page) {
  st::UnitRecord &u = st::unit(krang);
  const std::int64_t p = st::hword(krang, 20);
  const std::int64_t w = st::words_per_record(krang);
  std::int64_t top = st::hword(krang, 22);
  int gtop = -1;
  for (int g = 0; g < st::kBuffersPerUnit; ++g) {
    if (u.buf_record[static_cast<std::size_t>(g)] > top) {
      top = u.buf_record[static_cast<std::size_t>(g)];
      gtop = g;
    }
  }
  if (page != p + 1) top = std::max(top, zdx_page_record(krang, page - 1) + 1);
  st::hword(krang, static_cast<int>(w + p + 1 - page)) = top + 1;
  if (gtop >= 0 && u.buf_record[static_cast<std::size_t>(gtop)] == top &&
      u.buf_valid[static_cast<std::size_t>(gtop)] < w) {
    std::int64_t *b = st::buffer(krang, gtop);
    std::fill(b + u.buf_valid[static_cast<std::size_t>(gtop)], b + w, 0);
    u.buf_valid[static_cast<std::size_t>(gtop)] = w;
  }
}

// A new, empty index page PAGE in a slot, which becomes the last page: its
// slot, 0 on failure.
int start_page(int &krep, int krang, std::int64_t page, int &kretin) {
  st::UnitRecord &u = st::unit(krang);
  if (page > st::hword(krang, 20)) place_overflow_page(krang, page);
  int krangm = 0, s = 0;
  zdxpim(krep, krang, krangm, s, page, 1, 0, kretin);
  if (krep != 0) return 0;
  u.last_page_pos = krangm;
  st::slots[static_cast<std::size_t>(s)].pairs_loaded = true;
  std::fill(st::slot_names_of(s), st::slot_names_of(s) + st::names_per_page(krang) * st::kNameLength, ' ');
  std::fill(st::slot_pairs(s), st::slot_pairs(s) + st::words_per_record(krang), 0);
  return s;
}

// A new entry at the end of the index, on a page of its own when the last
// page is full.
bool append_entry(int &krep, int krang, const std::string &name16, std::int64_t klong, const Placement &pl,
                  std::int64_t inbalo_before, int &kretin) {
  st::UnitRecord &u = st::unit(krang);
  st::hword(krang, 6) = inbalo_before + 1;
  const bool new_page = pl.new_pos == 1 && inbalo_before > 0;
  const int s = new_page ? start_page(krep, krang, pl.new_page, kretin) : last_page_slot(krep, krang, kretin);
  if (s == 0) return false;
  u.last_entry_pos = pl.new_pos;
  std::copy(name16.begin(), name16.end(), st::slot_name(s, pl.new_pos));
  st::slot_pairs(s)[2 * pl.new_pos - 2] = klong;
  st::slot_pairs(s)[2 * pl.new_pos - 1] = pl.kposec;
  st::slots[static_cast<std::size_t>(s)].names_modified = true;
  st::slots[static_cast<std::size_t>(s)].pairs_modified = true;
  return true;
}

// The record's own entry with another length, or a hole that takes it.
bool update_entry(int &krep, int krang, const std::string &name16, std::int64_t klong, const Placement &pl,
                  int &kretin) {
  const bool own = keeps_its_entry(pl);
  if (own && klong == pl.ilonex) return true;
  int s = zdx_page_slot(krep, krang, pl.new_page, 2, 1, kretin);
  if (s == 0) return false;
  if (!own) {
    std::copy(name16.begin(), name16.end(), st::slot_name(s, pl.new_pos));
    st::slots[static_cast<std::size_t>(s)].names_modified = true;
  }
  st::slot_pairs(s)[2 * pl.new_pos - 2] = klong;
  st::slots[static_cast<std::size_t>(s)].pairs_modified = true;
  return true;
}

// The counters of writes and rewrites; a rewrite of the shortest or longest
// record away from that length has the lengths computed again at close.
void count_write(int krang, std::int64_t klong, const Placement &pl) {
  st::UnitRecord &u = st::unit(krang);
  if (pl.old_pos == 0) {
    ++u.records_written;
  } else if (klong == pl.ilonex) {
    ++u.rewrites_same;
  } else if (klong < pl.ilonex) {
    ++u.rewrites_shorter;
    if (pl.ilonex == st::hword(krang, 8)) u.recompute_lengths = true;
  } else {
    ++u.rewrites_longer;
    if (pl.ilonex == st::hword(krang, 7)) u.recompute_lengths = true;
  }
  u.holes_created += pl.idtrou;
  if (st::trace)
    support::write_free(6, {"IDTROU = ", pl.idtrou, ", ILONEX = ", pl.ilonex, ", KLONG = ", klong});
}

// Header words 7 to 9: shortest and longest record, words of data.
void update_lengths(int krang, std::int64_t klong, std::int64_t ilonex, std::int64_t inbalo_before) {
  st::hword(krang, 7) = inbalo_before == 0 ? klong : std::min<std::int64_t>(st::hword(krang, 7), klong);
  st::hword(krang, 8) = std::max<std::int64_t>(st::hword(krang, 8), klong);
  st::hword(krang, 9) += klong - ilonex;
}

// The first change of a unit since its open marks the file as modified on
// disk.
bool mark_modified(int &krep, int krang, int &kretin) {
  st::UnitRecord &u = st::unit(krang);
  if (u.modified) return true;
  u.modified = true;
  zdxmod(krep, krang, kretin);
  return krep == 0;
}

// zdxecr with the words of the record from SOURCE, which holds HELD words
// for the length check: the record is placed, its words written, its index
// entry made or updated, then the counters and the header follow.
void write_record(int &krep, int knumer, std::string_view cdnoma, const WordSource &source, std::size_t held,
                  int klong) {
  krep = 0;
  int krang = 0;
  zdxnum(knumer, krang);
  std::string name16, shown, subject;
  auto finish = [&] {
    zdx_finish(krang, knumer, st::kRoutineZdxecr, krep, "ZDXECR",
               [&] { return zdx_record_argline(krep, knumer, cdnoma, klong); },
               subject);
  };
  krep = zdx_record_checks(cdnoma, true, klong, held, krang, name16, shown, subject);
  if (krep != 0) return finish();
  const std::int64_t inbalo_before = st::hword(krang, 6);
  int kretin = 0;
  auto io_failed = [&] {
    subject = kretin == kRetWrite ? "WRITE" : kretin == kRetRead ? "READ" : "";
    finish();
  };

  Placement pl;
  zdxree(krep, krang, name16, klong, pl, kretin);
  if (krep != 0) return io_failed();
  zdxecd(krep, krang, source, klong, pl.kposec, kretin);
  if (krep != 0) return io_failed();
  if (!leave_hole(krep, krang, pl, kretin)) return io_failed();
  const std::int64_t entry = pl.new_pos + st::names_per_page(krang) * (pl.new_page - 1);
  const bool entered = entry > inbalo_before
                           ? append_entry(krep, krang, name16, klong, pl, inbalo_before, kretin)
                           : update_entry(krep, krang, name16, klong, pl, kretin);
  if (!entered) return io_failed();

  count_write(krang, klong, pl);
  zdx_note_access(krang, entry, name16);
  zdx_map_set(krang, name16, entry);
  update_lengths(krang, klong, pl.ilonex, inbalo_before);
  if (!mark_modified(krep, krang, kretin)) return io_failed();
  st::unit(krang).words_written += klong;
  finish();
}

}  // namespace

void zdxecr(int &krep, int knumer, std::string_view cdnoma, std::span<const std::int64_t> ktab,
            int klong) {
  write_record(krep, knumer, cdnoma, WordSource::in_memory(ktab.data(), static_cast<std::int64_t>(ktab.size())),
               ktab.size(), klong);
}

void zdxecr_copy(int &krep, int knumer, std::string_view cdnoma, std::span<const std::int64_t> head, int fd,
                 std::int64_t offset, int klong) {
  const WordSource source{head.data(), static_cast<std::int64_t>(head.size()), fd, offset};
  // The length check counts the words the file gives as held.
  const std::size_t held = klong >= 0 && static_cast<std::size_t>(klong) > head.size() ? static_cast<std::size_t>(klong)
                                                                                       : head.size();
  write_record(krep, knumer, cdnoma, source, held, klong);
}

}  // namespace zdx
