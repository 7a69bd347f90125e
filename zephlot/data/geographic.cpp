/*
 * Turns positions into conformal coordinates, and wind components into compass angles or into
 * components along and across a plot direction. The inputs come largely from shared records: the
 * grid reference (XLATORI, XLONORI, XLON0, XRPK, XBETA), the coordinate tables and the plot
 * switches, so these must be set before a call. conv2xy may load another file's head to get a
 * grid, then restores the group type and the sub-domain limits. The wind routines write over their
 * arguments, so a second call on the same arrays would take angles or rotated values for
 * components.
 */
#include "zephlot/data/geographic.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_grid1.hpp"
#include "model_files/mode_gridproj.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/data/file_head.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_memgriuv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/temh.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {
namespace rc = modd_resolvcar;

using support::FArray;
using support::Item;
using model_files::sm_latlon_a;
using model_files::sm_latlon_s;
using model_files::sm_xyhat_s;

namespace {

constexpr float kPi = 3.1415927f;

}  // namespace

void conv2xy(float &plat, float &plon, float &px, float &py, int kcode) {
  namespace fd = modd_files_diachro;
  // The sub-domain limits are saved because reading a file head replaces the program's grid; they
  // are put back on the way out.
  const int iinf = modd_dim1::NIINF;
  const int isup = modd_dim1::NISUP;
  const int jinf = modd_dim1::NJINF;
  const int jsup = modd_dim1::NJSUP;

  // Entry of the current file; 0 when it is not among the attached files
  // (then there is no head to read again after borrowing another one).
  int jmcur = 0;
  bool borrowed = false;
  // Reading file heads sets the group type to that of a file's last group;
  // the group being drawn keeps its own.
  const std::string ctype = modd_type_and_lh::CTYPE;
  if (!modd_grid1::XXHAT.allocated()) {
    // With a single attached file there is no other head to borrow, so the search is skipped and
    // the failure branch below decides.
    if (fd::NBFILES > 1) {
      for (int j = 1; j <= std::min(fd::NBFILES, fd::kMaxFiles); ++j) {
        if (fd::NUMFILES(j) == fd::NUMFILECUR) {
          jmcur = j;
          trace({" CONV2XY J JMCUR ", j, jmcur});
        }
      }
      // Heads are read in table order until one leaves a non-zero NIMAX, the sign taken here that
      // it carried a grid. The current file is passed over because XXHAT is not allocated for it.
      for (int jm = 1; jm <= std::min(fd::NBFILES, fd::kMaxFiles); ++jm) {
        if (fd::NUMFILES(jm) == fd::NUMFILECUR) continue;
        trace({" CONV2XY JM,CFILEDIAS(JM) ", jm, fd::CFILEDIAS(jm)});
        read_filehead(jm);
        if (modd_dim1::NIMAX != 0) {
          borrowed = true;
          break;
        }
      }
    }
    if (!modd_grid1::XXHAT.allocated()) {
      say({" Absence d'entete dans les differents fichiers ouverts"});
      say({" Impossibilite de convertir les coordonnees geographiques en conformes "});
      say({" LCONV2XY remis a .FALSE. "});
      // The switch is shared, so clearing it also turns off the conversion in later calls until it
      // is set again.
      rc::LCONV2XY = false;
    }
  }

  // When this test fails, PX, PY, PLAT and PLON all keep the values they came with.
  if (rc::LCONV2XY && rc::NLATLON != 0) {
    float x = 0.f;
    float y = 0.f;
    sm_xyhat_s(modd_grid::XLATORI, modd_grid::XLONORI, plat, plon, x, y);
    px = x;
    py = y;
    // PLAT and PLON are inputs of the conversion, so they are replaced only after both coordinates
    // are held in x and y. One call replaces at most one of them.
    switch (kcode) {
      case 11: plat = x; break;
      case 12: plat = y; break;
      case 21: plon = x; break;
      case 22: plon = y; break;
      default: break;
    }
  }

  // Reading the current file's head again ends the borrowing. The type and the limits are restored
  // after it, not before, because this reading can change them too.
  if (borrowed && jmcur != 0) read_filehead(jmcur);
  modd_type_and_lh::CTYPE = ctype;

  modd_dim1::NIINF = iinf;
  modd_dim1::NISUP = isup;
  modd_dim1::NJINF = jinf;
  modd_dim1::NJSUP = jsup;
}

