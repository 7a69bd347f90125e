#include "zephlot/plots/lagrangian/tracer_fields.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <vector>

#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_grid1.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/data/verif_group.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_several_records.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modd_traj3d.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_tracer_fields.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot::lagrangian {
namespace {

namespace al = modd_alloc_fordiachro;
namespace co = modd_coord;
namespace fd = modd_files_diachro;
namespace g1 = modd_grid1;
using support::FArray;

struct Origin {
  std::array<const char *, 6> names;
  const char *missing;
  const FArray<float, 1> *grid;
  const char *scale_name;
};

const Origin &origin(Axis axis) {
  static const Origin table[3] = {
      {{"LGXM", "LGXT", "SVM001", "SVT001", "SVM1", "SVT1"},
       " Absence de variable LGXM, SVM001, LGXT ou SVT001 .. Operation impossible", &g1::XXHAT, "XXHAT"},
      {{"LGYM", "LGYT", "SVM002", "SVT002", "SVM2", "SVT2"},
       " Absence de variable LGYM, SVM002, LGYT ou SVT002 .. Operation impossible", &g1::XYHAT, "XYHAT"},
      {{"LGZM", "LGZT", "SVM003", "SVT003", "SVM3", "SVT3"},
       " Absence de variable LGZM, SVM003, LGZT ou SVT003 .. Operation impossible", &g1::XZHAT, "XZHAT"},
  };
  return table[static_cast<int>(axis)];
}

std::string name16(std::string_view name) { return support::fit(name, 16); }

// Looks the candidates up in slot F in turn and loads the first one found
// (a numbered series is loaded by the check itself). False after the
// message MISSING, or after the message of a group found but unreadable.
bool load_first_found(int f, const std::vector<std::string> &candidates, const char *missing, std::string &found) {
  const std::string file(support::trim(fd::CFILEDIAS(f))), listing(support::trim(fd::CLUOUTDIAS(f)));
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    if (k > 0) al::LPBREAD = false;
    verif_group(file, listing, candidates[k]);
    if (al::LPBREAD) continue;
    found = candidates[k];
    if (modd_several_records::LGROUP) read_diachro(file, listing, found);
    if (al::LPBREAD || !al::XVAR.allocated()) {
      say({" REQUETE IMPOSSIBLE .", name16(found), " N'EXISTE PAS DANS", " L'UN DES FICHIERS "});
      free_loaded_group();
      al::LPBREAD = true;
      return false;
    }
    return true;
  }
  say({missing});
  al::LPBREAD = true;
  return false;
}

// The largest value of V that is neither missing nor NaN; 0 when there is
// none. One pass over the group, in lanes of independent maxima without a
// branch, which the compiler turns into vector instructions.
float largest_valid(const FArray<float, 6> &v) {
  constexpr float kNone = -std::numeric_limits<float>::infinity();
  constexpr std::size_t kLanes = 16;
  const MissingValue missing;
  const float *x = v.data();
  const std::size_t n = v.size();
  std::array<float, kLanes> most;
  std::array<int, kLanes> valid{};
  most.fill(kNone);
  // A valid value counts as itself, any other as no value; a NaN never
  // reaches the maxima.
  const auto take = [missing](float value, float &m, int &seen) {
    const bool ok = (!missing(value)) & (value == value);
    seen |= ok;
    const float y = ok ? value : kNone;
    m = m < y ? y : m;
  };
  std::size_t e = 0;
  for (; e + kLanes <= n; e += kLanes)
    for (std::size_t l = 0; l < kLanes; ++l) take(x[e + l], most[l], valid[l]);
  for (std::size_t l = 0; e < n; ++e, l = (l + 1) % kLanes) take(x[e], most[l], valid[l]);
  float m = kNone;
  int any = 0;
  for (std::size_t l = 0; l < kLanes; ++l) m = m < most[l] ? most[l] : m, any |= valid[l];
  return any ? m : 0.f;
}

