// Graphics settings: contouring, colour, vector, viewport, map and marker
// options and the missing value.
#pragma once

#include <string>

#include "support/farray.hpp"

namespace modn_ncar {

// Missing-data value of every field.
inline float XSPVAL = 999.f;

// Start values of the fields below are set by inidef.
inline constexpr int kMaxNamedPoints = 400;

// Named points of map backgrounds: latitude and longitude, grid positions,
// and the number drawn by latitude and longitude.
inline support::FArray<float, 1> XLATCAR(kMaxNamedPoints);
inline support::FArray<float, 1> XLONCAR(kMaxNamedPoints);
inline support::FArray<float, 1> XICAR(kMaxNamedPoints);
inline support::FArray<float, 1> XJCAR(kMaxNamedPoints);
inline int NLPCAR = 0;
// Number of named points by grid indices.
inline int NIJCAR = 0;

// Contour labels: numeric format switch, label interval, information-label
// switch, label size, missing-value switch, label pass switch.
inline int NIOFFD = 0;
inline int NULBLL = 0;
inline int NIOFFM = 0;
inline float XSIZEL = 0.f;
inline int NIOFFP = 0;
inline int NHI = 0;
// Dash pattern of contour lines (16-bit pattern).
inline int NDOT = 0;
// Map background outlines and the spacing of its latitude-longitude grid.
inline int NIFDC = 0;
inline int NIGRNC = 0;
// Kind of horizontal section (8 characters).
inline std::string CTYPHOR(8, ' ');

// Colour and line switches.
inline bool LCOLAREA = false;
inline bool LCOLBR = false;
inline bool LTABCOLDEF = false;
inline bool LCOLAREASEL = false;
inline bool LCOLINESEL = false;
inline bool LISOWHI = false;
inline bool LCOLINE = false;
inline bool LSPOT = false;
inline bool LISO = false;
inline bool LMINMAX = false;
inline bool LDATFILE = false;
// Switches of the horizontal and vertical image routines.
inline bool LXY = false;
inline bool LXZ = false;

// Vectors: sampling step, AMX, VHC, VRL, arrows over other fields,
// minimum and maximum shown.
inline int NISKIP = 0;
inline float XAMX = 0.f;
inline float XVHC = 0.f;
inline float XVRL = 0.f;
inline bool LARROVL = false;
inline bool LVECTMNMX = false;

// User viewports (left, right, bottom, top) of horizontal, vertical and
// profile plots.
inline bool LVPTUSER = false;
inline float XVPTL = 0.f, XVPTR = 0.f, XVPTB = 0.f, XVPTT = 0.f;
inline bool LVPTVUSER = false;
inline float XVPTVL = 0.f, XVPTVR = 0.f, XVPTVB = 0.f, XVPTVT = 0.f;
inline bool LVPTPVUSER = false;
inline float XVPTPVL = 0.f, XVPTPVR = 0.f, XVPTPVB = 0.f, XVPTPVT = 0.f;
// User viewport of XY curves.
inline bool LVPTXYUSER = false;
inline float XVPTXYL = 0.f, XVPTXYR = 0.f, XVPTXYB = 0.f, XVPTXYT = 0.f;

// Line widths: default, default of vectors, contour lines and vectors
// (negative: not set).
inline float XLWDEF = 0.f;
inline float XLWVDEF = 0.f;
inline float XLW = 0.f;
inline float XLWV = 0.f;
// Width in use for the layer being drawn (set by the image routines).
inline float XLWIDTH = 0.f;

// Selection mode of contour bounds and interval.
inline int NIMNMX = 0;

}  // namespace modn_ncar
