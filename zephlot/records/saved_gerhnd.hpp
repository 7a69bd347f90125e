// What the error handlers of the graphics library keep: the number of GKS
// errors counted since the start of the run, those of the picture being
// drawn, and how many pictures are being drawn under a guard that turns a
// fatal package error into an abandoned picture.
#pragma once

namespace saved_gerhnd {

inline int MNERR = 0;
inline int PICTURE_ERRORS = 0;
inline int GUARDS = 0;

inline void reset() {
  MNERR = 0;
  PICTURE_ERRORS = 0;
  GUARDS = 0;
}

}  // namespace saved_gerhnd
