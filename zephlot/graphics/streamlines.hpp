// The program's streamline set-up and drawing, under the names of the
// package's STINIT and STREAM so that the package's own callers reach them
// too; with the user mappings of streamlines.cpp (mapping.hpp) they make
// the program's version of the streamline package, whose parameters and
// other routines stay the package's.
//
// stinit restricts the grid to a band of rows: with 'SGD' 1 the rows
// NSEUIL to N (the upper layers of a vertical plane), else with NSGD 2 the
// rows 1 to NSEUIL + 1 (its lower layers), else all rows. A row keeps its
// own data coordinate whatever the band, so the mappings place it as
// before; the package sees the band's rows only, so a streamline that
// leaves the band ends there. A band reaching beyond the grid is held
// within it, with a message. A grid (or band) of fewer than 2 columns or
// rows has no cell to draw in: stinit says so and sets nothing up, and the
// stream that follows draws nothing. The work array must hold 2 x columns
// x the band's last row words.
#pragma once

extern "C" {
// The masked-drawing routine that STREAM hands to the area package.
using StreamMaskRoutine = int (*)(float *xcs, float *ycs, int *ncs, int *iai, int *iag, int *nai);

void stinit_(float *u, int *lu, float *v, int *lv, float *p, int *lp, int *m, int *n, float *wrk, int *lw);
void stream_(float *u, float *v, float *p, int *iam, StreamMaskRoutine stumsl, float *wrk);
// The package's own STINIT and STREAM, renamed in the program's copy of the
// archive.
void pkg_stinit_(float *u, int *lu, float *v, int *lv, float *p, int *lp, int *m, int *n, float *wrk, int *lw);
void pkg_stream_(float *u, float *v, float *p, int *iam, StreamMaskRoutine stumsl, float *wrk);
// The package's masked-drawing routine for streamlines.
int stumsl_(float *xcs, float *ycs, int *ncs, int *iai, int *iag, int *nai);
}

namespace zephlot {

// Frees the streamline drawings that follow of the row band left by the
// vertical-plane wind image: NSGD 2 (a border found) becomes 1 (no border).
void end_streamline_band();

}  // namespace zephlot
