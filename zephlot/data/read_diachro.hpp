// The group reader.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "model_files/fm_read.hpp"
#include "support/farray.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"

namespace zephlot {

// Reads group HGROUP of the model file HFILEM (attached name without
// extension) into the loaded-group store, which must be empty; HLUOUT is
// the file's listing name. A missing group sets LPBREAD after its message;
// so does a record of the group that is absent, unreadable or of another
// length than its ".DIM" gives, and a group name too long for its records
// to keep different names within 16 characters: the store is then left
// empty. Only a mask absent under both its names leaves the group loaded.
void read_diachro(std::string_view hfilem, std::string_view hluout, std::string_view hgroup);

// As read_diachro, for a member of a series joined along time into JOINED,
// whose extents but time are the group's: the values of the member's time
// T go straight to time T0 + T of JOINED, and the store's XVAR is left
// unwritten. Returns whether they did; when the extents do not allow it,
// the values go to the store as read_diachro puts them.
bool read_diachro_joined(std::string_view hfilem, std::string_view hluout, std::string_view hgroup,
                         support::FArray<float, 6> &joined, int t0);

// The columns of a group that a sounding at one grid point needs: the
// points (I .. I + DI, J .. J + DJ), moved back inside the group's
// horizontal extents where they pass its last point (of fewer points, the
// whole extent).
struct GroupColumns {
  int i = 0, j = 0, di = 0, dj = 0;
};

// As read_diachro, the values of XVAR kept for the columns of COLUMNS only:
// XVAR has the bounds of those columns in its first two dimensions, the
// group's in the others, and only their values are read. A point (I, J)
// outside the group's extents, or columns that are more than an eighth of
// its grid, load the whole group, as read_diachro does.
void read_diachro_columns(std::string_view hfilem, std::string_view hluout, std::string_view hgroup,
                          const GroupColumns &columns);

// A picture that reads only some columns of its group (a profile at a
// point, a vertical section along a line) has the group read while
// modd_alloc_fordiachro::values_later is set: the records of the values
// (but packed ones) are then left unread (XVAR_RECORDS), XVAR is zeros
// whose pages nothing has written, and the picture reads what it needs
// once it knows it. Whoever else reads the values reads them all first.
bool group_values_later();
// Sets values_later for the group reads of its life (when ON).
class ValuesLater {
 public:
  explicit ValuesLater(bool on);
  ~ValuesLater();
  ValuesLater(const ValuesLater &) = delete;
  ValuesLater &operator=(const ValuesLater &) = delete;

 private:
  bool kept_;
};
// Columns of the loaded group: per row J from FIRST_ROW on, the columns
// ROWS[J - FIRST_ROW].first to .second (none when first > second).
struct ColumnRows {
  int first_row = 1;
  std::vector<std::pair<int, int>> rows;
};
// Reads the values of the columns COLUMNS still in their records, at every
// level, time, N index and process; every value when with those already
// read they would be more than an eighth of the grid's columns or lie on
// more than an eighth of its rows. False after the message of a record
// that cannot be read, with LPBREAD set.
bool read_group_columns(const ColumnRows &columns);
// Reads every value still in its record; false as read_group_columns.
bool read_group_values();

// A run of points of the first N index and process of a group: the
// columns I1 .. I2 of row J at level K and time T.
struct PointRun {
  int i1 = 1, i2 = 0, j = 1, k = 1, t = 1;
};
// The values of RUNS (inside the extents of the loaded group, in the order
// of their points in the group: time, level, row, then column), one run
// after the other into VALUES: read from the record when their time is
// still there (the values between runs that lie close together are read
// too but not kept), taken from XVAR otherwise. False after the message of
// a record that cannot be read, with LPBREAD set.
bool read_group_runs(const std::vector<PointRun> &runs, std::vector<float> &values);
// The values of the first N index and process of the loaded group, of
// every time, handed to SCAN a piece at a time in the order of the group
// (FIRST counts from 0 over its columns, rows, levels and times): those
// still in their records read from there a piece at a time and not kept,
// the others taken from XVAR. False as read_group_runs.
bool scan_group_values(const model_files::RealScan &scan);
// The values of the first N index and process of a group, all of them
// still in their records, kept to be read once the store holds another
// group: its records (the files stay attached), its times and the values
// of a time.
struct ValuesInRecords {
  std::vector<modd_alloc_fordiachro::ValueRecord> records;
  long times = 0;
  std::int64_t per_time = 0;
};
// Whether every time of the first N index and process of the loaded group
// is still in records of its extents: VALUES then takes those records.
bool values_in_records(ValuesInRecords &values);
// As read_group_runs and scan_group_values, for the values LEFT of an
// earlier group (the runs inside its extents).
bool read_group_runs(const ValuesInRecords &left, const std::vector<PointRun> &runs, std::vector<float> &values);
bool scan_group_values(const ValuesInRecords &left, const model_files::RealScan &scan);

}  // namespace zephlot
