// Animation over times or levels: each picture is recorded as a segment on
// workstation 9, and the segments are played back into one picture at the
// end. The calls are safe in any order: a segment is ended only when one is
// being recorded, and without an open store nothing is recorded (the
// pictures are then drawn straight into the final one). The library takes
// buffer numbers up to 99: an animation starts again from 1 when the run
// has used them all, and the frames of one animation past 99 are drawn
// unrecorded, with a message.
#pragma once

namespace zephlot {

// The segment numbers are kept in saved_animation (ISEGM, ISEGD).

// At the first time (or level): opens the segment store on workstation 9
// and starts recording segment ISEGM + 1, which becomes ISEGD. A store left
// open is closed first, unless CONTINUE_OPEN: an earlier superposed part (or
// process) of the same request recorded into it, and its segments are kept
// for the one playback; recording then goes on with the next segment.
void animation_open_first(bool continue_open = false);
// At each later time (or level): starts recording the next segment.
void animation_next();
// After the picture of a time (or level): ends the recording of its segment.
void animation_end_segment();
// After the last time (or level): inserts segments ISEGD to ISEGM, closes
// the segment store and advances the picture.
void animation_play_and_close();
// The segment store is open.
bool animation_store_open();

// Opens the segment store on workstation 9, its connection a unit of the
// file-name table; what it came to.
enum class StoreOpening { kOpen, kNoUnit, kNotOpened };
StoreOpening open_segment_store();

}  // namespace zephlot
