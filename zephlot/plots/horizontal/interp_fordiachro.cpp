#include "zephlot/plots/horizontal/interp_fordiachro.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>

#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/geographic.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_interp_fordiachro.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

using support::FArray;

namespace {

namespace rc = modd_resolvcar;
namespace m3 = modd_mask3d;
namespace pt = modd_pt_for_ch_fordiachro;
namespace d1 = modd_dim1;
namespace kept = saved_interp_fordiachro;

constexpr const char *kConstantField = "CONSTANT FIELD - VALUE IS $ZDV$";
// Half-width of the closed bracket test: the single-precision epsilon.
constexpr float kTolerance = 1.1920929e-6f;
// Smallest magnitude of a bracket's coordinate difference.
constexpr float kMinDifference = 1e-8f;

void set_cft(const char *text) { c_cpsetc("CFT", text); }

bool in_range(const FArray<float, 3> &a, long i, long j, long k) {
  return a.allocated() && i >= 1 && j >= 1 && k >= 1 && i <= a.extent(1) && j <= a.extent(2) && k <= a.extent(3);
}

// One time of a (I, J, K, time) field, or nothing (with a message) when the
// field is not loaded or does not hold that time.
bool copy_time(const FArray<float, 6> &field, const char *name, FArray<float, 3> &out) {
  const int t = pt::NLOOPT;
  if (!field.allocated() || field.size() == 0 || t < 1 || t > field.extent(4)) {
    say({" INTERP_FORDIACHRO : champ ", name, " absent ou sans l'echeance ", t, " : coupe sans valeurs"});
    return false;
  }
  out.resize_for_overwrite(field.extent(1), field.extent(2), field.extent(3));
  for (long k = 1; k <= field.extent(3); ++k)
    for (long j = 1; j <= field.extent(2); ++j)
      for (long i = 1; i <= field.extent(1); ++i) out(i, j, k) = field(i, j, k, t, 1, 1);
  return true;
}

// One step of the coordinate to the staggered points along direction DIR
// (1 I, 2 J, 3 K): new(m) = (old(m) + old(m-1)) / 2 for m >= 2, new(1)
// extrapolated from new(2) and new(3). A missing neighbour gives a missing
// point, never a number. N is the whole-grid extent along DIR, bounded by
// the extent held; a direction of fewer than 3 points is left as it is.
void stagger(FArray<float, 3> &z, int dir, long n) {
  const MissingValue missing;
  n = std::min(n, z.extent(dir));
  if (n < 3) {
    trace({" INTERP_FORDIACHRO : moins de 3 points dans la direction ", dir, " : pas de decalage"});
    return;
  }
  FArray<float, 3> prov(z.extent(1), z.extent(2), z.extent(3));
  prov.fill(missing.value);
  const long e1 = dir == 1 ? 1 : z.extent(1);
  const long e2 = dir == 2 ? 1 : z.extent(2);
  const long e3 = dir == 3 ? 1 : z.extent(3);
  auto at = [dir](FArray<float, 3> &a, long i, long j, long k, long m) -> float & {
    return dir == 1 ? a(m, j, k) : dir == 2 ? a(i, m, k) : a(i, j, m);
  };
  for (long k = 1; k <= e3; ++k)
    for (long j = 1; j <= e2; ++j)
      for (long i = 1; i <= e1; ++i) {
        for (long m = 2; m <= n; ++m) {
          const float a = at(z, i, j, k, m), b = at(z, i, j, k, m - 1);
          if (!missing(a) && !missing(b)) at(prov, i, j, k, m) = 0.5f * (a + b);
        }
        const float p2 = at(prov, i, j, k, 2), p3 = at(prov, i, j, k, 3);
        if (!missing(p2) && !missing(p3)) at(prov, i, j, k, 1) = 2.f * p2 - p3;
        // Points beyond N along the direction keep their value.
        for (long m = n + 1; m <= z.extent(dir); ++m) at(prov, i, j, k, m) = at(z, i, j, k, m);
      }
  z.swap(prov);
}

void stagger_to_grid_position(FArray<float, 3> &z) {
  const long iiu = d1::NIMAX + 2 * modd_parameters::JPHEXT;
  const long iju = d1::NJMAX + 2 * modd_parameters::JPHEXT;
  const long iku = d1::NKMAX + 2;
  switch (modd_nmgrid::NMGRID) {
    case 2: stagger(z, 1, iiu); break;
    case 3: stagger(z, 2, iju); break;
    case 4: stagger(z, 3, iku); break;
    case 5: stagger(z, 1, iiu); stagger(z, 2, iju); break;
    case 6: stagger(z, 3, iku); stagger(z, 1, iiu); break;
    case 7: stagger(z, 3, iku); stagger(z, 2, iju); break;
    default: break;
  }
}

// Potential vorticity made positive in the southern hemisphere: the sign
// is turned where the latitude of the column has its sign bit set.
void turn_southern_sign(FArray<float, 3> &z) {
  namespace co = modd_coord;
  if (!co::XXX.allocated() || !co::XXY.allocated()) {
    say({" INTERP_FORDIACHRO : pas de grille pour les latitudes, signe du tourbillon inchange"});
    return;
  }
  FArray<float, 2> zlat(co::XXX.extent(1), co::XXY.extent(1));
  try {
    model_files::complat(zlat);
  } catch (const std::exception &e) {
    say({" INTERP_FORDIACHRO : latitudes non calculees, signe du tourbillon inchange : ", e.what()});
    return;
  }
  const MissingValue missing;
  const long ni = std::min(z.extent(1), zlat.extent(1));
  const long nj = std::min(z.extent(2), zlat.extent(2));
  for (long k = 1; k <= z.extent(3); ++k)
    for (long j = 1; j <= nj; ++j)
      for (long i = 1; i <= ni; ++i)
        if (!missing(z(i, j, k)) && std::signbit(zlat(i, j))) z(i, j, k) = -z(i, j, k);
}

// ZSTAB gets the shape of the window of PTAB.
void shape_section(const FArray<float, 3> &ptab, FArray<float, 2> &zstab) {
  if (!zstab.allocated() || zstab.extent(1) != ptab.extent(1) || zstab.extent(2) != ptab.extent(2))
    zstab.resize(ptab.extent(1), ptab.extent(2));
}

bool all_missing(const FArray<float, 2> &zstab) {
  const MissingValue missing;
  return std::all_of(zstab.begin(), zstab.end(), [missing](float v) { return missing(v); });
}

void model_level(int klref, int kd, int kf, const FArray<float, 3> &ptab, FArray<float, 2> &zstab) {
  const MissingValue missing;
  const long ni = ptab.extent(1), nj = ptab.extent(2), nk = ptab.extent(3);
  trace({" ** INTERP CTYPHOR.EQ. K, KLREF,KD,KF ", klref, kd, kf});
  if (m3::LMSKTOP) {
    trace({" INTERP MSKTOP NLOOPT ", pt::NLOOPT});
    // The mask covers the loaded group: its element (i, j, k) is grid point
    // (NIL + i - 1, NJL + j - 1, KD + k - 1); its time is that of the time
    // drawn.
    const auto &mask = m3::LMASK3;
    const int t = m3::mask_time_index(pt::NLOOPT);
    const long di = d1::NIINF - modd_type_and_lh::NIL;
    const long dj = d1::NJINF - modd_type_and_lh::NJL;
    for (long jj = 1; jj <= nj; ++jj)
      for (long ii = 1; ii <= ni; ++ii) {
        zstab(ii, jj) = missing.value;
        for (int k = kf; k >= kd; --k) {
          const long mi = ii + di, mj = jj + dj, mk = k - kd + 1;
          const bool masked = mask.allocated() && mi >= 1 && mj >= 1 && mk >= 1 && t >= 1 && mi <= mask.extent(1) &&
                              mj <= mask.extent(2) && mk <= mask.extent(3) && t <= mask.extent(4) && mask(mi, mj, mk, t);
          if (masked) {
            if (mk <= nk) zstab(ii, jj) = ptab(ii, jj, mk);
            break;
          }
        }
      }
    trace({" ** interp CTYPHOR=K AV RETURN DANS LMSKTOP, LPR=", rc::LPR});
    return;
  }
  trace({" ** INTERP AV IF(KLREF < KD)THEN KLREF,KD,KF ", klref, kd, kf});
  if (klref < kd) {
    if (modd_type_and_lh::LKCP && nk >= 1) {
      for (long j = 1; j <= nj; ++j)
        for (long i = 1; i <= ni; ++i) zstab(i, j) = ptab(i, j, 1);
      return;
    }
    set_cft("UNDER IKB or 1st recorded LEVEL");
    zstab.fill(missing.value);
    return;
  }
  const long k = static_cast<long>(klref) - kd + 1;
  if (klref > kf || k > nk) {
    set_cft("OVER IKE or last recorded LEVEL");
    zstab.fill(missing.value);
    return;
  }
  for (long j = 1; j <= nj; ++j)
    for (long i = 1; i <= ni; ++i) zstab(i, j) = ptab(i, j, k);
  if (all_missing(zstab)) set_cft("No Value");
}

void interpolated_level(char kind, float target, int kd, int kf, const FArray<float, 3> &ptab,
                        FArray<float, 2> &zstab) {
  const MissingValue missing;
  const int verbose = rc::NVERBIA;
  const long ni = ptab.extent(1), nj = ptab.extent(2), nk = ptab.extent(3);
  const int nkmax = d1::NKMAX;
  // Heights are computed only for an altitude level.
  const auto &zz = kind == 'Z' ? model_files::position_heights() : modd_grid1::XZZ;

  bool have_coordinate = true;
  if (kind != 'Z') {
    if (kind == 'P') {
      have_coordinate = copy_time(pt::XPRES, "XPRES", kept::ZPTH);
    } else {
      have_coordinate = copy_time(pt::XTH, "XTH", kept::ZPTH);
      if (kind == 'E') {
        say({" interpol *** NLOOPT ", pt::NLOOPT});
        if (have_coordinate) turn_southern_sign(kept::ZPTH);
      }
    }
    if (have_coordinate) stagger_to_grid_position(kept::ZPTH);
  }

  // Coordinate of level K of grid column (I, J); XSPVAL where it is not
  // known (outside the field held, missing, or a pressure that is not
  // positive).
  auto coordinate = [&](long i, long j, long k) -> float {
    if (kind == 'Z') return in_range(zz, i, j, k) ? zz(i, j, k) : missing.value;
    if (!have_coordinate || !in_range(kept::ZPTH, i, j, k)) return missing.value;
    const float v = kept::ZPTH(i, j, k);
    if (missing(v)) return missing.value;
    if (kind == 'P') return v > 0.f ? std::log10(v) : missing.value;
    return v;
  };

  const bool downward = (kind == 'E' || kind == 'V') && rc::LINTERPTOP;
  const bool monotonic_kind = kind == 'T' || kind == 'E' || kind == 'V';
  bool interpolated_any = false;
  bool stable = true;

  for (long ii = 1; ii <= ni; ++ii) {
    const long i = d1::NIINF + ii - 1;
    for (long jj = 1; jj <= nj; ++jj) {
      const long j = d1::NJINF + jj - 1;
      zstab(ii, jj) = missing.value;
      const int first = downward ? kf : kd, last = downward ? kd : kf, step = downward ? -1 : 1;
      for (int k = first; downward ? k >= last : k <= last; k += step) {
        const int kp = std::min(k + 1, kf);
        const float zxm = coordinate(i, j, k);
        const float zxp = coordinate(i, j, kp);
        zstab(ii, jj) = missing.value;
        // A bracket with an unknown coordinate is never used.
        if (missing(zxm) || missing(zxp)) {
          if (verbose == 20) say({" ***interp JILOOP JJLOOP JKLOOP ZXP ZXM ", i, j, k, zxp, zxm});
          continue;
        }
        const bool brackets = (zxp - target) * (target - zxm) >= 0.f ||
                              (zxp >= zxm - kTolerance && zxp <= zxm + kTolerance && target >= zxm - kTolerance &&
                               target <= zxm + kTolerance);
        if (!brackets || k <= 1 || k >= nkmax + 1) continue;
        const long k1 = k - kd + 1, k2 = kp - kd + 1;
        const float p1 = k1 <= nk ? ptab(ii, jj, k1) : missing.value;
        const float p2 = k2 <= nk ? ptab(ii, jj, k2) : missing.value;
        if (zxp == zxm) {
          zstab(ii, jj) = p1;
        } else {
          float d = zxp - zxm;
          if (kind == 'Z') {
            d = std::max(d, kMinDifference);
          } else if (kind == 'P') {
            // Pressure normally falls with height; a bracket where it rises
            // keeps its own difference, only a vanishing one is bounded.
            if (std::fabs(d) < kMinDifference) d = std::copysign(kMinDifference, d);
          }
          zstab(ii, jj) = ((zxp - target) * p1 + (target - zxm) * p2) / d;
          if (monotonic_kind) {
            interpolated_any = true;
            if (zxp - zxm < 0.f) stable = false;
          }
        }
        if (missing(p1) || missing(p2)) zstab(ii, jj) = missing.value;
        break;
      }
    }
  }
  // The picture warns when any point of the section had a bracket that is
  // not monotonic; a section without such a point keeps the earlier state.
  if (interpolated_any) pt::LTHSTAB = stable;

  if (!zstab.empty() && all_missing(zstab)) {
    set_cft((m3::LSV3 || m3::LXYZ) ? "No value" : "<IKB or 1st recorded LEVEL or >IKE LEVEL");
  } else {
    set_cft(kConstantField);
  }
  trace({" INTERP_FORDIACHRO end: LPR,LTK,LEV,LSV3 ", rc::LPR, rc::LTK, rc::LEV, m3::LSV3});
}

}  // namespace

