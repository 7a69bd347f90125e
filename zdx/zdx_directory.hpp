// Record directory: index pages in memory (the index slots), name search,
// sequential listing, and the per-unit positions that make repeated and
// sequential access cheap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zdx/zdx_state.hpp"

namespace zdx {

// Brings index page KRGPIF of the unit into an index slot: KRGPIM is the
// slot, KRANGM its position in the page list. KRGFOR is a page that must not
// be given up to make room; KNPILE 0 reads nothing (a new page), 1 the names,
// 2 names and pairs.
void zdxpim(int &krep, int krang, int &krangm, int &krgpim, std::int64_t krgpif,
            std::int64_t krgfor, int knpile, int &kretin);

// Finds the entry named CDNOMA: slot and position in its page, 0 and 0 when
// there is none.
void zdxran(int &krep, int krang, std::string_view cdnoma, int &krgpim, std::int64_t &kartex,
            int &kretin);

// Next data record of the listing: slot and position, 0 and 0 at the end.
void zdxcax(int &krep, int krang, int &krgpim, std::int64_t &kartex, int &kretin);

// The order in which a scan visits the index pages: first the pages in
// memory, in the order of the page list, then the others by page number.
std::vector<std::int64_t> zdx_visiting_order(int krang);

// Index pages in use: ceiling(entries / names per page).
std::int64_t zdx_pages_in_use(int krang);

// Slot holding index page PAGE of the unit, from the page list or brought
// in (KNPILE 1 names, 2 names and pairs, keeping page KRGFOR); with KNPILE 2
// the pairs are loaded when they are not. 0 on failure (KREP, KRETIN set).
int zdx_page_slot(int &krep, int krang, std::int64_t page, int knpile, std::int64_t krgfor,
                  int &kretin);

// Whether the record of length KLONG at word KPOSEX lies within what the
// file holds (its records on disk and in the data buffers). When it does
// not, BAD is the first physical record missing (0 for a position below 1).
bool zdx_within_file(int krang, std::int64_t klong, std::int64_t kposex, std::int64_t &bad);

// Name search accelerator upkeep: entry of a name (16 characters).
void zdx_map_set(int krang, const std::string &name16, std::int64_t entry);

// Keeps entry ENTRY, named NAME16, as the unit's last record accessed, which
// the next search of that name finds without a scan; a listing starts again
// after it.
inline void zdx_note_access(int krang, std::int64_t entry, const std::string &name16) {
  zdx_state::UnitRecord &u = zdx_state::unit(krang);
  u.last_entry = entry;
  u.last_name = name16;
  u.sequential = zdx_state::kSequentialNone;
}

}  // namespace zdx
