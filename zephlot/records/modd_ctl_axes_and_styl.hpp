// Axis tick counts per plot kind, axis-title sizes, axis and style
// switches.
#pragma once

namespace modd_ctl_axes_and_styl {

// Major and minor tick intervals of the X and Y axes of Cartesian
// horizontal plots.
inline int NCHITVXMJ = 5, NCHITVXMN = 1, NCHITVYMJ = 4, NCHITVYMN = 1;
// The same around map plots (0: one tick per grid index on index axes).
inline int NCHPCITVXMJ = 0, NCHPCITVXMN = 0, NCHPCITVYMJ = 0, NCHPCITVYMN = 0;
// Vertical sections (the X pair also for XZ and YZ frames of 3-D masks).
inline int NCVITVXMJ = 5, NCVITVXMN = 1, NCVITVYMJ = 10, NCVITVYMN = 1;
// Time curves, curves of several variables, mask curves.
inline int NFTITVXMJ = 5, NFTITVXMN = 2, NFTITVYMJ = 5, NFTITVYMN = 2;
inline int NFT1ITVXMJ = 5, NFT1ITVXMN = 1, NFT1ITVYMJ = 5, NFT1ITVYMN = 1;
inline int NMASKITVXMJ = 5, NMASKITVXMN = 1, NMASKITVYMJ = 5, NMASKITVYMN = 1;
// Profiles and XY curves.
inline int NPVITVXMJ = 4, NPVITVXMN = 1, NPVITVYMJ = 0, NPVITVYMN = 1;
inline int NXYITVXMJ = 5, NXYITVXMN = 1, NXYITVYMJ = 5, NXYITVYMN = 1;

// Character sizes of the titles under the X axis (0: the drawing
// routine's own).
inline float XSZTITXL = 0.f, XSZTITXM = 0.f, XSZTITXR = 0.f;

// Axes of Cartesian and map plots labelled in grid indices; axes of map
// plots labelled in degrees of longitude and latitude.
inline bool LINDAX = false;
inline bool LGEOG = false;
// Time-curve plots ask on the terminal for each curve's title, and for
// the line style of each curve (FT and FT1 plots).
inline bool LTITFTUSER = false;
inline bool LFTSTYLUSER = false;
inline bool LFT1STYLUSER = false;

}  // namespace modd_ctl_axes_and_styl