void interp_fordiachro(int klref, int kd, int kf, const FArray<float, 3> &ptab, FArray<float, 2> &zstab) {
  // Set-up of the coordinate work array for the level kinds loaded.
  if (rc::LPR) {
    kept::ZPTH.deallocate();
    if (pt::XPRES.allocated()) kept::ZPTH.resize(pt::XPRES.extent(1), pt::XPRES.extent(2), pt::XPRES.extent(3));
  }
  if (rc::LTK || rc::LEV || m3::LSV3) {
    kept::ZPTH.deallocate();
    if (pt::XTH.allocated()) kept::ZPTH.resize(pt::XTH.extent(1), pt::XTH.extent(2), pt::XTH.extent(3));
  }
  say({" *** Interp KLREF, XLOOPZ ", klref, rc::XLOOPZ});
  trace({" INTERP_FORDIACHRO LPR,LTK,LEV,LSV3 ", rc::LPR, rc::LTK, rc::LEV, m3::LSV3});

  const char kind = modn_ncar::CTYPHOR.empty() ? ' ' : modn_ncar::CTYPHOR[0];
  const float level = rc::LCHREEL ? rc::XLOOPZ : static_cast<float>(klref);
  // Pressure levels are given in hPa, the field is in Pa.
  const float target = kind == 'P' ? std::log10(100.f * level) : level;
  set_cft(kConstantField);
  shape_section(ptab, zstab);

  switch (kind) {
    case 'K':
      model_level(klref, kd, kf, ptab, zstab);
      break;
    case 'Z':
    case 'P':
    case 'T':
    case 'E':
    case 'V':
      interpolated_level(kind, target, kd, kf, ptab, zstab);
      break;
    default:
      say({" INTERP_FORDIACHRO : type de niveau inconnu CTYPHOR=", modn_ncar::CTYPHOR, " : coupe sans valeurs"});
      zstab.fill(modn_ncar::XSPVAL);
      break;
  }
}

}  // namespace zephlot
