#include "zephlot/graphics/wtstr.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "support/fixed_text.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/saved_call_counts.hpp"

namespace {

// Character heights of the size codes 0 to 3, in plotter units.
constexpr int kCodedSizes[4] = {8, 12, 16, 24};

// Up vector of a text written at ANGLE degrees anticlockwise from the x
// axis. The remainder keeps the sign of the angle, as the library does.
Gvec up_vector(int angle) {
  const int a = angle % 360;
  const float pi = 3.1415926f;
  switch (a) {
    case 0: return {0.f, 1.f};
    case 90: return {-1.f, 0.f};
    case 180: return {0.f, -1.f};
    case 270: return {1.f, 0.f};
    default: break;
  }
  if (a >= 1 && a <= 179) return {-1.f, 1.f / std::tan(static_cast<float>(a) * pi / 180.f)};
  return {1.f, 1.f / std::tan(static_cast<float>(a) * pi / -180.f)};
}

void error_exit(const char *message, int number) { c_seter(message, number, 1); }

}  // namespace

extern "C" void wtstr_(const float *px, const float *py, const char *ch, const int *is, const int *io,
                       const int *ic, std::size_t len) {
  ++saved_call_counts::wtstr;
  if (c_icfell("WTSTR - UNCLEARED PRIOR ERROR", 1) != 0) return;
  // Working copies: the caller's point and string are never written.
  float x = *px, y = *py;
  std::string text(ch, len);

  c_plotif(0.f, 0.f, 2);
  if (c_icfell("WTSTR", 2) != 0) return;
  const float xn = c_cufx(x);
  if (c_icfell("WTSTR", 3) != 0) return;
  const float yn = c_cufy(y);
  if (c_icfell("WTSTR", 4) != 0) return;

  Gint err = 0, ntran = 0;
  ginq_cur_norm_tran_num(&err, &ntran);
  if (err != 0) return error_exit("WTSTR - ERROR EXIT FROM GQCNTN", 5);
  // Window of the transformation in use; transformation 0 is the unit square.
  Glimit window{0.f, 1.f, 0.f, 1.f};
  if (ntran != 0) {
    Gtran tran{};
    ginq_norm_tran(ntran, &err, &tran);
    if (err != 0) return error_exit("WTSTR - ERROR EXIT FROM GQNT", 6);
    window = tran.win;
    // Normalized device coordinates serve as world coordinates meanwhile.
    gset_win(ntran, &tran.vp);
  }

  Gdouble height = 0.;
  ginq_char_ht(&err, &height);
  if (err != 0) return error_exit("WTSTR - ERROR EXIT FROM GQCHH", 7);
  Gtext_path path{};
  ginq_text_path(&err, &path);
  if (err != 0) return error_exit("WTSTR - ERROR EXIT FROM GQTXP", 8);
  Gvec up{};
  ginq_char_up_vec(&err, &up);
  if (err != 0) return error_exit("WTSTR - ERROR EXIT FROM GQCHUP", 9);
  Gtext_align align{};
  ginq_text_align(&err, &align);
  if (err != 0) return error_exit("WTSTR - ERROR EXIT FROM GQTXAL", 10);

  int exponent = 0;
  c_getusv("YF", &exponent);
  if (c_icfell("WTSTR", 11) != 0) return;
  const float resolution = std::ldexp(1.f, exponent);
  const int size = *is;
  const float units = (size >= 0 && size <= 3) ? static_cast<float>(kCodedSizes[size])
                                               : std::min(static_cast<float>(size), resolution);
  gset_char_ht(units / resolution);
  gset_text_path(GPATH_RIGHT);
  const Gvec new_up = up_vector(*io);
  gset_char_up_vec(&new_up);
  const Gtext_align new_align{static_cast<Ghor_text_align>(std::max(-1, std::min(1, *ic)) + 2), GVERT_HALF};
  gset_text_align(&new_align);

  // A string that ends in blanks is drawn left-adjusted in its full length.
  if (support::len_trim(text) < text.size()) text = support::adjustl(text);
  const Gpoint at{xn, yn};
  gtext(&at, text.c_str());

  gset_char_ht(height);
  gset_text_path(path);
  gset_char_up_vec(&up);
  gset_text_align(&align);
  if (ntran != 0) gset_win(ntran, &window);

  // The pen stays inside the window.
  x = std::clamp(x, std::min(window.x_min, window.x_max), std::max(window.x_min, window.x_max));
  y = std::clamp(y, std::min(window.y_min, window.y_max), std::max(window.y_min, window.y_max));
  c_frstpt(x, y);
  c_icfell("WTSTR", 12);
}

namespace zephlot {

void wtstr(float px, float py, std::string_view text, int size, int orientation, int centring) {
  wtstr_(&px, &py, text.data(), &size, &orientation, &centring, text.size());
}

int wtstr_call_count() { return saved_call_counts::wtstr; }

}  // namespace zephlot