// The largest valid value of the columns COLUMNS at time 1, N index 1 and
// process 1 of V, every level; 0 when there is none.
float largest_valid(const FArray<float, 6> &v, const ColumnRows &columns) {
  const MissingValue missing;
  const long ni = v.extent(1), nj = v.extent(2), nk = v.extent(3);
  float most = 0.f;
  bool any = false;
  if (v.lbound(1) != 1 || v.lbound(2) != 1 || v.lbound(3) != 1) return most;
  for (std::size_t r = 0; r < columns.rows.size(); ++r) {
    const long j = columns.first_row + static_cast<long>(r);
    const long i1 = std::max<long>(columns.rows[r].first, 1), i2 = std::min<long>(columns.rows[r].second, ni);
    if (j < 1 || j > nj || i1 > i2) continue;
    for (long k = 1; k <= nk; ++k) {
      // The run of the row at level K: (i, j, k) lies at i - 1 + ni (j - 1 + nj (k - 1)).
      const float *x = v.data() + static_cast<std::size_t>(i1 - 1 + ni * (j - 1 + nj * (k - 1)));
      for (long i = i1; i <= i2; ++i, ++x) {
        if (missing(*x) || *x != *x) continue;
        most = any ? std::max(most, *x) : *x;
        any = true;
      }
    }
  }
  return most;
}

// Whether a largest valid value MOST (ANY: there is one) shows tracers in
// metres for the grid coordinate MAXGRID, whatever the other values: a
// grid of no positive extent is never in kilometres; otherwise a valid
// value M > 0 with MAXGRID / M <= 100 rules them out for any larger one.
bool metres_shown(float maxgrid, float most, bool any) {
  if (!(maxgrid > 0.f)) return true;
  return any && most > 0.f && !(maxgrid / most > 100.f);
}

float largest(const FArray<float, 1> &v) {
  if (!v.allocated() || v.size() == 0) return 0.f;
  return *std::max_element(v.begin(), v.end());
}

// Time 1, N index 1 and process 1 of the loaded group into FIELD, times
// 1000 when KM (missing values stay).
void copy_first_block(FArray<float, 3> &field, bool km) {
  auto &x = al::XVAR;
  const long ni = x.extent(1), nj = x.extent(2), nk = x.extent(3);
  const MissingValue missing;
  // Time 1, N index 1 and process 1 are the first NI * NJ * NK values.
  const std::size_t n = static_cast<std::size_t>(ni * nj * nk);
  const auto scale = [km, missing](const float *from, float *to, std::size_t count) {
    if (km)
      for (std::size_t m = 0; m < count; ++m) to[m] = in_metres(from[m], missing);
    else if (from != to)
      std::copy(from, from + count, to);
  };
  // A group of one time, N index and process is taken over whole, without
  // a copy; the loaded group no longer holds its values.
  if (x.size() == n) {
    scale(x.data(), x.data(), n);
    field.adopt(x, ni, nj, nk);
    return;
  }
  if (!field.allocated() || field.extent(1) != ni || field.extent(2) != nj || field.extent(3) != nk)
    field.resize_for_overwrite(ni, nj, nk);
  scale(x.data(), field.data(), n);
}

std::string scale_text(Reader reader, Axis axis) {
  const char *who = reader == Reader::Trajectories ? " ** Tratraj3D MAXVAL(" : " ** TRAFLUX3D MAXVAL(";
  return std::string(who) + origin(axis).scale_name + "),MAXVAL(XVAR),*1000(KM->M) ";
}

// Loads the first origin group of AXIS found in slot F, its values left in
// their records with LATER; FOUND its name. False as load_first_found.
bool load_origin(int f, Axis axis, bool later, std::string &found) {
  const Origin &o = origin(axis);
  const ValuesLater values_later(later);
  return load_first_found(f, std::vector<std::string>(o.names.begin(), o.names.end()), o.missing, found);
}

void refuse(const char *what) {
  say({what});
  al::LPBREAD = true;
}

// What follows the reading of an origin of extents NI x NJ x NK: the
// legends from the X group, the group released, and the test that it
// covers the grid of the file (the interpolation indexes the tracers by
// grid point, so each must, and so have the shape of the others). False
// after the message of a group that does not, with LPBREAD set.
bool release_origin(Axis axis, Legends &legends, long ni, long nj, long nk) {
  if (axis == Axis::X) {
    resolv_times(1);
    legends.first = support::fit(support::fit(modd_title::CLEGEND, 103), 110);
    legends.second = support::fit(modd_title::CLEGEND2, 100);
  }
  free_loaded_group();
  if (!covers_the_grid(ni, nj, nk)) {
    refuse(" Les traceurs ne couvrent pas toute la grille du fichier .. Operation impossible");
    return false;
  }
  return true;
}

