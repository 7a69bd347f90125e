// What the branches of the dispatcher share: the time and level loops in
// their list and range forms, the superposition rule, the failure return and
// the per-process helpers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/farray.hpp"
#include "zephlot/dialogue/messages.hpp"

namespace zephlot::dispatch {

// Failure return: prints LINES, releases the work arrays, sets LPBREAD.
void fail(const std::vector<Line> &lines);

// The part's times of N index N (column of the time tables), as the loop
// runs them.
struct TimeLoop {
  bool range = false;          // LTINCRDIA
  std::vector<int> jloopt;     // loop values: list positions, or time indices of the range
  std::vector<int> nloopt;     // record time index of each pass
  int ilenw = 0;               // number of passes (never negative)
  int itimend = 0;             // range form: the last time the range reaches
  // The last time the part asks for: the end of its range, which the
  // loop stops short of when the step does not reach it, or the last time
  // of its list (the end of the time window of a track).
  int asked_end = 0;
};

// Builds the time loop of part KLOOP, N column N, from the times of the
// part (part_times); a step of 0, or a time that the loaded group does not
// have, refuses the part (failure return, false).
bool build_time_loop(int kloop, int n, int ntimes, TimeLoop &loop);

// One level of the level loop.
struct Level {
  int iz = 0;         // level reference handed to the plot routines
  float xloopz = 0.f; // level value (value forms)
  int nloopk = 0;     // position in the model-level list (model levels)
};

struct LevelLoop {
  bool model = false;  // model levels (NLOOPK), else level values (XLOOPZ)
  std::vector<Level> levels;
};

// Builds the level loop of part KLOOP: the model levels of the list, or the
// level values of the list or of the range. A range runs over its real
// values start, start + step, ... never past its end; a step of 0 refuses
// the part (failure return, false).
bool build_level_loop(int kloop, LevelLoop &loop);

// Publishes level L of LOOP: NLOOPK or XLOOPZ.
void publish_level(const LevelLoop &loop, const Level &l);

// LSUPER and NSUPER for part KLOOP (the rule of the 2-D horizontal branch).
void set_superposition(int kloop, bool reset_whatever_parts);

// The value bounds XPVMIN, XPVMAX of a time section or of the curves of its
// rows, from rows FIRST to LAST of every column of TABLE: the extremes of
// the values that enter bounds (valid_extremes), 0 and 0 when none does,
// widened outward (valmnmx), then by 1 either way when they stay closer
// than 1.E-4.
void set_table_bounds(const support::FArray<float, 2> &table, long first, long last);

// A composite wind request (one of the sixteen wind flags).
bool composite_wind();

// Text P of a per-process table (CTITRE, CUNITE, CCOMMENT); empty when the
// group has no such process.
const std::string &process_text(const support::FArray<std::string, 1> &texts, int p);

// The unit of a process as the frame titles show it (CUNITGAL): its first
// word, adjusted left, in 22 characters; a unit of 22 characters without a
// blank is kept whole.
std::string unit_first_word(std::string_view unit);

// The plot window as a line " NIINF=... NISUP=... NJINF=... NJSUP=...".
Line window_values();

// The first line of a refused time-distance diagram (_PXT_ along x, else
// _PYT_ along y).
Line time_distance_head();
// A time-distance diagram of a window of NI x NJ points runs along a row
// for _PXT_ and along a column for _PYT_: a column under _PXT_ or a row
// under _PYT_ is refused naming the other token (failure return, false).
bool time_distance_direction_fits(int ni, int nj);

// The plot window lies within the loaded field (I, J extents II, IJ);
// otherwise a failure return with a message.
bool window_inside_field(int ii, int ij);

// With LPRDAT: a fresh XPRDAT(16, COLUMNS), released first when still
// allocated.
void allocate_xprdat_if_wanted(int columns);

// Wind component COMPONENT (1: the first, from XU; 2: the second, from
// XVAR) of record time NLOOPT, N index N and process P over the plot
// window, levels 1 to NK, at the mass points: moved along x (the first) or
// y (the second) with the group's own next column or row beyond the window
// (the group's last one continued from the two before it); a component the
// group holds on the mass points (NGRIU, NGRIV of 1) is taken as it is.
support::FArray<float, 3> window_wind_at_mass_points(int component, int nloopt, int n, int p, int nk);

// "(F8.0)" of the record time into characters 8 to 15 of CTIMEC.
void set_time_text(int nloopt);

// The levels that part KLOOP draws of station N of a station group (SSOL,
// DRST, RAPL), in the order of their rows: a level the group lacks is said
// and left out; the others are sorted by number, and reversed when the
// height of the station at its first time (XTRAJZ) does not rise from the
// first to the last of them (a height that is not a number counts as not
// rising). The part's level list and count of the station are left as
// drawn, and NKH is their number.
std::vector<int> station_levels(int kloop, int n);

// Which branch a _PVKT_ superposition is refused in: the refusal names the
// stations or the masks of the groups that have them.
enum class PvktBranch { Column, Field3D, Stations, Masks };

// With _PVKT_ (and, for 3-D fields, _PVKT1_) a part of a superposition may
// ask for only one process and one level (and one station or mask): part
// KLOOP that asks for more is refused with the six lines of its branch
// (true), LPBREAD left unset so that the other parts are drawn. The curves
// of the picture are then completed without this part's.
bool pvkt_superposition_refused(int kloop, PvktBranch branch);

}  // namespace zephlot::dispatch
