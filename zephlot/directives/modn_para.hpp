// Settings of plot modes and sections (fields used so far).
#pragma once

namespace modn_para {

// Direction of a section given by its start point and an angle: whole
// degrees counter-clockwise from the grid's x axis.
inline int NLANGLE = 0;

}  // namespace modn_para
