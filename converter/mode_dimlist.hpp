// The dimension list and the record descriptions that carry a conversion
// from its first pass to its second. Every distinct data length gets one
// dimension entry, which decides how the values are laid out in netCDF: as
// a scalar, along a dimension of their own, or on the model grid's
// dimensions DIMX, DIMY and DIMZ.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace converter {

namespace mode_dimlist {

// Layouts of a dimension entry.
inline constexpr int kOwnDimension = 0;
inline constexpr int kHorizontal = 2;     // (DIMX, DIMY)
inline constexpr int kThreeD = 3;         // (DIMX, DIMY, DIMZ)
inline constexpr int kVerticalPlane = 12;  // (DIMX, DIMZ), a grid one point wide in y

// One dimension entry.
struct dimcdf {
  std::string name;       // "DIMX", "DIMY", "DIMZ" or "DIM" and a number
  std::int64_t len = 0;   // number of values
  int id = 0;             // netCDF dimension id once defined
  bool create = false;    // a netCDF dimension of its own
  int kind = kOwnDimension;
  dimcdf *next = nullptr;  // the next (older) entry
};

// Head of the list, newest entry first.
inline dimcdf *DIMLIST = nullptr;
// Entries created since the start of the run.
inline int NBELT = 0;
// The grid entries, or none.
inline dimcdf *PTDIMX = nullptr;
inline dimcdf *PTDIMY = nullptr;
inline dimcdf *PTDIMZ = nullptr;
// Grid sizes of the model file, halo included; 0 when the file lacks them.
inline std::int64_t IDIMX = 0;
inline std::int64_t IDIMY = 0;
inline std::int64_t IDIMZ = 0;
// The grid is known and grid-shaped data get the grid dimensions.
inline bool GUSEDIM = false;

// Storage of every entry of the run (entries are never removed, so the
// descriptions' references stay valid).
inline std::deque<dimcdf> ENTRIES;

// Empties the list and, when GUSEDIM is set, creates DIMX, DIMY and (when
// IDIMZ > 0) DIMZ. The grid entries are always dimensions of their own.
void init_dimcdf();

// The entry for LENGTH values: none for a single value; the newest entry of
// that length unless NEW is set; otherwise a new entry.
dimcdf *get_dimcdf(std::int64_t length, bool create_new = false);

dimcdf *first_dimcdf();
int size_dimcdf();

// Start of a run: no entry, no grid.
void reset_dimlist();

}  // namespace mode_dimlist

// The description of one ZDX record or netCDF variable.
struct workfield {
  std::string name;      // record or variable name
  int TYPE = -1;         // type code (mode_fieldtype.hpp)
  std::string comment;   // possibly empty
  mode_dimlist::dimcdf *dim = nullptr;  // none for a single value
  int id = 0;            // netCDF variable id
  int grid = 0;          // grid indicator of the model record
  std::int64_t length = 0;  // ZDX record length in words (towards netCDF)
  std::string record;    // ZDX record name of the variable (towards ZDX)
};

using workfield_list = std::vector<workfield>;

}  // namespace converter
