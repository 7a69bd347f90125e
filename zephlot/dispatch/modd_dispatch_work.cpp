/*
 * Frees the dispatcher's shared work storage, tests that it is free and restores the start values;
 * a release alone leaves YTEXTE, the recorded parts and keep_extremes untouched.
 */
#include "zephlot/dispatch/modd_dispatch_work.hpp"

#include "zephlot/records/modd_resolvcar.hpp"

namespace modd_dispatch_work {

namespace {

template <class Array>
void release(Array &a) {
  // The test lets a release be repeated: after a failure return has released the arrays,
  // oper_process releases them again.
  if (a.allocated()) a.deallocate();
}

}  // namespace

void release_work_arrays() {
  release(ZWORK3D), release(ZWORK1D), release(ZWORKT), release(ZTEM1D), release(ZWORKZ), release(ZWORKY), release(ZTEMCV), release(ZTEM2D);
  release(ZTEM1), release(ZTEMV), release(ZSTAB), release(ZPROVI), release(ZPROVI2), release(ZWORK3V);
  release(modd_resolvcar::XPRDAT);
  // The unnamed temporary takes over the columns and is destroyed at the end of this statement,
  // leaving ZWORKCOLUMNS as default-constructed.
  model_files::GridColumns().swap(ZWORKCOLUMNS);
}

// Must list the same arrays as release_work_arrays.
bool work_arrays_released() {
  return !ZWORK3D.allocated() && !ZWORK1D.allocated() && !ZWORKT.allocated() && !ZTEM1D.allocated() &&
         !ZWORKZ.allocated() && !ZWORKY.allocated() && !ZTEMCV.allocated() &&
         !ZTEM2D.allocated() && !ZTEM1.allocated() && !ZTEMV.allocated() && !ZSTAB.allocated() &&
         !ZPROVI.allocated() && !ZPROVI2.allocated() && !ZWORK3V.allocated() &&
         !modd_resolvcar::XPRDAT.allocated() && !ZWORKCOLUMNS.allocated();
}

void reset() {
  release_work_arrays();
  YTEXTE.assign(40, ' ');
  parts_given.clear();
  keep_extremes = false;
}

}  // namespace modd_dispatch_work
