// Text string writer: the program's version of the library's WTSTR, which
// the library's own text users (PWRIT, GRIDAL labels, EZMAP labels, the
// arrow-scale texts) reach as well as the program's code.
#pragma once

#include <cstddef>
#include <string_view>

// PX, PY the point in user coordinates; CH the string (drawn with its full
// length LEN); IS the size (0 to 3 select 8, 12, 16, 24 plotter units, other
// values are taken themselves, capped at the plotter resolution); IO the
// orientation in degrees; IC the centring (negative: the point is the left
// end, 0 the centre, positive the right end). The arguments are only read:
// the string is left-adjusted and the point held inside the window on
// copies, so callers may pass constants.
extern "C" void wtstr_(const float *px, const float *py, const char *ch, const int *is, const int *io,
                       const int *ic, std::size_t len);

namespace zephlot {

// The same from C++.
void wtstr(float px, float py, std::string_view text, int size, int orientation, int centring);

// Number of strings written through the program's WTSTR (for checks).
int wtstr_call_count();

}  // namespace zephlot