namespace {

std::vector<Item> table_items(const char *label, const FArray<float, 2> &a, long ni, long nj) {
  std::vector<Item> items{Item(label)};
  for (long j = 1; j <= nj; ++j)
    for (long i = 1; i <= ni; ++i) items.emplace_back(a(i, j));
  return items;
}

void samples(const char *label, const FArray<float, 2> &a, long ni, long nj) {
  // Halving a size of 1 gives 0, which is below the first index, hence the floor of 1.
  const long hi = std::max(1L, ni / 2);
  const long hj = std::max(1L, nj / 2);
  say({label, a(1, 1), a(hi, 1), a(1, hj), a(hi, hj), a(ni, nj)});
}

}  // namespace

void computedir(int kiter, int kjter, int kiub1, int kiub2, int kiskip, FArray<float, 2> &pdiru,
                FArray<float, 2> &pdirv) {
  const MissingValue missing;
  const long ni = kiter;
  const long nj = kjter;
  // An empty request returns before the tables are looked at, so the arrays may then be of any
  // size.
  if (ni < 1 || nj < 1) return;
  if (pdiru.extent(1) < ni || pdiru.extent(2) < nj || pdirv.extent(1) < ni || pdirv.extent(2) < nj)
    throw std::out_of_range("computedir: wind tables smaller than the points asked for");
  // Highest table index the loops will read: 5 points with a step of 3 end at 1 + 4 * 3 = 13. It
  // is worked out in long and checked here so that the loops can index without further tests.
  const long last = 1 + (ni - 1) * static_cast<long>(kiskip);
  const long last_row = 1 + (nj - 1) * static_cast<long>(kiskip);
  // A step below 1 is accepted only for a single point, whose index is 1 whatever the step.
  if (kiskip < 1 && (ni > 1 || nj > 1)) throw std::out_of_range("computedir: point step below 1");
  if (rc::LCV) {
    if (!modd_coord::XDSX.allocated() || last > modd_coord::XDSX.extent(1) || last > modd_coord::XDSY.extent(1))
      throw std::out_of_range("computedir: points beyond the section tables");
  } else if (last > temh::kMaxPoints || last_row > temh::kMaxPoints) {
    throw std::out_of_range("computedir: points beyond the horizontal coordinate tables");
  }

  if (tracing()) {
    say({" **entree computedir KIUB1,KIUB2,KITER,KJTER,KISKIP ", kiub1, kiub2, kiter, kjter, kiskip});
    say({" **entree computedir size(PDIRU) ", pdiru.extent(1), pdiru.extent(2)});
    std::vector<Item> items = table_items(" **entree computedir PDIRU PDIRV ", pdiru, ni, nj);
    for (long j = 1; j <= nj; ++j)
      for (long i = 1; i <= ni; ++i) items.emplace_back(pdirv(i, j));
    say(items);
  }

  // Longitude of every point.
  FArray<float, 2> x(ni, nj);
  FArray<float, 2> y(ni, nj);
  for (long j = 1; j <= nj; ++j)
    for (long i = 1; i <= ni; ++i) {
      // In a section every row of a column gets the same position, since the row is a level and
      // does not move the point horizontally.
      const long ci = 1 + (i - 1) * kiskip;
      if (rc::LCV) {
        x(i, j) = modd_coord::XDSX(ci, 1);
        y(i, j) = modd_coord::XDSY(ci, 1);
      } else {
        x(i, j) = temh::X(ci);
        y(i, j) = temh::Y(1 + (j - 1) * kiskip);
      }
    }
  FArray<float, 2> lat(ni, nj);
  FArray<float, 2> lon(ni, nj);
  sm_latlon_a(modd_grid::XLATORI, modd_grid::XLONORI, x, y, lat, lon);
  if (tracing()) {
    std::vector<Item> items{Item("** computedir LO "), Item(kiter), Item(kjter)};
    for (const float v : lon) items.emplace_back(v);
    say(items);
  }

  // Presence is recorded before the next loop writes angles into PDIRU; the later steps can then
  // still tell which points had both components.
  FArray<bool, 2> present(ni, nj);
  for (long j = 1; j <= nj; ++j)
    for (long i = 1; i <= ni; ++i) present(i, j) = !missing(pdiru(i, j)) && !missing(pdirv(i, j));

  // PDIRV still holds the component here and is replaced only in the last step.
  for (long j = 1; j <= nj; ++j)
    for (long i = 1; i <= ni; ++i)
      if (present(i, j)) pdiru(i, j) = std::atan2(pdirv(i, j), pdiru(i, j)) * 180.f / kPi;
  if (tracing()) samples(" ** computedir PDIRU atan2 ", pdiru, ni, nj);

  // The bracket is the angle between the grid's J axis and geographic north at the point's
  // longitude. On the reference longitude with XBETA 0 it vanishes: components (1, 0) give 0 + 90
  // = 90, and the last step makes PDIRV 270, a wind from the west.
  for (long j = 1; j <= nj; ++j)
    for (long i = 1; i <= ni; ++i)
      if (present(i, j))
        pdiru(i, j) = pdiru(i, j) - ((lon(i, j) - modd_grid::XLON0) * modd_grid::XRPK - modd_grid::XBETA) + 90.f;

  // A single turn is added or removed, so -90 becomes 270. Exactly 0 and exactly 360 are left as
  // they are.
  for (long j = 1; j <= nj; ++j)
    for (long i = 1; i <= ni; ++i) {
      if (missing(pdiru(i, j))) continue;
      if (pdiru(i, j) < 0.f)
        pdiru(i, j) += 360.f;
      else if (pdiru(i, j) > 360.f)
        pdiru(i, j) -= 360.f;
    }
  if (tracing()) samples(" ** computedir PDIRU ", pdiru, ni, nj);

  for (long j = 1; j <= nj; ++j)
    for (long i = 1; i <= ni; ++i) pdirv(i, j) = present(i, j) ? 360.f - pdiru(i, j) : missing.value;
  if (tracing()) samples(" ** computedir PDIRV ", pdirv, ni, nj);
}

