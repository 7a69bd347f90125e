// What the dispatcher keeps from one call to the next: its work arrays, the
// text of the part handed to the plot routines, and the parts it was given.
// The work arrays exist only within a call: each is unallocated again when
// oper_process returns, whether the part was drawn or refused.
#pragma once

#include <string>
#include <vector>

#include "model_files/grid_columns.hpp"
#include "support/farray.hpp"
#include "zephlot/dispatch/oper_process.hpp"

namespace modd_dispatch_work {

inline support::FArray<float, 1> ZWORK1D, ZWORKT, ZTEM1D, ZWORKZ, ZWORKY;
inline support::FArray<float, 2> ZTEMCV, ZTEM2D, ZTEM1, ZTEMV, ZSTAB, ZPROVI2;
inline support::FArray<float, 3> ZWORK3D, ZPROVI, ZWORK3V;
// The columns of the window that an oblique section of a scalar field
// reads, every level, in place of those columns of ZWORK3D.
inline model_files::GridColumns ZWORKCOLUMNS;

// Text of the part handed to the plot routines (40 characters).
inline std::string YTEXTE(40, ' ');

// The parts given to the dispatcher so far in the run, in order (for checks).
inline std::vector<zephlot::DispatchRecord> parts_given;
// The records keep the extremes of the fields even when no line prints
// them (for checks).
inline bool keep_extremes = false;

// Releases every work array still allocated and XPRDAT: the common exit of
// oper_process and its failure return.
void release_work_arrays();
// True when every work array and XPRDAT are released (for checks).
bool work_arrays_released();

// The start values: no work array allocated, YTEXTE blank, no part
// recorded, no extremes kept.
void reset();

}  // namespace modd_dispatch_work
