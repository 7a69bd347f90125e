// The program's one-call curve plot, under the name of the package's EZXY
// so that the package's own callers reach it too: the package's graph of
// one curve (set-up from the points, background, curve, and the picture
// advanced when 'FRAME.' is 1), with the curves of spectra coloured. When
// the loaded group is of type SPXY and LCOLINE is set, the curve is drawn
// with line width 2 in colour 4 for a phase spectrum (LPHALO, LPHAO), else
// 3 for N index 1, 2 for N index 2, 1 otherwise; width 1 and colour 1 are
// back afterwards. With 'SET.' negative only the background is drawn.
#pragma once

#include <cstddef>

extern "C" void ezxy_(float *xdra, float *ydra, int *npts, const char *glab, std::size_t glab_length);
