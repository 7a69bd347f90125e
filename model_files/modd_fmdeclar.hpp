// The file-name table: one process-wide table that ties file names to unit
// numbers. Slot k of the table is unit number k; slots 1 to 10 are reserved
// and never given out, so attached names get the units 11 to 99.
#pragma once

#include <string>

#include "support/farray.hpp"

namespace model_files::modd_fmdeclar {

// Number of slots (unit numbers 1 to 99).
inline constexpr int kMaxUnits = 99;
// Slots 1 to kReservedUnits are never given out.
inline constexpr int kReservedUnits = 10;
// Length of a stored name.
inline constexpr int kNameLength = 32;

// Marker of a free slot and of a reserved one.
inline constexpr const char *kFreeSlot = "UNDEFINED_FILE_NAME";
inline constexpr const char *kReservedSlot = "UNAUTHORIZED_LOGICAL_UNIT";

// Start value of a file type that fmopen has not set.
inline constexpr int kUnsetType = -999;

// Name attached to each slot, 32 characters, blank-padded; CNAMFI(k) is unit
// k. CNAMFI and NFITYP get their start values from fminit, which the first
// fmattr of a run calls.
inline support::FArray<std::string, 1> CNAMFI(kMaxUnits);
// File type of each slot (kUnsetType until fmopen sets it; detaching a name
// leaves it as it is).
inline support::FArray<int, 1> NFITYP(kMaxUnits);
// Number of names attached by fmattr and not yet detached.
inline int NOPEFI = 0;
// The table still has to be initialised; cleared by the first fmattr.
inline bool LFCATT = true;

}  // namespace model_files::modd_fmdeclar
