// Base fields of theta, PV, SV3 and pressure levels.
#pragma once

#include <string_view>

namespace zephlot {

// KOP 1: the base field of the part's levels (theta for "_TK_" levels and
// soundings, PV for "_EV_", the SV3 tracer for "_SV3_") into XTH; KOP 2: the
// pressure into XPRES. NMT 1 reads the groups ending in M, 2 those ending
// in T. A missing group sets LPBREAD after its message (the caller retries
// with the other family); XTH and XPRES then keep their contents.
//
// KOP 2 leaves the pressure group loaded for a sounding of a CART group
// (the superposition loop resolves the part's selections on it and reads
// no other group); in every other case it leaves the store empty.
void read_th_pr(std::string_view hfilem, std::string_view hluout, const int &nmt, const int &kop);

// After the SV3 base field is loaded: multiplies its non-missing values by
// 1000. when the largest model height is more than 100 times its largest
// value (the tracer then holds kilometres). A field whose largest value is
// not positive cannot be compared: a message, and it is left as it is.
void scale_sv3_base_field();

}  // namespace zephlot
