#include "zephlot/graphics/frame_overlays.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "model_files/mode_gridproj.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot {

namespace {

using gks::line_colour;
using gks::line_width;
using gks::kCircle;
using gks::kCross;
using gks::marker;

namespace rc = modd_resolvcar;

// Kinds of the segment table entries.
constexpr int kLatLon = 1;
constexpr int kGridIndex = -1;
constexpr int kTrace = 2;

int kind(int i) { return rc::NSEGMS(i); }
bool is_point(int i) { return kind(i) == kLatLon || kind(i) == kGridIndex; }

// Grid position whose coordinates place the grid-index points: the field's
// own (NMGRID) for the end of frame, the current process's for the 2-D
// branch of the dispatcher.
int segment_grid(OverlayCaller caller) {
  int g = modd_nmgrid::NMGRID;
  if (caller == OverlayCaller::Dispatcher) {
    const auto &grids = modd_alloc_fordiachro::NGRIDIA;
    const int p = rc::NLOOPP;
    if (grids.allocated() && p >= grids.lbound(1) && p <= grids.ubound(1)) g = grids(p);
  }
  if (g < 1 || g > modd_coord::kPositions) g = 1;
  return g;
}

bool coordinates_loaded(int g) {
  const auto &x = modd_coord::XXX, &y = modd_coord::XXY;
  return x.allocated() && y.allocated() && x.extent(1) >= 1 && y.extent(1) >= 1 && x.extent(2) >= g &&
         y.extent(2) >= g;
}

// Position along one axis of a fractional grid index on the coordinates
// TABLE(., g): linear between the two points of its cell, the first or last
// cell extended beyond the grid.
float grid_position(const support::FArray<float, 2> &table, int g, float index, int size) {
  const int n = static_cast<int>(table.extent(1));
  if (n < 2) return table(1, g);
  const int last_cell = std::min(size + 2 * modd_parameters::JPHEXT - 1, n - 1);
  const int i0 = std::max(1, std::min(last_cell, static_cast<int>(index)));
  return table(i0, g) + (index - static_cast<float>(i0)) * (table(i0 + 1, g) - table(i0, g));
}

// Edge of the domain box brought onto the coordinate table, with a message.
int box_edge(const char *name, int value, long size) {
  const int clamped = static_cast<int>(std::clamp<long>(value, 1, size));
  if (clamped != value)
    say({" ", name, " HORS DE LA GRILLE (", 1, " A ", static_cast<int>(size), ") : RAMENE A ", clamped});
  return clamped;
}

}  // namespace

void draw_domain_box() {
  const int g = std::clamp(modd_nmgrid::NMGRID, 1, modd_coord::kPositions);
  if (!coordinates_loaded(g)) {
    say({" CADRE DU DOMAINE : pas de grille chargee, cadre non trace"});
    return;
  }
  const long ni = modd_coord::XXX.extent(1), nj = modd_coord::XXY.extent(1);
  const int il = box_edge("NDOMAINL", rc::NDOMAINL, ni), ir = box_edge("NDOMAINR", rc::NDOMAINR, ni);
  const int jb = box_edge("NDOMAINB", rc::NDOMAINB, nj), jt = box_edge("NDOMAINT", rc::NDOMAINT, nj);
  const float xl = modd_coord::XXX(il, g), xr = modd_coord::XXX(ir, g);
  const float yb = modd_coord::XXY(jb, g), yt = modd_coord::XXY(jt, g);
  gset_linewidth(rc::XLWDOMAIN);
  c_frstpt(xl, yb);
  c_vector(xr, yb);
  c_vector(xr, yt);
  c_vector(xl, yt);
  c_vector(xl, yb);
}