bool same_shape(const FArray<float, 3> &a, const FArray<float, 3> &b) {
  return a.extent(1) == b.extent(1) && a.extent(2) == b.extent(2) && a.extent(3) == b.extent(3);
}

// The values of POINTS of the loaded group into VALUES, and the rest of the
// group unless those show it in metres (METRES says which); a group that
// does not cover the grid, which is refused once tested, is read whole.
// False after the message of a record that cannot be read, with LPBREAD
// set.
bool read_point_values(float maxgrid, const StepPoints &points, std::vector<float> &values, bool &metres) {
  metres = false;
  if (!covers_the_grid(al::XVAR.extent(1), al::XVAR.extent(2), al::XVAR.extent(3))) return read_group_values();
  if (!read_group_runs(points.runs(), values)) return false;
  metres = surely_metres(maxgrid, values);
  return metres || read_group_values();
}

}  // namespace

bool tracers_in_km(float maxgrid, const std::string &text) {
  const float maxvar = largest_valid(al::XVAR);
  // The ratio is taken on the valid tracers only; tracers of no positive
  // value cannot be kilometres of a positive grid.
  const bool km = maxvar > 0.f && maxgrid / maxvar > 100.f;
  if (km) say({text, maxgrid, maxvar});
  return km;
}

bool surely_metres(float maxgrid, const ColumnRows &columns) {
  if (!(maxgrid > 0.f)) return true;
  const float m = largest_valid(al::XVAR, columns);
  return metres_shown(maxgrid, m, true);
}

bool surely_metres(float maxgrid, const std::vector<float> &values) {
  const MissingValue missing;
  float most = 0.f;
  bool any = false;
  for (const float v : values) {
    if (missing(v) || v != v) continue;
    most = any ? std::max(most, v) : v;
    any = true;
  }
  return metres_shown(maxgrid, most, any);
}

float largest_grid_coordinate(Axis axis) { return largest(*origin(axis).grid); }

const char *const *origin_candidates(Axis axis) { return origin(axis).names.data(); }

void copy_scaled(FArray<float, 3> &field, float maxgrid, const std::string &text) {
  copy_first_block(field, tracers_in_km(maxgrid, text));
}

bool grid_in_memory() {
  const long need = 1 + 2 * modd_parameters::JPHEXT;
  return co::XXX.allocated() && co::XXY.allocated() && co::XXX.extent(1) >= need && co::XXY.extent(1) >= need &&
         co::XXX.extent(2) >= 1 && co::XXDXHAT.allocated() && co::XXDXHAT.extent(1) >= 3 && co::XXDYHAT.allocated() &&
         co::XXDYHAT.extent(1) >= 3;
}

bool covers_the_grid(long ni, long nj, long nk) {
  if (!grid_in_memory()) return false;
  return ni == co::XXX.extent(1) && nj == co::XXY.extent(1) && nk >= 2 &&
         (!g1::XZHAT.allocated() || nk == g1::XZHAT.extent(1));
}

bool covers_the_grid(const FArray<float, 3> &field) {
  return covers_the_grid(field.extent(1), field.extent(2), field.extent(3));
}

bool read_origins(int f, Reader reader, Legends &legends, const FieldUse &use) {
  for (const Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
    std::string found;
    if (!load_origin(f, axis, false, found)) return false;
    FArray<float, 3> field;
    copy_first_block(field, tracers_in_km(largest(*origin(axis).grid), scale_text(reader, axis)));
    if (!release_origin(axis, legends, field.extent(1), field.extent(2), field.extent(3))) return false;
    use(axis, field);
  }
  return true;
}

bool read_origins_at(int f, Legends &legends, const StepPoints &points, const PointUse &use) {
  for (const Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
    std::string found;
    // The values are left in their records until the points are known to
    // be enough.
    if (!load_origin(f, axis, true, found)) return false;
    const float maxgrid = largest(*origin(axis).grid);
    PointField field{&points, {}};
    bool metres = false;
    if (!read_point_values(maxgrid, points, field.values, metres)) {
      say({" REQUETE IMPOSSIBLE .", name16(found), " N'EXISTE PAS DANS", " L'UN DES FICHIERS "});
      free_loaded_group();
      al::LPBREAD = true;
      return false;
    }
    // The test of kilometres takes the whole group, unless the points
    // already show metres.
    if (!metres && tracers_in_km(maxgrid, scale_text(Reader::Trajectories, axis)))
      for (float &v : field.values) v = in_metres(v, MissingValue{});
    if (!release_origin(axis, legends, al::XVAR.extent(1), al::XVAR.extent(2), al::XVAR.extent(3))) return false;
    use(axis, field);
  }
  return true;
}

