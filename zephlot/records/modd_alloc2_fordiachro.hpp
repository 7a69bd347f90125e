// The saved first operand of a sum or difference: a copy of the loaded
// group (each array of the extents of its namesake in
// modd_alloc_fordiachro), held or not.
#pragma once

#include <string>

#include "support/farray.hpp"

namespace modd_alloc2_fordiachro {

inline support::FArray<float, 6> XVAR2;
inline support::FArray<float, 6> XMASK2;
inline support::FArray<float, 2> XTRAJT2;
inline support::FArray<float, 3> XTRAJX2;
inline support::FArray<float, 3> XTRAJY2;
inline support::FArray<float, 3> XTRAJZ2;
inline support::FArray<float, 2> XDATIME2;
inline support::FArray<int, 1> NGRIDIA2;
inline support::FArray<std::string, 1> CTITRE2;
inline support::FArray<std::string, 1> CUNITE2;
inline support::FArray<std::string, 1> CCOMMENT2;
// Lowest model level of the saved operand's sub-domain (NKL when it was
// saved): its level indices are counted from there.
inline int NKL2 = 0;

}  // namespace modd_alloc2_fordiachro
