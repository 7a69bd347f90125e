/*
 * Draws the frames of a 3-D mask, time by time. draw_mask_frames collects the mask points of a
 * time once and hands the same list to the map view and to the vertical views. A frame is built in
 * a fixed order: titles in the identity mapping, then the background or axes with their own
 * mapping, then markers and box, then the frame advance. The plot window lives in the shared
 * bounds NIINF to NJSUP, held by a DrawingWindow while the loop runs. The mapping found on entry
 * is put back at the end.
 */
#include "zephlot/plots/lagrangian/mask_frames.hpp"

#include <algorithm>
#include <cmath>

#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/directives/axis_formats.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/values_file.hpp"
#include "zephlot/graphics/bcgrd_fordiachro.hpp"
#include "zephlot/graphics/defenetre.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/plots/lagrangian/particle_frames.hpp"
#include "zephlot/plots/lagrangian/tit_tra3d.hpp"
#include "zephlot/plots/lagrangian/tramask3d.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot::lagrangian {
namespace {

namespace ax = modd_ctl_axes_and_styl;
namespace co = modd_coord;
namespace d1 = modd_dim1;
namespace m3 = modd_mask3d;
namespace rc = modd_resolvcar;
using support::FArray;

void identity() { c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1); }

// Index ranges of the markers: the physical points, the levels between
// the one under the ground and the top one.
struct Ranges {
  int i1, i2, j1, j2, k1, k2;
};
Ranges ranges_of(const FArray<bool, 4> &mask) {
  const int h = modd_parameters::JPHEXT;
  return {1 + h, static_cast<int>(mask.extent(1)) - h, 1 + h, static_cast<int>(mask.extent(2)) - h, 2,
          static_cast<int>(mask.extent(3)) - 1};
}

void markers(const std::vector<Gpoint> &points) {
  if (points.empty()) return;
  // The GKS list takes a non-const pointer, hence the cast; the points are only handed over for
  // drawing.
  Gpoint_list list{static_cast<int>(points.size()), const_cast<Gpoint *>(points.data())};
  gpolymarker(&list);
}

void box(float x1, float y1, float x2, float y2) {
  // The corners are in the user coordinates of the mapping in force, so the frame's mapping must
  // be set before. The fourth stroke returns to the start and closes the outline.
  c_frstpt(x1, y1);
  c_vector(x2, y1);
  c_vector(x2, y2);
  c_vector(x1, y2);
  c_vector(x1, y1);
}

void header_block(int unit, const MaskOrigins &o, int t, int nk, int ni) {
  // T counts from 1; a time beyond the list kept in the origins is written as 0.
  const float time = t >= 1 && static_cast<std::size_t>(t) <= o.times.size() ? o.times[static_cast<std::size_t>(t - 1)] : 0.f;
  support::write_formatted(unit, "('CH  ','G:',A16,' P:',A25,' T:',F8.0,'s')",
                           {support::fit(m3::CGROUPSV3, 16), support::fit(o.title, 25), time});
  support::write_formatted(unit, "(A40,'(NIINF-NISUP,NJINF-NJSUP)')", {support::fit(rc::CTITGAL, 40)});
  support::write_formatted(unit, "('niinf',i4,' njinf',i4,' nisup',i4,' njsup',i4,'   ',A1,' ',i6)",
                           {d1::NIINF, d1::NJINF, d1::NISUP, d1::NJSUP, support::fit(modn_ncar::CTYPHOR, 1), nk - 1});
  // The last value is NI divided by five, rounded up: 52 gives 56 / 5 = 11.
  support::write_formatted(unit, "('NBVAL en I ',i4,'  NBVAL en J ',i4,'   iter',i3)",
                           {d1::NISUP - d1::NIINF + 1, d1::NJSUP - d1::NJINF + 1, (ni + 4) / 5});
}

// The titles of a frame in the frame's fractions.
void titles(const std::string &text, MaskOrigins &o, float right) {
  // The identity mapping stays in force afterwards, so the caller must set its own before it draws
  // in metres.
  identity();
  tit_tra3d(text, o.legends.first, o.legends.second, right);
  if (modn_ncar::LDATFILE) datfile_fordiachro();
}

