// What the animation over times or levels keeps for the whole run: the last
// segment number used (never reset within the run: every animation takes
// new numbers) and the first segment of the animation in progress, whether a
// segment is being recorded (between its start and its end), and whether the
// frames of this animation past the last segment number were said to be
// drawn unrecorded.
#pragma once

namespace saved_animation {

inline int ISEGM = 0;
inline int ISEGD = 0;
inline bool recording = false;
inline bool said_full = false;

inline void reset() {
  ISEGM = 0;
  ISEGD = 0;
  recording = false;
  said_full = false;
}

}  // namespace saved_animation
