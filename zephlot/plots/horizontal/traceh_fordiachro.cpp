#include "zephlot/plots/horizontal/traceh_fordiachro.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>

#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/data/geographic.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/plots/horizontal/curve_plots.hpp"
#include "zephlot/plots/horizontal/image_fordiachro.hpp"
#include "zephlot/plots/horizontal/imagev_fordiachro.hpp"
#include "zephlot/plots/horizontal/interp_fordiachro.hpp"
#include "zephlot/plots/vertical/memcv.hpp"
#include "zephlot/plots/vertical/precou_fordiachro.hpp"
#include "zephlot/plots/vertical/veriflen_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_out.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/temh.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

using support::FArray;

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace m3 = modd_mask3d;
namespace d1 = modd_dim1;
namespace lh = modd_type_and_lh;
namespace co = modd_coord;
namespace mo = modd_out;

constexpr std::size_t kTextLength = 40;
constexpr std::size_t kLabelLength = 15;
// Value of a missing point on the curves of one-row or one-column windows.
constexpr float kCurveMissing = kNoValue;

char level_kind() { return modn_ncar::CTYPHOR.empty() ? ' ' : modn_ncar::CTYPHOR[0]; }

bool failed() { return al::LPBREAD; }

// Any composite wind switch: the field is the first component of a pair.
bool wind_request() {
  return rc::LUMVM || rc::LUTVT || rc::LSUMVM || rc::LSUTVT || rc::LMUMVM || rc::LMUTVT || rc::LMLSUMVM ||
         rc::LMLSUTVT || rc::LDIRWM || rc::LDIRWT || rc::LDIRWIND;
}

// The only wind switches set are the speed of the second pair.
bool second_pair_speed_only() {
  return (rc::LMLSUMVM || rc::LMLSUTVT) && !(rc::LUMVM || rc::LUTVT || rc::LSUMVM || rc::LSUTVT || rc::LMUMVM ||
                                            rc::LMUTVT || rc::LDIRWM || rc::LDIRWT || rc::LDIRWIND);
}

void traxy(FArray<float, 1> &x, FArray<float, 1> &y, int kloop, std::string_view xtitle, std::string_view ytitle,
           float t1, float t2) {
  if (curve_plots::traxy) curve_plots::traxy(x, y, kloop, xtitle, ytitle, t1, t2);
}

void trahtraxy(int kloop, FArray<float, 2> &table, std::string_view text) {
  if (curve_plots::trahtraxy) curve_plots::trahtraxy(kloop, table, text);
}

// The level of P3D that a section along a line uses: the only one, or the
// index max(NKL, 2) bounded by the levels held.
long section_level(const FArray<float, 3> &p3d) {
  const long nk = p3d.extent(3);
  if (nk <= 1) return 1;
  const long k = std::max(lh::NKL, 2);
  if (k > nk) {
    trace({" ** TRACEH niveau de coupe ", k, " ramene au dernier niveau present ", nk});
    return nk;
  }
  return k;
}

void copy_level(const FArray<float, 2> &from, FArray<float, 3> &to, long k) {
  const long ni = std::min(from.extent(1), to.extent(1));
  const long nj = std::min(from.extent(2), to.extent(2));
  for (long j = 1; j <= nj; ++j)
    for (long i = 1; i <= ni; ++i) to(i, j, k) = from(i, j);
}

void copy_level(const FArray<float, 3> &from, long k, FArray<float, 2> &to) {
  const long ni = std::min(from.extent(1), to.extent(1));
  const long nj = std::min(from.extent(2), to.extent(2));
  for (long j = 1; j <= nj; ++j)
    for (long i = 1; i <= ni; ++i) to(i, j) = from(i, j, k);
}