bool read_origins(int f, Reader reader, TracerFields &fields, Legends &legends) {
  return read_origins(f, reader, legends, [&fields](Axis axis, FArray<float, 3> &field) {
    (axis == Axis::X ? fields.x : axis == Axis::Y ? fields.y : fields.z) = std::move(field);
  });
}

bool read_fourth_field(int f, FArray<float, 3> &champ) {
  const std::string name(support::trim(modd_traj3d::CTRAJ_GROUP));
  std::string found;
  if (name.empty()) {
    refuse(" Absence de variable CTRAJ_GROUP .. Operation impossible");
    return false;
  }
  if (!load_first_found(f, {name}, " Absence de variable CTRAJ_GROUP .. Operation impossible", found)) return false;
  copy_scaled(champ, 0.f, "");
  free_loaded_group();
  if (!covers_the_grid(champ)) {
    refuse(" CTRAJ_GROUP n'a pas les dimensions des traceurs .. Operation impossible");
    return false;
  }
  return true;
}

bool read_fourth_field(int f, TracerFields &fields) { return read_fourth_field(f, fields.champ); }

Domain domain_of(const TracerFields &fields) { return domain_of(fields.x.extent(1), fields.x.extent(2)); }

Domain domain_of(long iiu, long iju) {
  const int h = modd_parameters::JPHEXT;
  Domain d;
  d.xmin = co::XXX(1 + h, 1);
  d.xmax = co::XXX(iiu - h, 1);
  d.ymin = co::XXY(1 + h, 1);
  d.ymax = co::XXY(iju - h, 1);
  return d;
}

bool bring_inside(const Domain &d, int p, float &x, float &y, bool quiet) {
  if (d.inside(x, y)) return false;
  x = std::isnan(x) ? d.xmin : std::min(std::max(x, d.xmin), d.xmax);
  y = std::isnan(y) ? d.ymin : std::min(std::max(y, d.ymin), d.ymax);
  if (!quiet) say_brought_inside(p, x, y);
  return true;
}

void say_brought_inside(int p, float x, float y) {
  say({" la particule ", p, " est sortie du domaine"});
  say({"nouvelles valeurs de XXPART et XYPART:"});
  say({"XXPART=", x, "XYPART=", y});
}

MassGrid grid_steps() {
  model_files::compcoord_fordiachro(1);
  MassGrid g;
  g.x0 = co::XXX(2, 1);
  g.y0 = co::XXY(2, 1);
  g.dx = co::XXDXHAT(3, 1);
  g.dy = co::XXDYHAT(3, 1);
  return g;
}

MassGrid mass_grid() {
  MassGrid g = grid_steps();
  g.heights = &model_files::position_heights();
  return g;
}

MassGrid mass_grid(const std::vector<std::pair<int, int>> &columns) {
  MassGrid g = grid_steps();
  const model_files::GridColumns &kept = model_files::position_heights(columns);
  const long iku = kept.extent(3);
  // The heights of the columns a step reads, in an array of the whole grid
  // (kept from the step before when it has the same extents: a step reads
  // only the columns it writes).
  support::FArray<float, 3> &heights = saved_tracer_fields::column_heights;
  const long iiu = co::XXX.extent(1), iju = co::XXY.extent(1);
  if (!heights.allocated() || heights.extent(1) != iiu || heights.extent(2) != iju || heights.extent(3) != iku)
    heights.resize(iiu, iju, iku);
  for (const auto &[i, j] : columns) {
    const float *column = kept.column(i, j);
    for (long k = 1; k <= iku; ++k) heights(i, j, k) = column ? column[k - 1] : 0.f;
  }
  g.heights = &heights;
  return g;
}

Cell cell_of(float x, float y, const MassGrid &grid, long iiu, long iju) {
  Cell c;
  c.xrel = (x - grid.x0) / grid.dx + 2.f;
  c.yrel = (y - grid.y0) / grid.dy + 2.f;
  // Held inside the arrays (the callers pass positions inside the domain,
  // whose cells are all there).
  const auto lower = [](float rel, long n) {
    const float top = static_cast<float>(std::max(n - 1, 1L));
    const float held = std::isnan(rel) ? 1.f : std::clamp(rel, 1.f, top);
    return std::clamp(static_cast<long>(std::floor(held)), 1L, std::max(n - 1, 1L));
  };
  c.i0 = lower(c.xrel, iiu), c.j0 = lower(c.yrel, iju);
  c.wx = c.xrel - static_cast<float>(c.i0), c.wy = c.yrel - static_cast<float>(c.j0);
  c.i1 = std::min(c.i0 + 1, iiu), c.j1 = std::min(c.j0 + 1, iju);
  return c;
}

