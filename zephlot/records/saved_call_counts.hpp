// Calls of the program's versions of library routines since the start of
// the run, for checks: maps drawn through MAPDRW, strings written through
// WTSTR, pictures ended through FRAME, and the calls of the user mapping
// routines of CONPACK, VECTORS and STREAMLINES, and of the program's
// vector drawing, streamline set-up and drawing, and one-call curve plot.
#pragma once

namespace saved_call_counts {

inline int mapdrw = 0;
inline int wtstr = 0;
inline int frame = 0;
inline long cpmpxy = 0, vvumxy = 0, stumxy = 0, stuixy = 0, stumta = 0;
inline int vvectr = 0, stinit = 0, stream = 0, ezxy = 0;

inline void reset() {
  mapdrw = 0;
  wtstr = 0;
  frame = 0;
  cpmpxy = vvumxy = stumxy = stuixy = stumta = 0;
  vvectr = stinit = stream = ezxy = 0;
}

}  // namespace saved_call_counts
