// Conformal projection (Mercator, Lambert conformal conic, polar
// stereographic) of the current file and the conformal grid builder.
// Angles in degrees, lengths in metres, single precision. The projection is
// taken from modd_grid; the origin (the point whose conformal coordinates
// are 0, 0) is an argument.
#pragma once

#include <string_view>

#include "support/farray.hpp"

namespace model_files {

// Latitude and longitude of the point (x, y); the longitude lies within
// 180 degrees of XLON0.
void sm_latlon_s(float platori, float plonori, float px, float py, float &plat, float &plon);

// The same, element by element; the four arrays have the same shape.
void sm_latlon_a(float platori, float plonori, const support::FArray<float, 2> &px,
                 const support::FArray<float, 2> &py, support::FArray<float, 2> &plat,
                 support::FArray<float, 2> &plon);
void sm_latlon_a(float platori, float plonori, const support::FArray<float, 1> &px,
                 const support::FArray<float, 1> &py, support::FArray<float, 1> &plat,
                 support::FArray<float, 1> &plon);

// Conformal coordinates of the point (latitude, longitude).
void sm_xyhat_s(float platori, float plonori, float plat, float plon, float &px, float &py);

// The second latitude whose conic map factor equals that at PLAT1, for the
// cone factor PRPK (0 for Mercator gives 0). Stops the run when the
// iteration does not converge.
float latref2(float plat1, float prpk);

// Conformal grid builder: from the coordinates of the u and v points, the
// level heights and the orography of a file, the map factor, latitude and
// longitude of the mass points, the mesh sizes and the heights of every
// level (through vert_coord). The sizes come from PXHAT, PYHAT and PZHAT;
// output arrays of another shape are allocated again. Stops the run when a
// pole lies in the domain of a projection that is not polar stereographic.
// DEFER leaves the heights, latitudes, longitudes and map factor to be
// computed when first needed (their arrays get their shapes only; see
// sm_gridproj_geography): the pole check, the mesh sizes and the message
// line are made all the same.
void sm_gridproj(std::string_view hluout, const support::FArray<float, 1> &pxhat,
                 const support::FArray<float, 1> &pyhat, const support::FArray<float, 1> &pzhat,
                 const support::FArray<float, 2> &pzs, bool osleve, float plen1, float plen2,
                 const support::FArray<float, 2> &pzsmt, float platori, float plonori,
                 support::FArray<float, 2> &pmap, support::FArray<float, 2> &plat,
                 support::FArray<float, 2> &plon, support::FArray<float, 1> &pdxhat,
                 support::FArray<float, 1> &pdyhat, support::FArray<float, 3> &pzz, bool defer = false);

// The latitude, longitude and map factor of the mass points that
// sm_gridproj computes, alone.
void sm_gridproj_geography(float platori, float plonori, const support::FArray<float, 1> &pxhat,
                           const support::FArray<float, 1> &pyhat, support::FArray<float, 2> &pmap,
                           support::FArray<float, 2> &plat, support::FArray<float, 2> &plon);

namespace detail {
// Mass-point coordinates of a grid builder: midpoints of consecutive u (or
// v) points, the last one placed as far beyond the last u point as the one
// before lies behind it.
support::FArray<float, 1> builder_mass_points(const support::FArray<float, 1> &hat);
// Heights of a one-level file (storage type "PG" or "SU"): the single level
// lies on the ground, so every level of PZZ gets the orography.
void one_level_heights(const support::FArray<float, 2> &pzs, support::FArray<float, 3> &pzz);
// Whether the latitude of some mass point (XM(i), YM(j)), as sm_latlon_s
// gives it, is a pole.
bool pole_in_grid(float platori, float plonori, const support::FArray<float, 1> &xm,
                  const support::FArray<float, 1> &ym);
// Allocates A with the given extents unless it already has them.
template <class T, int N, class... I>
void fit_shape(support::FArray<T, N> &a, I... extents) {
  const long e[N] = {static_cast<long>(extents)...};
  bool same = a.allocated();
  for (int d = 0; d < N && same; ++d) same = a.extent(d + 1) == e[d] && a.lbound(d + 1) == 1;
  if (!same) a.resize(extents...);
}
}  // namespace detail

}  // namespace model_files
