#include "zephlot/graphics/gerhnd.hpp"

#include <cstdio>
#include <string>

#include "model_files/fatal_stop.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/package_errors.hpp"
#include "zephlot/records/saved_gerhnd.hpp"

// The library's GKS error state; its third word tells whether error -109
// (an inquiry's own error) is to be counted.
extern "C" int gkeror_[];
// Flushes a Fortran unit (the library's error logger writes to one).
extern "C" void _gfortran_flush_i4(int *unit);

namespace {
namespace kept = saved_gerhnd;

constexpr int MAXERR = zephlot::kMaxGksErrors;

// Logs the error through the library's logger, in its place among the
// program's own lines: what the program wrote is flushed first, and the
// logger's unit after it.
void log_error(int *errnr, int *fctid, int *errfil) {
  std::fflush(stdout);
  gerlog_(errnr, fctid, errfil);
  _gfortran_flush_i4(errfil);
}

}  // namespace

extern "C" void gerhnd_(int *errnr, int *fctid, int *errfil) {
  const bool counted = *errnr != -109 || gkeror_[2] == -1;
  if (counted) ++kept::MNERR;
  if (kept::MNERR > MAXERR) {
    // Errors have run away: log that instead of the error itself and stop.
    int runaway = -107;
    log_error(&runaway, fctid, errfil);
    model_files::fatal_stop();
  }
  log_error(errnr, fctid, errfil);
  // A picture whose drawing keeps failing is abandoned before the errors
  // run away.
  if (counted && zephlot::picture_guarded() && ++kept::PICTURE_ERRORS > zephlot::kMaxGksErrorsPerPicture) {
    kept::PICTURE_ERRORS = 0;
    zephlot::graphics_package_stop({" **zephlot : plus de " + std::to_string(zephlot::kMaxGksErrorsPerPicture) +
                                    " erreurs GKS dans cette image"});
  }
}

namespace zephlot {

int gks_error_count() { return kept::MNERR; }

void gks_errors_new_picture() { kept::PICTURE_ERRORS = 0; }

}  // namespace zephlot
