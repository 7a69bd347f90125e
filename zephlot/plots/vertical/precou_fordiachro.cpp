#include "zephlot/plots/vertical/precou_fordiachro.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "zephlot/data/geographic.hpp"
#include "zephlot/data/interp_grids.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/request_ranges.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_cvert.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_memgriuv.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_resolvcar_requests.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace section_cut {

Cell locate(const float *xs, int nx, const float *ys, int ny, float x, float y) {
  Cell c;
  c.inside = true;
  auto axis = [&c](const float *t, int n, float v, int &lo, int &hi, float &wlo, float &whi) {
    if (n < 2) {
      lo = hi = 1, wlo = 1.f, whi = 0.f;
      if (n < 1 || v != t[0]) c.inside = false;
      return;
    }
    // First i (2..n) with t(i-1) <= v <= t(i).
    const float *m = std::lower_bound(t, t + n, v);
    int i = static_cast<int>(m - t) + 1;  // first index with t(i) >= v
    if (i == 1 && v == t[0]) i = 2;
    if (i == 1 || i > n || std::isnan(v)) {
      // Outside: the edge cell, its weights held to that edge.
      c.inside = false;
      if (i == 1) lo = 1, hi = 2, wlo = 1.f, whi = 0.f;
      else lo = n - 1, hi = n, wlo = 0.f, whi = 1.f;
      return;
    }
    lo = i - 1, hi = i;
    const float d = std::max(1.E-10f, t[hi - 1] - t[lo - 1]);
    wlo = (t[hi - 1] - v) / d;
    whi = (v - t[lo - 1]) / d;
  };
  axis(xs, nx, x, c.i0, c.i1, c.wi0, c.wi1);
  axis(ys, ny, y, c.j0, c.j1, c.wj0, c.wj1);
  return c;
}

void rotauw(float *u, float *v, int n) {
  namespace cv = modd_defcv;
  constexpr float kPi = 3.1415927f;
  float s = 0.f, c = 1.f;
  if (cv::LDEFCV2CC) {
    s = std::sin(cv::XANGLECV), c = std::cos(cv::XANGLECV);
    const float d = cv::XANGLECV / kPi * 180.f;
    if (cv::XANGLECV == 0.f || d == 180.f) s = 0.f;
    if (d == 90.f || d == 270.f) c = 0.f;
  } else {
    const int a = modn_para::NLANGLE;
    const float r = static_cast<float>(a) * kPi / 180.f;
    s = std::sin(r), c = std::cos(r);
    if (a == 0 || a == 180) s = 0.f;
    if (a == 90 || a == 270) c = 0.f;
  }
  const MissingValue missing;
  for (int p = 0; p < n; ++p) {
    if (missing(u[p]) || missing(v[p])) {
      u[p] = v[p] = missing.value;
      continue;
    }
    const float along = u[p] * c + v[p] * s, across = v[p] * c - u[p] * s;
    u[p] = along, v[p] = across;
  }
}

}  // namespace section_cut

