// What a group must hold for any picture to draw it, tested when it is
// read: the group reader takes its extents, sub-domain, times and dates
// from the file, and a damaged file (cut, or written by another tool) must
// not make a plot read past its tables or turn a time into an integer that
// cannot hold it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "zephlot/data/group_records.hpp"
#include "zephlot/dialogue/messages.hpp"

namespace zephlot {

// Points of the current file's grid along I, J and K, halo included; 0
// where no grid is known.
struct GridExtents {
  int iiu = 0, iju = 0, iku = 0;
};
GridExtents current_grid_extents();

// The refusal of a group whose ".DIM" gives no value, time, N index,
// process or column of times to draw (an extent of 0), or a sub-domain that
// is not a range of grid indices on GRID or does not cover its extents:
// the message lines, empty when the group can be drawn.
std::vector<Line> undrawable_extents(std::string_view group, const GroupDim &d, const GridExtents &grid);

// The refusal of a group one of whose times (IT per column, in seconds) is
// not finite or beyond an integer number of seconds.
std::vector<Line> undrawable_times(std::string_view group, std::span<const float> times, int it);

// The refusal of a group one of whose positions (the values of its
// record named RECORD, ".TRAJX", ".TRAJY" or ".TRAJZ") is not finite: no
// axis or frame can place it.
std::vector<Line> undrawable_positions(std::string_view group, std::string_view record,
                                       std::span<const float> positions);

// The refusal of a group one of whose dates (16 values per time: year,
// month, day and seconds of four dates) is not finite or beyond an integer.
std::vector<Line> undrawable_dates(std::string_view group, std::span<const float> dates);

}  // namespace zephlot
