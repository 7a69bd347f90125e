// The loops that every branch of the dispatcher runs, written once: the
// process loop, the N-index loop, the time loop (list or range form), the
// level loop (model levels, level values, value ranges), the animation over
// times or levels, and the time-distance table. A branch is a kind of
// picture: it says what the loops run over and supplies the drawing of one
// picture per pass and its end of frame; run_picture_loops calls them in
// this order, for part KLOOP:
//
//   for each process P of the part (refused when the group lacks it):
//     NLOOPP := P; process_head            (false ends the branch)
//     for each of the n_indices N indices (with n_outer, this loop runs
//     outside the process loop):
//       n_index_head; the time loop of the part is built from its time
//         tables at N column time_column (1 unless the kind says), against
//         the times of XVAR (refusals)
//       for each time:
//         NLOOPT := the record time; time_head
//         with LANIMT and time_animation_allowed: the segment of the time
//           starts (the first time opens the store, or goes on with the one
//           an earlier part or process of the request opened)
//         resolv_times; the time text of CTIMEC; time_field
//                                   (false: nothing more is done this time)
//         without a level loop: draw; end_of_frame
//         with one, for each level: NLOOPK or XLOOPZ; with LANIMK (and
//           level_animation_allowed) the segment of the level starts;
//           draw; end_of_frame; with LANIMK the last level plays the
//           animation back (an end of frame only ends each segment)
//         the animation over the times ends the segment of the time and,
//           at the last time of the last part, plays it back
//       after_times
//
// With levels_outside_times the level loop runs outside the time loop
// instead: for each level, NLOOPK or XLOOPZ, then every time of the N
// index with one draw and end_of_frame each (no animation over the levels
// in that form).
//
// A step that fails makes the failure return (fail) and returns false: the
// loops stop at once and the work arrays are released.
#pragma once

#include "support/farray.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/graphics/closf.hpp"

namespace zephlot::dispatch {

// Where the loops stand when they call a kind of picture.
struct Pass {
  int kloop = 0;                  // the superposed part
  int jloopp = 0, process = 0;    // position in the process list, and the process (NLOOPP)
  int jloopn = 1;                 // position in the N-index list
  const TimeLoop *times = nullptr;
  int jloopt = 0, nloopt = 0;     // the time: loop value, and record time index (NLOOPT)
  int slot = 0;                   // column of the time in a table collected over the times: 1, 2, ...
  bool first_time = false, last_time = false;
  bool animated = false;          // the time is recorded into an animation
  const Level *level = nullptr;   // the level drawn, for a kind with a level loop
  bool first_level = false, last_level = false;
  bool level_animated = false;    // the level is recorded into an animation
  bool last_process = false, last_n_index = false;

  // The part that ends the picture (KLOOP = NSUPERDIA).
  bool last_part() const;
  // The last picture that the loops of the part make: last process, N
  // index, time and level.
  bool last_picture() const;
  // What the end of frame of a 3-D picture (closf) is handed.
  FrameEnd frame_end() const;
};

class PictureKind {
 public:
  virtual ~PictureKind() = default;

  // Who ends an animation over the times for the last part: the driver
  // (each segment, and the playback with its picture advance at the last
  // time), or the kind's end of frame (closf), the driver then ending only
  // the segments of the earlier parts and playing back a store the end of
  // frame left open.
  enum class AnimationEnd { Driver, EndOfFrame };
  virtual AnimationEnd animation_end() const { return AnimationEnd::Driver; }

  // Number of N indices the loop runs over; 1 for a kind that reads N
  // index 1 only.
  virtual int n_indices(const Pass &) const { return 1; }
  // The N-index loop outside the process loop (each mask or station with
  // all its processes), instead of inside it; n_indices is then asked
  // once, before the first process.
  virtual bool n_outer() const { return false; }
  // Whether the dates and time text of every time are set before its pass
  // (they are for pictures of one time); a kind that collects a curve over
  // the times and titles it at its end has them set at its first and last
  // time only, which a series of many times does not pay for at each.
  virtual bool dates_every_time() const { return true; }
  // The level loop run at each time, or null for one picture per time;
  // n_index_head may build it for its N index.
  virtual const LevelLoop *levels() const { return nullptr; }
  // The level loop outside the time loop (each level with all its times),
  // instead of inside it.
  virtual bool levels_outside_times() const { return false; }

  // Head of each process, NLOOPP set: titles, units, grid. False ends the
  // branch without a failure (a refused combination of switches).
  virtual bool process_head(const Pass &) { return true; }
  // Head of each N index, before its time loop is built.
  virtual void n_index_head(const Pass &) {}
  // The column of the part's time tables that the time loop of this N
  // index is built from: 1, or the N index itself for the groups whose
  // times are chosen per N index (RSPL soundings).
  virtual int time_column(const Pass &) const { return 1; }
  // Head of each time, NLOOPT set, before its animation segment starts.
  virtual void time_head(const Pass &) {}
  // Asked at each time while LANIMT is set: whether the time is recorded
  // into the animation. A kind may refuse the animation here (with its
  // message, clearing LANIMT).
  virtual bool time_animation_allowed(const Pass &) { return true; }
  // Asked at each level while LANIMK is set: whether the level is recorded
  // into an animation over the levels.
  virtual bool level_animation_allowed(const Pass &) { return true; }
  // The field of the time, once the dates and time text are set (the copy
  // of the window, say). False: nothing more is done for this time, not
  // even the end of its animation segment.
  virtual bool time_field(const Pass &) { return true; }
  // The drawing of one picture: of the time, or of the time and level.
  // False after a failure return.
  virtual bool draw(const Pass &) = 0;
  // The end of frame of that picture.
  virtual void end_of_frame(const Pass &) {}
  // After the time loop of an N index (the pass of its last time).
  virtual void after_times(const Pass &) {}
};

// Runs the loops of part KLOOP for KIND. False after a failure return.
bool run_picture_loops(int kloop, PictureKind &kind);

// The table of a time-distance diagram (_PXT_ along a row, _PYT_ along a
// column): one column per time of the loop, the time in seconds of each in
// ZWORKT and, with LPRDAT, its dates in XPRDAT; pvfct draws it at the last
// time.
class TimeDistance {
 public:
  // TABLE is the branch's work array for the table.
  explicit TimeDistance(support::FArray<float, 2> &table) : table_(table) {}

  // At the first time: the table (NPTS, ILENW) preset to XSPVAL, ZWORKT
  // (ILENW) and, with LPRDAT, a fresh XPRDAT (16, ILENW).
  void start(const Pass &pass, int npts);
  // The column of the time: its time, its dates, and VALUE(m) for
  // m = 1..COUNT.
  template <class Value>
  void collect(const Pass &pass, int count, Value value) {
    collect_time(pass);
    for (int m = 1; m <= count; ++m) table_(m, pass.slot) = value(m);
  }
  // At the last time: pvfct draws the table; unless it failed, the picture
  // is advanced after the last part. The table, ZWORKT and XPRDAT are
  // released.
  void draw(const Pass &pass);

 private:
  void collect_time(const Pass &pass);
  support::FArray<float, 2> &table_;
};

}  // namespace zephlot::dispatch
