// The curve plots to which the horizontal driver hands a window of one row
// or one column (traxy) and a field along a section line (trahtraxy). They
// live with the curves, whose plots draw horizontal images in turn, so the
// driver reaches them through these callables; the program connects them
// at its start (install_program_routines).
#pragma once

#include <functional>
#include <string_view>

#include "support/farray.hpp"

namespace zephlot::curve_plots {

inline std::function<void(support::FArray<float, 1> &x, support::FArray<float, 1> &y, int kloop,
                          std::string_view xtitle, std::string_view ytitle, float t1, float t2)>
    traxy;
inline std::function<void(int kloop, support::FArray<float, 2> &table, std::string_view text)> trahtraxy;

}  // namespace zephlot::curve_plots
