// Wind arrows drawn with the package's arrow routine DRWVEC, in plotter
// coordinates (FL2INT), and the arrow scale of the sounding chart.
#pragma once

#include <cstddef>

// The arrow block of DRWVEC (common vec1): scale factors of the plotter
// coordinates and the range of lengths drawn as arrows among its words.
extern "C" {
struct Vec1Block {
  float ash, ext;
  int ictrfg, ilab, ioffd, ioffm, isx, isy;
  float rmn, rmx, side, size, xlt, ybt, zmn, zmx;
};
extern Vec1Block vec1_;
void drwvec_(int *m1, int *m2, int *m3, int *m4, const char *label, int *nc, std::size_t label_length);
}

namespace zephlot {

// One wind arrow from (X, Y) in user coordinates for the components U, V:
// an arrow of U*KLEN/SPEED by V*KLEN/SPEED plotter units (each truncated
// toward zero), drawn without label. KLEN and SPEED are those of the scale
// routine called last (echelle, echelleph).
void fleche(float x, float y, float u, float v, int klen, float speed);

// The arrow scale of the sounding chart: SPEED 80 m/s for KLEN = 160
// plotter units of the x resolution; the arrow block's scale factors and
// lengths set for DRWVEC; a 20 m/s sample arrow labelled "20 M/S" under the
// lower right corner of the viewport (label in the chart's user
// coordinates). Leaves the line width at 2 and clipping off.
void echelle(int &klen, float &speed);

// The arrow block's scale factors from the plotter resolution (GETSI):
// 2^(15 - MX) and 2^(15 - MY); and the lengths drawn as arrows, 0 to
// KLEN + 0.01 (a longer one is drawn as a point).
void arrow_block_scale();
void arrow_block_lengths(int klen);

}  // namespace zephlot