// A wind component moved to the mass points along DIR (1 I, 2 J): the mean
// of point m and m+1, the last point extrapolated from the two before it.
// A missing neighbour gives a missing point. Fewer than 3 points along the
// direction: the values stay where they are, with a message.
void move_to_mass(FArray<float, 3> &z, int dir, const char *component) {
  const MissingValue missing;
  const long n = z.extent(dir);
  if (n < 3) {
    say({" *****TRACEH..  ", component, " non interpole sur la grille de masse (", n,
         " points dans la fenetre, 3 au moins), GROUPE: ", rc::CGROUP});
    return;
  }
  const FArray<float, 3> old = z;
  auto at = [dir](const FArray<float, 3> &a, long i, long j, long k, long m) {
    return dir == 1 ? a(m, j, k) : a(i, m, k);
  };
  auto set = [dir](FArray<float, 3> &a, long i, long j, long k, long m, float v) {
    (dir == 1 ? a(m, j, k) : a(i, m, k)) = v;
  };
  for (long k = 1; k <= z.extent(3); ++k)
    for (long j = 1; j <= (dir == 2 ? 1 : z.extent(2)); ++j)
      for (long i = 1; i <= (dir == 1 ? 1 : z.extent(1)); ++i) {
        for (long m = 1; m < n; ++m) {
          const float p = at(old, i, j, k, m), q = at(old, i, j, k, m + 1);
          set(z, i, j, k, m, (!missing(p) && !missing(q)) ? 0.5f * (p + q) : missing.value);
        }
        const float p = at(z, i, j, k, n - 1), q = at(z, i, j, k, n - 2);
        set(z, i, j, k, n, (!missing(p) && !missing(q)) ? 2.f * p - q : missing.value);
      }
}

int process_grid() {
  const auto &g = al::NGRIDIA;
  if (!g.allocated() || g.extent(1) < 1) return 1;
  const int p = rc::NLOOPP;
  return (p >= 1 && p <= g.extent(1)) ? g(p) : g(1);
}

void no_interpolation_line(const char *component) {
  say({" *****TRACEH..  PAS D'INTERPOLATION de ", component, " sur la grille de masse, GROUPE: ", rc::CGROUP,
       " IGRID: ", process_grid()});
}

// The second wind component over the window at the level range of P3D, from
// the loaded group at the time, N index and process drawn. False, after a
// message, when the group does not hold them.
bool read_second_component(const FArray<float, 3> &p3d, FArray<float, 3> &ztem2) {
  const auto &x = al::XVAR;
  const long i0 = d1::NIINF - lh::NIL, j0 = d1::NJINF - lh::NJL;
  const long ni = p3d.extent(1), nj = p3d.extent(2), nk = p3d.extent(3);
  const int t = modd_pt_for_ch_fordiachro::NLOOPT, n = rc::NLOOPN, p = rc::NLOOPP;
  const bool held = x.allocated() && i0 >= 0 && j0 >= 0 && i0 + ni <= x.extent(1) && j0 + nj <= x.extent(2) &&
                    nk <= x.extent(3) && t >= 1 && t <= x.extent(4) && n >= 1 && n <= x.extent(5) && p >= 1 &&
                    p <= x.extent(6);
  if (!held) {
    say({" *****TRACEH..  deuxieme composante du vent absente pour la fenetre, l'echeance ", t,
         ", l'indice N ", n, " et le processus ", p, ", GROUPE: ", rc::CGROUP});
    al::LPBREAD = true;
    return false;
  }
  ztem2.resize_for_overwrite(ni, nj, nk);
  for (long k = 1; k <= nk; ++k)
    for (long j = 1; j <= nj; ++j)
      for (long i = 1; i <= ni; ++i) ztem2(i, j, k) = x(i0 + i, j0 + j, k, t, n, p);
  return true;
}

// The component ZTEM along the section line at the section level: ZTEM
// gets the component's section at that level, the section geometry is set
// up and the values along the line go into OUT (NLMAX, 1).
bool component_along_section(FArray<float, 3> &ztem, const FArray<float, 2> &zstabc, FArray<float, 2> &out) {
  const long k = section_level(ztem);
  copy_level(zstabc, ztem, k);
  veriflen_fordiachro();
  if (failed()) return false;
  memcv();
  if (failed()) return false;
  const int nlmax = modn_para::NLMAX;
  if (nlmax < 1) {
    say({" *****TRACEH..  coupe verticale sans points (NLMAX=", nlmax, ")"});
    al::LPBREAD = true;
    return false;
  }
  FArray<float, 2> ztemcv(nlmax, ztem.extent(3));
  trace({" ** TRACEH av PRECOU NLMAX IKU ", nlmax, ztem.extent(3)});
  precou_fordiachro(ztem, ztemcv);
  if (failed()) return false;
  out.resize(nlmax, 1);
  for (long l = 1; l <= std::min<long>(nlmax, ztemcv.extent(1)); ++l) out(l, 1) = ztemcv(l, std::min(k, ztemcv.extent(2)));
  return true;
}

