// The settings of the wind pictures handed to the vector and streamline
// packages, shared by the wind images of horizontal and vertical planes.
#pragma once

#include "zephlot/graphics/ncarg.hpp"

namespace zephlot {

// The package parameters 'VPL', 'VPR', 'VPB', 'VPT', 'WDL', 'WDR', 'WDB',
// 'WDT' of the viewport and window of M, through the package's SET.
void package_frame(void (*set)(const char *name, float value), const gks::Mapping &m);

// Arrows: statistics (LVST), arrowhead size (XAMX), high and low cutoffs and
// reference length (XVHC, XVLC, XVRL), "Scale" under the reference arrow for
// a negative high cutoff and no texts under the arrows without LEGVECT,
// XSPVAL as the special value of both components, and the line width XLWV
// (XLWVDEF when XLWV is not above 0).
void wind_arrow_parameters();

// Streamlines: spacing in fractions of the viewport, arrowheads every
// NARSTR cells and XARLSTR long, spacing XSSP, line width XLWSTR, step
// 0.02, the critical displacement CDS, no compatibility mode, no masking,
// XSPVAL as the special value of both components.
void wind_streamline_parameters(float cds);

}  // namespace zephlot
