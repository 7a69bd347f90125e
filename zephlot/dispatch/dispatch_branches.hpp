// The branches of the dispatcher, and the choice of the CART branch by the
// shape of the loaded field.
#pragma once

#include <string_view>

namespace zephlot::dispatch {

// The CART branches, in the order of the shape table.
enum class CartBranch {
  Soundings,           // LRS or LRS1
  PointSeries,         // 1 x 1 x 1: time series at one point
  ColumnProfiles,      // 1 x 1 x k
  VerticalPlaneY,      // 1 x n x k reduced along I
  HorizontalProfileY,  // one column of one level
  Field3D,             // several levels
  Horizontal2D,        // a horizontal area of one level
  HorizontalProfileX,  // one row of one level
  VerticalPlaneX,      // m x 1 x k reduced along J
};

// The branch for a field of extents II, IJ, IK on a file grid whose first
// and last physical indices are IIB..IIE, IJB..IJE; SOUNDINGS for LRS or
// LRS1; LICP, LJCP the reductions along I and J.
CartBranch select_cart_branch(bool soundings, int ii, int ij, int ik, int iib, int iie, int ijb, int ije, bool licp,
                              bool ljcp);

// The extents II, IJ, IK of the loaded CART field, and IKU, the levels of a
// model column.
struct CartShape {
  int ii = 0, ij = 0, ik = 0, iku = 0;
};

// 3-D fields cut into horizontal sections (and, for the vertical sections,
// the later branch). False after a failure return.
bool cart_3d(int kloop, const CartShape &shape);
// Turns the wind of the window, first component in ZWORK3D (NI, NJ, IK) and
// second in XVAR, into the components along and across the direction of the
// plot, level by level (model levels 1 and IKU excepted); ZWORK3D receives
// the along component, or the across one for LVTM and LVTT. The whole-grid
// work arrays are filled from the whole loaded sub-domain, so that the
// neighbours of the window's edge points are real values.
void rotate_window_wind(int ni, int nj, int ik, int iku, int nloopt, int jloopn, int nloopp);
// Vertical planes of a field reduced along I (ALONG_Y) or along J, drawn
// by the vertical-plane image. False after a failure return.
bool cart_vertical_plane(int kloop, const CartShape &shape, bool along_y);
// One model column: profiles, time-height sections and curves per level,
// the wind at the column. False after a failure return.
bool cart_column(int kloop, const CartShape &shape);
// 2-D horizontal fields. False after a failure return.
bool cart_2d(int kloop, const CartShape &shape);
// Time series at one grid point (a field of one point): one curve against
// time per process, handed to varfct. False after a failure return.
bool cart_point_series(int kloop, const CartShape &shape);
// Soundings at one point (_RS_, _RS1_): the columns of each time drawn on
// the sounding chart. False after a failure return.
bool cart_soundings(int kloop, const CartShape &shape);
// RSPL groups: soundings on the chart, curves of a process or of the
// position against time. False after a failure return.
bool rspl(int kloop);
// SSOL groups: a vertical profile per station, process and time. False
// after a failure return.
bool ssol(int kloop);
// A field of one level along one horizontal line (ALONG_Y: one point
// across in I, else one point across in J): a curve per time of each
// process, or a time-distance diagram with _PYT_ or _PXT_. False after a
// failure return.
bool cart_horizontal_profile(int kloop, const CartShape &shape, bool along_y);
// MASK groups: the masks (_CN_, _CNCUM_, _CNSUM_) or their columns. False
// after a failure return.
bool mask_groups(int kloop);
// DRST and RAPL groups: the time-by-level tables of each N index as time
// sections, curves or profiles, or the track of its position. False after
// a failure return.
bool drst_rapl(int kloop, std::string_view type);
inline bool drst(int kloop) { return drst_rapl(kloop, "DRST"); }
inline bool rapl(int kloop) { return drst_rapl(kloop, "RAPL"); }
// SPXY groups: the spectra, a frame per process, component, level and
// time (per process and time along K), or with LSPSECT the images of the
// group as a field. False after a failure return.
bool spxy(int kloop);

}  // namespace zephlot::dispatch
