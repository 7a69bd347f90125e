/*
 * Builds the list of dimension entries and picks each one's layout from its length. The layout is
 * fixed when get_dimcdf creates the entry, so GUSEDIM and the grid sizes must be set before
 * init_dimcdf, and after reset_dimlist, which clears them.
 */
#include "converter/mode_dimlist.hpp"

namespace converter::mode_dimlist {

namespace {

// Number of entries in the list from its head.
int list_count() {
  int n = 0;
  for (const dimcdf *e = DIMLIST; e; e = e->next) ++n;
  return n;
}

// Forces a new entry so that DIMX and DIMY stay distinct when equal in length, and overrides any
// layout chosen from that length.
dimcdf *grid_entry(std::int64_t length, const char *name) {
  dimcdf *e = get_dimcdf(length, true);
  e->name = name;
  e->kind = kOwnDimension;
  e->create = true;
  return e;
}

}  // namespace

void init_dimcdf() {
  DIMLIST = nullptr;
  PTDIMX = PTDIMY = PTDIMZ = nullptr;
  if (!GUSEDIM) return;
  PTDIMX = grid_entry(IDIMX, "DIMX");
  PTDIMY = grid_entry(IDIMY, "DIMY");
  if (IDIMZ > 0) PTDIMZ = grid_entry(IDIMZ, "DIMZ");
}

dimcdf *get_dimcdf(std::int64_t length, bool create_new) {
  if (length == 1) return nullptr;
  if (!create_new)
    for (dimcdf *e = DIMLIST; e; e = e->next)
      if (e->len == length) return e;
  ++NBELT;
  dimcdf &e = ENTRIES.emplace_back();
  e.name = "DIM" + std::to_string(list_count() + 1);
  e.len = length;
  e.id = 0;
  e.kind = kOwnDimension;
  e.create = true;
  if (GUSEDIM) {
    // For a grid of 10 x 3 x 20, 30 values are horizontal, 600 three-dimensional and 200 a
    // vertical plane.
    const std::int64_t xy = IDIMX * IDIMY;
    // A 3-D or vertical-plane layout needs levels: without DIMZ a record of
    // no values is not a grid field.
    if (length == xy) {
      e.kind = kHorizontal;
      e.create = false;
    } else if (std::int64_t xyz = 0;
               IDIMZ > 0 && !__builtin_mul_overflow(xy, IDIMZ, &xyz) && length == xyz) {
      e.kind = kThreeD;
      e.create = false;
    } else if (IDIMZ > 0 && IDIMY == 3 && length == IDIMX * IDIMZ) {
      e.kind = kVerticalPlane;
      e.create = false;
    }
  }
  e.next = DIMLIST;
  DIMLIST = &e;
  return &e;
}

dimcdf *first_dimcdf() { return DIMLIST; }

int size_dimcdf() { return NBELT; }

void reset_dimlist() {
  DIMLIST = nullptr;
  PTDIMX = PTDIMY = PTDIMZ = nullptr;
  NBELT = 0;
  IDIMX = IDIMY = IDIMZ = 0;
  GUSEDIM = false;
  // Destroys the entries: dim pointers kept from an earlier run become invalid.
  ENTRIES.clear();
}

}  // namespace converter::mode_dimlist
