// The two wind components of a vertical plane moved from the model levels
// onto NZSTR regular heights, from 0 to the highest height of the
// coordinate table temv, so that streamlines are computed on rows evenly
// spaced in height; the heights go to XZSTR, where the streamline mapping
// places row r.
#pragma once

#include "support/farray.hpp"

namespace zephlot {

// PZZU, PZZW: the components on the NX columns and NZ levels of temv
// (XSPVAL where missing); PSTRU, PSTRW (NX, NZSTR): the components on the
// regular heights, missing below the lowest model level of a column, above
// its highest and where a value around the height is missing. With NZSTR 1
// the single height is 0.
void interpolw(const support::FArray<float, 2> &pzzu, const support::FArray<float, 2> &pzzw,
               support::FArray<float, 2> &pstru, support::FArray<float, 2> &pstrw);

}  // namespace zephlot
