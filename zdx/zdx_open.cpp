#include "zdx/zdx_open.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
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
namespace units = support::units;
using support::fit;
using support::trim_right;

namespace {

// Entry search: the smallest run of F free unit table entries, placed
// against the end of the run that lies farther from the middle of the
// table; 0 when none.
int choose_entries(int f) {
  int best = 0, best_len = st::kUnitEntries + 1, best_score = 0;
  int run = 0;
  auto consider = [&](int s, int e) {
    int len = e - s + 1;
    if (len < f || len > best_len) return;
    int ds = std::abs(st::kUnitEntries + 1 - 2 * s);
    int de = std::abs(st::kUnitEntries + 1 - 2 * e);
    int cand = ds >= de ? s : e - f + 1;
    int score = ds >= de ? ds : de;
    if (len < best_len || score > best_score) {
      best = cand;
      best_len = len;
      best_score = score;
    }
  };
  for (int i = 1; i <= st::kUnitEntries; ++i) {
    if (st::numero[static_cast<std::size_t>(i)] == st::kFreeEntry) {
      ++run;
      if (i == st::kUnitEntries) consider(i - run + 1, i);
    } else {
      if (run > 0) consider(i - run, i - 1);
      run = 0;
      if (st::kUnitEntries - i < f) break;
    }
  }
  return best;
}

// Validity of a header (words 1 to 22).
bool valid_header(const std::int64_t *h) {
  const std::int32_t w1 = static_cast<std::int32_t>(h[0]);
  const std::int32_t w13 = static_cast<std::int32_t>(h[12]);
  return w1 >= 1 && w13 >= 1 && h[0] % 512 == 0 && h[1] == 16 && h[3] == 22 && h[12] % 256 == 0 &&
         h[0] / 512 == h[12] / 256;
}

// Coherence of the words that the library relies on, for a header of the
// unit's own factor: P, the extents, the entry and hole counts and the
// overflow list must describe a file that can exist.
bool coherent_header(int krang) {
  const std::int64_t w = st::words_per_record(krang);
  const std::int64_t npp = st::names_per_page(krang);
  const std::int64_t p = st::hword(krang, 20);
  const std::int64_t w5 = st::hword(krang, 5), w6 = st::hword(krang, 6);
  const std::int64_t w21 = st::hword(krang, 21), w22 = st::hword(krang, 22);
  if (p < 1 || p > st::kMaxReservedPages) return false;
  // No file holds more bytes than a file offset can count.
  if (w5 < 2 * p + 1 || w5 > std::numeric_limits<std::int64_t>::max() / (8 * w)) return false;
  if (w6 < 0 || w6 > npp * (p + w - st::kHeaderWordsDefined)) return false;
  if (w21 < 0 || w21 > w6) return false;
  if (w22 < 0 || w22 > w5) return false;
  // Lengths and counts that can be neither negative nor larger than the
  // file; the rewrite counts only grow.
  const std::int64_t words = w5 * w;
  for (int k : {7, 8, 9})
    if (st::hword(krang, k) < 0 || st::hword(krang, k) > words) return false;
  for (int k : {10, 11, 12})
    if (st::hword(krang, k) < 0) return false;
  const std::int64_t intppi = (w6 + npp - 1) / npp;
  for (std::int64_t b = p + 1; b <= intppi; ++b) {
    std::int64_t r = st::hword(krang, static_cast<int>(w + p + 1 - b));
    if (r < 2 * p + 2 || r + 1 > w5) return false;
  }
  return true;
}

std::string status_word_of(std::string_view cdstto) {
  std::string_view s = cdstto.substr(0, std::min(cdstto.find(' '), cdstto.size()));
  return std::string(s);
}

// Whole physical records of a named file, -1 when its size is unknown.
std::int64_t file_records(std::string_view name, int factor) {
  std::error_code ec;
  auto size = std::filesystem::file_size(std::string(trim_right(name)), ec);
  if (ec) return -1;
  return static_cast<std::int64_t>(size / (static_cast<std::uintmax_t>(4096) * factor));
}

bool file_empty(std::string_view name) {
  std::error_code ec;
  auto size = std::filesystem::file_size(std::string(trim_right(name)), ec);
  return !ec && size == 0;
}

// One call of zdxouv: its arguments and what its steps learn on the way.
struct Opening {
  Opening(int knumer_, bool ldnomm_, std::string_view cdnomf_, std::string_view cdstto, bool lderfa_,
          bool ldimst_, int knimes_, int knbarp_)
      : knumer(knumer_), ldnomm(ldnomm_), cdnomf(cdnomf_), lderfa(lderfa_), ldimst(ldimst_),
        knimes(knimes_), knbarp(knbarp_), word(status_word_of(cdstto)),
        status7(fit(word.substr(0, 7), 7)), is_old(word == "OLD"), is_new(word == "NEW"),
        is_unknown(word == "UNKNOWN"), is_scratch(word == "SCRATCH") {}

