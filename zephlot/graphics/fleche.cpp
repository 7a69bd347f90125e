#include "zephlot/graphics/fleche.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/integer_part.hpp"
#include "zephlot/graphics/ncarg.hpp"

extern "C" {
// Resolution of the plotter coordinates (no C binding in the library).
void getsi_(int *ix, int *iy);
// The block data that gives the arrow block its start values.
void veldat_();
}

namespace zephlot {

namespace {

// Label of the arrows along the sections and of the sounding chart: a
// character count of 0 draws none.
void arrow(int x1, int y1, int x2, int y2, const std::string &label) {
  int nc = 0;
  drwvec_(&x1, &y1, &x2, &y2, label.c_str(), &nc, label.size());
}

// The end of an arrow from plotter coordinate FROM over D plotter units,
// truncated toward zero. A wind no frame can show (an end no int holds)
// ends twice the longest arrow away, which the arrow routine draws as a
// point; a component that is not a number draws nothing.
std::optional<int> arrow_end(int from, double d, int klen) {
  if (std::isnan(d)) return std::nullopt;
  if (!support::has_int_part(from + std::trunc(d))) d = std::copysign(2. * klen, d);
  return from + static_cast<int>(d);
}

}  // namespace

void arrow_block_scale() {
  // Pulls the arrow block's start values in with the arrow routine.
  [[maybe_unused]] static void (*const start_values)() = &veldat_;
  getsi_(&vec1_.isx, &vec1_.isy);
  vec1_.isx = 1 << std::clamp(15 - vec1_.isx, 0, 30);
  vec1_.isy = 1 << std::clamp(15 - vec1_.isy, 0, 30);
}

void arrow_block_lengths(int klen) {
  vec1_.zmn = 0.f;
  vec1_.zmx = static_cast<float>(klen) + 0.01f;
}

void fleche(float x, float y, float u, float v, int klen, float speed) {
  int ix = 0, iy = 0;
  c_fl2int(x, y, &ix, &iy);
  const float k = static_cast<float>(klen);
  const std::optional<int> ix2 = arrow_end(ix, u * k / speed, klen), iy2 = arrow_end(iy, v * k / speed, klen);
  if (!ix2 || !iy2) return;
  c_vvseti("VPO", 1);
  arrow(ix, iy, *ix2, *iy2, "AAAAAAAAAA");
}

void echelle(int &klen, float &speed) {
  speed = 80.f;
  arrow_block_scale();
  klen = 160 * vec1_.isx;
  arrow_block_lengths(klen);
  gset_clip_ind(GIND_NO_CLIP);
  const gks::Mapping m = gks::getset();
  int ix = 0, iy = 0;
  c_fl2int(c_cfux(m.vr - 0.05f), c_cfuy(m.vb - 0.04f), &ix, &iy);
  const std::string label = support::adjustl(support::format("(I2,' M/S    ')", {static_cast<int>(0.25f * speed)}));
  char saved[2] = {0, 0};
  c_pcgetc("FC", saved, 2);
  c_pcsetc("FC", "?");
  arrow(ix, iy, ix + klen / 4, iy, label);
  gset_linewidth(1.);
  c_plchhq(25.555323f, -1.4807138f, std::string(support::trim_right(label)).c_str(), 7.f, 0.f, 0.f);
  gset_linewidth(2.);
  c_sflush();
  vec1_.ictrfg = 1;
  c_pcsetc("FC", static_cast<const char *>(saved));
}

}  // namespace zephlot
