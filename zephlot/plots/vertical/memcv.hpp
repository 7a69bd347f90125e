// Remembers the end points of the current section in the trace list and,
// with LTRACECV, in the segment table.
#pragma once

namespace zephlot {

void memcv();

}  // namespace zephlot