namespace {

namespace co = modd_coord;
namespace cvt = modd_cvert;
namespace g1 = modd_grid1;
namespace lh = modd_type_and_lh;
namespace pt = modd_pt_for_ch_fordiachro;
namespace pv = modd_pvt;
namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace nc = modn_ncar;
namespace d1 = modd_dim1;
using section_cut::Cell;
using support::FArray;

// The cells of the section points of point table G_POINTS in the
// coordinates of grid position G_COORDS.
std::vector<Cell> cells_of(int g_points, int g_coords, int n) {
  std::vector<Cell> cells(static_cast<std::size_t>(n));
  const int nx = static_cast<int>(co::XXX.extent(1)), ny = static_cast<int>(co::XXY.extent(1));
  const float *xs = &co::XXX(1, g_coords), *ys = &co::XXY(1, g_coords);
  for (int p = 1; p <= n; ++p)
    cells[static_cast<std::size_t>(p - 1)] =
        section_cut::locate(xs, nx, ys, ny, co::XDSX(p, g_points), co::XDSY(p, g_points));
  return cells;
}

// The grid columns at the corners of the cells: the heights a cut reads.
std::vector<std::pair<int, int>> corner_columns(const std::vector<Cell> &cells) {
  std::vector<std::pair<int, int>> columns;
  columns.reserve(4 * cells.size());
  for (const Cell &c : cells)
    for (const auto &ij : {std::pair{c.i0, c.j0}, std::pair{c.i0, c.j1}, std::pair{c.i1, c.j0}, std::pair{c.i1, c.j1}})
      columns.push_back(ij);
  return columns;
}

// A level of a volume on the group's sub-domain as a plane of the whole
// grid: the grid point (i, j) is the volume's point (i - NIL + 1, j - NJL
// + 1); a point outside the sub-domain is missing. With COLUMNS, the
// volume's points are read from those columns (a point of another column
// is missing).
struct Plane {
  const FArray<float, 3> *volume = nullptr;
  int k = 0;  // level of the volume; 0: no level (every point missing)
  const model_files::GridColumns *columns = nullptr;
  float operator()(int i, int j) const {
    const int ii = i - lh::NIL + 1, jj = j - lh::NJL + 1;
    if (k < 1 || ii < 1 || jj < 1 || ii > volume->extent(1) || jj > volume->extent(2)) return nc::XSPVAL;
    if (columns) {
      const float *column = columns->column(ii, jj);
      return column && k <= columns->extent(3) ? column[k - 1] : nc::XSPVAL;
    }
    return (*volume)(ii, jj, k);
  }
};

// What one call cuts: the levels of the copy window of the field, the
// number of levels of a column IKU, and the cells of the points.
struct Cut {
  int npts = 0, iku = 0;
  int klo = 0, khi = -1;  // copy window: levels klo..khi of the grid
  FArray<float, 3> *field = nullptr;
  // The columns of the field that a scalar's cut reads, held there in
  // place of FIELD (null: FIELD holds them).
  const model_files::GridColumns *columns = nullptr;
  // Level k of the grid as a level of the field (0 outside the window).
  int field_level(int k) const { return k >= klo && k <= khi ? k - lh::NKL + 1 : 0; }
};

// The columns at the corners of the cells of a cut, looked up once for all
// its levels: per cell, those of the heights of its four corners and, for
// a field read from columns, those of its values, in the order (i0, j0),
// (i0, j1), (i1, j0), (i1, j1); null where no column is held (for the
// values also a corner outside the field).
struct CellCorners {
  using Four = std::array<const float *, 4>;
  std::vector<Four> heights, values;
  long height_levels = 0, value_levels = 0;