  // Arguments.
  const int knumer;
  const bool ldnomm;
  const std::string_view cdnomf;
  const bool lderfa, ldimst;
  const int knimes, knbarp;
  // Status word: up to the first blank, and blank-padded to 7 as stored.
  const std::string word, status7;
  const bool is_old, is_new, is_unknown, is_scratch;
  // Names.
  std::string apparent;
  std::size_t apparent_length = 0;  // of the caller's name, which may exceed 512
  bool long_name = false;
  std::string system;
  // Progress.
  int found = 0;           // table number of the unit when it is already open
  int factor = 1;
  int krang = 0;
  bool had_rang = false;   // the unit holds its table entries (until a reopen gives them back)
  bool connected = false;
  bool created = false;
  bool restarted = false;  // reopened once with the file's own factor
  std::int64_t marker_time = 0;
  int keep = 0;            // -11 kept for the end
  std::int64_t reads = 0, writes = 0, p_new = 0;
  int knbari = 0;
  std::string subject;     // action word, status word or file name of a failure

  std::int64_t record_words() const { return st::kBlockWords * static_cast<std::int64_t>(factor); }
  std::int64_t *header() const { return st::header(krang); }
};

// Outcome of the checks of an existing file: a response code, or the
// request to open the file again with its own factor.
struct Checked {
  int krep = 0;
  bool again = false;
};

// Whether a name is that of an open unit (apparent or system name, compared
// over 512 characters).
bool name_in_use(std::string st::UnitRecord::*which, const std::string &name) {
  for (int i = 0; i < st::open_count; ++i) {
    const st::UnitRecord &u = st::unit(st::open_list[static_cast<std::size_t>(i)]);
    if (fit(u.*which, st::kFileNameLength) == fit(name, st::kFileNameLength)) return true;
  }
  return false;
}

// The name lines of the open's messages: the apparent name, then the system
// name when it differs.
void name_lines(const Opening &o, int level, int code) {
  zdxems(o.knumer, level, code, false, "Nom='" + o.apparent.substr(0, 126) + "'", "ZDXOUV", "");
  if (o.ldnomm && !o.system.empty() &&
      fit(o.system, st::kFileNameLength) != fit(o.apparent, st::kFileNameLength))
    zdxems(o.knumer, level, code, false, "Nom SYSTEME='" + o.system.substr(0, 118) + "'", "ZDXOUV", "");
}

// The name the unit is known by: the caller's name without trailing blanks
// (one blank for a blank name), cut to 512 characters, or the name of a
// file without name.
void take_apparent_name(Opening &o) {
  if (!o.ldnomm) {
    o.apparent = st::kNoName;
    o.apparent_length = o.apparent.size();
    return;
  }
  std::string_view t = trim_right(o.cdnomf);
  if (t.empty()) t = " ";
  o.apparent_length = t.size();
  o.long_name = t.size() > static_cast<std::size_t>(st::kFileNameLength);
  o.apparent = std::string(t.substr(0, st::kFileNameLength));
}

// The unit number, the message level and the status word.
int check_arguments(Opening &o) {
  if (!units::valid_unit(o.knumer)) return kBadUnitNumber;
  if (o.knimes < 0 || o.knimes > 2) return kBadLevel;
  if (!(o.is_old || o.is_new || o.is_unknown || o.is_scratch)) {
    o.subject = o.word;
    return kUnknownStatus;
  }
  return 0;
}

// The unit is not open yet, its factor is known, and no open unit has the
// file under the same apparent name.
int check_not_open(Opening &o) {
  if (o.found != 0) return kAlreadyOpen;
  o.factor = zdx_factor_of(o.knumer);
  if (o.factor > st::kMaxFactor) return kFactorTooLarge;
  if (o.ldnomm && name_in_use(&st::UnitRecord::apparent, o.apparent)) {
    o.subject = o.apparent;
    return kFileAlreadyOpen;
  }
  return 0;
}

// Unit table entries for the factor, a fresh unit record, and a header
// buffer whose words 1 to 22 hold marker values, so that a read that
// brings nothing can be told apart.
int take_entries(Opening &o) {
  if (o.factor + st::entries_in_use > st::kUnitEntries) return kTablesFull;
  o.krang = choose_entries(o.factor);
  if (o.krang == 0) return o.factor >= 2 ? kNoContiguousSpace : kIncoherence;
  o.had_rang = true;
  st::unit(o.krang) = st::UnitRecord{};
  st::UnitRecord &u = st::unit(o.krang);
  u.factor = o.factor;
  u.lderfa = o.lderfa;
  u.knimes = o.knimes;
  std::int64_t date = 0;
  zdxdah(date, o.marker_time);
  std::int64_t *h = o.header();
  std::fill(h, h + o.record_words(), 0);
  for (int k = 1; k <= st::kHeaderWordsDefined; ++k) h[k - 1] = o.marker_time - 999 - k;
  return 0;
}

// Existence of a named file against the status; sets the created flag for
// a scratch file and for a file that does not exist yet.
int check_existence(Opening &o) {
  o.created = false;
  if (!o.ldnomm) {
    o.created = o.is_scratch;
    return 0;
  }
  bool exists = false;
  if (int s = units::inquire_exists(o.cdnomf, exists)) {
    o.subject = "INQUIRE";
    return s;
  }
  if ((o.is_new && exists) || (o.is_old && !exists)) {
    o.subject = o.word;
    return kStatusMismatch;
  }
  if (o.is_scratch || !exists) o.created = true;
  return 0;
}

// The system name of the connected file; a file without name takes it as
// its apparent name too. No open unit may have the same system name.
int take_system_name(Opening &o) {
  bool named = false;
  std::string sysname;
  if (int s = units::inquire_name(o.knumer, named, sysname)) {
    o.subject = "INQUIRE";
    return s;
  }
  o.system = named ? std::string(trim_right(sysname).substr(0, st::kFileNameLength))
                   : std::string(st::kNoName);
  if (!o.ldnomm) {
    o.apparent = o.system;
    o.apparent_length = o.apparent.size();
  }
  if (name_in_use(&st::UnitRecord::system, o.system)) {
    o.subject = o.system;
    return kFileAlreadyOpen;
  }
  return 0;
}

// Connection of the file for direct access with records of the factor.
int connect_file(Opening &o) {
  std::string_view open_status =
      o.ldnomm || o.is_unknown || o.is_scratch ? std::string_view(o.word) : "";
  int s = units::open_direct(o.knumer, o.ldnomm ? o.cdnomf : std::string_view(), open_status,
                             static_cast<std::size_t>(o.record_words()) * 8);
  if (s == units::kFileBusy) {
    o.subject = o.apparent;
    return kFileAlreadyOpen;
  }
  if (s != 0) {
    o.subject = "OPEN";
    return s;
  }
  o.connected = true;
  return take_system_name(o);
}

// A header written with a smaller factor may still be readable alone: the
// file is then reopened with its own factor.
bool header_of_another_factor(Opening &o) {
  std::int64_t *h = o.header();
  int r = 0, kretin = 0;
  zdxldo(r, o.knumer, 1, h, o.reads, o.factor, kretin);
  return r == 0 && valid_header(h) && h[0] / 512 != o.factor;
}

// Records 3 and 1 of the file into the header buffer. A file that holds
// nothing yet is to be created, unless it is OLD; a file that holds
// something but not the first records of a ZDX file is not created over.
int read_first_records(Opening &o) {
  std::int64_t *h = o.header();
  int kretin = 0, r3 = 0, r1 = 0;
  zdxldo(r3, o.knumer, 3, h, o.reads, o.factor, kretin);
  if (r3 == 0) zdxldo(r1, o.knumer, 1, h, o.reads, o.factor, kretin);
  const int failure = r3 != 0 ? r3 : r1;
  if (failure == 0 || (r3 != 0 && header_of_another_factor(o))) return 0;
  if (o.is_old) return kFirstReadFailed;
  if (failure != units::kNoRecord) {
    o.subject = "READ";
    return failure;
  }
  if (o.ldnomm && !file_empty(o.cdnomf)) return kIncompatible;
  o.created = true;
  return 0;
}

// Whether header words 1 to 22 still hold the marker values: nothing was read.
bool markers_left(const Opening &o) {
  const std::int64_t *h = o.header();
  for (int k = 1; k <= st::kHeaderWordsDefined; ++k)
    if (h[k - 1] != o.marker_time - 999 - k) return false;
  return true;
}

// A valid header; word 3 not 0 (not closed after its last modification)
// refuses the open under the abort request and is kept for the end otherwise.
int check_header(Opening &o) {
  const std::int64_t *h = o.header();
  if (!valid_header(h)) return kIncompatible;
  if (h[2] != 0) {
    o.keep = kNotClosed;
    if (o.lderfa) return kNotClosed;
  }
  return 0;
}

// A file of another factor: the unit gives back its entries and the file,
// and is opened again with the file's factor (once).
Checked adapt_to_file_factor(Opening &o) {
  const std::int64_t file_factor = o.header()[0] / 512;
  if (file_factor == o.factor) return {};
  if (o.restarted) return {kIncompatible};
  if (o.knimes >= 1) {
    zdxems(o.knumer, o.knimes, o.keep, false,
           support::format("('Unite logique',I3,', facteur multiplicatif lu sur fichier=',I3,"
                           "', attendu=',I3)",
                           {o.knumer, file_factor, o.factor}),
           "ZDXOUV", "");
    name_lines(o, o.knimes, o.keep);
    zdxems(o.knumer, o.knimes, o.keep, false,
           "On essaie de s'adapter au facteur multiplicatif lu sur le fichier...", "ZDXOUV", "");
  }
  o.krang = 0;
  o.had_rang = false;
  units::close(o.knumer, "KEEP");
  o.connected = false;
  o.restarted = true;
  o.keep = 0;
  if (file_factor > st::kMaxFactor) return {kFactorTooLarge};
  o.factor = static_cast<int>(file_factor);
  return {0, true};
}

// A header of the unit's factor: refused for NEW and when it describes no
// file that can exist. The header in memory describes the file as this unit
// leaves it: a close after a modification marks it closed again.
int accept_header(Opening &o) {
  if (o.is_new) {
    o.subject = o.word;
    return kStatusMismatch;
  }
  if (!coherent_header(o.krang)) return kIncompatible;
  // A file cut short (a half-copied transfer, a full disk) holds fewer
  // records than its header counts: what it lacks cannot be read, and what
  // it still holds is not offered as the whole file. The open fails as the
  // read of its first missing record would.
  const std::int64_t on_disk = o.ldnomm ? file_records(o.cdnomf, o.factor) : -1;
  if (on_disk >= 0 && on_disk < o.header()[4]) {
    zdx_note_failure(o.krang, on_disk + 1, static_cast<int>(o.record_words()));
    o.subject = "READ";
    return units::kNoRecord;
  }
  o.header()[2] = 0;
  return 0;
}

// The header of a file that may exist: read, then checked, or the file is
// found empty and left to the creation.
Checked check_existing_file(Opening &o) {
  if (int k = read_first_records(o)) return {k};
  if (o.created) return {};
  if (markers_left(o)) {
    o.created = true;
    return {};
  }
  if (int k = check_header(o)) return {k};
  if (Checked c = adapt_to_file_factor(o); c.krep != 0 || c.again) return c;
  return {accept_header(o)};
}

// Creation: a header for P reserved index pages sized on the records
// expected, then the header record and the P blank index pages on disk.
int create_file(Opening &o) {
  if (o.is_old) {
    o.subject = o.word;
    return kStatusMismatch;
  }
  const int npp = st::kSlotNames * o.factor;
  const std::int64_t w = o.record_words();
  const int slot1 = o.krang;  // reserved slot of page-list position 1
  std::int64_t *h = o.header();
  std::int64_t pp = (static_cast<std::int64_t>(o.knbarp) - 1) / npp + 1;
  o.p_new = std::clamp<std::int64_t>(pp, 1, st::kMaxReservedPages);
  std::fill(h, h + w, 0);
  std::fill(st::slot_names_of(slot1), st::slot_names_of(slot1) + npp * st::kNameLength, ' ');
  std::fill(st::slot_pairs(slot1), st::slot_pairs(slot1) + w, 0);
  h[0] = w;
  h[1] = st::kNameLength;
  h[2] = 1;
  h[3] = st::kHeaderWordsDefined;
  h[4] = 2 * o.p_new + 1;
  h[12] = npp;
  h[19] = o.p_new;
  zdxdah(h[13], h[14]);
  int s = 0, kretin = 0;
  zdxedo(s, o.knumer, 1, h, o.writes, o.factor, kretin);
  h[2] = 0;
  for (std::int64_t b = 1; b <= o.p_new && s == 0; ++b) {
    zdxecc(s, o.knumer, 2 * b, st::slot_names_of(slot1), o.writes, o.factor, kretin);
    if (s == 0) zdxedo(s, o.knumer, 2 * b + 1, st::slot_pairs(slot1), o.writes, o.factor, kretin);
  }
  if (s != 0) {
    o.subject = "WRITE";
    return s;
  }
  return 0;
}

// One entry of the directory: its name, length and position words.
struct Entry {
  std::string_view name;
  std::int64_t length = 0, position = 0;
  bool operator==(const Entry &) const = default;
  bool unused() const { return length == 0 && st::blank_name(name); }
};

// The directory against the header's counts, for a file closed after its
// last modification. The directory's own end decides: every entry up to
// word 6 is in use (a data record, or a hole with its space: emptied holes
// do not outlive a close), word 21 counts exactly its holes, and the entry
// after the last one is unused or a copy of an entry in use (the compaction
// at close leaves such copies behind) - any other record there is one that
// the header's count would hide. A disagreement is -10; a page that cannot
// be read gives its status. Pages not in memory are read into a scratch
// page and forgotten.
int check_directory(Opening &o) {
  const std::int64_t *h = o.header();
  const std::int64_t npp = st::kSlotNames * static_cast<std::int64_t>(o.factor);
  const std::int64_t w6 = h[5], w21 = h[20];
  const std::int64_t pages = (w6 + npp - 1) / npp;
  st::UnitRecord &u = st::unit(o.krang);
  std::vector<char> names;
  std::vector<std::int64_t> pairs;
  int kretin = 0;
  // Names and pairs of page B: from the slots of the pages in memory, or
  // read; false when the page has no record in the file or a read failed.
  auto page_of = [&](std::int64_t b, const char *&nm, const std::int64_t *&pr, int &s) {
    s = 0;
    for (int pos = 1; pos <= u.page_count; ++pos) {
      const int slot = u.page_list[static_cast<std::size_t>(pos)];
      if (st::slots[static_cast<std::size_t>(slot)].page == b) {
        nm = st::slot_names_of(slot);
        pr = st::slot_pairs(slot);
        return true;
      }
    }
    const std::int64_t rec = zdx_page_record(o.krang, b);
    if (rec < 2 || rec + 1 > h[4]) return false;
    names.resize(static_cast<std::size_t>(npp * st::kNameLength));
    pairs.resize(static_cast<std::size_t>(2 * npp));
    zdxlcc(s, o.knumer, rec, names.data(), u.phys_reads, o.factor, kretin);
    if (s == 0) zdxldo(s, o.knumer, rec + 1, pairs.data(), u.phys_reads, o.factor, kretin);
    nm = names.data();
    pr = pairs.data();
    return s == 0;
  };
  auto entry_at = [&](const char *nm, const std::int64_t *pr, std::int64_t j) {
    return Entry{std::string_view(nm + (j - 1) * st::kNameLength, st::kNameLength), pr[2 * j - 2],
                 pr[2 * j - 1]};
  };
  auto read_failure = [&](int s) {
    o.subject = "READ";
    return s;
  };

  // The entry after the last one, copied before another page is read.
  std::string after_name;
  Entry after;
  bool has_after = false;
  {
    const char *nm = nullptr;
    const std::int64_t *pr = nullptr;
    int s = 0;
    if (page_of(w6 / npp + 1, nm, pr, s)) {
      after = entry_at(nm, pr, w6 % npp + 1);
      after_name = std::string(after.name);
      after.name = after_name;
      has_after = !after.unused();
    } else if (s != 0) {
      return read_failure(s);
    }
  }
  bool after_is_copy = false;
  std::int64_t holes = 0;
  for (std::int64_t b = 1; b <= pages; ++b) {
    const char *nm = nullptr;
    const std::int64_t *pr = nullptr;
    int s = 0;
    if (!page_of(b, nm, pr, s)) return s != 0 ? read_failure(s) : kIncompatible;
    const std::int64_t n = std::min(npp, w6 - (b - 1) * npp);
    for (std::int64_t j = 1; j <= n; ++j) {
      const Entry e = entry_at(nm, pr, j);
      if (e.length <= 0) return kIncompatible;
      if (st::blank_name(e.name)) ++holes;
      if (has_after && e == after) after_is_copy = true;
    }
  }
  if (holes != w21 || (has_after && !after_is_copy)) return kIncompatible;
  return 0;
}

// Index pages of an existing file: page 1 as the first page, and the page
// of the last entry as the current one when the first does not hold it.
int load_index_pages(Opening &o, st::UnitRecord &u) {
  const std::int64_t *h = o.header();
  const int npp = st::kSlotNames * o.factor;
  const std::int64_t w = o.record_words();
  const int slot1 = o.krang;
  int s = 0, kretin = 0;
  zdxlcc(s, o.knumer, 2, st::slot_names_of(slot1), u.phys_reads, o.factor, kretin);
  if (s == 0) zdxldo(s, o.knumer, 3, st::slot_pairs(slot1), u.phys_reads, o.factor, kretin);
  const std::int64_t w6 = h[5];
  if (s == 0 && w6 > npp) {
    const std::int64_t last = (w6 - 1) / npp + 1;
    const int slot2 = st::kUnitEntries + o.krang;
    std::int64_t rec = last <= h[19] ? 2 * last : h[w + h[19] + 1 - last - 1];
    zdxlcc(s, o.knumer, rec, st::slot_names_of(slot2), u.phys_reads, o.factor, kretin);
    if (s == 0) zdxldo(s, o.knumer, rec + 1, st::slot_pairs(slot2), u.phys_reads, o.factor, kretin);
    st::IndexSlot &cur = st::slots[static_cast<std::size_t>(slot2)];
    cur = st::IndexSlot{};
    cur.owner = o.krang;
    cur.page = last;
    cur.pairs_loaded = true;
    u.page_count = 2;
    u.page_list[2] = slot2;
    u.last_page_pos = 2;
    u.last_entry_pos = (w6 - 1) % npp + 1;
  } else {
    u.last_entry_pos = w6;
  }
  if (s != 0) {
    o.subject = "READ";
    return s;
  }
  // The counts of a file closed after its last modification describe its
  // directory exactly; those of a file left open cannot be held to it.
  if (o.keep == 0) {
    if (int k = check_directory(o)) return k;
  }
  std::int64_t on_disk = o.ldnomm ? file_records(o.cdnomf, o.factor) : -1;
  u.disk_records = on_disk >= 0 ? on_disk : h[4];
  u.name_map_complete = w6 == 0;
  return 0;
}

// Registration of the unit: its record, its first index page (and for an
// existing file its current page), its entries and its place in the list
// of open units. Returns 0 or the -11 kept.
int register_unit(Opening &o) {
  const int slot1 = o.krang;
  st::UnitRecord &u = st::unit(o.krang);
  u.apparent = o.apparent;
  u.apparent_length = o.apparent_length;
  u.system = o.system;
  u.status = o.status7;
  u.created = o.created;
  u.last_routine = st::kRoutineZdxouv;
  u.last_krep = o.keep;
  u.ldimst = o.ldimst;
  u.read_buffering = st::read_buffering;
  u.write_buffering = st::write_buffering;
  u.page_count = 1;
  u.page_list[1] = slot1;
  u.last_page_pos = 1;
  u.phys_reads = o.reads;
  u.phys_writes = o.writes;
  st::IndexSlot &first = st::slots[static_cast<std::size_t>(slot1)];
  first = st::IndexSlot{};
  first.owner = o.krang;
  first.page = 1;
  first.pairs_loaded = true;
  if (o.created) {
    u.last_entry_pos = 0;
    u.disk_records = 2 * o.p_new + 1;
    u.name_map_complete = true;
  } else if (int s = load_index_pages(o, u)) {
    return s;
  }
  for (int e = o.krang; e < o.krang + o.factor; ++e) st::numero[static_cast<std::size_t>(e)] = o.knumer;
  st::open_list[static_cast<std::size_t>(st::open_count++)] = o.krang;
  st::entries_in_use += o.factor;
  o.knbari = static_cast<int>(o.header()[5] - o.header()[20]);
  return o.keep;
}

// The steps of the open in their order; the first that fails gives the code.
int open_steps(Opening &o) {
  if (int k = check_arguments(o)) return k;
  if (int k = check_not_open(o)) return k;
  for (;;) {
    if (int k = take_entries(o)) return k;
    if (int k = check_existence(o)) return k;
    if (int k = connect_file(o)) return k;
    if (!o.created || o.is_old) {
      const Checked c = check_existing_file(o);
      if (c.again) continue;
      if (c.krep != 0) return c.krep;
    }
    if (o.created) {
      if (int k = create_file(o)) return k;
    }
    return register_unit(o);
  }
}

// Whether the open's code aborts the process.
bool open_aborts(const Opening &o, int krep) {
  if (krep == 0) return false;
  if (krep == kNotClosed) return o.lderfa;
  if (krep == kAlreadyOpen) return st::unit(o.found).lderfa;
  if (krep > 0) return o.had_rang ? o.lderfa : true;
  return true;
}

// The line of a successful open: the creation, or the file found.
void success_line(const Opening &o, int level, int krep) {
  if (o.created) {
    zdxems(o.knumer, level, krep, false,
           support::format("('Unite',I3,' OUVERTE, CREATION de Fichier,',I7,' Articles prevus,',I7,"
                           "' Articles gerables sans debordement')",
                           {o.knumer, o.knbarp, st::kSlotNames * static_cast<std::int64_t>(o.factor) * o.p_new}),
           "ZDXOUV", "");
  } else {
    zdxems(o.knumer, level, krep, false,
           support::format("('Unite',I3,' OUVERTE, derniere Modification OK a',I9.6,'_',I6.6,',',I7,"
                           "' Articles de donnees,',I9,' mots en tout')",
                           {o.knumer, st::hword(o.krang, 16), st::hword(o.krang, 17), o.knbari,
                            st::file_words(o.krang)}),
           "ZDXOUV", "");
  }
}

// End of the open: a failed open leaves nothing connected (the file is kept
// as it is) and no record count; then its messages at its level, 2 when it
// aborts, the argument line carrying the abort. Returns KNBARI.
int finish_open(Opening &o, int krep) {
  const bool accepted_11 = krep == kNotClosed && !o.lderfa;
  if (krep != 0 && !accepted_11) {
    o.knbari = 0;
    if (o.connected) units::close(o.knumer, o.is_scratch ? "" : "KEEP");
  }
  const bool abort_now = open_aborts(o, krep);
  int level = o.had_rang || krep == 0 || accepted_11 ? o.knimes : 0;
  if (o.knimes < 0 || o.knimes > 2) level = 0;
  if (abort_now) level = 2;
  if (level >= 1) name_lines(o, level, krep);
  if (level == 2) {
    zdxems(o.knumer, 2, krep, abort_now,
           support::format("('KREP=',I4,', KNUMER=',I3,', LDNOMM= ',L1,', CDSTTO=''',A,''', LDERFA= ',L1,"
                           "',  LDIMST= ',L1,', KNIMES=',I2,', KNBARP=',I6,' KNBARI=',I6)",
                           {krep, o.knumer, o.ldnomm, trim_right(o.status7), o.lderfa, o.ldimst, o.knimes,
                            o.knbarp, o.knbari}),
           "ZDXOUV", o.subject);
  }
  if (level >= 1 && (krep == 0 || accepted_11)) success_line(o, level, krep);
  return o.knbari;
}

}  // namespace

