// One curve of Y against X for part KLOOP with its axis texts (16
// characters each) and the time span T1..T2 in seconds; the curves of the
// superposed parts are drawn together at the call that completes the
// picture. No picture advance.
#pragma once

#include <string_view>

#include "support/farray.hpp"

namespace zephlot {

void traxy(support::FArray<float, 1> &x, support::FArray<float, 1> &y, int kloop, std::string_view xtitle, std::string_view ytitle, float t1, float t2);

// Number of curves kept for the picture being collected.
int traxy_curve_count();

// Draws the curves kept so far as the whole picture (no picture advance):
// the parts after them were refused, the parts before keep their picture.
void traxy_draw_kept();

// Drops the curves of a picture that will not be completed (a request
// refused or abandoned before its last curve), and its relief part;
// nothing is drawn.
void traxy_discard();

}  // namespace zephlot