void modulus(const FArray<float, 2> &u, const FArray<float, 2> &v, FArray<float, 2> &out) {
  const MissingValue missing;
  const long ni = std::min({u.extent(1), v.extent(1), out.extent(1)});
  const long nj = std::min({u.extent(2), v.extent(2), out.extent(2)});
  for (long j = 1; j <= nj; ++j)
    for (long i = 1; i <= ni; ++i)
      out(i, j) = (missing(u(i, j)) || missing(v(i, j))) ? missing.value : std::sqrt(u(i, j) * u(i, j) + v(i, j) * v(i, j));
}

void extremes_line(const char *name, const FArray<float, 2> &f) {
  if (f.empty()) return;
  long imin = 1, jmin = 1, imax = 1, jmax = 1;
  for (long j = 1; j <= f.extent(2); ++j)
    for (long i = 1; i <= f.extent(1); ++i) {
      if (f(i, j) < f(imin, jmin)) imin = i, jmin = j;
      if (f(i, j) > f(imax, jmax)) imax = i, jmax = j;
    }
  say({"traceh dd ", name, " MIN ", f(imin, jmin), imin, jmin, " MAX ", f(imax, jmax), imax, jmax});
}

bool call_computedir(int nx, int ny, FArray<float, 2> &u, FArray<float, 2> &v) {
  try {
    computedir(nx, ny, nx, ny, 1, u, v);
  } catch (const std::exception &e) {
    say({" *****TRACEH..  direction du vent non calculee : ", e.what()});
    al::LPBREAD = true;
    return false;
  }
  return true;
}

// The one-row or one-column window as a curve against the distance from
// its first point.
void window_curve(const FArray<float, 2> &zstab, int kloop, const std::string &text) {
  const int g = modd_nmgrid::NMGRID;
  const bool row = mo::NJMAXT == 1;
  const long n = row ? mo::NIMAXT : mo::NJMAXT;
  const long first = row ? d1::NIINF : d1::NJINF;
  const auto &coord = row ? co::XXX : co::XXY;
  if (!coord.allocated() || g < 1 || g > coord.extent(2) || first < 1 || first + n - 1 > coord.extent(1)) {
    say({" *****TRACEH..  coordonnees de la fenetre absentes : pas de courbe"});
    al::LPBREAD = true;
    return;
  }
  FArray<float, 1> ztemx(n), ztemy(n);
  const MissingValue missing;
  for (long m = 1; m <= n; ++m) {
    ztemx(m) = coord(first + m - 1, g) - coord(first, g);
    const float v = row ? zstab(m, 1) : zstab(1, m);
    ztemy(m) = missing(v) ? kCurveMissing : v;
  }
  const auto &tt = al::XTRAJT;
  const int t = modd_pt_for_ch_fordiachro::NLOOPT;
  const float time = (tt.allocated() && t >= 1 && t <= tt.extent(1) && tt.extent(2) >= 1) ? tt(t, 1) : 0.f;
  const std::string xtitle = support::fit(row ? "X(M)" : "Y(M)", 16);
  const std::string ytitle = support::fit(rc::CUNITGAL, 16);
  traxy(ztemx, ztemy, kloop, xtitle, ytitle, time, time);
  if (failed() || kloop != 1) return;
  if (modn_ncar::LDATFILE) datfile_fordiachro();
  resolv_times(t);
  c_plchhq(0.99f, 0.007f, std::string(support::trim_right(text)).c_str(), 0.011f, 0.f, 1.f);
}

// FIELD drawn as the image of the level, titled with TEXT.
void level_image(FArray<float, 2> &field, int klref, const std::string &text) {
  std::string htext(support::trim_right(text));
  image_fordiachro(field, klref, rc::XDIAINT, modn_ncar::NHI, modn_ncar::NDOT, htext);
}

