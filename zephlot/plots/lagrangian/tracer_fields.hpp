// Lagrangian tracer fields of a model file and the move of a particle one
// tracer period back.
//
// The tracers of a file give, at every mass point, the x, y and height
// (metres) where the air now at that point was when they were last
// initialised. Applied to a particle, they give its position one tracer
// period earlier.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/farray.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot::lagrangian {

// Which computation reads the tracers: their traces differ.
enum class Reader { Trajectories, FluxLines };

// The tracer fields of one file (I, J, K of the X group), metres, and the
// fourth field that labels the positions (empty unless asked for).
struct TracerFields {
  support::FArray<float, 3> x, y, z, champ;
};

// The bottom legends of the frames, taken from the dates of the X group.
struct Legends {
  std::string first = std::string(110, ' ');
  std::string second = std::string(100, ' ');
};

// One origin field, in the order X, Y, Z.
enum class Axis { X = 0, Y = 1, Z = 2 };

// What a reader does with each origin field while it holds it (it may keep
// it by moving it away).
using FieldUse = std::function<void(Axis axis, support::FArray<float, 3> &field)>;

// Reads the X, Y and Z origins of the model file of slot F in turn (the
// legends from its X group), each handed to USE before the next is loaded.
// False after the message of a missing or unreadable group, or of a group
// that does not cover the grid of the file, with LPBREAD set; no group is
// left loaded either way.
bool read_origins(int f, Reader reader, Legends &legends, const FieldUse &use);
// The same, the three kept in FIELDS.
bool read_origins(int f, Reader reader, TracerFields &fields, Legends &legends);

// Reads the fourth field CTRAJ_GROUP of slot F into CHAMP (FIELDS.champ),
// unscaled. False after its message, with LPBREAD set.
bool read_fourth_field(int f, support::FArray<float, 3> &champ);
bool read_fourth_field(int f, TracerFields &fields);

// Copies the first time, N index and process of the loaded group into
// FIELD; tracers in kilometres (grid coordinate MAXGRID over the largest
// valid tracer above 100) are turned into metres, with the trace TEXT and
// the two maxima. Missing values (XSPVAL) take no part in the test and stay
// missing. MAXGRID is the largest grid coordinate along the axis.
void copy_scaled(support::FArray<float, 3> &field, float maxgrid, const std::string &text);

// A tracer in kilometres in metres; a missing value stays.
inline float in_metres(float v, MissingValue missing) { return !missing(v) ? v * 1000.f : v; }

// Whether the loaded group holds tracers in kilometres: the grid
// coordinate MAXGRID over its largest valid value is above 100, said with
// the trace TEXT and the two maxima. Missing values take no part.
bool tracers_in_km(float maxgrid, const std::string &text);
// Whether the largest valid value of the columns COLUMNS of the loaded
// group (or of VALUES) already shows it in metres, whatever its other
// values: a larger value only lowers the ratio.
bool surely_metres(float maxgrid, const ColumnRows &columns);
bool surely_metres(float maxgrid, const std::vector<float> &values);

// The largest grid coordinate along AXIS (XXHAT, XYHAT, XZHAT).
float largest_grid_coordinate(Axis axis);

// The tracer candidates of AXIS in the order they are looked for, and the
// message when none is found.
const char *const *origin_candidates(Axis axis);
inline constexpr int kOriginCandidates = 6;

// Horizontal bounds of the physical domain of the tracers.
struct Domain {
  float xmin = 0.f, xmax = 0.f, ymin = 0.f, ymax = 0.f;
  // Inside, bounds included; a position that is not a number is outside.
  bool inside(float x, float y) const { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; }
};
// Whether the current file has a grid of at least one physical point each
// way, and whether a field of NI x NJ x NK points covers it.
bool grid_in_memory();
bool covers_the_grid(long ni, long nj, long nk);

// From the extents of the X origins (or IIU by IJU columns) and the
// mass-point coordinates.
Domain domain_of(const TracerFields &fields);
Domain domain_of(long iiu, long iju);

// Brings a start position outside the domain onto its border, with the
// messages naming particle P unless QUIET. Returns whether it moved.
bool bring_inside(const Domain &domain, int p, float &x, float &y, bool quiet = false);
void say_brought_inside(int p, float x, float y);

