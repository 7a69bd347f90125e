#include "zephlot/graphics/picture_state.hpp"

#include <cstddef>

#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/saved_picture_state.hpp"

namespace {

namespace kept = saved_picture_state;

// Metafile workstations are of category 4 (MO).
bool is_metafile(int wkid) {
  int errind = 0, conid = 0, wtype = 0, category = -1;
  gqwkc_(&wkid, &errind, &conid, &wtype);
  if (errind != 0) return false;
  gqwkca_(&wtype, &errind, &category);
  return errind == 0 && category == 4;
}

}  // namespace

// The library's own entry points, reached through the wrappers below (link
// option --wrap): each output primitive marks the picture as holding
// something; a clear of the metafile ends it.
extern "C" {
void __real_gpl_(int *, float *, float *);
void __real_gpm_(int *, float *, float *);
void __real_gfa_(int *, float *, float *);
void __real_gtx_(float *, float *, char *, std::size_t);
void __real_gca_(float *, float *, float *, float *, int *, int *, int *, int *, int *, int *, int *);
void __real_gflas3_(int *);
void __real_gclrwk_(int *, int *);

void __wrap_gpl_(int *n, float *x, float *y) {
  kept::pending = true;
  __real_gpl_(n, x, y);
}
void __wrap_gpm_(int *n, float *x, float *y) {
  kept::pending = true;
  __real_gpm_(n, x, y);
}
void __wrap_gfa_(int *n, float *x, float *y) {
  kept::pending = true;
  __real_gfa_(n, x, y);
}
void __wrap_gtx_(float *x, float *y, char *text, std::size_t length) {
  kept::pending = true;
  __real_gtx_(x, y, text, length);
}
void __wrap_gca_(float *px, float *py, float *qx, float *qy, int *dimx, int *dimy, int *isc, int *isr,
                 int *dx, int *dy, int *colia) {
  kept::pending = true;
  __real_gca_(px, py, qx, qy, dimx, dimy, isc, isr, dx, dy, colia);
}
// Inserting recorded segments puts their contents into the picture.
void __wrap_gflas3_(int *id) {
  kept::pending = true;
  __real_gflas3_(id);
}
void __wrap_gclrwk_(int *wkid, int *cofl) {
  const bool metafile = is_metafile(*wkid);
  __real_gclrwk_(wkid, cofl);
  if (metafile) {
    if (kept::pending) ++kept::ended;
    kept::pending = false;
  }
}
}

namespace zephlot {

bool picture_pending() { return kept::pending; }
int pictures_ended() { return kept::ended; }

}  // namespace zephlot
