// AUTOGRAPH's one-call curve plot, the program's version.
#include "zephlot/graphics/autograph.hpp"

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_resolvcar_requests.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_call_counts.hpp"

extern "C" {
// AUTOGRAPH's set-up of a graph from the curve's points (no C binding).
void agezsu_(int *ityp, float *xdra, float *ydra, int *idxy, int *many, int *npts, const char *glab, int *iivx,
             int *iiex, int *iivy, int *iiey, std::size_t glab_length);
// Draws the background from what agezsu_ has set up, so it must follow that call.
void agback_();
void agcurv_(float *xvec, int *iiex, float *yvec, int *iiey, int *nexy, int *kdsh);
}

namespace {

namespace rc = modd_resolvcar;

// Colour of a spectrum curve: the phase spectra, then the first two N
// indices.
int spectrum_colour() {
  if (rc::LPHALO || rc::LPHAO) return 4;
  if (rc::NLOOPN == 1) return 3;
  if (rc::NLOOPN == 2) return 2;
  return 1;
}

}  // namespace

// The last argument is the character length a Fortran caller passes by value after the others; a
// C++ caller has to supply it too.
extern "C" void ezxy_(float *xdra, float *ydra, int *npts, const char *glab, std::size_t glab_length) {
  ++saved_call_counts::ezxy;
  int iset = 0, ifra = 0;
  c_aggeti("SET.", &iset);
  c_aggeti("FRAME.", &ifra);
  zephlot::trace({" EZXY ISET IFRA CTYPE LCOLINE", iset, ifra, modd_type_and_lh::CTYPE, modn_ncar::LCOLINE});
  // Fortran takes its arguments by address, so even constants need variables. With many at 1, npts
  // serves both as row length and as point count.
  int ityp = 2, one = 1, iivx = 0, iiex = 0, iivy = 0, iiey = 0;
  agezsu_(&ityp, xdra, ydra, npts, &one, npts, glab, &iivx, &iiex, &iivy, &iiey, glab_length);
  agback_();
  // Four characters are compared, so blanks padding CTYPE do not matter.
  const bool coloured = modd_type_and_lh::CTYPE.substr(0, 4) == "SPXY" && modn_ncar::LCOLINE;
  // Set after agback_, so the background keeps the pen of the caller.
  if (coloured) {
    gset_linewidth(2.);
    gset_line_colr_ind(spectrum_colour());
  }
  if (iset >= 0) {
    int kdsh = 1;
    agcurv_(xdra, &one, ydra, &one, npts, &kdsh);
  }
  if (coloured) {
    // Pen moves still buffered must go out first, or the end of the curve would take width 1 and
    // colour 1.
    c_sflush();
    zephlot::say({" LSPO,LOSPLO,LSPLO,LPHALO,LPHAO ", rc::LSPO, rc::LOSPLO, rc::LSPLO, rc::LPHALO, rc::LPHAO});
    gset_linewidth(1.);
    gset_line_colr_ind(1);
  }
  if (ifra == 1) frame_();
}
