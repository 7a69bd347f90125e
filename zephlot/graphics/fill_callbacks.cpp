#include "zephlot/graphics/fill_callbacks.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/colarea.hpp"
#include "zephlot/records/genf.hpp"
#include "zephlot/records/hacharea.hpp"
#include "zephlot/records/saved_fill_callbacks.hpp"

namespace zephlot {

namespace {

namespace kept = saved_fill_callbacks;

// Rows of patterns 0 to 65.
constexpr std::array<HatchPattern, kLastHatchPattern + 1> kPatterns = [] {
  std::array<HatchPattern, kLastHatchPattern + 1> t{};
  auto row = [&](int p, float spacing, int angle, int dots) { t[static_cast<std::size_t>(p)] = {spacing, angle, dots}; };
  row(2, 0.02f, 0, 1);
  row(3, 0.01f, 0, 1);
  row(4, 0.005f, 0, 1);
  row(5, 0.0025f, 0, 1);
  row(6, 0.009f, 45, 0);
  row(7, 0.009f, 0, 0);
  row(8, 0.009f, 90, 0);
  row(9, 0.009f, -45, 0);
  row(10, 0.009f, -90, 0);
  row(11, 0.0045f, 135, 0);
  row(12, 0.0045f, 0, 0);
  row(13, 0.0045f, 90, 0);
  row(14, 0.0045f, -45, 0);
  row(15, 0.0045f, -90, 0);
  row(16, 0.009f, 135, 0);
  row(17, 0.0045f, 45, 1);
  row(18, 0.02f, 0, 1);
  row(19, 0.01f, 0, 1);
  row(20, 0.005f, 0, 1);
  row(21, 0.0025f, 0, 1);
  for (int p = 22; p <= 26; ++p) row(p, 0.009f, 0, 1);
  for (int p = 27; p <= 31; ++p) row(p, 0.0045f, 0, 1);
  row(32, 0.009f, 0, 1);
  row(33, 0.0045f, 0, 1);
  row(34, 0.00045f, 0, 0);
  row(35, 0.002f, 135, 0);
  row(36, 0.003f, 0, 0);
  row(37, 0.004f, 0, 0);
  row(38, 0.005f, 45, 0);
  row(39, 0.006f, 0, 0);
  row(40, 0.007f, 90, 0);
  row(41, 0.008f, -45, 0);
  row(42, 0.009f, -90, 0);
  row(43, 0.01f, 45, 0);
  row(44, 0.011f, 0, 0);
  row(45, 0.012f, 90, 0);
  row(46, 0.013f, -45, 0);
  row(47, 0.014f, -90, 0);
  row(48, 0.015f, 135, 0);
  row(49, 0.016f, 45, 0);
  for (int k = 0; k < 8; ++k) {
    row(50 + k, 0.001f * static_cast<float>(k + 1), 135, 1);
    row(58 + k, 0.001f * static_cast<float>(k + 1), 135, 1);
  }
  return t;
}();

// Work arrays of SOFTFILL long enough for a polygon of N points: N plus as
// many crossings of a fill line with the boundary as it has points.
void fit_work(std::vector<float> &dst, std::vector<int> &ind, int n) {
  const std::size_t real = 2 * static_cast<std::size_t>(std::max(n, 0));
  const std::size_t integer = 3 * static_cast<std::size_t>(std::max(n, 0));
  if (dst.size() < real) dst.resize(real);
  if (ind.size() < integer) ind.resize(integer);
}

void softfill_parameters(const HatchPattern &row, int angle) {
  c_sfsetr("SP", row.spacing);
  c_sfseti("AN", angle);
  c_sfseti("DO", row.dots);
  c_sfseti("CH", 0);
}

// Pattern P (2 to 65) over the polygon X, Y of N points: the first set of
// lines or dots in user coordinates (SFWRLD, which turns the arrays into
// fractions of the frame) or in fractions of the frame already (SFNORM),
// then the crossing set of a negative angle.
void hatch(int p, float *x, float *y, int n, bool world, std::vector<float> &dst, std::vector<int> &ind) {
  const HatchPattern row = hatch_pattern(p);
  fit_work(dst, ind, n);
  const int nst = static_cast<int>(dst.size()), nnd = static_cast<int>(ind.size());
  softfill_parameters(row, std::abs(row.angle));
  // Dots are markers: they take the colour of the hatching's lines, not
  // whatever marker colour an earlier picture left.
  if (row.dots) gset_marker_colr_ind(gks::line_colour());
  if (doubled_markers(p)) gset_marker_size(2.);
  if (world) c_sfwrld(x, y, n, dst.data(), nst, ind.data(), nnd);
  else c_sfnorm(x, y, n, dst.data(), nst, ind.data(), nnd);
  if (row.angle < 0) {
    c_sfseti("AN", std::abs(row.angle) + 90);
    c_sfnorm(x, y, n, dst.data(), nst, ind.data(), nnd);
  }
}

// Solid fill of the polygon without its closing point.
void solid(int colour, float *x, float *y, int n) {
  if (n - 1 < 3) return;
  gset_fill_colr_ind(colour);
  int points = n - 1;
  gfa_(&points, x, y);
}

}  // namespace

HatchPattern hatch_pattern(int p) {
  if (p < 0 || p > kLastHatchPattern) return {};
  return kPatterns[static_cast<std::size_t>(p)];
}

bool doubled_markers(int p) { return p >= 58 && p <= kLastHatchPattern; }

int contour_area_identifier(const int *iai, const int *iag, int nai, bool &found) {
  found = false;
  int id = 0;
  for (int k = 0; k < nai; ++k)
    if (iag[k] == kContourGroup) {
      found = true;
      id = iai[k];
    }
  return id;
}

int sfillh(float *xcra, float *ycra, int *ncra, int *iaai, int *iagi, int *nagi) {
  int p = -5;
  for (int k = 0; k < *nagi; ++k)
    if (iagi[k] == kContourGroup && iaai[k] > 0) p = hacharea::at(iaai[k]);
  if (p == 1) {
    solid(1, xcra, ycra, *ncra);
  } else if (p >= 2 && p <= kLastHatchPattern && *ncra >= 3) {
    hatch(p, xcra, ycra, *ncra, true, kept::DSTH, kept::INDH);
  }
  gset_marker_size(1.);
  return 0;
}

int ccolr(float *xcra, float *ycra, int *ncra, int *iaai, int *iagi, int *nagi) {
  int c = 0;
  for (int k = 0; k < *nagi; ++k)
    if (iagi[k] == kContourGroup) c = iaai[k] >= 1 ? colarea::at(iaai[k]) : -5;
  if (c >= 1) solid(c, xcra, ycra, *ncra);
  return 0;
}

int sfill(float *xcra, float *ycra, int *ncra, int *iaai, int *iagi, int *nagi) {
  bool found = false;
  const int id = contour_area_identifier(iaai, iagi, *nagi, found);
  if (!found || id != 2 || *ncra < 3) return 0;
  fit_work(kept::DST, kept::IND, *ncra);
  c_sfsetr("SP", 0.008f);
  c_sfseti("AN", 45);
  c_sfseti("DO", 0);
  c_sfseti("CH", 0);
  gset_marker_size(1.);
  c_sfnorm(xcra, ycra, *ncra, kept::DST.data(), static_cast<int>(kept::DST.size()), kept::IND.data(),
           static_cast<int>(kept::IND.size()));
  return 0;
}

void lblbar_fordiachro(int ihov, float xleb, float xreb, float ybeb, float yteb, int nbox, float wsfb,
                       float hsfb, std::span<const int> lfin, int iftp, std::span<const std::string> labels,
                       int lbab) {
  const std::size_t boxes = static_cast<std::size_t>(std::abs(nbox));
  std::vector<int> fill(lfin.begin(), lfin.end());
  fill.resize(std::max(boxes, std::size_t{1}), 0);
  std::vector<const char *> texts;
  for (const std::string &l : labels) texts.push_back(l.c_str());
  const int nlbs = static_cast<int>(texts.size());
  const float width = xreb - xleb;
  // The width the labels are sized for: 0.06, or as much as keeps them
  // inside the frame.
  float sized = width;
  if (ihov != 0 && width < kNarrowBar && genf::NWIDTH <= 7 && nlbs > 0 && lbab != 0 && wsfb < 1.f) {
    float room = kNarrowBar;
    if (lbab == 1) room = (1.f - xleb - wsfb * width) / (1.f - wsfb);
    else if (lbab == 2) room = (xreb - wsfb * width) / (1.f - wsfb);
    else room = 2.f * std::min(0.5f * (xleb + xreb), 1.f - 0.5f * (xleb + xreb));
    sized = std::clamp(room, width, kNarrowBar);
  }
  if (sized <= width) {
    c_lblbar(ihov, xleb, xreb, ybeb, yteb, nbox, wsfb, hsfb, fill.data(), iftp, texts.data(), nlbs, lbab);
    return;
  }
  // The boxes and their outlines as the package draws them for this bar,
  // with blank labels; then the labels alone, sized by the package for the
  // wider bar placed so that its boxes end where the real ones do.
  const std::vector<std::string> blanks(texts.size(), " ");
  std::vector<const char *> blank_texts;
  for (const std::string &b : blanks) blank_texts.push_back(b.c_str());
  c_lblbar(ihov, xleb, xreb, ybeb, yteb, nbox, wsfb, hsfb, fill.data(), iftp, blank_texts.data(), nlbs, lbab);
  float left = xleb + wsfb * (width - sized);  // labels right of the boxes: boxes on the left
  if (lbab == 2) left = xreb + wsfb * (sized - width) - sized;
  else if (lbab != 1) left = 0.5f * (xleb + xreb) - 0.5f * sized;
  kept::labels_only = true;
  c_lblbar(ihov, left, left + sized, ybeb, yteb, -std::abs(nbox), wsfb, hsfb, fill.data(), iftp == 0 ? 1 : iftp,
           texts.data(), nlbs, lbab);
  kept::labels_only = false;
}

}  // namespace zephlot

extern "C" void lbfill_(int *iftp, float *xcra, float *ycra, int *ncra, int *indx) {
  if (saved_fill_callbacks::labels_only) return;
  if (*iftp == 1) {
    zephlot::solid(*indx, xcra, ycra, *ncra);
    return;
  }
  const int p = *indx;
  if (p == 1) {
    zephlot::solid(1, xcra, ycra, *ncra);
  } else if (p >= 2 && p <= zephlot::kLastHatchPattern && *ncra >= 3) {
    // The box in local arrays, as the package's fill routine works on a
    // copy of the bar's corners.
    std::vector<float> x(xcra, xcra + *ncra), y(ycra, ycra + *ncra), dst(1000);
    std::vector<int> ind(1000);
    zephlot::hatch(p, x.data(), y.data(), *ncra, false, dst, ind);
  }
  gset_marker_size(1.);
}
