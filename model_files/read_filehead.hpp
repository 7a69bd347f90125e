// File head and grid header of a model file: the group list and group
// type, the physical constants, and the grid of the file, which becomes the
// grid of the whole program. The user's plot window is left as it was.
#pragma once

#include <string>
#include <string_view>

namespace model_files {

// Largest number of group names taken from a file's group list; the names
// after it are ignored (with a message).
inline constexpr int kMaxGroups = 5000;

// Reads the head of the model file HFILEM (messages of the record readers
// to the listing HLUOUT). Stops the run when the file is not diachronic or
// when its grid header cannot give a grid. Returns the type of the last
// group of the file's group list whose type record reads (empty when none
// does). TRACE above 0 prints the traces of the reading (the plotting
// program's NVERBIA).
std::string read_filehead(std::string_view hfilem, std::string_view hluout, int trace = 0);

// The grid header: dimensions, storage type, grid arrays and grid build.
void read_dimgridref(std::string_view hfilem, std::string_view hluout, int trace = 0);

// Reads "IMAX", "JMAX", "KMAX" into KIMAX, KJMAX, KKMAX (a record that
// cannot be read leaves its value) and fits the window to the grid. Stops
// the run when the I bounds of the window are inverted.
void set_dim(std::string_view hfilem, std::string_view hluout, int &kiinf, int &kisup, int &kjinf, int &kjsup,
             int &kimax, int &kjmax, int &kkmax);

// Reads the grid records into modd_grid, modd_grid1 and the dates, and
// builds the grid, with arrays already allocated to IIU, IJU, IKU. What no
// picture may need is left to its first use: the heights of XZZ (see
// position_heights) and the latitudes, longitudes and map factor of the
// mass points (grid_geography).
void set_light_grid(std::string_view hfilem, std::string_view hluout, int kiu, int kju, int kku);

// XLAT, XLON and XMAP of modd_grid1 for the grid of the last grid header,
// computed at the first call after it (a Cartesian grid has none: they stay
// zero).
void grid_geography();

}  // namespace model_files
