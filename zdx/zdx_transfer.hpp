// Data transfer of word runs between the caller's arrays and the file,
// through the data buffers for partial physical records.
#pragma once

#include <cstdint>

#include "zdx/zdx_page_io.hpp"

namespace zdx {

// Reads KLONG words at word position KPOSEX into ARRAY. KRGPIM is the index
// slot of the record's entry. FILE_ORDER leaves the words in the file's
// byte order.
void zdxled(int &krep, int krang, std::int64_t *array, std::int64_t klong, int krgpim,
            std::int64_t kposex, int &kretin, bool file_order = false);

// Writes KLONG words of SOURCE at word position KPOSEC.
void zdxecd(int &krep, int krang, const WordSource &source, std::int64_t klong, std::int64_t kposec, int &kretin);

}  // namespace zdx
