// Library-wide state of the ZDX record-file library: the unit table, the
// index slots, the data buffers, the predefined factors and the settings.
// One instance per process, allocated once by zdxini; callers of the library
// never see it (the public header is zdx.hpp).
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "support/zeroed_storage.hpp"
#include "zdx/zdx_name_index.hpp"

namespace zdx_state {

// Fixed sizes of the tables.
inline constexpr int kUnitEntries = 300;        // unit table entries (KRANG 1..300)
inline constexpr int kIndexSlots = 1440;        // index slots
inline constexpr int kReservedSlots = 1200;     // 4 reserved slots per unit table entry
inline constexpr int kPoolFirst = 1201;         // first slot of the shared pool
inline constexpr int kPoolSlots = 240;          // slots 1201..1440
inline constexpr int kReservedPositions = 4;    // page-list positions served by reserved slots
inline constexpr int kPageListMax = 244;        // 4 reserved positions + 240 pool slots
inline constexpr int kBuffersPerUnit = 20;      // data buffers per unit (0..19)
inline constexpr int kDataBlocks = 6000;        // 20 blocks per unit table entry
inline constexpr int kBlockWords = 512;         // words per block, per slot, per header share
inline constexpr int kSlotNames = 256;          // names per index slot
inline constexpr int kNameLength = 16;          // characters of a record name
inline constexpr int kPredefinedFactors = 100;  // (unit, factor) pairs
inline constexpr int kMaxFactor = 120;          // largest multiply factor
inline constexpr int kFileNameLength = 512;     // stored file names
inline constexpr int kHeaderWordsDefined = 22;  // header words 1..22
inline constexpr int kMaxReservedPages = 100;   // largest P
inline constexpr int kFreeEntry = -999;         // unit number of a free entry
inline constexpr int kNoUnit = -999;            // unit number of a call without unit
// Words of the bounded temporary through which runs of word records are
// byte-reversed on their way to the file (at least one record of factor 120).
inline constexpr std::int64_t kTransferWords = 131072;
// Name of a file that has none.
inline constexpr const char *kNoName = "%%%%% FICHIER SANS NOM %%%%%";

// Routine numbers recorded as a unit's last call.
inline constexpr int kRoutineZdxecr = 1;
inline constexpr int kRoutineZdxlec = 2;
inline constexpr int kRoutineZdxnfo = 7;
inline constexpr int kRoutineZdxcas = 11;
inline constexpr int kRoutineZdxpos = 14;
inline constexpr int kRoutineZdxouv = 15;
inline constexpr int kRoutineZdxfer = 16;

// Sequential position of the listing: none, end reached, or an entry number.
inline constexpr std::int64_t kSequentialNone = -1;

// One unit table entry; a unit's values sit at its first entry (table number).
struct UnitRecord {
  int factor = 1;
  int knimes = 0;
  bool lderfa = true;
  bool ldimst = false;
  std::string apparent;            // at most 512 characters
  std::size_t apparent_length = 0; // length of the caller's name (may exceed 512)
  std::string system;              // at most 512 characters
  std::string status;              // open status word, 7 characters blank-padded
  bool created = false;
  int last_routine = 0;
  int last_krep = 0;
  bool modified = false;
  std::int64_t phys_reads = 0;
  std::int64_t phys_writes = 0;
  // Counters since open.
  std::int64_t records_read = 0;
  std::int64_t records_written = 0;
  std::int64_t records_renamed = 0;
  std::int64_t records_deleted = 0;
  std::int64_t words_read = 0;
  std::int64_t words_written = 0;
  std::int64_t rewrites_same = 0;
  std::int64_t rewrites_shorter = 0;
  std::int64_t rewrites_longer = 0;
  std::int64_t holes_created = 0;
  // Holes emptied since open (length 0), removed at close.
  std::int64_t emptied_count = 0;
  std::int64_t emptied_low = 0;
  std::int64_t emptied_high = 0;
  bool recompute_lengths = false;
  // Index pages in memory: slot of each page-list position (1-based).
  std::array<int, kPageListMax + 1> page_list{};
  int page_count = 0;
  int last_page_pos = 1;           // position holding the last index page
  std::int64_t last_entry_pos = 0; // position of the last entry in that page
  // Last record accessed (0: none) and sequential listing position.
  std::int64_t last_entry = 0;
  std::string last_name = std::string(kNameLength, ' ');
  std::int64_t sequential = kSequentialNone;
  // Data buffers.
  std::array<std::int64_t, kBuffersPerUnit> buf_record{};  // 0: none
  std::array<bool, kBuffersPerUnit> buf_modified{};
  std::array<std::int64_t, kBuffersPerUnit> buf_valid{};
  int buf_pointer = kBuffersPerUnit - 1;
  int read_buffering = 0;
  int write_buffering = 1;
  // Physical record number of the last failed transfer, for messages.
  std::int64_t failed_record = 0;
  // Whole physical records the file held when it was opened; with the
  // records written since, the end beyond which no data can be read.
  std::int64_t disk_records = 0;
  // Name search accelerator: record name (16 characters) -> entry number.
  // The index on disk is searched page by page, in creation order; this map
  // only spares the scan, it never changes a result. It is complete for a
  // unit whose index was created empty or has been scanned once in full,
  // and writes keep it up to date (new entries, holes taken, moved
  // records). A name it holds gives its entry directly, whose page is then
  // found or brought in like any other; a name it lacks is absent when it is
  // complete, and otherwise sends the search through the whole index once,
  // which completes it. The compaction at close renumbers the entries and
  // empties it.
  NameIndex name_map;
  bool name_map_complete = false;
};

// One index slot; a page of factor F takes F consecutive slots, whose state
// is kept on the first.
struct IndexSlot {
  std::int64_t page = 0;  // page number held, 0 when none
  int owner = 0;          // table number owning the slot, 0 when free
  bool names_modified = false;
  bool pairs_modified = false;
  bool pairs_loaded = false;
};

struct FactorPair {
  int unit = 0;
  int factor = 1;
};

// ---------------------------------------------------------------------------
// The state itself.

inline bool initialise = true;  // true until the first call of the library

// Unit number held by each unit table entry (index 1..300), kFreeEntry when free.
inline std::array<int, kUnitEntries + 1> numero{};
// Open units: their table numbers in opening order.
inline int open_count = 0;
inline std::array<int, kUnitEntries> open_list{};
inline int entries_in_use = 0;

inline int default_factor = 1;
inline std::array<FactorPair, kPredefinedFactors> factors{};
inline int factor_count = 0;

inline int read_buffering = 0;
inline int write_buffering = 1;
inline bool trace = false;  // page-I/O trace switch
// A fatal call refuses (returns its code) instead of aborting the process.
inline bool refuse_fatal = false;

// Word tables of fixed size: zeros that cost nothing until they are written.
using Words = std::vector<std::int64_t, support::ZeroedAllocator<std::int64_t>>;

// Per-unit records, index 0 for calls without unit.
inline std::vector<UnitRecord> units;
// Index slots 1..1440 (index 0 unused), their names and words.
inline std::vector<IndexSlot> slots;
inline std::vector<char> slot_names;          // 1440 * 256 * 16
inline Words slot_words;                      // 1440 * 512
inline int pool_count = 0;
// Header buffers: 512 words per unit table entry.
inline Words headers;
// Data blocks: 6000 blocks of 512 words.
inline Words blocks;
// Scratch record for merging partial buffers, one record of factor 120.
inline Words scratch;
// Bounded temporary for byte reversal of word records on the way out.
inline Words transfer;

// Failed record and record length of the last failed transfer, kept for the
// message of a call whose unit is not registered (a failed open).
inline std::int64_t failed_record = 0;
inline int failed_words = 512;

// Clock fixed by tests (0: the system clock).
inline bool clock_fixed = false;
inline std::int64_t fixed_date = 0;
inline std::int64_t fixed_time = 0;

// ---------------------------------------------------------------------------
// Accessors.

inline UnitRecord &unit(int krang) { return units[static_cast<std::size_t>(krang)]; }
inline int words_per_record(int krang) { return kBlockWords * unit(krang).factor; }
inline int names_per_page(int krang) { return kSlotNames * unit(krang).factor; }
// Header buffer of a unit (512F words); word k is header(krang)[k - 1].
inline std::int64_t *header(int krang) {
  return headers.data() + static_cast<std::size_t>(krang - 1) * kBlockWords;
}
// Header word k (1-based).
inline std::int64_t &hword(int krang, int k) { return header(krang)[k - 1]; }
// Names of the page held from slot s: name j (1-based) of the page.
inline char *slot_name(int s, std::int64_t j) {
  return slot_names.data() +
         (static_cast<std::size_t>(s - 1) * kSlotNames + static_cast<std::size_t>(j - 1)) *
             kNameLength;
}
inline char *slot_names_of(int s) { return slot_name(s, 1); }
// Name j of the page held from slot s, as a 16-character text.
inline std::string_view name_at(int s, std::int64_t j) {
  return std::string_view(slot_name(s, j), kNameLength);
}
// A blank name marks a hole.
inline bool blank_name(std::string_view n) {
  return n.find_first_not_of(' ') == std::string_view::npos;
}
// Pair words of the page held from slot s (512F words, 0-based).
inline std::int64_t *slot_pairs(int s) {
  return slot_words.data() + static_cast<std::size_t>(s - 1) * kBlockWords;
}
// Data buffer g (0..19) of a unit: 512F words.
inline std::int64_t *buffer(int krang, int g) {
  return blocks.data() +
         (static_cast<std::size_t>(krang - 1) * kBuffersPerUnit +
          static_cast<std::size_t>(g) * static_cast<std::size_t>(unit(krang).factor)) *
             kBlockWords;
}
// Words in the file as its header counts them (word 1 times word 5), held
// to the largest word count when the product does not fit.
inline std::int64_t file_words(int krang) {
  std::int64_t total = 0;
  if (__builtin_mul_overflow(hword(krang, 1), hword(krang, 5), &total))
    return std::numeric_limits<std::int64_t>::max();
  return total;
}
// Whether a table number names an open unit.
inline bool open_rang(int krang) {
  return krang >= 1 && krang <= kUnitEntries && !units.empty() &&
         numero[static_cast<std::size_t>(krang)] != kFreeEntry;
}

}  // namespace zdx_state