// The mask points of time T within the ranges, the upper levels first.
struct Point3 {
  int i, j, k;
};
std::vector<Point3> mask_points(const FArray<bool, 4> &mask, int t) {
  const Ranges r = ranges_of(mask);
  std::vector<Point3> points;
  const long ni = mask.extent(1), nj = mask.extent(2), nk = mask.extent(3);
  for (int k = r.k2; k >= r.k1; --k) {
    const bool *plane = mask.data() + ((static_cast<long>(t) - 1) * nk + (k - 1)) * nj * ni;
    for (int j = r.j1; j <= r.j2; ++j) {
      const bool *row = plane + static_cast<long>(j - 1) * ni;
      // ROW points at I = 1, so ROW + I2 is one past the last physical point and ends the search.
      const bool *end = row + r.i2;
      for (const bool *at = next_in_mask(row + (r.i1 - 1), end, true); at < end; at = next_in_mask(at + 1, end, true))
        points.push_back({static_cast<int>(at - row) + 1, j, k});
    }
  }
  return points;
}

// The heights of the columns of POINTS (only those are computed).
const model_files::GridColumns &heights_of(const std::vector<Point3> &points) {
  std::vector<std::pair<int, int>> columns;
  columns.reserve(points.size());
  for (const Point3 &p : points) columns.emplace_back(p.i, p.j);
  // A column occurs once for each of its masked levels; sorting brings the repeats together, as
  // std::unique drops only neighbours.
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return model_files::position_heights(columns);
}

// A vertical frame: along I (ALONG_I) or along J.
void vertical_frame(MaskOrigins &o, int t, const std::vector<Point3> &mask_pts, bool along_i, float right) {
  // The substring is characters 3 and 4 of the group name; substr throws when the name has fewer
  // than two characters.
  const std::string code = o.has_fourth ? o.suffix : o.last_group.substr(2, 2);
  titles(mask_frame_text(along_i ? "XZ" : "YZ", code), o, right);
  const DrawingWindow w;
  float wl = along_i ? co::XXX(w.i1, 1) : co::XXY(w.j1, 1), wr = along_i ? co::XXX(w.i2, 1) : co::XXY(w.j2, 1);
  // A window one point wide would give the mapping no width; it becomes 1000 m wide around the
  // point.
  if (wl == wr) wl -= 500.f, wr += 500.f;
  float zb = 0.f, zt = 0.f;
  vertical_heights(zb, zt);
  c_set(0.1f, 0.9f, 0.1f, 0.9f, wl, wr, zb, zt, 1);
  c_labmod(support::fit(axis_format(rc::LFMTAXEX, rc::CFMTAXEX, "(F8.0)"), 10).c_str(),
           support::fit(axis_format(rc::LFMTAXEY, rc::CFMTAXEY, "(F6.0)"), 10).c_str(),
           0, 0, 10, 10, 0, 0, 0);
  // One major interval per kilometre: 12000 m gives 12, while 400 m rounds to 0 and is raised to
  // 1.
  const int major_y = std::max(1, static_cast<int>(std::lround(std::fabs(zt - zb) / 1000.f)));
  c_gridal(ax::NCVITVXMJ, ax::NCVITVXMN, major_y, 1, 1, 1, 5, 0.f, 0.f);
  std::vector<Gpoint> points, origins;
  if (!mask_pts.empty()) {
    const auto &zz = heights_of(mask_pts);
    for (const Point3 &p : mask_pts) {
      points.push_back({along_i ? co::XXX(p.i, 1) : co::XXY(p.j, 1), zz(p.i, p.j, p.k)});
      // With a fourth field, each mask point also gives its origin, projected on the same plane.
      if (o.has_fourth) origins.push_back({along_i ? o.x(p.i, p.j, p.k, t) : o.y(p.i, p.j, p.k, t), o.z(p.i, p.j, p.k, t)});
    }
  }
  gset_marker_type(3);
  gset_marker_colr_ind(1);
  markers(points);
  const int colour = along_i ? 3 : 2;
  if (o.has_fourth) {
    gset_marker_type(4);
    gset_marker_colr_ind(colour);
    markers(origins);
  } else {
    gset_line_colr_ind(colour);
    gset_linewidth(3.f);
    if (along_i) box(m3::XXL, m3::XZL, m3::XXH, m3::XZH);
    else box(m3::XYL, m3::XZL, m3::XYH, m3::XZH);
  }
  frame();
}

