// Animation over times or levels: each picture is recorded as a segment on
// workstation 9, and the segments are played back into one picture at the
// end.
#pragma once

namespace zephlot {

// Last segment number used (never reset: every animation of the run takes
// new numbers) and the first segment of the animation in progress.
inline int ISEGM = 0;
inline int ISEGD = 0;

// At the first time (or level): opens the segment store on workstation 9
// and starts recording segment ISEGM + 1, which becomes ISEGD.
void animation_open_first();
// At each later time (or level): starts recording the next segment.
void animation_next();
// After the picture of a time (or level): ends the recording of its segment.
void animation_end_segment();
// After the last time (or level): inserts segments ISEGD to ISEGM, closes
// the segment store and advances the picture.
void animation_play_and_close();

}  // namespace zephlot
