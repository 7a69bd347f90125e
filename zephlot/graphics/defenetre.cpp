/*
 * Turns the plot's index limits into a conformal window, fits a viewport of the same shape into
 * the frame, and draws the axes between the two. horizontal_window reads the coordinate tables,
 * defenetre_viewport needs just the resulting width and height, and defenetre chains both before
 * its plotting calls. The order of those calls matters: the axes are labelled from whichever
 * mapping is current, and the last mapping set is the one the caller inherits.
 */
#include "zephlot/graphics/defenetre.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/axis_formats.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/user_viewport.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot {
namespace d1 = modd_dim1;
namespace rc = modd_resolvcar;

namespace {

// Coordinate of index I in column G of TABLE, the index brought into the
// table when it lies beyond it.
float coordinate(const support::FArray<float, 2> &table, int i, int g, const char *name) {
  const int n = static_cast<int>(table.extent(1));
  const int k = std::clamp(i, 1, n);
  if (k != i)
    say({" fenetre horizontale : indice ", name, i, " hors de la grille (1 a ", n, "), ramene a ", k});
  return table(k, g);
}

// Widens [lo, hi] by half a mesh on each side when it is empty.
void widen(float &lo, float &hi, const support::FArray<float, 2> &table, int i, int g, const char *side) {
  if (lo != hi) return;
  const int n = static_cast<int>(table.extent(1));
  // Limits that both lie past the same end are clamped to one point: with 50 columns, 60 and 70
  // both give 50, and the mesh is then taken between 49 and 50.
  const int k = std::clamp(i, 1, n);
  float mesh = 1.f;
  if (k < n) mesh = std::abs(table(k + 1, g) - table(k, g));
  else if (k > 1) mesh = std::abs(table(k, g) - table(k - 1, g));
  // Covers a one-point table, and neighbours with equal coordinates, so the window still gets a
  // width.
  if (mesh == 0.f) mesh = 1.f;
  lo -= mesh / 2.f;
  hi += mesh / 2.f;
  say({" fenetre horizontale de ", side, " nulle : elargie d'une demi-maille de chaque cote"});
}

}  // namespace

Rect horizontal_window() {
  const auto &xxx = modd_coord::XXX;
  const auto &xxy = modd_coord::XXY;
  // The unit window returned here keeps dx and dy non-zero for the divisions in
  // defenetre_viewport.
  if (!xxx.allocated() || !xxy.allocated() || xxx.extent(1) < 1 || xxy.extent(1) < 1) {
    say({" fenetre horizontale : pas de grille en memoire"});
    return {0.f, 1.f, 0.f, 1.f};
  }
  const int g = std::clamp(modd_nmgrid::NMGRID, 1, static_cast<int>(xxx.extent(2)));
  Rect w{coordinate(xxx, d1::NIINF, g, "NIINF"), coordinate(xxx, d1::NISUP, g, "NISUP"),
         coordinate(xxy, d1::NJINF, g, "NJINF"), coordinate(xxy, d1::NJSUP, g, "NJSUP")};
  widen(w.l, w.r, xxx, d1::NIINF, g, "largeur");
  widen(w.b, w.t, xxy, d1::NJINF, g, "hauteur");
  return w;
}

Rect defenetre_viewport(float dx, float dy) {
  Rect v;
  if (const auto user = horizontal_user_viewport()) {
    const float w = user->r - user->l, h = user->t - user->b;
    const float hp = w * dy / dx;
    // The full width needs height hp. With a user area 0.8 by 0.8 and a window of 200 by 100, hp
    // is 0.4, so 0.2 is trimmed from both bottom and top.
    if (h >= hp) {
      const float d = std::abs(h - hp);
      v = {user->l, user->r, user->b + d / 2.f, user->t - d / 2.f};
    } else {
      const float d = std::abs(w - dx * h / dy);
      v = {user->l + d / 2.f, user->r - d / 2.f, user->b, user->t};
    }
  } else {
    const float span = 0.9f - 0.1f;
    if (dx > dy) {
      v.l = 0.1f;
      v.r = 0.9f;
      // For a window of 200 by 100 this gives 0.3, and the top becomes 0.7: a centred height of
      // 0.4 for a width of 0.8.
      v.b = (1.f - span * dy / dx) / 2.f;
      v.t = 1.f - v.b;
    } else {
      v.b = 0.1f;
      v.t = 0.9f;
      v.l = (1.f - span * dx / dy) / 2.f;
      v.r = 1.f - v.l;
    }
  }
  return v;
}

void defenetre() {
  namespace ax = modd_ctl_axes_and_styl;
  const Rect w = horizontal_window();
  const float dx = w.r - w.l, dy = w.t - w.b;
  const Rect v = defenetre_viewport(dx, dy);
  if (tracing()) {
    say({" defenetre XL,XR,YB,YT ", w.l, w.r, w.b, w.t});
    say({" defenetre VL,VR,VB,VT ", v.l, v.r, v.b, v.t});
  }

  const char *deflt = ax::LINDAX ? "(F5.1)" : "(F8.0)";
  // With LINDAX the window is temporarily in grid indices, so that the axis labels show indices.
  if (ax::LINDAX)
    c_set(v.l, v.r, v.b, v.t, static_cast<float>(d1::NIINF), static_cast<float>(d1::NISUP),
          static_cast<float>(d1::NJINF), static_cast<float>(d1::NJSUP), 1);
  else
    c_set(v.l, v.r, v.b, v.t, w.l, w.r, w.b, w.t, 1);
  const std::string fx = axis_format(rc::LFMTAXEX, rc::CFMTAXEX, deflt);
  const std::string fy = axis_format(rc::LFMTAXEY, rc::CFMTAXEY, deflt);
  c_labmod(fx.c_str(), fy.c_str(), 0, 0, rc::NSZLBX, rc::NSZLBY, 0, 0, 0);
  c_gaseti("LTY", 1);
  c_gridal(ax::NCHITVXMJ, ax::NCHITVXMN, ax::NCHITVYMJ, ax::NCHITVYMN, rc::LNOLABELX ? 0 : 1,
           rc::LNOLABELY ? 0 : 1, 5, 0.f, 0.f);
  // One major division and no minor ones: a plain outline without inner ticks.
  c_perim(1, 0, 1, 0);
  // Puts back conformal coordinates, which the LINDAX branch had replaced; without this, later
  // drawing in metres would be misplaced.
  c_set(v.l, v.r, v.b, v.t, w.l, w.r, w.b, w.t, 1);
}

}  // namespace zephlot
