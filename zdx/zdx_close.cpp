#include "zdx/zdx.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zdx/zdx_directory.hpp"
#include "zdx/zdx_init.hpp"
#include "zdx/zdx_messages.hpp"
#include "zdx/zdx_page_io.hpp"
#include "zdx/zdx_state.hpp"
#include "zdx/zdx_statistics.hpp"

namespace zdx {

namespace st = zdx_state;
namespace units = support::units;
using support::fit;

namespace {

// Removes the entries of length 0 (emptied holes) from the lowest emptied
// entry to the end of the index; the entries behind move down in order.
bool compact_index(int &krep, int krang, int &kretin) {
  st::UnitRecord &u = st::unit(krang);
  const std::int64_t npp = st::names_per_page(krang);
  const std::int64_t inbalo = st::hword(krang, 6);
  std::int64_t j = u.emptied_low;
  std::int64_t removed = 0;
  for (std::int64_t i = u.emptied_low; i <= inbalo; ++i) {
    const std::int64_t pi = (i - 1) / npp + 1, xi = i - (pi - 1) * npp;
    const std::int64_t pj = (j - 1) / npp + 1, xj = j - (pj - 1) * npp;
    int si = zdx_page_slot(krep, krang, pi, 2, pj, kretin);
    if (si == 0) return false;
    if (st::slot_pairs(si)[2 * xi - 2] == 0 && st::blank_name(st::name_at(si, xi))) {
      ++removed;
      continue;
    }
    if (j != i) {
      int sj = zdx_page_slot(krep, krang, pj, 2, pi, kretin);
      if (sj == 0) return false;
      si = zdx_page_slot(krep, krang, pi, 2, pj, kretin);
      if (si == 0) return false;
      std::copy(st::slot_name(si, xi), st::slot_name(si, xi) + st::kNameLength, st::slot_name(sj, xj));
      st::slot_pairs(sj)[2 * xj - 2] = st::slot_pairs(si)[2 * xi - 2];
      st::slot_pairs(sj)[2 * xj - 1] = st::slot_pairs(si)[2 * xi - 1];
      st::slots[static_cast<std::size_t>(sj)].names_modified = true;
      st::slots[static_cast<std::size_t>(sj)].pairs_modified = true;
    }
    ++j;
  }
  st::hword(krang, 6) = inbalo - removed;
  u.holes_created -= removed;
  u.emptied_count = 0;
  // The entries were renumbered: the name accelerator starts again.
  u.name_map.clear();
  u.name_map_complete = false;
  const std::int64_t left = st::hword(krang, 6);
  const std::int64_t last = left == 0 ? 1 : (left - 1) / npp + 1;
  int s = zdx_page_slot(krep, krang, last, 2, 1, kretin);
  if (s == 0) return false;
  for (int pos = 1; pos <= u.page_count; ++pos)
    if (u.page_list[static_cast<std::size_t>(pos)] == s) u.last_page_pos = pos;
  u.last_entry_pos = left - (last - 1) * npp;
  return true;
}

// Smallest and largest length of the data records, over the whole index.
bool recompute_lengths(int &krep, int krang, int &kretin) {
  const std::int64_t npp = st::names_per_page(krang);
  const std::int64_t inbalo = st::hword(krang, 6);
  bool any = false;
  std::int64_t lo = 0, hi = 0;
  for (std::int64_t page = 1; page <= zdx_pages_in_use(krang); ++page) {
    int s = zdx_page_slot(krep, krang, page, 2, 1, kretin);
    if (s == 0) return false;
    std::int64_t n = std::min(npp, inbalo - (page - 1) * npp);
    for (std::int64_t j = 1; j <= n; ++j) {
      if (st::blank_name(st::name_at(s, j))) continue;
      std::int64_t l = st::slot_pairs(s)[2 * j - 2];
      lo = any ? std::min(lo, l) : l;
      hi = any ? std::max(hi, l) : l;
      any = true;
    }
  }
  st::hword(krang, 7) = lo;
  st::hword(krang, 8) = hi;
  return true;
}

// Writes back the modified data buffers, then the modified index pages.
bool write_back_all(int &krep, int krang, int &kretin) {
  st::UnitRecord &u = st::unit(krang);
  for (int g = 0; g < st::kBuffersPerUnit; ++g) {
    if (!u.buf_modified[static_cast<std::size_t>(g)]) continue;
    zdxvid(krep, krang, g, kretin);
    if (krep != 0) return false;
  }
  const int knumer = st::numero[static_cast<std::size_t>(krang)];
  const std::int64_t intppi = zdx_pages_in_use(krang);
  for (int pos = 1; pos <= u.page_count; ++pos) {
    int s = u.page_list[static_cast<std::size_t>(pos)];
    st::IndexSlot &slot = st::slots[static_cast<std::size_t>(s)];
    // A page beyond the entries in use (after the compaction) is not written.
    if (s <= 0 || slot.page < 1 || slot.page > intppi) continue;
    const bool pairs = slot.pairs_modified && slot.pairs_loaded;
    if (!slot.names_modified && !pairs) continue;
    std::int64_t krec = 0;
    zdxrec(slot.page, krang, krec);
    if (slot.names_modified) {
      zdxecc(krep, knumer, krec, st::slot_names_of(s), u.phys_writes, u.factor, kretin);
      if (krep != 0) return false;
    }
    if (pairs) {
      zdxecx(krep, krang, krec + 1, st::slot_pairs(s), false, kretin);
      if (krep != 0) return false;
    }
    slot.names_modified = false;
    slot.pairs_modified = false;
  }
  return true;
}

// Releases everything the library held for the unit.
bool free_unit(int krang) {
  st::UnitRecord &u = st::unit(krang);
  for (int s = st::kPoolFirst; s <= st::kIndexSlots; ++s) {
    st::IndexSlot &slot = st::slots[static_cast<std::size_t>(s)];
    if (slot.owner == krang) {
      slot = st::IndexSlot{};
      --st::pool_count;
    }
  }
  for (int k = 0; k < st::kReservedPositions; ++k) {
    st::IndexSlot &slot = st::slots[static_cast<std::size_t>(k * st::kUnitEntries + krang)];
    slot.page = 0;
    slot.names_modified = slot.pairs_modified = slot.pairs_loaded = false;
  }
  u.name_map.clear();
  for (int e = krang; e < krang + u.factor; ++e) st::numero[static_cast<std::size_t>(e)] = st::kFreeEntry;
  int at = -1;
  for (int i = 0; i < st::open_count; ++i)
    if (st::open_list[static_cast<std::size_t>(i)] == krang) at = i;
  if (at < 0) return false;
  for (int i = at; i + 1 < st::open_count; ++i)
    st::open_list[static_cast<std::size_t>(i)] = st::open_list[static_cast<std::size_t>(i + 1)];
  --st::open_count;
  st::entries_in_use -= u.factor;
  return true;
}

// The disconnection a close asks for: explicit KEEP or DELETE, the implicit
// status (blank), or a plain disconnection for a status word it does not
// know.
enum class Mode { Keep, Delete, Implicit, Plain };

// The disconnection asked by status word WORD for unit U. KEPT is the code
// the close returns once done: -19 for a scratch file to be kept, -7 for an
// unknown word (SUBJECT, its first 7 characters), else 0.
Mode close_mode(const std::string &word, const st::UnitRecord &u, int &kept, std::string &subject) {
  kept = 0;
  if (word == "KEEP" && u.status == fit("SCRATCH", 7)) {
    kept = kScratchKept;
    return Mode::Implicit;
  }
  if (word == "KEEP") return Mode::Keep;
  if (word == "DELETE") return Mode::Delete;
  if (word.empty()) return Mode::Implicit;
  kept = kUnknownStatus;
  subject = word.substr(0, 7);
  return Mode::Plain;
}

// The index tidied (emptied holes removed, the record lengths computed
// again when a rewrite asked for it) and everything held in memory written
// back.
bool tidy_and_write_back(int &krep, int krang, int &kretin) {
  const st::UnitRecord &u = st::unit(krang);
  if (u.emptied_count > 0 && !compact_index(krep, krang, kretin)) return false;
  if (u.recompute_lengths && !recompute_lengths(krep, krang, kretin)) return false;
  return write_back_all(krep, krang, kretin);
}

// The header with this open's rewrite and hole counts and the date of the
// close.
bool write_header(int &krep, int krang, int knumer, int &kretin) {
  st::UnitRecord &u = st::unit(krang);
  // Cumulative counts of a header from elsewhere may stand anywhere: they
  // stop at the largest count rather than wrap.
  auto add = [&](int k, std::int64_t n) {
    if (__builtin_add_overflow(st::hword(krang, k), n, &st::hword(krang, k)))
      st::hword(krang, k) = std::numeric_limits<std::int64_t>::max();
  };
  add(10, u.rewrites_same);
  add(11, u.rewrites_shorter);
  add(12, u.rewrites_longer);
  st::hword(krang, 21) += u.holes_created;
  zdxdah(st::hword(krang, 16), st::hword(krang, 17));
  zdxedo(krep, knumer, 1, st::header(krang), u.phys_writes, u.factor, kretin);
  return krep == 0;
}

// How the file was left.
struct Disconnection {
  bool plain = false;    // disconnected without a status
  bool deleted = false;
};

// Disconnects the file as MODE asks: 0 or the status of the failed close.
// Under the implicit status only a file that this open created and that
// holds no data record (EMPTY_CREATION) goes away, and the messages then
// show DELETE (STATUS_SHOWN); any other file stays.
int disconnect(int knumer, Mode mode, bool empty_creation, std::string &status_shown, Disconnection &d) {
  if (mode == Mode::Keep) return units::close(knumer, "KEEP");
  if (mode == Mode::Delete) {
    d.deleted = true;
    return units::close(knumer, "DELETE");
  }
  if (mode == Mode::Implicit && empty_creation && units::close(knumer, "DELETE") == 0) {
    status_shown = "DELETE";
    d.deleted = true;
    return 0;
  }
  d.plain = true;
  return units::close(knumer, "");
}

// What the end line of a close says, taken before the unit is freed.
struct CloseSummary {
  bool empty = false;           // the index holds no entry
  bool created = false;         // this open created the file
  bool header_written = false;  // the header was written back
  bool plain = false;           // disconnected without a status
  bool kept = false;            // kept as asked
  std::int64_t date = 0, time = 0, data_records = 0, total = 0;
};

// The end line of a close: the state of the file, how it was left and, for
// a file created or modified, the date of the close and its size.
std::string end_line(int knumer, const CloseSummary &c) {
  std::string line = support::format("('Unite',I3,' traitee, Fichier')", {knumer});
  if (c.empty) line += " *VIDE*";
  line += c.created ? " $CREE$ &" : c.header_written ? " $MODIFIE$ &" : " non modifie &";
  line += c.plain ? " FERME" : c.kept ? " GARDE" : " *RELACHE*";
  if (c.created || c.header_written)
    line += " " + support::format("('a',I9.6,'_',I6.6,',',I7,' Articles de donnees,',I9,' mots en tout')",
                                  {c.date, c.time, c.data_records, c.total});
  return line;
}

// The lines of a close that went through, at message level LEVEL0: its
// argument line at level 2 or when its code is fatal (the unit's tables
// found incoherent, or a code the unit makes fatal), and the end line at
// level 1 or more.
template <class Argline>
void close_messages(int knumer, int krang, int level0, int krep, Argline argline, std::string_view subject,
                    const CloseSummary &summary) {
  const bool fatal = zdx_fatal(krep == kIncoherence ? 0 : krang, krep);
  const int level = fatal ? 2 : level0;
  if (level == 2) zdxems(knumer, 2, krep, fatal, argline(), "ZDXFER", subject);
  if (level >= 1 && (krep == 0 || krep == kScratchKept || krep == kUnknownStatus))
    zdxems(knumer, level, krep, false, fit(end_line(knumer, summary), 132), "ZDXFER", "");
}

}  // namespace

void zdxfer(int &krep, int knumer, std::string_view cdsttc) {
  krep = 0;
  int krang = 0;
  zdxnum(knumer, krang);
  const std::string word(cdsttc.substr(0, std::min(cdsttc.find(' '), cdsttc.size())));
  std::string status_shown = word == "KEEP" || word == "DELETE" ? word : "???????";
  std::string subject;
  auto argline = [&] {
    return support::format("('KREP=',I4,', KNUMER=',I3,', CDSTTC=''',A,'''')", {krep, knumer, status_shown});
  };
  if (krang == 0) {
    krep = kNotOpen;
    zdx_finish(0, knumer, st::kRoutineZdxfer, krep, "ZDXFER", argline, "");
    return;
  }
  st::UnitRecord &u = st::unit(krang);
  const int level0 = u.knimes;
  int kept = 0;
  const Mode mode = close_mode(word, u, kept, subject);
  if (kept == kScratchKept && u.lderfa) {
    krep = kept;
    zdx_finish(krang, knumer, st::kRoutineZdxfer, krep, "ZDXFER", argline, "");
    return;
  }
  auto stop = [&](int kretin) {
    subject = kretin == kRetWrite ? "WRITE" : kretin == kRetRead ? "READ" : "";
    zdx_finish(krang, knumer, st::kRoutineZdxfer, krep, "ZDXFER", argline, subject);
  };

  int kretin = 0;
  if (!tidy_and_write_back(krep, krang, kretin)) return stop(kretin);
  const bool header_written = u.modified || u.phys_writes > 0;
  if (header_written && !write_header(krep, krang, knumer, kretin)) return stop(kretin);

  const std::int64_t data_records = st::hword(krang, 6) - st::hword(krang, 21);
  Disconnection d;
  krep = disconnect(knumer, mode, u.created && data_records == 0, status_shown, d);
  if (krep != 0) {
    subject = "CLOSE";
    zdx_finish(krang, knumer, st::kRoutineZdxfer, krep, "ZDXFER", argline, subject);
    return;
  }
  krep = kept;
  u.last_routine = st::kRoutineZdxfer;
  u.last_krep = krep;
  if (u.ldimst) zdxist(krang, true);

  const CloseSummary summary{.empty = st::hword(krang, 6) == 0,
                             .created = u.created,
                             .header_written = header_written,
                             .plain = d.plain,
                             .kept = mode == Mode::Keep && !d.deleted,
                             .date = st::hword(krang, 16),
                             .time = st::hword(krang, 17),
                             .data_records = data_records,
                             .total = st::file_words(krang)};
  if (!free_unit(krang)) krep = kIncoherence;
  close_messages(knumer, krang, level0, krep, argline, subject, summary);
}

}  // namespace zdx
