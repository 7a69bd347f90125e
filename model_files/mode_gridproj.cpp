#include "model_files/mode_gridproj.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "model_files/fatal_stop.hpp"
#include "model_files/fm_table.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_cst.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_lunit1.hpp"
#include "model_files/vert_coord.hpp"
#include "support/format.hpp"

namespace model_files {

using support::FArray;

namespace {

// Offsets below this many metres from the projection's pole put a point on
// the pole (polar angle 0); also the residual accepted by latref2.
constexpr float kEpsilon = 1.1920929e-6f;
// Pole detection and map factor.
constexpr double kTiny = 1e-10;

float deg() { return modd_cst::XPI / 180.f; }

// The longitude brought within 180 degrees of XLON0; halves round away
// from zero, so a longitude exactly opposite moves to the other side.
float normalised(float lon) { return lon + 360.f * std::round((modd_grid::XLON0 - lon) / 360.f); }

// True at a latitude whose cosine is below 1e-10. The cosine is taken in
// double precision on an exact degree-to-radian factor: in single precision
// the cosine of 90 degrees is about 4e-8, so only a latitude of exactly +-90
// counts as a pole.
bool at_pole(float lat) {
  constexpr double kDeg = 3.14159265358979323846 / 180.0;
  return std::abs(std::cos(static_cast<double>(lat) * kDeg)) < kTiny;
}

// The conic projection's parameters, mirrored into the northern hemisphere
// when the cone factor is negative.
struct Cone {
  bool mirrored;
  float k;
  float lat0;
  float lon0;
  float beta;
};

Cone cone() {
  if (modd_grid::XRPK < 0.f)
    return {true, -modd_grid::XRPK, -modd_grid::XLAT0, modd_grid::XLON0 + 180.f, -modd_grid::XBETA};
  return {false, modd_grid::XRPK, modd_grid::XLAT0, modd_grid::XLON0, modd_grid::XBETA};
}

template <int N>
void require_same_shape(const FArray<float, N> &a, const FArray<float, N> &b, const char *what) {
  for (int d = 1; d <= N; ++d)
    if (a.extent(d) != b.extent(d)) throw std::invalid_argument(std::string(what) + ": arrays of different shapes");
}

}  // namespace

namespace {

// The terms of sm_latlon_s that depend on the projection and the origin
// alone, computed once for all the points of a grid; latlon_at gives the
// same numbers as the one-point form, operation for operation.
struct LatlonFrame {
  float d, pi, r;
  bool mercator;
  // Mercator.
  float cos_b, sin_b, dc, c, origin_term, plonori;
  // Conic.
  Cone p;
  float xp, yp;
  double k, rh2, s0s0, inverse_k, dd;
};

LatlonFrame latlon_frame(float platori, float plonori) {
  LatlonFrame f{};
  f.d = deg();
  f.pi = modd_cst::XPI;
  f.r = modd_cst::XRADIUS;
  f.mercator = modd_grid::XRPK == 0.f;
  const float d = f.d, r = f.r;
  if (f.mercator) {
    const float b = d * modd_grid::XBETA;
    f.c = r * std::cos(d * modd_grid::XLAT0);
    f.cos_b = std::cos(b);
    f.sin_b = std::sin(b);
    f.dc = d * f.c;
    f.origin_term = std::log(std::tan(f.pi / 4.f + d * platori / 2.f));
    f.plonori = plonori;
    return f;
  }
  const Cone p = cone();
  f.p = p;
  const float lato = p.mirrored ? -platori : platori;
  const float lono = p.mirrored ? plonori + 180.f : plonori;
  const float h = std::pow(std::abs(std::cos(d * p.lat0)), 1.f - p.k);
  const float rhoo =
      (r / p.k) * h *
      std::pow(std::abs(std::cos(d * lato)) * (1.f + std::sin(d * p.lat0)) / (1.f + std::sin(d * lato)), p.k);
  const float gammao = d * (p.k * (lono - p.lon0) - p.beta);
  f.xp = -rhoo * std::sin(gammao);
  f.yp = rhoo * std::cos(gammao);
  f.k = p.k;
  const double rh = static_cast<double>(r) * h;
  f.rh2 = rh * rh;
  const double s0 = 1.0 + std::sin(static_cast<double>(d * p.lat0));
  f.s0s0 = s0 * s0;
  f.inverse_k = 1.0 / f.k;
  f.dd = static_cast<double>(d);
  return f;
}

// Latitude of a conic point from its squared distance to the cone's apex.
float conic_latitude(const LatlonFrame &f, double squared_distance) {
  const double ratio = std::pow(f.k * f.k * squared_distance / f.rh2, f.inverse_k) / f.s0s0;
  return static_cast<float>((static_cast<double>(f.pi) / 2.0 - std::acos((1.0 - ratio) / (1.0 + ratio))) / f.dd);
}

void latlon_at(const LatlonFrame &f, float px, float py, float &plat, float &plon) {
  float lat;
  float lon;
  if (f.mercator) {
    lon = (px * f.cos_b - py * f.sin_b) / f.dc + f.plonori;
    lat = (2.f * std::atan(std::exp(f.origin_term + (py * f.cos_b + px * f.sin_b) / f.c)) - f.pi / 2.f) / f.d;
  } else {
    const Cone &p = f.p;
    const float y = p.mirrored ? -py : py;
    const float x = px;
    float a = 0.f;
    if (!(std::abs(y - f.yp) < kEpsilon && std::abs(x - f.xp) < kEpsilon)) a = std::atan2(x - f.xp, f.yp - y) / f.d;
    lon = (p.beta + a) / p.k + p.lon0;
    // (T1 - T2) / (T1 + T2) in double precision, written with the ratio
    // T2 / T1 so that small cone factors do not overflow the powers.
    const double dx = static_cast<double>(x) - f.xp;
    const double dy = static_cast<double>(y) - f.yp;
    lat = conic_latitude(f, dx * dx + dy * dy);
    if (p.mirrored) {
      lat = -lat;
      lon = lon - 180.f;
    }
  }
  plat = lat;
  plon = normalised(lon);
}

template <int N>
void latlon_array(float platori, float plonori, const FArray<float, N> &px, const FArray<float, N> &py,
                  FArray<float, N> &plat, FArray<float, N> &plon) {
  require_same_shape(px, py, "sm_latlon_a");
  require_same_shape(px, plat, "sm_latlon_a");
  require_same_shape(px, plon, "sm_latlon_a");
  const LatlonFrame f = latlon_frame(platori, plonori);
  for (std::size_t k = 0; k < px.size(); ++k) latlon_at(f, px[k], py[k], plat[k], plon[k]);
}

}  // namespace

void sm_latlon_s(float platori, float plonori, float px, float py, float &plat, float &plon) {
  latlon_at(latlon_frame(platori, plonori), px, py, plat, plon);
}

void sm_latlon_a(float platori, float plonori, const FArray<float, 2> &px, const FArray<float, 2> &py,
                 FArray<float, 2> &plat, FArray<float, 2> &plon) {
  latlon_array(platori, plonori, px, py, plat, plon);
}

void sm_latlon_a(float platori, float plonori, const FArray<float, 1> &px, const FArray<float, 1> &py,
                 FArray<float, 1> &plat, FArray<float, 1> &plon) {
  latlon_array(platori, plonori, px, py, plat, plon);
}

void sm_xyhat_s(float platori, float plonori, float plat, float plon, float &px, float &py) {
  const float d = deg();
  const float pi = modd_cst::XPI;
  const float r = modd_cst::XRADIUS;
  float lonn = normalised(plon);
  if (modd_grid::XRPK == 0.f) {
    const float b = d * modd_grid::XBETA;
    const float c = r * std::cos(d * modd_grid::XLAT0);
    // The origin longitude is not normalised here.
    const float xs = (lonn - modd_grid::XLON0) * c * d - (plonori - modd_grid::XLON0) * c * d;
    const float ys =
        c * (std::log(std::tan(d * plat / 2.f + pi / 4.f)) - std::log(std::tan(d * platori / 2.f + pi / 4.f)));
    px = xs * std::cos(b) + ys * std::sin(b);
    py = -xs * std::sin(b) + ys * std::cos(b);
    return;
  }
  const Cone p = cone();
  float lonon = normalised(plonori);
  float lato = platori;
  float lat = plat;
  if (p.mirrored) {
    lato = -lato;
    lat = -lat;
    lonn += 180.f;
    lonon += 180.f;
  }
  const float s0 = 1.f + std::sin(d * p.lat0);
  const float c = (r / p.k) * std::pow(std::abs(std::cos(d * p.lat0)), 1.f - p.k);
  const float rhoo = c * std::pow(std::abs(std::cos(d * lato)) * s0 / (1.f + std::sin(d * lato)), p.k);
  const float rho = c * std::pow(std::abs(std::cos(d * lat)) * s0 / (1.f + std::sin(d * lat)), p.k);
  const float gammao = d * ((lonon - p.lon0) * p.k - p.beta);
  const float gamma = d * ((lonn - p.lon0) * p.k - p.beta);
  px = rho * std::sin(gamma) - rhoo * std::sin(gammao);
  const float y = rhoo * std::cos(gammao) - rho * std::cos(gamma);
  py = p.mirrored ? -y : y;
}

float latref2(float plat1, float prpk) {
  if (prpk == 0.f) return 0.f;
  const float d = deg();
  float k = prpk;
  float lat1 = plat1;
  const float a = std::atan(std::sqrt((1.f - k) / (1.f + k)));
  float z = modd_cst::XPI - 4.f * a - d * lat1;
  const bool mirrored = k < 0.f;
  if (mirrored) {
    z = -z;
    lat1 = -lat1;
    k = -k;
  }
  const float p = k / (1.f - k);
  constexpr int kIterations = 10;
  float f = 0.f;
  float delta = 0.f;
  for (int it = 1; it <= kIterations; ++it) {
    f = std::cos(z) / std::cos(d * lat1) * std::pow((1.f + std::sin(z)) / (1.f + std::sin(d * lat1)), p);
    delta = (1.f - f) / ((p * std::cos(z) / (1.f + std::sin(z)) - std::sin(z) / std::cos(z)) * f);
    if (std::abs(f - 1.f) <= kEpsilon) return mirrored ? -(z / d) : z / d;
    z = z + delta;
  }
  const int unit = message_unit(modd_lunit1::CLUOUT);
  support::write_free(unit, {" Error in function LATREF2 (module MODE_GRIDPROJ)"});
  support::write_free(unit, {" Function fails to converge after ", kIterations, " iterations."});
  support::write_free(unit, {" LATREF2=", z / d, " Residual=", f - 1.f, " ZEPSI=", kEpsilon, " Last increment=",
                             delta / d});
  support::write_free(unit, {" JOB ABORTS..."});
  fatal_stop();
}

namespace detail {

FArray<float, 1> builder_mass_points(const FArray<float, 1> &hat) {
  const long n = hat.extent(1);
  FArray<float, 1> m(n);
  if (n == 1) m(1) = hat(1);
  if (n < 2) return m;
  for (long i = 1; i <= n - 1; ++i) m(i) = (hat(i) + hat(i + 1)) / 2.f;
  m(n) = 2.f * hat(n) - m(n - 1);
  return m;
}

void one_level_heights(const FArray<float, 2> &pzs, FArray<float, 3> &pzz) {
  for (long k = 1; k <= pzz.extent(3); ++k)
    for (long j = 1; j <= pzz.extent(2); ++j)
      for (long i = 1; i <= pzz.extent(1); ++i) pzz(i, j, k) = pzs(i, j);
}

}  // namespace detail

namespace {

bool stereographic() { return std::abs(static_cast<double>(std::abs(modd_grid::XRPK)) - 1.0) < kTiny; }

[[noreturn]] void pole_refused(int unit) {
  support::write_free(unit, {"Error in SM_GRIDPROJ : "});
  support::write_free(unit, {"pole in the domain, but not with stereopolar projection"});
  fatal_stop();
}

void latlon_of_points(float platori, float plonori, const FArray<float, 1> &xm, const FArray<float, 1> &ym,
                      FArray<float, 2> &plat, FArray<float, 2> &plon) {
  const LatlonFrame f = latlon_frame(platori, plonori);
  for (long j = 1; j <= ym.extent(1); ++j)
    for (long i = 1; i <= xm.extent(1); ++i) latlon_at(f, xm(i), ym(j), plat(i, j), plon(i, j));
}

void map_factor(const FArray<float, 2> &plat, FArray<float, 2> &pmap) {
  const float d = deg();
  const bool mirrored = modd_grid::XRPK < 0.f;
  const float k = std::abs(modd_grid::XRPK);
  const float lat0 = mirrored ? -modd_grid::XLAT0 : modd_grid::XLAT0;
  const bool polar_reference = at_pole(lat0) && stereographic();
  const float sin0 = std::sin(d * lat0), cos0 = std::cos(d * lat0);
  for (long j = 1; j <= plat.extent(2); ++j) {
    for (long i = 1; i <= plat.extent(1); ++i) {
      const float lat = mirrored ? -plat(i, j) : plat(i, j);
      const float polar = (1.f + sin0) / (1.f + std::sin(d * lat));
      if (polar_reference || at_pole(lat))
        pmap(i, j) = polar;
      else
        pmap(i, j) = std::pow(cos0 / std::cos(d * lat), 1.f - k) * std::pow(polar, k);
    }
  }
}

// Least and greatest of the values (NaN left out: its latitude is no pole).
std::pair<double, double> value_range(const FArray<float, 1> &v) {
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (const float x : v) {
    lo = std::min(lo, static_cast<double>(x));
    hi = std::max(hi, static_cast<double>(x));
  }
  return {lo, hi};
}

// Least and greatest of |v(i) - from| (double precision).
std::pair<double, double> distance_range(const FArray<float, 1> &v, bool negated, float from) {
  double lo = std::numeric_limits<double>::infinity(), hi = 0.;
  for (const float x : v) {
    const double d = std::abs(static_cast<double>(negated ? -x : x) - from);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  return {lo, hi};
}

// True when every latitude that latlon_at gives on the mass points lies
// within 89 degrees of the equator, from bounds alone: on a conic
// projection the latitude falls with the distance from the cone's apex,
// whose least and greatest values over the grid come from the columns and
// the rows apart; on Mercator it follows the rotated ordinate, whose extremes
// lie at the corners of the box of the points. The degree of margin is far beyond any rounding.
bool clear_of_poles(const LatlonFrame &f, const FArray<float, 1> &xm, const FArray<float, 1> &ym) {
  constexpr double kClear = 89.;
  double north = 0., south = 0.;
  if (f.mercator) {
    const auto [xlo, xhi] = value_range(xm);
    const auto [ylo, yhi] = value_range(ym);
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const double x : {xlo, xhi})
      for (const double y : {ylo, yhi}) {
        const double u = y * f.cos_b + x * f.sin_b;
        lo = std::min(lo, u);
        hi = std::max(hi, u);
      }
    auto latitude = [&f](double u) {
      const double t = f.origin_term + u / f.c;
      return (2. * std::atan(std::exp(t)) - static_cast<double>(f.pi) / 2.) / f.d;
    };
    north = std::max(latitude(lo), latitude(hi));
    south = std::min(latitude(lo), latitude(hi));
  } else {
    const auto [xlo, xhi] = distance_range(xm, false, f.xp);
    const auto [ylo, yhi] = distance_range(ym, f.p.mirrored, f.yp);
    north = std::abs(conic_latitude(f, xlo * xlo + ylo * ylo));
    south = std::abs(conic_latitude(f, xhi * xhi + yhi * yhi));
  }
  // NaN bounds settle nothing.
  return std::abs(north) < kClear && std::abs(south) < kClear;
}

}  // namespace

namespace detail {

bool pole_in_grid(float platori, float plonori, const FArray<float, 1> &xm, const FArray<float, 1> &ym) {
  if (xm.empty() || ym.empty()) return false;
  const LatlonFrame f = latlon_frame(platori, plonori);
  if (clear_of_poles(f, xm, ym)) return false;
  for (long j = 1; j <= ym.extent(1); ++j)
    for (long i = 1; i <= xm.extent(1); ++i) {
      float lat = 0.f, lon = 0.f;
      latlon_at(f, xm(i), ym(j), lat, lon);
      if (at_pole(lat)) return true;
    }
  return false;
}

}  // namespace detail

void sm_gridproj_geography(float platori, float plonori, const FArray<float, 1> &pxhat,
                           const FArray<float, 1> &pyhat, FArray<float, 2> &pmap, FArray<float, 2> &plat,
                           FArray<float, 2> &plon) {
  const long iiu = pxhat.extent(1);
  const long iju = pyhat.extent(1);
  detail::fit_shape(pmap, iiu, iju);
  detail::fit_shape(plat, iiu, iju);
  detail::fit_shape(plon, iiu, iju);
  latlon_of_points(platori, plonori, detail::builder_mass_points(pxhat), detail::builder_mass_points(pyhat), plat,
                   plon);
  map_factor(plat, pmap);
}

void sm_gridproj(std::string_view hluout, const FArray<float, 1> &pxhat, const FArray<float, 1> &pyhat,
                 const FArray<float, 1> &pzhat, const FArray<float, 2> &pzs, bool osleve, float plen1, float plen2,
                 const FArray<float, 2> &pzsmt, float platori, float plonori, FArray<float, 2> &pmap,
                 FArray<float, 2> &plat, FArray<float, 2> &plon, FArray<float, 1> &pdxhat,
                 FArray<float, 1> &pdyhat, FArray<float, 3> &pzz, bool defer) {
  const int unit = message_unit(hluout);
  const long iiu = pxhat.extent(1);
  const long iju = pyhat.extent(1);
  const long iku = pzhat.extent(1);
  if (pzs.extent(1) != iiu || pzs.extent(2) != iju)
    throw std::invalid_argument("sm_gridproj: orography of another shape than the grid");
  detail::fit_shape(pmap, iiu, iju);
  detail::fit_shape(plat, iiu, iju);
  detail::fit_shape(plon, iiu, iju);
  detail::fit_shape(pdxhat, iiu);
  detail::fit_shape(pdyhat, iju);
  detail::fit_shape(pzz, iiu, iju, iku);

  const FArray<float, 1> xm = detail::builder_mass_points(pxhat);
  const FArray<float, 1> ym = detail::builder_mass_points(pyhat);
  if (defer) {
    if (!stereographic() && detail::pole_in_grid(platori, plonori, xm, ym)) pole_refused(unit);
  } else {
    // Level heights. A file of one level (storage "PG" or "SU") has no
    // vertical grid: its level lies on the ground.
    if (modd_conf::CCONF == "POSTP" && one_level_storage(modd_conf::CSTORAGE_TYPE))
      detail::one_level_heights(pzs, pzz);
    else
      vert_coord(osleve, pzs, pzsmt, plen1, plen2, pzhat, pzz);

    latlon_of_points(platori, plonori, xm, ym, plat, plon);
    bool pole = false;
    for (const float v : plat) pole = pole || at_pole(v);
    if (pole && !stereographic()) pole_refused(unit);
    map_factor(plat, pmap);
  }

  // Mesh sizes.
  for (long i = 1; i < iiu; ++i) pdxhat(i) = pxhat(i + 1) - pxhat(i);
  if (iiu > 1) pdxhat(iiu) = pdxhat(iiu - 1);
  for (long j = 1; j < iju; ++j) pdyhat(j) = pyhat(j + 1) - pyhat(j);
  if (iju > 1) pdyhat(iju) = pdyhat(iju - 1);

  support::write_free(6, {"CCONF=", modd_conf::CCONF, " CSTORAGE_TYPE=", modd_conf::CSTORAGE_TYPE});
}

}  // namespace model_files