  // Corner (I, J) of cell C among the four of A.
  static const float *at(const Four &a, const Cell &c, int i, int j) {
    return a[static_cast<std::size_t>((i == c.i0 ? 0 : 2) + (j == c.j0 ? 0 : 1))];
  }
};

// The corners of CELLS: the heights of their columns and, for a field read
// from columns, its columns (the volume's extents NI x NJ, its point (i, j)
// the grid's (i + NIL - 1, j + NJL - 1)).
CellCorners corners_of(const std::vector<Cell> &cells, const model_files::GridColumns *columns = nullptr, long ni = 0,
                       long nj = 0) {
  CellCorners corners;
  const model_files::GridColumns &zz = model_files::position_heights(corner_columns(cells));
  corners.height_levels = zz.allocated() ? zz.extent(3) : 0;
  if (columns) corners.value_levels = columns->extent(3);
  for (const Cell &c : cells) {
    const std::pair<int, int> four[4] = {{c.i0, c.j0}, {c.i0, c.j1}, {c.i1, c.j0}, {c.i1, c.j1}};
    CellCorners::Four h{}, v{};
    for (std::size_t q = 0; q < 4; ++q) {
      const auto [i, j] = four[q];
      h[q] = zz.column(i, j);
      const long ii = i - lh::NIL + 1, jj = j - lh::NJL + 1;
      if (columns && ii >= 1 && jj >= 1 && ii <= ni && jj <= nj)
        v[q] = columns->column(static_cast<int>(ii), static_cast<int>(jj));
    }
    corners.heights.push_back(h);
    if (columns) corners.values.push_back(v);
  }
  return corners;
}

// One level K of the field on its own grid position NMGRID: the heights of
// the points (bilinear in XZZ), the value (missing corners left out; a
// level outside the field's window is missing, unless the field is one
// level reduced by the model), and the ground. The values come from the
// columns of CORNERS when it holds them, else from PLANE.
void coupe(const std::vector<Cell> &cells, const CellCorners &corners, const Plane &plane, int k, int g, float *out) {
  const MissingValue missing;
  const bool single = rc::LCHXY || lh::LKCP;
  const int wlo = std::max(single ? 1 : 2, lh::NKL), whi = std::min(single ? 1 : modd_dim1::NKMAX + 1, lh::NKH);
  const bool level_out = (k < wlo || k > whi) && !lh::LKCP;
  const bool heights = corners.height_levels > 0 && k <= corners.height_levels;
  const int gz = std::min(g, static_cast<int>(co::XXZS.extent(3)));
  const auto &zs = model_files::ground_heights(gz);
  const bool from_columns = !corners.values.empty();
  const int pk = plane.k;
  const bool value_level = pk >= 1 && pk <= corners.value_levels;
  for (std::size_t p = 0; p < cells.size(); ++p) {
    const Cell &c = cells[p];
    const int pp = static_cast<int>(p) + 1;
    if (heights)
      cvt::XWORKZ(pp, k, g) = section_cut::bilinear(c, [&](int i, int j) {
        const float *column = CellCorners::at(corners.heights[p], c, i, j);
        return column ? column[k - 1] : 0.f;
      });
    if (level_out) {
      out[p] = missing.value;
    } else if (from_columns) {
      out[p] = section_cut::with_missing(c, [&](int i, int j) {
        const float *column = CellCorners::at(corners.values[p], c, i, j);
        return column && value_level ? column[pk - 1] : missing.value;
      }, missing);
    } else {
      out[p] = section_cut::with_missing(c, plane, missing);
    }
    cvt::XWZ(pp, g) = section_cut::bilinear(c, [&](int i, int j) { return zs(i, j, gz); });
  }
}

// The same for a wind component on its own grid position (its cells given),
// heights and ground of the mass points.
void coupeuw(const std::vector<Cell> &cells, const std::vector<Cell> &mass, const CellCorners &corners,
             const Plane &plane, int k, float *out) {
  const MissingValue missing;
  const bool level_out = k < std::max(2, lh::NKL) || k > std::min(lh::NKH, modd_dim1::NKMAX + 1);
  const bool heights = corners.height_levels > 0 && k <= corners.height_levels;
  const int gz = std::min(modd_nmgrid::NMGRID, static_cast<int>(co::XXZS.extent(3)));
  const auto &zs = model_files::ground_heights(gz);
  for (std::size_t p = 0; p < cells.size(); ++p) {
    const int pp = static_cast<int>(p) + 1;
    if (heights)
      cvt::XWORKZ(pp, k, 1) = section_cut::bilinear(mass[p], [&](int i, int j) {
        const float *column = CellCorners::at(corners.heights[p], mass[p], i, j);
        return column ? column[k - 1] : 0.f;
      });
    out[p] = level_out ? missing.value : section_cut::with_missing(cells[p], plane, missing);
    cvt::XWZ(pp, 1) = section_cut::bilinear(mass[p], [&](int i, int j) { return zs(i, j, gz); });
  }
}

// Time NLOOPT, N index 1 and process 1 of SOURCE over the sub-domain.
FArray<float, 3> volume_of(const FArray<float, 6> &source, const FArray<float, 3> &like) {
  FArray<float, 3> v(like.extent(1), like.extent(2), like.extent(3));
  v.fill(nc::XSPVAL);
  const int t = pt::NLOOPT;
  if (!source.allocated() || t < 1 || t > source.extent(4)) return v;
  const long ni = std::min(like.extent(1), source.extent(1)), nj = std::min(like.extent(2), source.extent(2));
  const long nk = std::min(like.extent(3), source.extent(3));
  for (long k = 1; k <= nk; ++k)
    for (long j = 1; j <= nj; ++j)
      for (long i = 1; i <= ni; ++i) v(i, j, k) = source(i, j, k, t, 1, 1);
  return v;
}

// A component staggered along AXIS (1 x, 2 y, 3 levels) moved to the whole
// points: each point averaged with the next, the last continued from the
// two before it; missing values stay missing.
void to_whole_points(FArray<float, 3> &a, int axis) {
  const long n = a.extent(axis);
  if (n < 2) return;
  const long e1 = a.extent(1), e2 = a.extent(2), e3 = a.extent(3);
  auto at = [&](long m, long r, long s) -> float & {
    return axis == 1 ? a(m, r, s) : axis == 2 ? a(r, m, s) : a(r, s, m);
  };
  const long nr = axis == 1 ? e2 : e1, ns = axis == 3 ? e2 : e3;
  for (long s = 1; s <= ns; ++s)
    for (long r = 1; r <= nr; ++r) {
      const float last = at(n, r, s);
      for (long m = 1; m < n; ++m) at(m, r, s) = mean_of_valid(at(m, r, s), at(m + 1, r, s));
      at(n, r, s) = n >= 3 ? continued_from_valid(at(n - 2, r, s), at(n - 1, r, s)) : continued_from_valid(at(n - 1, r, s), last);
    }
}

// The components moved to the mass points unless both lie there already.
void components_to_mass(FArray<float, 3> &u, FArray<float, 3> &v) {
  namespace mg = modd_memgriuv;
  if (mg::NGRIU == 1 && mg::NGRIV == 1) {
    say({" ** Precou NGRIU=", mg::NGRIU, " NGRIV=", mg::NGRIV,
         " pas de repositionnement sur la grille de masse (deja fait) GRP=", rc::CGROUP});
    return;
  }
  to_whole_points(u, 1);
  to_whole_points(v, 2);
}

// The pressure in place of the heights (LPRESY), moved first to the
// field's grid position; the pressure column of a time-height section.
bool pressure_heights(const Cut &cut) {
  auto &pres = pt::XPRES;
  const int t = pt::NLOOPT;
  if (!pres.allocated() || t < 1 || t > pres.extent(4)) {
    say({" ** PRECOU LPRESY=T mais pression non chargee : ordonnee en altitude"});
    return false;
  }
  if (modd_nmgrid::NMGRID != 1 && pres.extent(1) != 1 && pres.extent(2) != 1 && pres.extent(3) != 1) {
    pv::LPRESYT = true;
    say({" ** PRECOU Appel volontaire INTERP_GRIDS NMGRID courant ", modd_nmgrid::NMGRID, " IGRID de PR = 1 "});
    interp_grids(0);
    pv::LPRESYT = false;
  }
  // The pressures go over the heights of the position, computed first.
  model_files::position_heights();
  auto &zz = g1::XZZ;
  const long ni = std::min(zz.extent(1), pres.extent(1)), nj = std::min(zz.extent(2), pres.extent(2));
  const long nk = std::min(zz.extent(3), pres.extent(3));
  for (long k = 1; k <= nk; ++k)
    for (long j = 1; j <= nj; ++j)
      for (long i = 1; i <= ni; ++i) zz(i, j, k) = pres(i, j, k, t, 1, 1);
  model_files::heights_replaced();
  say({" ** PRECOU Remplacement volontaire de XZZ par XPRES(:,:,:,NLOOPT,1,1)"});
  const int part = rc::NLOOPSUPER;
  const PartTimes asked = part_times(part, 1);
  if (rc::LPVT && part >= 1 && part <= rc::kMaxParts && t == asked.first_time()) {
    if (pv::XPRESM.allocated()) pv::XPRESM.deallocate();
    pv::IPRESM = asked.count();
    pv::XPRESM.resize(std::max(pv::IPRESM, 0), cut.iku);
    pv::ITPRESY = 0;
  }
  return true;
}

// The branches of the cut, by the request.
enum class Branch {
  Rotated,            // wind along or across the section, turned on the whole grid
  AlongWithVertical,  // wind along the section with the vertical wind
  Speed,              // wind speed on the mass points
  Scalar,             // a plain field or one wind component, read only at the corners of the cells
  Components,         // the two components on the grid axes, or the direction
};

Branch branch_of_request() {
  // A level drawn along the section line: the horizontal driver moves each
  // wind component to the mass points and has it cut on its own, then makes
  // the speed, the direction or the arrows of the two cuts itself.
  const bool level_along_line = rc::LCH && rc::LCV;
  const bool rotated = (rc::LULM || rc::LULT || rc::LVTM || rc::LVTT) && !level_along_line;
  const bool components = rc::LUMVM || rc::LUTVT || rc::LSUMVM || rc::LSUTVT;
  const bool direction = rc::LDIRWIND || rc::LDIRWM || rc::LDIRWT;
  const bool speed = rc::LMUMVM || rc::LMUTVT || rc::LMLSUMVM || rc::LMLSUTVT;
  if (rotated) return Branch::Rotated;
  if (rc::LULMWM || rc::LULTWT) return Branch::AlongWithVertical;
  if (level_along_line) return Branch::Scalar;
  if (components || direction) return Branch::Components;
  return speed ? Branch::Speed : Branch::Scalar;
}

void trace_minmax(const char *what, const FArray<float, 2> &a, const FArray<float, 2> *b) {
  const ValidExtremes ea = valid_extremes(a);
  Line line{what, ea.min, ea.max};
  if (b) {
    const ValidExtremes eb = valid_extremes(*b);
    line.emplace_back(eb.min);
    line.emplace_back(eb.max);
  }
  say(line);
}

// A line of the section into level K of TO.
void store(FArray<float, 2> &to, int k, const std::vector<float> &from) {
  for (std::size_t p = 0; p < from.size(); ++p) to(static_cast<int>(p) + 1, k) = from[p];
}

// The section geometry and the tables the cut needs; false, with the
// message and LPBREAD, when they are missing.
bool section_ready(const FArray<float, 3> &ptem, const FArray<float, 2> &ptemcv, int nlmax, int iku) {
  if (rc::NVERBIA > 0) {
    say({" ** PRECOU entree NLMAX, IKU ", nlmax, iku});
    say({" ** PRECOU size(PTEMCV) ", static_cast<int>(ptemcv.extent(1)), static_cast<int>(ptemcv.extent(2))});
  }
  if (!co::XDSX.allocated() || nlmax < 1 || nlmax > co::XDSX.extent(1) || ptemcv.extent(1) < nlmax ||
      !ptem.allocated()) {
    say({" precou_fordiachro : coupe de ", nlmax, " points sans geometrie ou table de ",
         static_cast<int>(ptemcv.extent(1)), " points ; coupe non calculee"});
    al::LPBREAD = true;
    return false;
  }
  return true;
}

// The heights along the section, kept for the whole run.
void allocate_heights(int nlmax, int iku) {
  if (!cvt::XWORKZ.allocated() || cvt::XWORKZ.extent(1) != nlmax || cvt::XWORKZ.extent(2) != iku) {
    cvt::XWORKZ.deallocate();
    cvt::XWORKZ.resize(nlmax, iku, 7);
    cvt::XWZ.deallocate();
    cvt::XWZ.resize(nlmax, 7);
  }
}

// The copy window: the levels of the field that are cut.
Cut copy_window(FArray<float, 3> &ptem, int nlmax) {
  Cut cut;
  cut.npts = nlmax;
  cut.field = &ptem;
  cut.iku = modd_dim1::NKMAX + 2;
  if (ptem.extent(3) == 1) {
    cut.iku = 1;
    cut.klo = std::max(1, lh::NKL), cut.khi = std::min(1, lh::NKH);
  } else {
    cut.klo = std::max(2, lh::NKL), cut.khi = std::min(modd_dim1::NKMAX + 1, lh::NKH);
  }
  cut.khi = std::min(cut.khi, lh::NKL + static_cast<int>(ptem.extent(3)) - 1);
  return cut;
}

// Start values: the second field of the wind requests, the heights,
// the section missing everywhere, the heights of the field's position.
void start_values(FArray<float, 2> &ptemcv) {
  const MissingValue missing;
  const bool second = rc::LULMWM || rc::LULTWT || rc::LUMVM || rc::LUTVT || rc::LSUMVM || rc::LSUTVT ||
                      rc::LDIRWIND || rc::LDIRWM || rc::LDIRWT;
  if (pt::XWCV.allocated()) pt::XWCV.deallocate();
  if (second) {
    pt::XWCV.resize(ptemcv.extent(1), ptemcv.extent(2));
    pt::XWCV.fill(missing.value);
  }
  cvt::XWORKZ.fill(0.f);
  cvt::XWZ.fill(0.f);
  ptemcv.fill(missing.value);
  model_files::compcoord_fordiachro(modd_nmgrid::NMGRID);
  if (rc::NVERBIA > 0) {
    say({" ** PRECOU AP COMPCOORD_FORDIACHRO NMGRID ", modd_nmgrid::NMGRID});
    say({" ** PRECOU Entree NPROFILE ", rc::NPROFILE});
  }
  say({rc::LUMVM, rc::LDIRWIND, rc::LDIRWM, rc::LDIRWT});
}

// Wind along or across the section, turned on the whole grid.
void cut_rotated(const Cut &cut, int levels, FArray<float, 2> &ptemcv) {
  FArray<float, 3> &ptem = *cut.field;
  const int g = std::clamp(modd_nmgrid::NMGRID, 1, 7);
  std::vector<float> line(static_cast<std::size_t>(cut.npts));
  FArray<float, 3> vwind = volume_of(al::XVAR, ptem);
  const int iiu = static_cast<int>(co::XXX.extent(1)), iju = static_cast<int>(co::XXY.extent(1));
  FArray<float, 2> u2(iiu, iju), v2(iiu, iju);
  const std::vector<Cell> cells = cells_of(g, g, cut.npts);
  const CellCorners corners = corners_of(cells);
  for (int k = 1; k <= levels; ++k) {
    const int kk = cut.field_level(k);
    if (kk == 0) continue;
    const Plane pu{&ptem, kk}, pvv{&vwind, kk};
    for (int j = 1; j <= iju; ++j)
      for (int i = 1; i <= iiu; ++i) u2(i, j) = pu(i, j), v2(i, j) = pvv(i, j);
    rota(u2, v2);
    FArray<float, 3> turned(iiu, iju, 1);
    const FArray<float, 2> &pick = (rc::LULM || rc::LULT) ? u2 : v2;
    for (int j = 1; j <= iju; ++j)
      for (int i = 1; i <= iiu; ++i) turned(i, j, 1) = pick(i, j);
    // The turned plane covers the whole grid.
    const int nil = lh::NIL, njl = lh::NJL;
    lh::NIL = 1, lh::NJL = 1;
    coupe(cells, corners, Plane{&turned, 1}, k, g, line.data());
    lh::NIL = nil, lh::NJL = njl;
    store(ptemcv, k, line);
  }
}

// Wind along the section with the vertical wind, on the mass levels.
void cut_along_with_vertical(const Cut &cut, int levels, FArray<float, 2> &ptemcv) {
  FArray<float, 3> &ptem = *cut.field;
  const int nlmax = cut.npts;
  std::vector<float> line(static_cast<std::size_t>(nlmax)), line2(line.size()), line3(line.size());
  modd_nmgrid::NMGRID = 1;
  model_files::compcoord_fordiachro(1);
  FArray<float, 3> vwind = volume_of(pt::XV, ptem), wwind = volume_of(al::XVAR, ptem);
  to_whole_points(wwind, 3);
  namespace mg = modd_memgriuv;
  if (rc::NVERBIA > 0 && mg::NGRIU == 1) say({" **coupeuw NGRIU,CGROUP ", mg::NGRIU, rc::CGROUP});
  if (rc::NVERBIA > 0 && mg::NGRIV == 1) say({" **coupeuw NGRIV,CGROUP ", mg::NGRIV, rc::CGROUP});
  const std::vector<Cell> mass = cells_of(1, 1, nlmax);
  const std::vector<Cell> ucells = cells_of(1, mg::NGRIU == 1 ? 1 : 2, nlmax);
  const std::vector<Cell> vcells = cells_of(1, mg::NGRIV == 1 ? 1 : 3, nlmax);
  const CellCorners corners = corners_of(mass);
  for (int k = 1; k <= levels; ++k) {
    const int kk = cut.field_level(k);
    if (kk == 0) continue;
    coupeuw(ucells, mass, corners, Plane{&ptem, kk}, k, line.data());
    coupeuw(vcells, mass, corners, Plane{&vwind, kk}, k, line2.data());
    section_cut::rotauw(line.data(), line2.data(), nlmax);
    store(ptemcv, k, line);
    coupeuw(mass, mass, corners, Plane{&wwind, kk}, k, line3.data());
    store(pt::XWCV, k, line3);
  }
}

// The wind speed on the mass points, in place of the U component.
void speed_in_place(FArray<float, 3> &ptem) {
  const MissingValue missing;
  // The heights again, unless the pressure stands in their place: the
  // speed is cut against the ordinate the picture is drawn on.
  if (!pv::LPRESY) model_files::compcoord_fordiachro(modd_nmgrid::NMGRID);
  FArray<float, 3> vwind = volume_of(al::XVAR, ptem);
  components_to_mass(ptem, vwind);
  for (long n = 0; n < static_cast<long>(ptem.size()); ++n) {
    const float a = ptem[static_cast<std::size_t>(n)], b = vwind[static_cast<std::size_t>(n)];
    ptem[static_cast<std::size_t>(n)] = missing(a) || missing(b) ? missing.value : std::sqrt(a * a + b * b);
  }
}

// The pressure column of a time-height section at its profile point.
void pressure_column(const Cut &cut, int g) {
  if (!(pv::LPRESY && rc::LPVT && pv::XPRESM.allocated())) return;
  if (pv::ITPRESY < pv::XPRESM.extent(1)) {
    ++pv::ITPRESY;
    const int prof = rc::NPROFILE;
    if (prof >= 1 && prof <= cut.npts)
      for (int k = 1; k <= std::min<int>(cut.iku, static_cast<int>(pv::XPRESM.extent(2))); ++k)
        pv::XPRESM(pv::ITPRESY, k) = cvt::XWORKZ(prof, k, g);
  } else {
    say({" precou_fordiachro : plus de temps que les ", static_cast<int>(pv::XPRESM.extent(1)),
         " prevus pour la colonne de pression ; temps suivant ignore"});
  }
}

// A scalar: every level, for the heights of every level.
void cut_scalar(const Cut &cut, int levels, FArray<float, 2> &ptemcv) {
  const int g = std::clamp(modd_nmgrid::NMGRID, 1, 7);
  std::vector<float> line(static_cast<std::size_t>(cut.npts));
  const std::vector<Cell> cells = cells_of(g, g, cut.npts);
  const CellCorners corners = corners_of(cells, cut.columns, cut.field->extent(1), cut.field->extent(2));
  for (int k = 1; k <= levels; ++k) {
    const Plane plane{cut.field, cut.iku == 1 ? 1 : cut.field_level(k), cut.columns};
    coupe(cells, corners, plane, k, g, line.data());
    store(ptemcv, k, line);
  }
  pressure_column(cut, g);
}

// The two components on the grid axes, and the direction.
void cut_components(const Cut &cut, int levels, FArray<float, 2> &ptemcv) {
  FArray<float, 3> &ptem = *cut.field;
  const int g = std::clamp(modd_nmgrid::NMGRID, 1, 7);
  std::vector<float> line(static_cast<std::size_t>(cut.npts)), line2(line.size());
  FArray<float, 3> vwind = volume_of(al::XVAR, ptem);
  namespace mg = modd_memgriuv;
  say({mg::NGRIU, mg::NGRIV, cut.iku, static_cast<int>(ptem.extent(1)), static_cast<int>(ptem.extent(2))});
  components_to_mass(ptem, vwind);
  const std::vector<Cell> cells = cells_of(g, g, cut.npts);
  const CellCorners corners = corners_of(cells);
  for (int k = 1; k <= levels; ++k) {
    const int kk = cut.field_level(k);
    if (kk == 0) continue;
    coupe(cells, corners, Plane{&ptem, kk}, k, g, line.data());
    store(ptemcv, k, line);
    coupe(cells, corners, Plane{&vwind, kk}, k, g, line2.data());
    store(pt::XWCV, k, line2);
  }
  auto &wcv = pt::XWCV;
  const int n1 = static_cast<int>(wcv.extent(1)), n2 = static_cast<int>(wcv.extent(2));
  const bool direction_field = (rc::LDIRWM || rc::LDIRWT) && !rc::LDIRWIND;
  if (rc::LDIRWIND && (rc::LCH || rc::LFT || rc::LPVKT)) {
    computedir(n1, n2, n1, n2, 1, ptemcv, wcv);
    ptemcv = wcv;
  } else if (direction_field) {
    trace_minmax("precou av dd ", ptemcv, &wcv);
    computedir(n1, n2, n1, n2, 1, ptemcv, wcv);
    ptemcv = wcv;
    trace_minmax("precou ap dd ", ptemcv, nullptr);
  }
}

}  // namespace