std::vector<std::pair<int, int>> cell_columns(const FArray<float, 2> &x, const FArray<float, 2> &y, int position,
                                              const MassGrid &grid, long iiu, long iju) {
  std::vector<std::pair<int, int>> columns;
  for (long p = 1; p <= x.extent(1); ++p) {
    const Cell c = cell_of(x(p, position), y(p, position), grid, iiu, iju);
    for (const long i : {c.i0, c.i1})
      for (const long j : {c.j0, c.j1}) columns.emplace_back(static_cast<int>(i), static_cast<int>(j));
  }
  return columns;
}

void StepPoints::add(const Location &l) {
  for (const long k : {l.k - 1, l.k})
    for (const long j : {l.cell.j0, l.cell.j1})
      for (const long i : {l.cell.i0, l.cell.i1}) points_.push_back({k, j, i});
}

void StepPoints::finish() {
  std::sort(points_.begin(), points_.end());
  points_.erase(std::unique(points_.begin(), points_.end()), points_.end());
  runs_.clear();
  for (const Point &p : points_) {
    PointRun *last = runs_.empty() ? nullptr : &runs_.back();
    if (last && last->k == p.k && last->j == p.j && last->i2 + 1 == p.i) ++last->i2;
    else runs_.push_back({static_cast<int>(p.i), static_cast<int>(p.i), static_cast<int>(p.j), static_cast<int>(p.k)});
  }
}

std::size_t StepPoints::index(long i, long j, long k) const {
  const Point p{k, j, i};
  const auto at = std::lower_bound(points_.begin(), points_.end(), p);
  if (at == points_.end() || *at != p) throw std::logic_error("a point that the step did not read");
  return static_cast<std::size_t>(at - points_.begin());
}

Location locate(float x, float y, float &z, const MassGrid &grid, long iiu, long iju, long iku) {
  const FArray<float, 3> &zz = *grid.heights;
  iiu = std::min(iiu, zz.extent(1)), iju = std::min(iju, zz.extent(2)), iku = std::min(iku, zz.extent(3));
  Location l;
  l.cell = cell_of(x, y, grid, iiu, iju);
  l.z = z;
  for (long kk = 2; kk <= iku; ++kk)
    if (horizontal(zz, l.cell, kk) >= z) {
      l.k = kk;
      break;
    }
  if (l.k == 0) {
    l.top = iku >= 1 ? horizontal(zz, l.cell, iku) : 0.f;
    return l;
  }
  const float below = horizontal(zz, l.cell, l.k - 1), above = horizontal(zz, l.cell, l.k);
  if (l.k == 2) {
    l.lifted = true;
    z = above;
  }
  l.wz = above != below ? (z - below) / (above - below) : 1.f;
  l.top = above;
  return l;
}

void say_location(const Location &l) {
  if (l.k == 0) {
    say({"PROBLEME AU POINT", static_cast<int>(l.cell.i0), static_cast<int>(l.cell.j0)});
    say({"XREL, YREL, Z =", l.cell.xrel, l.cell.yrel, l.z});
    say({"ZZLXY(IKU)", l.top});
  } else if (l.lifted) {
    say({"la particule est sous le sol"});
    say({" on la remonte a zs + dz/2 = ", l.top});
  }
}

Step interpxyz(const TracerFields &t, float x, float y, float &z, const MassGrid &grid, bool fourth, float &nx,
               float &ny, float &nz, float &champ) {
  const Location l = locate(x, y, z, grid, t.x.extent(1), t.x.extent(2), t.x.extent(3));
  say_location(l);
  if (l.k == 0) return Step::AboveTop;
  nx = value_at(t.x, l);
  ny = value_at(t.y, l);
  nz = value_at(t.z, l);
  if (fourth && t.champ.allocated() && same_shape(t.x, t.champ)) champ = value_at(t.champ, l);
  return Step::Moved;
}

}  // namespace zephlot::lagrangian