void draw_user_segments(OverlayCaller caller) {
  const bool dispatcher = caller == OverlayCaller::Dispatcher;
  const int saved_colour = line_colour();

  // The colour table is loaded when a colour other than the foreground is
  // asked for.
  bool colours = false;
  const int ncol = std::min(rc::NCOLSEGM, rc::kMaxSegmentColours);
  if (dispatcher) {
    colours = rc::NCOLSEGM > 0 && rc::NCOLSEGMS(1) > 1;
  } else {
    for (int n = 1; n <= ncol; ++n) colours = colours || rc::NCOLSEGMS(n) > 1;
  }
  if (colours) {
    tabcol_fordiachro();
    say({dispatcher ? " appel a TABCOL_FORDIACHRO pour le trace de polynes"
                    : " appel a TABCOL_FORDIACHRO pour le trace de polylines couleur"});
  }

  gset_linewidth(rc::XLWSEGM);
  const int g = segment_grid(caller);
  const bool grid = coordinates_loaded(g);
  bool grid_warned = false;

  // Every point is converted at every picture, for the file and projection
  // in use now: a grid-index point stays one.
  for (int i = 1; i <= rc::kMaxSegmentRows; ++i) {
    if (kind(i) == kLatLon) {
      float x = 0.f, y = 0.f;
      model_files::sm_xyhat_s(modd_grid::XLATORI, modd_grid::XLONORI, rc::XSEGMS(i, 1), rc::XSEGMS(i, 2), x, y);
      rc::XCONFSEGMS(i, 1) = x;
      rc::XCONFSEGMS(i, 2) = y;
    } else if (kind(i) == kGridIndex) {
      if (!grid) {
        if (!grid_warned) say({" SEGMENTS : pas de grille chargee, points en indices de grille non places"});
        grid_warned = true;
        continue;
      }
      rc::XCONFSEGMS(i, 1) = grid_position(modd_coord::XXX, g, rc::XSEGMS(i, 1), modd_dim1::NIMAX);
      rc::XCONFSEGMS(i, 2) = grid_position(modd_coord::XXY, g, rc::XSEGMS(i, 2), modd_dim1::NJMAX);
    }
  }

  // Polylines: maximal runs of points; the n-th takes colour NCOLSEGMS(n).
  int run = 0;
  bool beyond_warned = false;
  for (int i = 1; i <= rc::kMaxSegmentRows; ++i) {
    if (!is_point(i) || (kind(i) == kGridIndex && !grid)) continue;
    const float x = rc::XCONFSEGMS(i, 1), y = rc::XCONFSEGMS(i, 2);
    const bool starts = i == 1 || !is_point(i - 1) || (kind(i - 1) == kGridIndex && !grid);
    if (!starts) {
      c_vector(x, y);
      continue;
    }
    if (run > 0) c_sflush();
    ++run;
    if (run > rc::kMaxSegmentColours && !beyond_warned) {
      const std::string n = std::to_string(rc::kMaxSegmentColours);
      say({" SEGMENTS : plus de " + n + " polylignes ; les suivantes prennent la couleur de la " + n + "e"});
      beyond_warned = true;
    }
    const int c = rc::NCOLSEGMS(std::min(run, rc::kMaxSegmentColours));
    if ((modn_ncar::LCOLAREA || modn_ncar::LCOLINE) && c > 1) {
      say({dispatcher ? " Avec LCOLAREA=T ou LCOLINE=T ,  attention a la superposition des couleurs"
                      : " Avec LCOLAREA=T ou LCOLINE=T , attention a la superposition des couleurs"});
      say({" pour les segments preferez NCOLSEGMS= 0 ou 1 "});
    }
    gset_line_colr_ind(c);
    gset_text_colr_ind(c);
    c_frstpt(x, y);
  }
  c_sflush();
  gset_line_colr_ind(saved_colour);
  gset_text_colr_ind(1);
}

void draw_section_traces(OverlayCaller caller) {
  const Gdouble saved_width = line_width();
  gset_linewidth(modd_memcv::XLWTRACECV);
  gset_marker_size(2.);
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  auto x = [](int i) { return rc::XCONFSEGMS(i, 1); };
  auto y = [](int i) { return rc::XCONFSEGMS(i, 2); };
  if (caller == OverlayCaller::EndOfFrame) {
    // Every two neighbouring trace entries are joined: a section is drawn
    // from its start (circle) to its end (cross).
    for (int i = 1; i < rc::kMaxSegmentRows; ++i) {
      if (kind(i) != kTrace || kind(i + 1) != kTrace) continue;
      say({"closf J=", i});
      marker(kCircle, x(i), y(i));
      marker(kCross, x(i + 1), y(i + 1));
      float xs[2] = {x(i), x(i + 1)}, ys[2] = {y(i), y(i + 1)};
      c_curved(xs, ys, 2);
    }
  } else {
    // Trace entries come in pairs, start and end of one section: each pair
    // is one line, a circle at its start and a cross at its end, so that
    // two sections stored one after the other stay two lines.
    int position = 0;  // place of the entry in its run of trace entries
    for (int i = 1; i <= rc::kMaxSegmentRows; ++i) {
      if (kind(i) != kTrace) {
        position = 0;
        continue;
      }
      ++position;
      if (position % 2 == 1) {
        if (i > 1) c_sflush();
        gset_line_colr_ind(1);
        gset_text_colr_ind(1);
        marker(kCircle, x(i), y(i));
        c_frstpt(x(i), y(i));
      } else {
        marker(kCross, x(i), y(i));
        c_vector(x(i), y(i));
      }
    }
  }
  c_sflush();
  gset_linewidth(saved_width);
  gset_text_colr_ind(1);
}

}  // namespace zephlot
