// Settings of plot modes and sections (fields used so far).
#pragma once

namespace modn_para {

// Direction of a section given by its start point and an angle: whole
// degrees counter-clockwise from the grid's x axis.
inline int NLANGLE = 0;

// Origin of an oblique section (-999. when not given) and the height range
// of vertical plots; start values set by inidef.
inline float XIDEBCOU = -999.f;
inline float XJDEBCOU = -999.f;
inline float XHMIN = 0.f;
inline float XHMAX = 0.f;

}  // namespace modn_para