WindowColumns columns_read_by_section(int ni, int nj, int point) {
  WindowColumns read;
  const int nlmax = modn_para::NLMAX;
  if (branch_of_request() != Branch::Scalar || !co::XDSX.allocated() || nlmax < 1 || nlmax > co::XDSX.extent(1) ||
      !co::XXX.allocated() || !co::XXY.allocated())
    return read;
  read.all = false;
  read.rows.assign(static_cast<std::size_t>(std::max(nj, 0)), {1, 0});
  const int g = std::clamp(modd_nmgrid::NMGRID, 1, 7);
  // The window's point (i, j) is the grid point (i + NIL - 1, j + NJL - 1);
  // a point outside the grid reads nothing.
  const std::vector<Cell> cells = cells_of(g, g, nlmax);
  for (int p = 1; p <= nlmax; ++p) {
    const Cell &c = cells[static_cast<std::size_t>(p - 1)];
    if (!c.inside || (point != 0 && p != point)) continue;
    const int i1 = std::max(std::min(c.i0, c.i1) - lh::NIL + 1, 1), i2 = std::min(std::max(c.i0, c.i1) - lh::NIL + 1, ni);
    if (i1 > i2) continue;
    for (const int jg : {c.j0, c.j1}) {
      const int j = jg - lh::NJL + 1;
      if (j < 1 || j > nj) continue;
      auto &[first, last] = read.rows[static_cast<std::size_t>(j - 1)];
      if (first > last) first = i1, last = i2;
      else first = std::min(first, i1), last = std::max(last, i2);
    }
  }
  return read;
}

