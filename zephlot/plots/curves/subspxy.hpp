// The spectra of the loaded SPXY group, drawn pass by pass of the
// dispatcher's loops: the case the shape of the group chooses (along K, X
// or Y, or, with LSPSECT, a field), then for each process, component,
// level and time one frame of the kind the request names, each advanced
// here (one per process and time along K, two with an imaginary part for
// _SPO_); or, for the field, the copy of the window that the horizontal
// images and the section image draw.
#pragma once

#include <string>
#include <vector>

#include "support/farray.hpp"

namespace zephlot {

namespace spectra {

// How the loaded group is drawn: along K, along X, along Y (stored along
// I, or along J), as a field (LSPSECT), or not at all.
enum class Case { None, AlongK, AlongX, AlongYStoredAlongI, AlongY, Field };

// The entry of the spectra of a part: its trace, the case flags cleared,
// and the case of the loaded group (a group of one value, or of two
// horizontal dimensions without LSPSECT, draws nothing, the latter said).
Case entry();

// The kind of curve the request names (_SPO_, _OSPLO_, _LSPLO_, _PHALO_,
// _PHAO_, tested in that order), or none.
enum class CurveKind { None, Spo, Osplo, Lsplo, Phalo, Phao };
enum class Axis { K, X, Y };

// The spectrum being drawn: its case, length and abscissae.
struct Spectrum {
  Axis axis = Axis::X;
  bool along_i = true;  // the values run along I (else along J, or K)
  int n = 0, nc = 1;
  std::vector<float> w1, wl;  // the wave numbers (ZTEM1D) and wavelengths (ZTEMLO)
  bool omega = false;         // the axis in wave numbers (else in indices)
  float factor = 1.f;
  float zmin = 0.f, zmax = 1.f;
};

// The one-dimensional spectra (along K, X or Y) of the loaded group.
class Curves {
 public:
  // The trace lines of case C; a request that names no kind of curve is
  // told that its frames stay empty.
  explicit Curves(Case c);

  // Along K the frame of a time draws both components: no component or
  // level loop.
  bool along_k() const { return s_.axis == Axis::K; }
  // Process P of the list at position JLOOPP of part KLOOP: its trace,
  // LOADUNITIT (title, unit and grid), the step of the axis from its
  // comment and the abscissae, and in wave numbers along X or Y the trace
  // of the abscissa bounds.
  void start_process(int jloopp, int kloop, int p, void (*loadunitit)(int jloopp, int kloop));
  // Component N (NLOOPN) along X or Y: its trace; false (said) when the
  // group does not hold it.
  bool start_component(int n);
  // The levels of component N of part KLOOP that the group holds (the
  // others said and left out); a group of one level is drawn at it
  // whatever level was asked, and a part without a level at the group's
  // first.
  std::vector<int> levels(int kloop, int n) const;
  // Before the times of a level along X or Y: their trace (RANGE: the
  // times are a range).
  void start_times(bool range) const;
  // The frame of record time T (at level LEVEL along X or Y) and, under
  // LPRINT, its values in FICVAL.
  void draw(int t, int level, bool range);

 private:
  void draw_along_k(int t);
  void draw_along_xy(int t, int level, bool range);

  Spectrum s_;
  CurveKind kind_ = CurveKind::None;
  std::vector<float> wavelengths_;  // of the process, before the bounds of a frame
};

// The spectra bounds hold wave numbers and are not held to the grid; the
// window of a section is the group's bounds, so a field along a section is
// made only when they lie on the grid.
bool field_bounds_on_grid();
// The levels of a spectra group drawn as a field lie on the grid's levels,
// whose heights place them; false, said and LPBREAD set, otherwise.
bool field_levels_on_grid();
// A field along a section whose bounds leave the grid: the section's own
// checks refuse it first, with their messages; else it is refused with its
// bounds. Sets LPBREAD.
void refuse_field_section_off_grid();
// The spectra drawn as a field (LSPSECT): the trace of the group's extents.
void announce_field();
// False, said, for a group of one row, one column or one value, which no
// image of a field can show.
bool field_drawable();
// The window NIINF..NJSUP of component N at record time T of process P,
// all levels, into WORK (missing outside the group).
void copy_field_window(support::FArray<float, 3> &work, int t, int n, int p);
// The image of WORK along the section line for part KLOOP: the definition
// of the section checked (its messages, false when it is missing), the
// section cut and drawn; false after a failure.
bool draw_field_section(support::FArray<float, 3> &work, int kloop);

}  // namespace spectra

namespace subspxy_detail {

// The position (from 1) of the wave-number step's keyword for AXIS
// ("DOMEGAX" or its two other spellings) in COMMENT, 0 when none.
int step_keyword_at(const std::string &comment, char axis);
// The wave-number step after that keyword and "=" in COMMENT; false when
// the comment holds none or the number cannot be read.
bool step_in_comment(const std::string &comment, char axis, float &step);

// The phase of the real and imaginary parts R, I, turned by ATAN2(-I, R),
// with the jumps of a full turn taken back toward zero.
std::vector<float> phase(const std::vector<float> &r, const std::vector<float> &im);

}  // namespace subspxy_detail

}  // namespace zephlot
