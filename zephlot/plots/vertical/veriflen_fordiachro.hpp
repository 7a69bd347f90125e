// The line of a vertical cross-section: its points in conformal metres for
// each of the seven grid positions, their distances from the start, the
// steps between them, the number of points NLMAX, the direction, and the
// latitude and longitude of the mass points.
#pragma once

namespace zephlot {

// Computes the section of the current settings against the extent
// NIL..NIH, NJL..NJH of the loaded field on grid position NMGRID: from a
// start point (grid indices NIDEBCOU, NJDEBCOU, or metres XIDEBCOU,
// XJDEBCOU) with the angle NLANGLE and NLMAX points, or from two end points
// (LDEFCV2 metres, LDEFCV2LL latitude and longitude, LDEFCV2IND grid
// indices; NLMAX := 500, LDEFCV2CC and XANGLECV set). Fills XDSX, XDSY,
// XDS, XXDS (modd_coord) and, for a cross-section request on a conformal
// grid, XLATCV, XLONCV; shortens the section where it leaves the field or
// reaches its end point, saying so. An origin outside the field is said
// with " -> ABORT: REDEFINISSEZ L' ORIGINE DE LA COUPE " and sets LPBREAD:
// the caller abandons the directive, and the session goes on.
void veriflen_fordiachro();

// Capacity of the section tables for a grid of IIU x IJU points.
int section_capacity(int iiu, int iju);

}  // namespace zephlot
