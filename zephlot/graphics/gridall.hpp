// The program's GRIDAL, under the package's name so that every caller
// reaches it (the program, and the package's PERIM, HALFAX and GRID): the
// package's own axes and labels, with the divisions of each linear axis
// bounded by what the axis can show. Ticks closer than one plotter unit
// along the axis cannot be told apart, and a count of millions made the
// package write tens of megabytes of ticks for one picture; the divisions
// are therefore held to one per plotter unit of the axis's length, the
// major ones first, with a line on standard output when a count is
// lowered. A negative count draws as 0, as in the package. The decades of
// a logarithmic axis are the package's.
#pragma once

extern "C" {
void gridal_(int *mjrx, int *mnrx, int *mjry, int *mnry, int *ixlb, int *iylb, int *igph, float *xint, float *yint);
// The package's own GRIDAL, renamed in the program's copy of the archive.
void pkg_gridal_(int *mjrx, int *mnrx, int *mjry, int *mnry, int *ixlb, int *iylb, int *igph, float *xint,
                 float *yint);
}

namespace zephlot {

// Plotter units across the whole frame.
inline constexpr int kPlotterUnitsAcross = 1024;

// The major and minor divisions of one axis.
struct AxisDivisions {
  int major = 0, minor = 0;
};

// The plotter units along an axis of EXTENT (a fraction of the frame), at
// least 1.
int axis_units(float extent);

// The divisions drawn on a linear axis of EXTENT (a fraction of the frame)
// for the divisions ASKED: negative counts as 0, at most one major division
// per plotter unit of the axis, and at most one tick (major or minor) per
// plotter unit, the minor divisions giving way first.
AxisDivisions shown_divisions(AxisDivisions asked, float extent);

}  // namespace zephlot
