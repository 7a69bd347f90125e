// The operation dispatcher: draws one superposed part of a request from the
// loaded group.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zephlot {

// Extents of a field and, when asked for, its smallest and largest value
// other than XSPVAL.
struct FieldSummary {
  bool allocated = false;
  std::array<long, 6> extents{};
  bool extremes = false;  // ANY, MIN and MAX computed
  bool any = false;       // some value differs from XSPVAL
  float min = 0.f, max = 0.f;
};

// What the dispatcher was given for one part.
struct DispatchRecord {
  int part = 0;
  std::string group;  // CGROUP, trimmed
  std::string type;   // CTYPE, trimmed
  // The selections as resolved: processes, N indices, and the times and
  // model levels of the first N index (a time range is expanded).
  std::vector<int> processes, n_indices, times, levels;
  int level_values = 0;  // NBLVLZDIA of the part
  // The fields, their extremes only for the line printed under NVERBIA > 0
  // or when the records keep them (keep_field_extremes).
  FieldSummary xvar, xu, xv;
};

// Draws part KLOOP of the request from the loaded group of type CTYPE, with
// the selections that kztnp resolved: chooses the branch by the group type
// and, for CART groups, by the shape of the field; loops over the
// processes, N indices, times and levels; publishes the indices, titles and
// dates being drawn for the plot routines; advances the picture after the
// last part or records the pictures as an animation. A part that cannot be
// drawn sets LPBREAD after its message. Each call is recorded (a
// DispatchRecord, and its line on standard output when NVERBIA > 0); a part
// with nothing to draw (no process, N index, time or level selected) sets
// LPBREAD after a message.
void oper_process(int kloop, std::string_view ctype);

// What the picture of a part is drawn on, for the parts that cannot share
// a picture: a spectrum (frames of its own), curves along one line of the
// window (on their axes), an image of the window (a map of a field or of
// the wind), or a picture of another kind.
enum class PartFrame { Other, Spectra, LineCurves, Image };
// The frame the dispatcher draws the loaded group of type CTYPE on, with
// the switches and the window of the request.
PartFrame part_frame(std::string_view ctype);

// CTITGAL, CUNITGAL (first word) and NMGRID for process
// NPROCDIA(JLOOPP, KLOOP); a composite wind is titled by its group name.
void loadunitit(int jloopp, int kloop);
// NLATLON (position of "LATLON", "Latlon", "latlon" or "LatLon" in the
// comment of process NLOOPP, 0 when none) and NMGRID for that process.
void latlongrid();
// Column J of XPRDAT from the dates of record time T (nothing when XPRDAT
// is not allocated).
void load_xprdat(int j, int t);
// NMGRID outside the grid positions 1 to 7 is forced to 1 with a message.
void check_nmgrid();

// The parts given to the dispatcher so far in the run, in order.
const std::vector<DispatchRecord> &dispatch_records();
void clear_dispatch_records();
// Whether the records of the parts keep the extremes of their fields when
// no line prints them (for checks that read them); off at the start.
void keep_field_extremes(bool keep);

// Extents of X and, with EXTREMES, its extremes (XSPVAL values left out).
template <class Array>
FieldSummary summarize(const Array &x, bool extremes = true);

}  // namespace zephlot
