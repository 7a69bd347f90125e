/*
 * Draws the wind direction of a two-component field as a map of coloured stars, one per grid point
 * with a known direction. The components are copied and turned into directions, then the
 * background is drawn if this is the first superposed part, then the stars and their colour key,
 * and last the optional listings. The point coordinates are read from temh::X and temh::Y, which
 * must hold those of the window before the call. The latitude-longitude spacing and the skip are
 * changed in modn_ncar for the duration of the map and put back on both exits.
 */
#include "zephlot/plots/horizontal/wind_direction_map.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "model_files/mode_gridproj.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_grid.hpp"
#include "zephlot/data/geographic.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/bcgrd_fordiachro.hpp"
#include "zephlot/graphics/defenetre.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/graphics/wind_sectors.hpp"
#include "zephlot/plots/horizontal/horizontal_listings.hpp"
#include "zephlot/plots/horizontal/imagev_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/temh.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace nc = modn_ncar;
namespace su = modd_super;

// Takes the extremes over the whole array, missing points included, so the array must hold at
// least one value. A null B prints one pair only.
void extremes_line(const support::FArray<float, 2> &a, const support::FArray<float, 2> *b) {
  auto [amin, amax] = std::minmax_element(a.begin(), a.end());
  if (!b) {
    say({"imagev dd ", *amin, *amax});
    return;
  }
  auto [bmin, bmax] = std::minmax_element(b->begin(), b->end());
  say({"imagev dd ", *amin, *amax, *bmin, *bmax});
}

}  // namespace

// A window narrower than two 5-degree lines would keep one meridian and one
// parallel, or none: it takes the spacing of the other maps.
int direction_map_latlon_spacing(int nx, int ny, int usual) {
  constexpr int kWide = 5;
  if (modd_conf::LCARTESIAN || nx < 1 || ny < 1) return kWide;
  // The bounds start inverted so that the first corner replaces them all.
  float lat_lo = 90.f, lat_hi = -90.f, lon_lo = 360.f, lon_hi = -360.f;
  for (const float x : {temh::X(1), temh::X(nx)})
    for (const float y : {temh::Y(1), temh::Y(ny)}) {
      float lat = 0.f, lon = 0.f;
      model_files::sm_latlon_s(modd_grid::XLATORI, modd_grid::XLONORI, x, y, lat, lon);
      lat_lo = std::min(lat_lo, lat), lat_hi = std::max(lat_hi, lat);
      lon_lo = std::min(lon_lo, lon), lon_hi = std::max(lon_hi, lon);
    }
  // Both spans must reach 10 degrees: 12 of latitude by 8 of longitude gives USUAL, 12 by 10 gives
  // 5.
  return lat_hi - lat_lo >= 2.f * kWide && lon_hi - lon_lo >= 2.f * kWide ? kWide : usual;
}

bool wind_direction_map(const support::FArray<float, 2> &u, const support::FArray<float, 2> &v, int klref,
                        gks::Mapping &map, bool &background) {
  const int kept_skip = nc::NISKIP, kept_grid = nc::NIGRNC;
  nc::NISKIP = 1;
  nc::NIGRNC = direction_map_latlon_spacing(static_cast<int>(u.extent(1)), static_cast<int>(u.extent(2)), kept_grid);
  auto restore = [&] {
    nc::NISKIP = kept_skip;
    nc::NIGRNC = kept_grid;
  };
  say({" imagev LDIRWIND ", rc::LDIRWIND});
  const int nx = static_cast<int>(u.extent(1)), ny = static_cast<int>(u.extent(2));
  // Copies, because computedir works in place: the direction comes back in ZDIRV while U and V
  // stay as the caller gave them.
  support::FArray<float, 2> zdiru = u, zdirv = v;
  extremes_line(zdiru, &zdirv);
  try {
    computedir(nx, ny, nx, ny, nc::NISKIP, zdiru, zdirv);
  } catch (const std::exception &e) {
    say({" imagev : direction du vent non calculee : ", e.what()});
    // This exit comes before NSUPER is incremented, so a failed part does not count as a
    // superposed one.
    modd_alloc_fordiachro::LPBREAD = true;
    restore();
    return false;
  }
  extremes_line(zdirv, nullptr);

  background = true;
  if (su::LSUPER) {
    ++su::NSUPER;
    say({" ** imagev DIRWIND NSUPER ", su::NSUPER});
    // Later parts draw their stars over the background of part 1.
    background = su::NSUPER == 1;
  }
  if (background) {
    if (modd_conf::LCARTESIAN) defenetre();
    else bcgrd_fordiachro(1);
  }
  // Read after the background, so that the caller and the key get the mapping it left in force.
  map = gks::getset();
  tabcol_fordiachro();

  // One star per point, in the colour of its sector; none where the
  // direction is missing. Clipping is off, so that the points on the edges
  // of the window get their whole star.
  gset_clip_ind(GIND_NO_CLIP);
  const MissingValue missing;
  // Declared outside the loops so that its value carries over from one star to the next.
  int in_force = -1;
  for (int j = 1; j <= ny; ++j)
    for (int i = 1; i <= nx; ++i) {
      const float d = zdirv(i, j);
      if (missing(d)) continue;
      direction_colour(d, in_force);
      direction_star(temh::X(i), temh::Y(j));
    }
  wind_direction_key(map);

  gks::set(map);
  if (!modd_conf::LCARTESIAN) bcgrd_fordiachro(2);
  tabcol_fordiachro();
  if (rc::LPRINT) horizontal_values_listing(zdirv, nx, ny, klref, ListingTitle::WindDirection);
  if (rc::LPRINTXY) horizontal_coordinate_listing(nx, ny, klref, ListingTitle::WindDirection);
  // Comes after the second background call, so both run with the same spacing.
  restore();
  return true;
}

}  // namespace zephlot