// The regular grid of the mass points the interpolation works on.
struct MassGrid {
  float x0 = 0.f, y0 = 0.f, dx = 1.f, dy = 1.f;  // mass point 2 and the mesh
  const support::FArray<float, 3> *heights = nullptr;  // XZZ of the mass points
};
// From modd_coord and the heights of grid position 1: all of them, or
// those of the columns given only (the columns of the cells the particles
// are in: what a step reads).
MassGrid mass_grid();
MassGrid mass_grid(const std::vector<std::pair<int, int>> &columns);
// The steps alone, without the heights.
MassGrid grid_steps();

// The cell of the particle at (X, Y): its lower corner (I0, J0), held inside
// an array of IIU by IJU columns, and the weights.
struct Cell {
  long i0 = 1, j0 = 1, i1 = 1, j1 = 1;
  float wx = 0.f, wy = 0.f, xrel = 0.f, yrel = 0.f;
};
Cell cell_of(float x, float y, const MassGrid &grid, long iiu, long iju);

// The four columns of the cell of every position (X(p), Y(p)).
std::vector<std::pair<int, int>> cell_columns(const support::FArray<float, 2> &x, const support::FArray<float, 2> &y,
                                              int position, const MassGrid &grid, long iiu, long iju);

// What a step did.
enum class Step { Moved, AboveTop };

// Where a particle stands among the tracers: its cell, the level K above
// it (0: above the last level), the vertical weight; Z as it was, whether
// it was lifted onto the first mass level, and the height of the level K
// (of the last level when above it).
struct Location {
  Cell cell;
  long k = 0;
  float wz = 1.f, z = 0.f, top = 0.f;
  bool lifted = false;
};
// Locates the particle (X, Y, Z) in arrays of IIU x IJU x IKU, without a
// message; a particle at or below the first mass level is lifted (Z
// changed).
Location locate(float x, float y, float &z, const MassGrid &grid, long iiu, long iju, long iku);
// The messages of a location: the three lines of a particle above the
// last level, the two of a particle lifted.
void say_location(const Location &l);
// The horizontal interpolation of F at level K of cell C, and the
// interpolation of F at a location (not above the last level). F is a
// field indexed (I, J, K): a whole field or its values at some points.
template <class Field>
float horizontal(const Field &f, const Cell &c, long k) {
  return (f(c.i1, c.j1, k) * c.wx + f(c.i0, c.j1, k) * (1.f - c.wx)) * c.wy +
         (f(c.i1, c.j0, k) * c.wx + f(c.i0, c.j0, k) * (1.f - c.wx)) * (1.f - c.wy);
}
template <class Field>
float value_at(const Field &f, const Location &l) {
  return horizontal(f, l.cell, l.k) * l.wz + horizontal(f, l.cell, l.k - 1) * (1.f - l.wz);
}

// Interpolates the tracers (and, with FOURTH, the fourth field) at the
// particle (X, Y, Z): NX, NY, NZ its position one period earlier, CHAMP the
// fourth field there. A particle at or below the first mass level is first
// lifted onto it (Z changed, with its message). A particle above the last
// level is not moved: the three lines that tell where it is, and AboveTop.
Step interpxyz(const TracerFields &t, float x, float y, float &z, const MassGrid &grid, bool fourth, float &nx,
               float &ny, float &nz, float &champ);

// The grid points that a step of the back-trajectories reads: the four
// columns of the cell of each located particle, at the two levels around
// it.
class StepPoints {
 public:
  // The points of location L (not above the last level).
  void add(const Location &l);
  // Sorts the points added, each once, and makes their runs along rows.
  void finish();
  // The runs, in the order of the points in a group.
  const std::vector<PointRun> &runs() const { return runs_; }
  // Where point (I, J, K), one of those added, stands among the points.
  std::size_t index(long i, long j, long k) const;

 private:
  struct Point {
    long k = 1, j = 1, i = 1;
    auto operator<=>(const Point &) const = default;
  };
  std::vector<Point> points_;
  std::vector<PointRun> runs_;
};

// An origin field known at the points of a step: indexed as the field.
struct PointField {
  const StepPoints *points = nullptr;
  std::vector<float> values;
  float operator()(long i, long j, long k) const { return values[points->index(i, j, k)]; }
};
using PointUse = std::function<void(Axis axis, const PointField &field)>;

// As read_origins for the back-trajectories: only the values of POINTS are
// read (the rest of a group only when those cannot tell that it is in
// metres), each origin handed to USE as those values.
bool read_origins_at(int f, Legends &legends, const StepPoints &points, const PointUse &use);

}  // namespace zephlot::lagrangian
