// A numbered series of groups (GRP1, GRP2, ... or a range GRP01-12) found
// by the group check.
#pragma once

#include <string>

namespace modd_several_records {

// Length of the series names: a member name is a whole group name, so
// that the names probed and the names read are the same.
inline constexpr int kNameLength = 16;

// The requested group exists under its own name: the caller reads it.
// False when the check loaded a series itself, or found nothing.
inline bool LGROUP = false;
// Set by the caller: a series is only recorded (names, numbers, step),
// nothing is read.
inline bool LTYPE = false;
// Prefix of the series, and the names of its first and last members
// (blank-padded to kNameLength).
inline std::string CGPNAM(kNameLength, ' ');
inline std::string CGPNAM1(kNameLength, ' ');
inline std::string CGPNAM2(kNameLength, ' ');
// Numbers of the first and last members and the step between members.
inline int NAM1 = 0;
inline int NAM2 = 0;
inline int NINCRNAM = 1;
// How the number is written: 0 (or 1) without leading zeros; 2, 3 or 4
// zero-padded to that many digits.
inline int NBCNUM = 0;

}  // namespace modd_several_records
