// STREAMLINES' user mapping, its inverse and the tangent angle (supplied
// together as the package holds them in one object), and the set-up and
// drawing of the streamlines over a band of rows: the program's versions.
#include "zephlot/graphics/streamlines.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/mapping.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_call_counts.hpp"
#include "zephlot/records/saved_streamlines.hpp"
#include "zephlot/records/temh.hpp"
#include "zephlot/records/temv.hpp"
#include "zephlot/records/missing_value.hpp"

namespace {

using zephlot::mapping::at;
using zephlot::mapping::nearest;
using zephlot::mapping::truncated;
using zephlot::mapping::z_at;
using zephlot::say;
using zephlot::trace;

bool mapping4() { return stmap_[0] == 4; }

// Number of regular heights of vertical-plane streamlines that the table
// holds.
int regular_height_count() {
  const auto &z = modd_resolvcar::XZSTR;
  if (!z.allocated()) return 0;
  return std::clamp(modd_resolvcar::NZSTR, 0, static_cast<int>(z.extent(1)));
}

// Position of VALUE in the increasing values T(M) for M = FIRST..LAST (T
// read up to T(min(M+1, N))): M when equal to T(M), M plus the fraction
// when between T(M) and T(M+1). False when no M matches.
template <class T>
bool search(float value, T t, int first, int last, int n, float &position) {
  for (int m = first; m <= last; ++m) {
    const float tm = t(m);
    if (value == tm) {
      position = static_cast<float>(m);
      return true;
    }
    const int next = std::min(m + 1, n);
    if (tm <= value && value < t(next)) {
      position = static_cast<float>(m) + (value - tm) / (t(next) - tm);
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" void stumxy_(float *xda, float *yda, float *xus, float *yus, int *ist) {
  ++saved_call_counts::stumxy;
  *ist = 0;
  if (!mapping4()) return;
  const bool vertical = logi::LOGI(1);
  const auto &xtab = vertical ? temv::X : temh::X;
  const int nx = vertical ? temv::NX : temh::NX;

  int i = truncated(*xda);
  if (i <= 0 || i > nx) {
    say({vertical ? " **stumxy  AV IX= XDA bizarre IX INX " : " **stumxy  AV IX= XDA bizarre IX IIMAX ", *xda, i, nx});
    // The nearest column, kept within the table (a point just left of the
    // first column rounds to 0).
    i = std::clamp(nearest(*xda), 1, std::max(nx, 1));
    say({vertical ? " **stumxy  AP IX= XDA bizarre IX " : " **stumxy  AP IX=XDA bizarre IX ", *xda, i});
  }
  const float fx = *xda - static_cast<float>(i);
  const float x1 = at(xtab, std::max(i, 1), nx);
  const float x2 = at(xtab, std::min(i + 1, nx), nx);
  *xus = x1 + (x2 - x1) * fx;

  const int j = truncated(*yda);
  const float fy = *yda - static_cast<float>(j);
  if (vertical) {
    const int nzstr = regular_height_count();
    if (modd_resolvcar::LINTERPOLSTR && nzstr > 0) {
      const auto &zstr = modd_resolvcar::XZSTR;
      const float z1 = at(zstr, std::max(j, 1), nzstr);
      const float z2 = at(zstr, std::min(j + 1, nzstr), nzstr);
      *yus = z1 + (z2 - z1) * fy;
      trace({" **stum** YDA,IY,ZW1,ZW2,ZR,NZSTR ", *yda, j, z1, z2, *yus, nzstr});
    } else {
      const int nz = temv::NZ;
      const int i1 = std::min(i + 1, nx);
      const int j1 = std::min(j + 1, nz);
      const float a = z_at(i, j, nx, nz), b = z_at(i, j1, nx, nz);
      const float c = z_at(i1, j, nx, nz), d = z_at(i1, j1, nx, nz);
      const float p = a + (b - a) * fy;
      const float q = c + (d - c) * fy;
      *yus = p + (q - p) * fx;
      trace({" **stum** YDA,IY,ZW1,ZW2,ZW3,ZW4,Z1,Z2,ZR,INY ", *yda, j, a, b, c, d, p, q, *yus, nz});
    }
  } else {
    const float y1 = at(temh::Y, std::max(j, 1), temh::NY);
    const float y2 = at(temh::Y, std::min(j + 1, temh::NY), temh::NY);
    *yus = y1 + (y2 - y1) * fy;
  }
  trace({" ***stumxy... xda,yda,xus,yus ", *xda, *yda, *xus, *yus});
}

extern "C" void stuixy_(float *xus, float *yus, float *xda, float *yda, int *ist) {
  ++saved_call_counts::stuixy;
  if (!mapping4()) return;
  *ist = 0;
  const zephlot::MissingValue missing;
  if (!logi::LOGI(1)) {
    const int nx = std::clamp(temh::NX, 0, temh::kMaxPoints);
    const int ny = std::clamp(temh::NY, 0, temh::kMaxPoints);
    search(*xus, [](int m) { return temh::X(m); }, 1, nx, nx, *xda);
    search(*yus, [](int m) { return temh::Y(m); }, 1, ny, ny, *yda);
  } else {
    const int nx = std::clamp(temv::NX, 0, temv::kMaxPoints);
    const int nz = std::clamp(temv::NZ, 0, temv::kMaxLevels);
    // How XUS was found: on column I1, or between I1 and I2 at weight F.
    int i1 = 0, i2 = 0;
    float f = 0.f;
    bool found = false;
    for (int m = 1; m <= nx && !found; ++m) {
      const int next = std::min(m + 1, nx);
      if (*xus == temv::X(m)) {
        *xda = static_cast<float>(m);
        i1 = i2 = m;
        found = true;
      } else if (temv::X(m) <= *xus && *xus < temv::X(next)) {
        i1 = m;
        i2 = next;
        f = (*xus - temv::X(i1)) / (temv::X(i2) - temv::X(i1));
        *xda = static_cast<float>(m) + f;
        found = true;
      }
    }
    const int nzstr = regular_height_count();
    if (modd_resolvcar::LINTERPOLSTR && nzstr > 0) {
      search(*yus, [](int m) { return modd_resolvcar::XZSTR(m); }, 1, nzstr - 1, nzstr, *yda);
    } else if (!found) {
      *yda = missing.value;
      *ist = -2;
      return;
    } else if (i1 == i2) {
      if (*yus < z_at(i1, 2, nx, nz)) {
        *xda = *yda = missing.value;
        return;
      }
      search(*yus, [&](int m) { return temv::Z(i1, m); }, 2, nz - 1, nz, *yda);
    } else {
      auto level = [&](int m) { return temv::Z(i1, m) + f * (temv::Z(i2, m) - temv::Z(i1, m)); };
      const float bottom = z_at(i1, 2, nx, nz) + f * (z_at(i2, 2, nx, nz) - z_at(i1, 2, nx, nz));
      if (*yus < bottom) {
        *xda = *yda = missing.value;
        trace({" stui*** YUS < ZW5M ", *yus, bottom});
        return;
      }
      for (int m = 2; m <= nz - 1; ++m) {
        const float zl = level(m);
        const float zu = level(std::min(m + 1, nz));
        if (zl <= *yus && *yus < zu) {
          *yda = static_cast<float>(m) + (*yus - zl) / (zu - zl);
          break;
        }
      }
    }
  }
  trace({" +++STUIXY(XUS,YUS,XDA,YDA,IST) ", *xus, *yus, *xda, *yda, *ist});
}

// Mapping 4: the direction on the plot is that of the interpolated grid
// components.
extern "C" void stumta_(float * /*xda*/, float * /*yda*/, float * /*xus*/, float * /*yus*/, float * /*xnd*/,
                        float * /*ynd*/, float *du, float *dv, float *ta, int *ist) {
  ++saved_call_counts::stumta;
  if (!mapping4()) return;
  *ist = 0;
  *ta = std::atan2(*dv, *du);
}

extern "C" void seter_(const char *message, int *nerr, int *iopt, std::size_t length);

namespace {

namespace rc = modd_resolvcar;
namespace kept = saved_streamlines;

// The caller's 'YC1' and 'YCN' again, once the band's drawing is over.
void restore_band_y() {
  if (!kept::band_y) return;
  c_stsetr("YC1", kept::yc1);
  c_stsetr("YCN", kept::ycn);
  kept::band_y = false;
}

// A recoverable error of the package's error routine, as the package's
// STINIT reports its own.
void package_error(const char *message, int number) {
  const std::string text(message);
  int nerr = number, iopt = 1;
  seter_(text.c_str(), &nerr, &iopt, text.size());
}

}  // namespace

extern "C" void stinit_(float *u, int *lu, float *v, int *lv, float *p, int *lp, int *m, int *n, float *wrk,
                        int *lw) {
  ++saved_call_counts::stinit;
  restore_band_y();
  kept::ready = false;
  kept::first_row = kept::last_row = 0;
  kept::offset_u = kept::offset_v = kept::offset_p = 0;
  // Arrays narrower than the columns asked: the package's own error.
  if (*lu < *m || *lv < *m) {
    pkg_stinit_(u, lu, v, lv, p, lp, m, n, wrk, lw);
    return;
  }
  const int columns = std::min({*lu, *lv, *m});
  int sgd = 0;
  c_stgeti("SGD", &sgd);
  int first = 1, last = *n;
  trace({" **stinit AV ISGD,IYD1,IYDN NSEUIL ", sgd, first, last, rc::NSEUIL});
  if (sgd == 1) first = rc::NSEUIL;
  else if (rc::NSGD == 2) last = rc::NSEUIL + 1;
  trace({" **stinit ISGD,IYD1,IYDN ", sgd, first, last, rc::NSEUIL});
  if (first < 1 || last > *n) {
    say({" STINIT : bande de lignes ", first, " a ", last, " hors de la grille de ", *n,
         " lignes ; ramenee dans la grille (NSEUIL=", rc::NSEUIL, ")"});
    first = std::clamp(first, 1, std::max(*n, 1));
    last = std::clamp(last, 1, std::max(*n, 1));
  }
  const int rows = last - first + 1;
  if (columns < 2 || rows < 2) {
    say({" STINIT : grille de ", columns, " colonne(s) et ", std::max(rows, 0),
         " ligne(s) ; il en faut 2 au moins dans chaque direction : pas de lignes de courant"});
    return;
  }
  if (static_cast<long>(*lw) < 2L * columns * last) {
    package_error("STINIT - WRK ARRAY DIMENSION EXCEEDED", 2);
    return;
  }
  kept::first_row = first;
  kept::last_row = last;
  if (first != 1 || last != *n) {
    // The band's rows keep the data coordinates they have in the whole
    // grid: row j lies at y1 + (j - 1) (yn - y1) / (N - 1).
    float yc1 = 0.f, ycn = 0.f;
    c_stgetr("YC1", &yc1);
    c_stgetr("YCN", &ycn);
    const float y1 = yc1 == ycn ? 1.f : yc1, yn = yc1 == ycn ? static_cast<float>(*n) : ycn;
    const float step = (yn - y1) / static_cast<float>(*n - 1);
    kept::yc1 = yc1;
    kept::ycn = ycn;
    kept::band_y = true;
    c_stsetr("YC1", y1 + static_cast<float>(first - 1) * step);
    c_stsetr("YCN", y1 + static_cast<float>(last - 1) * step);
  }
  kept::offset_u = static_cast<long>(first - 1) * *lu;
  kept::offset_v = static_cast<long>(first - 1) * *lv;
  kept::offset_p = *lp > 0 ? static_cast<long>(first - 1) * *lp : 0;
  int band_rows = rows;
  pkg_stinit_(u + kept::offset_u, lu, v + kept::offset_v, lv, p + kept::offset_p, lp, m, &band_rows, wrk, lw);
  kept::ready = true;
}

extern "C" void stream_(float *u, float *v, float *p, int *iam, StreamMaskRoutine stumsl, float *wrk) {
  ++saved_call_counts::stream;
  if (!kept::ready) {
    say({" STREAM : aucune grille de lignes de courant preparee par STINIT : rien n'est trace"});
    return;
  }
  pkg_stream_(u + kept::offset_u, v + kept::offset_v, p + kept::offset_p, iam, stumsl, wrk);
  restore_band_y();
}

namespace zephlot {

void end_streamline_band() {
  if (rc::NSGD == 2) rc::NSGD = 1;
}

}  // namespace zephlot