void zdxmod(int &krep, int krang, int &kretin) {
  krep = 0;
  kretin = kRetOk;
  std::string subject;
  if (krang < 1 || krang > st::kUnitEntries) {
    krep = kIncoherence;
    kretin = kRetOther;
  } else {
    st::UnitRecord &u = st::unit(krang);
    const int knumer = st::numero[static_cast<std::size_t>(krang)];
    std::int64_t *h = st::scratch.data();
    zdxldo(krep, knumer, 1, h, u.phys_reads, u.factor, kretin);
    if (krep != 0) {
      subject = "READ";
    } else {
      std::int64_t date = 0, time = 0;
      zdxdah(date, time);
      h[2] = 1;
      h[17] = date;
      h[18] = time;
      st::hword(krang, 18) = date;
      st::hword(krang, 19) = time;
      zdxedo(krep, knumer, 1, h, u.phys_writes, u.factor, kretin);
      if (krep != 0) subject = "WRITE";
    }
  }
  if (krep < 0) kretin = kRetOther;
  if (zdx_fatal(krep == kIncoherence ? 0 : krang, krep))
    zdxems(zdx_unit_number(krang), 2, krep, true,
           support::format("('KREP=',I4,', KRANG=',I3,', KRETIN=',I2)", {krep, krang, kretin}),
           "ZDXMOD", subject);
}

void zdxouv(int &krep, int knumer, bool ldnomm, std::string_view cdnomf,
            std::string_view cdstto, bool lderfa, bool ldimst, int knimes, int knbarp,
            int &knbari) {
  krep = 0;
  knbari = 0;
  Opening o(knumer, ldnomm, cdnomf, cdstto, lderfa, ldimst, knimes, knbarp);
  zdxnum(knumer, o.found);  // the first call initialises the library
  take_apparent_name(o);
  if (o.long_name) {
    zdxems(knumer, 1, 0, false,
           support::format("('ATTENTION: NOM DE FICHIER TRONQUE A',I4,' CARACTERES...')",
                           {st::kFileNameLength}),
           "ZDXOUV", "");
  }
  krep = open_steps(o);
  knbari = finish_open(o, krep);
}

}  // namespace zdx
