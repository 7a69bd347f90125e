// The pieces of a join along time: the loaded group's arrays held aside,
// compared and copied stretch by stretch into the joined group.
#pragma once

#include <string>
#include <vector>

#include "support/farray.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"

namespace zephlot {

// The arrays of one loaded group, out of the store.
struct GroupArrays {
  std::string type;
  support::FArray<float, 6> xvar, xmask;
  support::FArray<float, 2> xtrajt, xdatime;
  support::FArray<float, 3> xtrajx, xtrajy, xtrajz;
  support::FArray<int, 1> ngridia;
  support::FArray<std::string, 1> ctitre, cunite, ccomment;
  // The values still in their records (modd_alloc_fordiachro::XVAR_RECORDS)
  // and the columns already read.
  std::vector<modd_alloc_fordiachro::ValueRecord> records;
  support::FArray<bool, 2> read;

  // Number of times (the time extent of the values).
  int times() const { return xvar.allocated() ? static_cast<int>(xvar.extent(4)) : 0; }
  void release() { *this = GroupArrays{}; }
};

// Moves the loaded group (and CTYPE) into G, leaving the store empty; no
// value is copied.
void take_loaded_group(GroupArrays &g);
// Moves G into the store, which must be empty; G is left empty.
void put_loaded_group(GroupArrays &g);

// Whether B has A's type and, array by array, the same allocation and the
// same extents along every axis but time. WHAT names the first difference.
bool same_but_time(const GroupArrays &a, const GroupArrays &b, std::string &what);

// Allocates JOINED with the shapes of type A.type (alloc_fordiachro mode 1)
// for the extents of A and NT times, through the store, which must be
// empty. False when the type has no shapes.
bool allocate_joined(const GroupArrays &a, int nt, GroupArrays &joined);

// Copies the stretch SRC into JOINED from time index T0 + 1 on, over the
// extents the two share along the other axes. FIRST: SRC is the first
// stretch, which also gives the texts and grid positions, and, for SSOL
// groups, the station positions (they have no time axis). VALUES_IN_PLACE:
// the values were read straight into JOINED (read_diachro_joined), only the
// rest is copied. Values that SRC left in their records stay there: JOINED
// takes the records, for its times from T0 + 1 on.
void copy_stretch(const GroupArrays &src, GroupArrays &joined, int t0, bool first, bool values_in_place = false);

}  // namespace zephlot