void precou_fordiachro(FArray<float, 3> &ptem, FArray<float, 2> &ptemcv, const model_files::GridColumns *columns) {
  const int nlmax = modn_para::NLMAX;
  if (!section_ready(ptem, ptemcv, nlmax, modd_dim1::NKMAX + 2)) return;
  allocate_heights(nlmax, modd_dim1::NKMAX + 2);
  Cut cut = copy_window(ptem, nlmax);
  // The wind speed is computed over the whole window, in place.
  if (branch_of_request() == Branch::Scalar) cut.columns = columns;
  const int levels = std::min(cut.iku, static_cast<int>(ptemcv.extent(2)));
  start_values(ptemcv);
  if (pv::LPRESY) pressure_heights(cut);
  switch (branch_of_request()) {
    case Branch::Rotated: cut_rotated(cut, levels, ptemcv); break;
    case Branch::AlongWithVertical: cut_along_with_vertical(cut, levels, ptemcv); break;
    case Branch::Speed:
      speed_in_place(ptem);
      cut_scalar(cut, levels, ptemcv);
      break;
    case Branch::Scalar: cut_scalar(cut, levels, ptemcv); break;
    case Branch::Components: cut_components(cut, levels, ptemcv); break;
  }
  if (rc::NVERBIA > 0) say({" ** precou FIN"});
}

}  // namespace zephlot