// The scalar branch: the section as an image, a curve, or the profile
// along the vertical section.
void scalar_field(int klref, FArray<float, 3> &p3d, int kloop, FArray<float, 2> &zstab, std::string &text) {
  interp_fordiachro(klref, lh::NKL, lh::NKH, p3d, zstab);
  trace({" ** Traceh AP INTERP1 KLREF ", klref});
  const int ni = mo::NIMAXT, nj = mo::NJMAXT;
  if ((nj == 1 && ni != 1) || (ni == 1 && nj != 1)) {
    window_curve(zstab, kloop, text);
    return;
  }
  if (!rc::LCV) {
    level_image(zstab, klref, text);
    return;
  }
  // Profile along the section: the section at this level takes the place
  // of level k of the field while the values along the line are taken.
  const long k = section_level(p3d);
  trace({" ** TRACEH SZ(1,2) de P3D et ZSTAB NKL ", p3d.extent(1), p3d.extent(2), zstab.extent(1),
         zstab.extent(2), lh::NKL});
  FArray<float, 2> zstabm(p3d.extent(1), p3d.extent(2));
  copy_level(p3d, k, zstabm);
  copy_level(zstab, p3d, k);
  FArray<float, 2> ztemcv;
  bool ready = false;
  veriflen_fordiachro();
  if (!failed()) memcv();
  if (!failed()) {
    const int nlmax = modn_para::NLMAX;
    if (nlmax < 1) {
      say({" *****TRACEH..  coupe verticale sans points (NLMAX=", nlmax, ")"});
      al::LPBREAD = true;
    } else {
      ztemcv.resize(nlmax, p3d.extent(3));
      trace({" ** TRACEH av PRECOU NLMAX IKU ", nlmax, p3d.extent(3)});
      precou_fordiachro(p3d, ztemcv);
      ready = !failed();
      if (ready && tracing()) {
        say({" ** TRACEH ap PRECOU ZTEMCV(:,NKL)"});
        for (long l = 1; l <= ztemcv.extent(1); ++l) say({ztemcv(l, k)});
      }
    }
  }
  copy_level(zstabm, p3d, k);
  if (ready) trahtraxy(kloop, ztemcv, text);
}

// Wind component C (1 the first, 2 the second) at the level: ZTEM, the
// component over the window, goes to the mass points unless the process is
// on them, then is interpolated to the level into AT_LEVEL; along a
// section, its values along the line go into XTEMCVU or XTEMCVV. False
// after a failure.
bool component_at_level(int klref, FArray<float, 3> &ztem, int c, FArray<float, 2> &at_level) {
  const char *name = c == 1 ? "U" : "V";
  if (process_grid() == 1) {
    no_interpolation_line(name);
  } else {
    move_to_mass(ztem, c, name);
  }
  interp_fordiachro(klref, lh::NKL, lh::NKH, ztem, at_level);
  trace({c == 1 ? " ** Traceh AP INTERP2 KLREF " : " ** Traceh AP INTERP3 KLREF ", klref});
  if (rc::LCV && !component_along_section(ztem, at_level, c == 1 ? rc::XTEMCVU : rc::XTEMCVV)) return false;
  trace({c == 1 ? " DEALLOCATE(ZTEM) " : " DEALLOCATE(ZTEM2) "});
  return true;
}

// The wind speed along the section line, drawn as a curve: the speed goes
// into XTEMCVU (missing where a component is).
void section_speed(int kloop, const std::string &htext) {
  const MissingValue missing;
  auto &u = rc::XTEMCVU;
  auto &v = rc::XTEMCVV;
  for (long l = 1; l <= std::min(u.extent(1), v.extent(1)); ++l) {
    if (missing(u(l, 1)) || missing(v(l, 1))) {
      u(l, 1) = missing.value;
      v(l, 1) = missing.value;
    } else {
      v(l, 1) = v(l, 1) * v(l, 1);
      u(l, 1) = std::sqrt(u(l, 1) * u(l, 1) + v(l, 1));
    }
  }
  trahtraxy(kloop, u, htext);
}

// The abscissae and ordinates of the section points, printed around the
// computation of the direction.
void print_section_coordinates(const char *head, const FArray<float, 2> &zx, const FArray<float, 1> &zzy) {
  say({head});
  for (long i = 1; i <= zx.extent(1); ++i) say({zx(i, 1)});
  for (long j = 1; j <= zzy.extent(1); ++j) say({zzy(j)});
}

