// The loaded group: one diachronic group at a time, allocated by the group
// reader or the joins along time and freed by its consumers (all arrays
// have lower bound 1 and are either allocated or not), and the failure flag
// of the current directive.
#pragma once

#include <string>
#include <vector>

#include "support/farray.hpp"

namespace modd_alloc_fordiachro {

// Length of the title, unit and comment of a process.
inline constexpr int kTextLength = 100;

// The values (I, J, K, time, N, process).
inline support::FArray<float, 6> XVAR;
// The masks of a MASK group (I, J, 1, time, N, 1).
inline support::FArray<float, 6> XMASK;
// Time of each time index in seconds (time, N) or (time, 1).
inline support::FArray<float, 2> XTRAJT;
// X, Y and Z positions (K, time, N); extent 1 where a position does not vary.
inline support::FArray<float, 3> XTRAJX;
inline support::FArray<float, 3> XTRAJY;
inline support::FArray<float, 3> XTRAJZ;
// Per time: the dates of the experiment, segment, model and current time
// as year, month, day and seconds (16 values).
inline support::FArray<float, 2> XDATIME;
// Grid position (1 to 7) of the values of each process.
inline support::FArray<int, 1> NGRIDIA;
// Title, unit and comment of each process (100 characters each).
inline support::FArray<std::string, 1> CTITRE;
inline support::FArray<std::string, 1> CUNITE;
inline support::FArray<std::string, 1> CCOMMENT;

// Values of XVAR left in the records of the model files. A group read for
// a picture that reads only some of its columns (values_later set while it
// is read) keeps its values there until the picture names those columns:
// XVAR holds zeros (pages never written) but for the columns XVAR_READ
// marks. One entry per record of a process and stretch of times; none once
// every value is read.
struct ValueRecord {
  std::string file, listing, record;  // model file (without extension), listing, record name
  int process = 1;                    // the process of XVAR the record holds
  int t0 = 0;                         // its times are those of XVAR from T0 + 1 on
  int ii = 0, ij = 0, ik = 0, it = 0, in = 0;  // its extents
};
inline std::vector<ValueRecord> XVAR_RECORDS;
inline support::FArray<bool, 2> XVAR_READ;  // (I, J): the column is in XVAR
// Set around the reading of such a group.
inline bool values_later = false;

// Set by a failing step after its message; tested and cleared by the main
// routine, the cascade and the superposition loop.
inline bool LPBREAD = false;

// Grid position of the saved first operand of a sum or difference.
inline int NGRIDIAM = 0;

// Grid indicator of the group records other than the process records.
inline int NGRID = 0;

}  // namespace modd_alloc_fordiachro