void wind_directions(FArray<float, 2> &u, FArray<float, 2> &v, const std::function<float(long i, long j)> &lon) {
  const MissingValue missing;
  // Only the part common to both shapes is converted; elements beyond it are untouched.
  const long ni = std::min(u.extent(1), v.extent(1)), nj = std::min(u.extent(2), v.extent(2));
  for (long j = 1; j <= nj; ++j)
    for (long i = 1; i <= ni; ++i) {
      // i and j count from 1 whatever the lower bounds of the arrays, and LON receives these
      // counts: with a lower bound of 0, i = 1 addresses element 0.
      const long iu = u.lbound(1) + i - 1, ju = u.lbound(2) + j - 1;
      const long iv = v.lbound(1) + i - 1, jv = v.lbound(2) + j - 1;
      // Only V carries the missing mark; U stays as it came, so a caller must test V before using
      // the pair.
      if (missing(u(iu, ju)) || missing(v(iv, jv))) {
        v(iv, jv) = missing.value;
        continue;
      }
      // Both components are read before either is written. Components (-1, 0) on the reference
      // longitude with XBETA 0 give 180 + 90 = 270, so V becomes 90, a wind from the east.
      float d = std::atan2(v(iv, jv), u(iu, ju)) * 180.f / kPi;
      d = d - ((lon(i, j) - modd_grid::XLON0) * modd_grid::XRPK - modd_grid::XBETA) + 90.f;
      if (d < 0.f) d += 360.f;
      else if (d > 360.f) d -= 360.f;
      u(iu, ju) = d;
      v(iv, jv) = 360.f - d;
    }
}

bool profile_longitude(int column, float &lon) {
  namespace lh = modd_type_and_lh;
  float x = 0.f, y = 0.f;
  // The model column is tested first, so COLUMN and the section tables play no part when either
  // switch is set. On a false return LON is not written.
  if (rc::L1DT || rc::LUMVMPV) {
    const auto &xx = modd_coord::XXX, &xy = modd_coord::XXY;
    if (!xx.allocated() || !xy.allocated() || lh::NIL < 1 || lh::NIL > xx.extent(1) || lh::NJL < 1 ||
        lh::NJL > xy.extent(1))
      return false;
    x = xx(lh::NIL, 1), y = xy(lh::NJL, 1);
  } else {
    // COLUMN counts only with LPV set; otherwise the point is NPROFILE. The index is checked
    // against both tables because it addresses both.
    const int p = rc::LPV ? column : rc::NPROFILE;
    const auto &dx = modd_coord::XDSX, &dy = modd_coord::XDSY;
    if (!dx.allocated() || !dy.allocated() || p < 1 || p > dx.extent(1) || p > dy.extent(1)) return false;
    x = dx(p, 1), y = dy(p, 1);
  }
  float lat = 0.f;
  sm_latlon_s(modd_grid::XLATORI, modd_grid::XLONORI, x, y, lat, lon);
  return true;
}

