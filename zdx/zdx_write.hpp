// Record write and rewrite: placement of the data and index update.
#pragma once

#include <cstdint>
#include <string_view>

namespace zdx {

// Outcome of the placement of a record.
struct Placement {
  std::int64_t old_page = 0;  // entry of the existing record (position 0 when new)
  std::int64_t old_pos = 0;
  std::int64_t ilonex = 0;    // its length, 0 when new
  std::int64_t new_page = 0;  // entry to use
  std::int64_t new_pos = 0;
  std::int64_t kposec = 0;    // word position of the data
  int idtrou = 0;             // change of the hole count
  std::int64_t reusable = -999;  // length left to the old entry when the record moves
};

// Decides where record NAME16 (16 characters) of KLONG words goes.
void zdxree(int &krep, int krang, std::string_view name16, std::int64_t klong, Placement &pl,
            int &kretin);

}  // namespace zdx
