// The cut of a field along the current vertical cross-section.
#pragma once

#include <utility>
#include <vector>

#include "model_files/grid_columns.hpp"
#include "support/farray.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

// Cuts WINDOW, the field of the loaded group at the current time NLOOPT on
// the group's sub-domain (for a wind request its first component), along
// the section points of veriflen_fordiachro into SECTION (NLMAX, NKMAX + 2,
// or NLMAX x 1 for a field of one level): bilinear interpolation at each
// point and level on the field's grid position NMGRID, with the heights of
// the points XWORKZ and the ground heights XWZ (modd_cvert); pressures in
// place of the heights under LPRESY. For the composite wind requests it
// also builds XWCV (the other component, the vertical wind or the wind
// direction), turns the wind to the section's axes or computes its speed or
// direction. A corner of a cell holding XSPVAL is left out of the
// interpolation (the weights of the three others are scaled up to 1); two
// or more such corners, a point outside the grid and a level outside the
// field give XSPVAL. SECTION smaller than NLMAX points is refused with a
// message and LPBREAD. With COLUMNS, a scalar field's section reads the
// columns of the window from there (those columns_read_by_section names,
// with the window's levels, in the window's indices) in place of WINDOW,
// which then gives only its extents.
void precou_fordiachro(support::FArray<float, 3> &window, support::FArray<float, 2> &section,
                       const model_files::GridColumns *columns = nullptr);

// What the cut of the current section reads of WINDOW (NI x NJ columns, in
// the indices precou_fordiachro reads it with), every level: per row J of
// the window, the columns ROWS[J - 1].first to .second (none when first >
// second), or every column (ALL) for the winds (turned, moved to the mass
// points, their speed or direction) and a section without its points yet.
// For the caller that fills WINDOW; the other columns may hold anything.
// With POINT (1 to NLMAX), only the columns the cut reads at that point of
// the section: what a profile there needs, the cut of the other points
// then left to what WINDOW holds.
struct WindowColumns {
  bool all = true;
  std::vector<std::pair<int, int>> rows;
};
WindowColumns columns_read_by_section(int ni, int nj, int point = 0);

namespace section_cut {

// A section point placed in a cell of a grid position: the columns and
// rows of the cell and the bilinear weights; INSIDE false when the point
// lies outside the grid's coordinates (the cell is then the edge cell
// nearest to it, for the heights).
struct Cell {
  int i0 = 1, i1 = 1, j0 = 1, j1 = 1;
  float wi0 = 1.f, wi1 = 0.f, wj0 = 1.f, wj1 = 0.f;
  bool inside = false;
};

// The cell of the point (X, Y) among the ascending coordinates XS (NX
// values) and YS (NY values): the first cell [i-1, i] with XS(i-1) <= X <=
// XS(i) (a point on a grid line takes the cell on its lower side, a point
// on XS(1) the cell [1, 2]), each spacing floored at 1.E-10.
Cell locate(const float *xs, int nx, const float *ys, int ny, float x, float y);

// The bilinear value at a cell of the plane VALUE(i, j), and the value of a
// field with missing values: one missing corner is left out and the
// others' weights are scaled to add up to 1; two or more, or a point
// outside, give the missing value.
template <class Value>
float bilinear(const Cell &c, Value value) {
  return c.wi0 * c.wj0 * value(c.i0, c.j0) + c.wi0 * c.wj1 * value(c.i0, c.j1) + c.wi1 * c.wj0 * value(c.i1, c.j0) +
         c.wi1 * c.wj1 * value(c.i1, c.j1);
}
template <class Value>
float with_missing(const Cell &c, Value value, MissingValue is_missing) {
  if (!c.inside) return is_missing.value;
  const float v[4] = {value(c.i0, c.j0), value(c.i0, c.j1), value(c.i1, c.j0), value(c.i1, c.j1)};
  const float w[4] = {c.wi0 * c.wj0, c.wi0 * c.wj1, c.wi1 * c.wj0, c.wi1 * c.wj1};
  int missing = 0;
  float sum = 0.f, weight = 0.f;
  for (int k = 0; k < 4; ++k) {
    if (is_missing(v[k])) {
      ++missing;
      continue;
    }
    sum += w[k] * v[k];
    weight += w[k];
  }
  if (missing == 0) return sum;
  if (missing > 1 || weight <= 0.f) return is_missing.value;
  return sum / weight;
}

// The wind components along (U) and across (V) the section, in place, for
// the section's angle; a pair with a missing component becomes missing.
void rotauw(float *u, float *v, int n);

}  // namespace section_cut

}  // namespace zephlot