void attributes_back() {
  gset_linewidth(1.f);
  gset_line_colr_ind(1);
}

}  // namespace

std::string mask_frame_text(const char *plane, const std::string &code) {
  // The format leaves two blanks after the dash, at indices 10 and 11, where CODE is written
  // below. This holds only for a PLANE of two characters: seven for "MASK **", two for the plane,
  // one for the dash. The whole text takes 73 of the 75 characters.
  const std::string format = std::string("('MASK **") + plane +
                             "-  ** window:(',F8.0,':',F8.0,',',F8.0,':',F8.0,',',F6.0,':',F6.0,')')";
  std::string text = support::fit(support::format(format, {m3::XXL, m3::XXH, m3::XYL, m3::XYH, m3::XZL, m3::XZH}), 75);
  const std::string c = support::fit(code, 2);
  text[10] = c[0], text[11] = c[1];
  return text;
}

void draw_mask_frames(MaskOrigins &o) {
  const FArray<bool, 4> &mask = m3::LMASK3;
  const int unit = rc::LPRINT ? values_file_unit() : -1;
  float vl, vr, vb, vt, wl, wr, wb, wt;
  int mode;
  c_getset(&vl, &vr, &vb, &vt, &wl, &wr, &wb, &wt, &mode);
  // Must exist before the header block and the frames, which read the bounds it fills in when none
  // are set.
  const DrawingWindow window;
  const int nt = static_cast<int>(mask.extent(4)), nk = static_cast<int>(mask.extent(3));
  for (int t = 1; t <= nt; ++t) {
    trace({" ** TRAMASK3D JTLOOP ", t});
    const std::vector<Point3> mask_pts = mask_points(mask, t);
    // A domain with a single row in J has no extent along Y, so the XY and YZ frames are left out
    // and XZ remains.
    if (m3::LMASK3D_XY && d1::NJMAX != 1) {
      if (unit >= 0) header_block(unit, o, t, nk, static_cast<int>(mask.extent(1)));
      titles(mask_frame_text("XY", o.last_group.substr(2, 2)), o, vr);
      if (modd_conf::LCARTESIAN) {
        defenetre();
      } else {
        gset_linewidth(1.f);
        gset_text_colr_ind(1);
        gset_line_colr_ind(1);
        bcgrd_fordiachro(2);
      }
      std::vector<Gpoint> points;
      // Levels play no part here: a column masked at several levels is marked repeatedly at the
      // same spot.
      for (const Point3 &p : mask_pts) points.push_back({co::XXX(p.i, 1), co::XXY(p.j, 1)});
      gset_marker_type(3);
      gset_marker_colr_ind(1);
      markers(points);
      gset_line_colr_ind(4);
      gset_linewidth(3.f);
      box(m3::XXL, m3::XYL, m3::XXH, m3::XYH);
      frame();
    }
    // The box leaves a thick coloured line behind, which would carry over into the axes of the
    // next frame.
    attributes_back();
    if (m3::LMASK3D_XZ) vertical_frame(o, t, mask_pts, true, vr);
    attributes_back();
    if (m3::LMASK3D_YZ && d1::NJMAX != 1) vertical_frame(o, t, mask_pts, false, vr);
    attributes_back();
  }
  if (unit >= 0) support::units::flush(unit);
  float l, rr, b, tt, a1, a2, a3, a4;
  int m;
  c_getset(&l, &rr, &b, &tt, &a1, &a2, &a3, &a4, &m);
  // Keeps the viewport of the last frame drawn; it has to be read before the entry mapping is
  // restored.
  rc::XCURVPTL = l, rc::XCURVPTR = rr, rc::XCURVPTB = b, rc::XCURVPTT = tt;
  c_set(vl, vr, vb, vt, wl, wr, wb, wt, mode);
}

}  // namespace zephlot::lagrangian
