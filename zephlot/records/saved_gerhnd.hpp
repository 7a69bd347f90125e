// What the GKS error handler (gerhnd) keeps for the whole run: the number of
// errors counted since the start of the run.
#pragma once

namespace saved_gerhnd {

inline int MNERR = 0;

inline void reset() { MNERR = 0; }

}  // namespace saved_gerhnd