// The wind direction along the section line, drawn as a curve: the
// direction goes into XTEMCVV.
void section_direction(int kloop, const std::string &htext) {
  auto &u = rc::XTEMCVU;
  auto &v = rc::XTEMCVV;
  const int nx = static_cast<int>(u.extent(1)), ny = static_cast<int>(u.extent(2));
  const int nxt = std::min(nx, temh::kMaxPoints), nyt = std::min(ny, temh::kMaxPoints);
  FArray<float, 2> zx(nxt, 1);
  FArray<float, 1> zzy(nyt);
  for (int i = 1; i <= nxt; ++i) zx(i, 1) = temh::X(i);
  for (int j = 1; j <= nyt; ++j) zzy(j) = temh::Y(j);
  print_section_coordinates(" **traceh av ZX,ZZY ", zx, zzy);
  if (!call_computedir(nx, ny, u, v)) return;
  for (int pass = 1; pass <= 2; ++pass) print_section_coordinates(" **traceh aP ZX,ZZY ", zx, zzy);
  say({" **traceh ap computedir , av trahtraxy"});
  trahtraxy(kloop, v, htext);
}

// The wind direction at the level, drawn as an image: the coordinates of
// the window go into temh::X and temh::Y for computedir, and the direction
// into V.
void level_direction(int klref, FArray<float, 2> &u, FArray<float, 2> &v, const std::string &text) {
  const int g = modd_nmgrid::NMGRID;
  const long nx = u.extent(1), ny = u.extent(2);
  if (nx > temh::kMaxPoints || ny > temh::kMaxPoints || !co::XXX.allocated() || g < 1 || g > co::XXX.extent(2) ||
      d1::NIINF < 1 || d1::NJINF < 1 || d1::NIINF + nx - 1 > co::XXX.extent(1) ||
      d1::NJINF + ny - 1 > co::XXY.extent(1)) {
    say({" *****TRACEH..  fenetre hors des coordonnees de la grille : pas de direction du vent"});
    al::LPBREAD = true;
    return;
  }
  for (long i = 1; i <= nx; ++i) temh::X(i) = co::XXX(d1::NIINF + i - 1, g);
  for (long j = 1; j <= ny; ++j) temh::Y(j) = co::XXY(d1::NJINF + j - 1, g);
  extremes_line("ZSTAB1", u);
  extremes_line("ZSTAB2", v);
  if (!call_computedir(static_cast<int>(nx), static_cast<int>(ny), u, v)) return;
  extremes_line("ZSTAB2", v);
  level_image(v, klref, text);
}

// The wind of components U and V at the level, drawn as the request asks:
// its speed or its direction (along the section line as curves, at the
// level as images), or as arrows (along a section, by the end of frame
// from XTEMCVU and XTEMCVV).
void draw_wind(int klref, int kloop, FArray<float, 2> &u, FArray<float, 2> &v, FArray<float, 2> &zstab,
               const std::string &text) {
  const std::string htext_full = support::fit(text, kTextLength);
  const bool speed = rc::LMUMVM || rc::LMUTVT, direction = rc::LDIRWM || rc::LDIRWT;
  if (second_pair_speed_only()) {
    modulus(u, v, zstab);
    level_image(zstab, klref, text);
  } else if (rc::LCV && speed) {
    section_speed(kloop, htext_full);
  } else if (rc::LCV && direction) {
    section_direction(kloop, htext_full);
  } else if (rc::LCV) {
    // Arrows along the section: drawn by the end of frame.
  } else if (speed) {
    modulus(u, v, zstab);
    level_image(zstab, klref, text);
  } else if (direction && !rc::LDIRWIND) {
    level_direction(klref, u, v, text);
  } else {
    imagev_fordiachro(u, v, klref, htext_full);
  }
}