namespace {

// Mass-point values of a component staggered along AXIS: means of
// consecutive points, the last point extrapolated from the two before it;
// a value next to a missing one (XSPVAL) is missing.
void to_mass_points(FArray<float, 2> &a, int axis) {
  const MissingValue missing;
  const long n = a.extent(axis);
  const long other = a.extent(axis == 1 ? 2 : 1);
  auto at = [&](long along, long across) -> float & { return axis == 1 ? a(along, across) : a(across, along); };
  for (long m = 1; m <= other; ++m) {
    // A line of one point has no neighbour to average with and keeps its value.
    if (n < 2) continue;
    const float last = at(n, m);
    // Going upwards lets the means replace the values in place: point i + 1 is still the original
    // when point i is computed.
    for (long i = 1; i < n; ++i) {
      const float a = at(i, m), b = at(i + 1, m);
      at(i, m) = missing(a) || missing(b) ? missing.value : (a + b) / 2.f;
    }
    // With two points, the last mass point lies as far beyond the last
    // point as the first mass point lies behind it.
    const float a = n >= 3 ? at(n - 2, m) : at(n - 1, m), b = n >= 3 ? at(n - 1, m) : last;
    // Values 2, 4, 8 give means 3 and 6, then 2 * 6 - 3 = 9. With two values 2 and 4 the mean is 3
    // and the last point becomes 2 * 4 - 3 = 5.
    at(n, m) = missing(a) || missing(b) ? missing.value : 2.f * b - a;
  }
}

// Sine and cosine of an angle in degrees, exactly 0 where they vanish.
void sine_cosine(float degrees, float radians, float &s, float &c) {
  s = std::sin(radians);
  c = std::cos(radians);
  // In single precision the sine of 180 degrees and the cosine of 90 come out tiny but not zero,
  // which would leak a trace of one component into the other.
  if (degrees == 0.f || degrees == 180.f) s = 0.f;
  if (degrees == 90.f || degrees == 270.f) c = 0.f;
}

}  // namespace

void rota(FArray<float, 2> &pu, FArray<float, 2> &pv) {
  if (pu.extent(1) != pv.extent(1) || pu.extent(2) != pv.extent(2))
    throw std::invalid_argument("rota: wind components of different shapes");
  if (modd_memgriuv::NGRIU == 1 && modd_memgriuv::NGRIV == 1) {
    say({" ** Rota  NGRIU=", modd_memgriuv::NGRIU, " NGRIV=", modd_memgriuv::NGRIV,
         " pas de repositionnement sur la grille de masse (deja fait) GRP=",
         support::fit(rc::CGROUP, 16)});
  } else {
    // U is averaged along the first axis and V along the second. This precedes the rotation, which
    // combines the two values of one element and so needs them at the same point.
    to_mass_points(pu, 1);
    to_mass_points(pv, 2);
  }

  // The first matching case gives the angle: XANGULVT in degrees, XANGLECV in radians, else
  // NLANGLE in whole degrees. sine_cosine takes both units, as its exact zeros are recognised in
  // degrees.
  float s = 0.f;
  float c = 1.f;
  if (rc::LCH && (rc::LULM || rc::LULT || rc::LVTM || rc::LVTT) && !rc::LCV) {
    sine_cosine(rc::XANGULVT, rc::XANGULVT * kPi / 180.f, s, c);
  } else if (modd_defcv::LDEFCV2CC) {
    sine_cosine(modd_defcv::XANGLECV / kPi * 180.f, modd_defcv::XANGLECV, s, c);
  } else {
    const float degrees = static_cast<float>(modn_para::NLANGLE);
    sine_cosine(degrees, degrees * kPi / 180.f, s, c);
  }
  trace({" ** rota XANGULVT,ZSANGLE,ZCANGLE ", rc::XANGULVT, s, c});

  for (long j = 1; j <= pu.extent(2); ++j)
    for (long i = 1; i <= pu.extent(1); ++i) {
      // Both results need both components, so the pair is copied before the first is written. At
      // 90 degrees (s = 1, c = 0) the pair (3, 4) becomes 4 along and -3 across.
      const float u = pu(i, j);
      const float v = pv(i, j);
      if (is_missing(u) || is_missing(v)) {
        pu(i, j) = pv(i, j) = modn_ncar::XSPVAL;
        continue;
      }
      pu(i, j) = u * c + v * s;
      pv(i, j) = v * c - u * s;
    }
}

}  // namespace zephlot
