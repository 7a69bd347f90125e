// Settings of plot modes and sections.
#pragma once

namespace modn_para {

// Direction of a section given by its start point and an angle: whole
// degrees counter-clockwise from the grid's x axis.
inline int NLANGLE = 0;
// Section start in grid indices and the length of a section given by an
// angle, in grid points.
inline int NIDEBCOU = 0, NJDEBCOU = 0;
inline int NLMAX = 0;

// Origin of an oblique section (-999. when not given) and the height range
// of vertical plots; start values set by inidef.
inline float XIDEBCOU = -999.f;
inline float XJDEBCOU = -999.f;
inline float XHMIN = 0.f;
inline float XHMAX = 0.f;

// Plot mode of the current request: horizontal or vertical plane.
inline bool LHORIZ = false;
inline bool LVERTI = false;
// 3-D view switch of the plot routines.
inline bool L3D = false;

}  // namespace modn_para