// The wind branch: both components at the level, drawn as speed,
// direction or arrows, or kept along the section for the end of frame.
void wind_pair(int klref, const FArray<float, 3> &p3d, int kloop, FArray<float, 2> &zstab, std::string &text) {
  const long ni = p3d.extent(1), nj = p3d.extent(2);
  FArray<float, 2> zstab1(ni, nj), zstab2(ni, nj);
  {
    FArray<float, 3> ztem = p3d;
    if (!component_at_level(klref, ztem, 1, zstab1)) return;
  }
  {
    FArray<float, 3> ztem2;
    if (!read_second_component(p3d, ztem2)) return;
    if (!component_at_level(klref, ztem2, 2, zstab2)) return;
  }
  draw_wind(klref, kloop, zstab1, zstab2, zstab, text);
}

}  // namespace

void wind_to_mass_points(FArray<float, 3> &z, int dir, const char *component) { move_to_mass(z, dir, component); }

bool second_wind_component(const FArray<float, 3> &p3d, FArray<float, 3> &out) { return read_second_component(p3d, out); }

bool horizontal_superposition() {
  if (rc::NSUPERDIA < 2) return false;
  if (!(rc::LMINUS || rc::LPLUS)) return true;
  if (rc::NBPM < 2) return false;
  const long n = std::min<long>(rc::NBPM, rc::NUMPM.extent(1));
  for (long k = 1; k <= n; ++k)
    if (rc::NUMPM(k) == 3) return true;
  return false;
}

std::string horizontal_level_label(int klref) {
  using support::format;
  const char kind = level_kind();
  const std::string k1(1, kind);
  const float z = rc::XLOOPZ;
  const bool real = rc::LCHREEL && kind != 'K';
  std::string label;
  if (rc::LEV && kind == 'E') {
    label = rc::LCHREEL ? format("(A2,'=',F7.1)", {"PV", z}) : format("(A2,'=',I5)", {"PV", klref});
  } else if (m3::LMSKTOP) {
    label = format("(A9)", {" MSKTOP=T"});
  } else if (m3::LSV3 && m3::LXYZ00) {
    const std::string g = support::fit(m3::CGROUPSV3, 5);
    label = real ? format("(A5,'=',F7.1)", {g, z}) : format("(A5,'=',I5)", {g, klref});
  } else if (m3::LSV3) {
    label = real ? format("(A3,'=',F7.1)", {"SV3", z}) : format("(A3,'=',I5)", {"SV3", klref});
  } else if (m3::LXYZ) {
    label = real ? format("(A1,'=',F7.1,A6)", {k1, z, " MSK=T"}) : format("(A1,'=',I5,A6)", {k1, klref, " MSK=T"});
  } else {
    label = real ? format("(A1,'=',F7.1)", {k1, z}) : format("(A1,'=',I5)", {k1, klref});
  }
  return support::fit(label, kLabelLength);
}

std::string horizontal_frame_text(const std::string &label) {
  std::string text(kTextLength, ' ');
  const std::string lab(support::trim_right(support::fit(label, kLabelLength)));
  const std::string unit(support::trim_right(support::fit(rc::CUNITGAL, 22)));
  const std::string title(support::trim_right(support::fit(rc::CTITGAL, kTextLength)));
  const long ll = static_cast<long>(lab.size()), lu = static_cast<long>(unit.size()),
             lt = static_cast<long>(title.size());
  const long s = 41 - ll;
  // Columns are 1-based: column c is text[c - 1].
  auto put = [&text](long first, const std::string &what) {
    for (std::size_t m = 0; m < what.size(); ++m) {
      const long c = first + static_cast<long>(m);
      if (c >= 1 && c <= static_cast<long>(kTextLength)) text[c - 1] = what[m];
    }
  };
  put(s, lab);
  put(s - 3 - lu, unit);
  const long last = s - 5 - lu;  // last column of the title
  if (last >= 1) {
    const long p = std::max(1L, s - 4 - lu - lt);
    put(p, title.substr(0, static_cast<std::size_t>(last - p + 1)));
  }
  return support::fit(support::adjustl(text), kTextLength);
}

