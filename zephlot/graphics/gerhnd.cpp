#include "zephlot/graphics/gerhnd.hpp"

#include "model_files/fatal_stop.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/saved_gerhnd.hpp"

// The library's GKS error state; its third word tells whether error -109
// (an inquiry's own error) is to be counted.
extern "C" int gkeror_[];

namespace {
namespace kept = saved_gerhnd;

constexpr int MAXERR = zephlot::kMaxGksErrors;
}  // namespace

extern "C" void gerhnd_(int *errnr, int *fctid, int *errfil) {
  if (*errnr != -109 || gkeror_[2] == -1) ++kept::MNERR;
  if (kept::MNERR > MAXERR) {
    // Errors have run away: log that instead of the error itself and stop.
    int runaway = -107;
    gerlog_(&runaway, fctid, errfil);
    model_files::fatal_stop();
  }
  gerlog_(errnr, fctid, errfil);
}

namespace zephlot {

int gks_error_count() { return kept::MNERR; }

}  // namespace zephlot
