#include "zephlot/plots/horizontal/wind_direction_map.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "model_files/modd_conf.hpp"
#include "support/format.hpp"
#include "zephlot/data/geographic.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/bcgrd_fordiachro.hpp"
#include "zephlot/graphics/defenetre.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/plots/horizontal/horizontal_listings.hpp"
#include "zephlot/plots/horizontal/imagev_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/temh.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace nc = modn_ncar;
namespace su = modd_super;

// Sector bounds (degrees) and the colour of the directions from each bound
// to the next: twelve sectors of 30 degrees centred on 0, 30, ... 330, the
// northern one split at 0 and 360.
constexpr int kBounds = 14;
constexpr std::array<float, kBounds> kBound = {0.f,   15.f,  45.f,  75.f,  105.f, 135.f, 165.f,
                                               195.f, 225.f, 255.f, 285.f, 315.f, 345.f, 360.f};
constexpr std::array<int, kBounds - 1> kColour = {4, 88, 79, 7, 52, 25, 2, 20, 24, 3, 124, 5, 4};

// A star at (X, Y): plus, asterisk and cross of GKS.
void star(float x, float y) {
  for (int type : {2, 3, 5}) gks::marker(type, x, y);
}

void extremes_line(const support::FArray<float, 2> &a, const support::FArray<float, 2> *b) {
  auto [amin, amax] = std::minmax_element(a.begin(), a.end());
  if (!b) {
    say({"imagev dd ", *amin, *amax});
    return;
  }
  auto [bmin, bmax] = std::minmax_element(b->begin(), b->end());
  say({"imagev dd ", *amin, *amax, *bmin, *bmax});
}

// The colour key right of the plot, in fractions of the frame: the bounds
// from VB up to VT, each but the last followed by six stars of its colour.
void colour_key(const gks::Mapping &m) {
  gset_clip_ind(GIND_NO_CLIP);
  c_set(m.vl, m.vr, m.vb, m.vt, m.vl, m.vr, m.vb, m.vt, 1);
  const float h = (m.vt - m.vb) / 12.f;
  float y = m.vb;
  for (int k = 1; k <= kBounds; ++k) {
    if (k == 2 || k == kBounds) y += h / 2.f;
    else if (k > 2) y += h;
    const std::string label = support::format("(F4.0)", {kBound[k - 1]});
    c_plchhq(m.vr + 0.0002f, y, label.c_str(), 0.012f, 0.f, -1.f);
    if (k == kBounds) break;
    for (int s = 1; s <= 6; ++s) {
      gset_marker_colr_ind(kColour[k - 1]);
      star(m.vr + 0.005f * static_cast<float>(s), y + 0.015f);
    }
  }
}

}  // namespace

int wind_sector_colour(float d, int current) {
  if (d == 0.f || d == 360.f) return kColour[0];
  for (int k = 2; k <= kBounds; ++k)
    if (kBound[k - 2] <= d && d < kBound[k - 1]) return kColour[k - 2];
  return current;
}

bool wind_direction_map(const support::FArray<float, 2> &u, const support::FArray<float, 2> &v, int klref,
                        gks::Mapping &map, bool &background) {
  const int kept_skip = nc::NISKIP, kept_grid = nc::NIGRNC;
  nc::NISKIP = 1;
  nc::NIGRNC = 5;
  auto restore = [&] {
    nc::NISKIP = kept_skip;
    nc::NIGRNC = kept_grid;
  };
  say({" imagev LDIRWIND ", rc::LDIRWIND});
  const int nx = static_cast<int>(u.extent(1)), ny = static_cast<int>(u.extent(2));
  support::FArray<float, 2> zdiru = u, zdirv = v;
  extremes_line(zdiru, &zdirv);
  try {
    computedir(nx, ny, nx, ny, nc::NISKIP, zdiru, zdirv);
  } catch (const std::exception &e) {
    say({" imagev : direction du vent non calculee : ", e.what()});
    modd_alloc_fordiachro::LPBREAD = true;
    restore();
    return false;
  }
  extremes_line(zdirv, nullptr);

  background = true;
  if (su::LSUPER) {
    ++su::NSUPER;
    say({" ** imagev DIRWIND NSUPER ", su::NSUPER});
    background = su::NSUPER == 1;
  }
  if (background) {
    if (modd_conf::LCARTESIAN) defenetre();
    else bcgrd_fordiachro(1);
  }
  map = gks::getset();
  tabcol_fordiachro();

  // One star per point, in the colour of its sector; none where the
  // direction is missing. Clipping is off, so that the points on the edges
  // of the window get their whole star.
  gset_clip_ind(GIND_NO_CLIP);
  const float spval = nc::XSPVAL;
  int in_force = -1;
  for (int j = 1; j <= ny; ++j)
    for (int i = 1; i <= nx; ++i) {
      const float d = zdirv(i, j);
      if (d == spval) continue;
      const int c = wind_sector_colour(d, -1);
      if (c >= 0 && c != in_force) {
        gset_marker_colr_ind(c);
        in_force = c;
      }
      star(temh::X(i), temh::Y(j));
    }
  colour_key(map);

  gks::set(map);
  if (!modd_conf::LCARTESIAN) bcgrd_fordiachro(2);
  tabcol_fordiachro();
  if (rc::LPRINT) horizontal_values_listing(zdirv, nx, ny, klref, ListingTitle::WindDirection);
  if (rc::LPRINTXY) horizontal_coordinate_listing(nx, ny, klref, ListingTitle::WindDirection);
  restore();
  return true;
}

}  // namespace zephlot