std::string mask_frame_text() {
  std::string text(kTextLength, ' ');
  const std::string title(support::trim_right(support::fit(rc::CTITGAL, kTextLength)));
  auto put = [&text](long first, std::string_view what) {
    for (std::size_t m = 0; m < what.size(); ++m) {
      const long c = first + static_cast<long>(m);
      if (c >= 1 && c <= static_cast<long>(kTextLength)) text[c - 1] = what[m];
    }
  };
  // Characters 8 to 15 of a time text, left-adjusted.
  auto time_of = [](const std::string &t) { return support::adjustl(support::fit(t.size() > 7 ? t.substr(7, 8) : "", 8)); };
  const long lt = static_cast<long>(title.size());
  put(1, title);
  if (rc::LCN) {
    put(lt + 2, time_of(rc::CTIMEC));
  } else if (rc::LCNCUM) {
    put(lt + 2, time_of(rc::CTIMECS));
    const long l = static_cast<long>(support::len_trim(text));
    const std::string_view series = support::trim_right(rc::CTIMECS);
    const std::string_view last = series.size() > 8 ? series.substr(series.size() - 8) : series;
    put(l + 1, "-");
    put(l + 2, support::adjustl(support::fit(last, 8)));
  }
  return text;
}

long level_read_by_section(int klref) {
  // As the model-level path of interp_fordiachro reads them.
  if (level_kind() != 'K' || rc::LCN || rc::LCNCUM || rc::LCV || wind_request() || m3::LMSKTOP) return 0;
  if (klref < lh::NKL) return lh::LKCP ? 1 : -1;
  if (klref > lh::NKH) return -1;
  return static_cast<long>(klref) - lh::NKL + 1;
}

void traceh_fordiachro(int &klref, FArray<float, 3> &p3d, int kloop) {
  trace({" **entree traceh  LPR,LTK,LEV,LSV3,CTYPHOR ", rc::LPR, rc::LTK, rc::LEV, m3::LSV3, modn_ncar::CTYPHOR});
  mo::NIMAXT = d1::NISUP - d1::NIINF + 1;
  mo::NJMAXT = d1::NJSUP - d1::NJINF + 1;
  mo::NKMAXT = d1::NKMAX + 2;
  trace({" ** Entree traceh KLREF ", klref});

  if (support::trim(rc::CGROUP) == "QUIT") quit_on_request();

  if (mo::NIMAXT < 1 || mo::NJMAXT < 1 || p3d.extent(1) != mo::NIMAXT || p3d.extent(2) != mo::NJMAXT ||
      p3d.extent(3) < 1) {
    say({" *****TRACEH..  champ de ", p3d.extent(1), " x ", p3d.extent(2), " x ", p3d.extent(3),
         " points pour la fenetre NIINF,NISUP,NJINF,NJSUP ", d1::NIINF, d1::NISUP, d1::NJINF, d1::NJSUP,
         " : pas de trace"});
    al::LPBREAD = true;
    return;
  }
  FArray<float, 2> zstab(mo::NIMAXT, mo::NJMAXT);

  modd_super::LSUPER = horizontal_superposition();
  if (kloop == 1) modd_super::NSUPER = 0;
  modn_ncar::XLWIDTH = modn_ncar::XLWDEF;

  const char kind = level_kind();
  if (!rc::LCN && !rc::LCNCUM && kind == 'K') {
    if (m3::LMSKTOP) {
      klref = lh::NKH;
    } else if (klref > lh::NKH || klref < lh::NKL) {
      say({" This model level is unknown!"});
    }
  }

  if (rc::LCN || rc::LCNCUM) {
    copy_level(p3d, 1, zstab);
    model_files::compcoord_fordiachro(modd_nmgrid::NMGRID);
    std::string htext(support::trim_right(mask_frame_text()));
    image_fordiachro(zstab, klref, rc::XDIAINT, modn_ncar::NHI, modn_ncar::NDOT, htext);
  } else {
    std::string text = horizontal_frame_text(horizontal_level_label(klref));
    trace({" ** TRACEH: TIT=", rc::CTITGAL, " UNIT=", rc::CUNITGAL, " TEXTE= ", text});
    model_files::compcoord_fordiachro(modd_nmgrid::NMGRID);
    if (wind_request()) {
      wind_pair(klref, p3d, kloop, zstab, text);
    } else {
      scalar_field(klref, p3d, kloop, zstab, text);
    }
  }
  trace({" **sortie traceh  LPR,LTK,LEV,LSV3 ", rc::LPR, rc::LTK, rc::LEV, m3::LSV3});
}

}  // namespace zephlot
