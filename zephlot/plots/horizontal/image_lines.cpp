// Line stage of the horizontal image: labels and isolines, the second
// background pass with the model grid lines, the below-ground mask of
// altitude sections, and the reset of the graphics state at the end.
#include <algorithm>
#include <string>
#include <vector>

#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/bcgrd_fordiachro.hpp"
#include "zephlot/graphics/defenetre.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/plots/horizontal/image_fordiachro.hpp"
#include "zephlot/plots/horizontal/image_stages.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_out.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot {

namespace image {

namespace {
namespace rc = modd_resolvcar;
namespace hach = modd_hach;
constexpr float kMaskedOther = 7777.f;
constexpr float kBelowGroundOddRow = 888.001f;

namespace kept = saved_image_fordiachro;

// The area map of the mask, allocated at the first mask.
std::vector<int> &area_map() {
  if (kept::IIMAP.empty()) kept::IIMAP.assign(kAreaMap, 0);
  return kept::IIMAP;
}
using kept::kFillWork;

// Fill routine of the mask: the areas of the contour group (3) that carry
// identifier 2, the side above the level 888., are hatched with lines at
// 45 degrees 0.008 apart.
int sfill(float *xcs, float *ycs, int *ncs, int *iai, int *iag, int *nai) {
  std::vector<float> &dst = kept::DST;
  std::vector<int> &ind = kept::IND;
  bool below_ground = false;
  for (int k = 0; k < *nai; ++k)
    if (iag[k] == 3 && iai[k] == 2) below_ground = true;
  if (!below_ground || *ncs < 3) return 0;
  c_sfsetr("SP", 0.008f);
  c_sfseti("AN", 45);
  c_sfseti("DO", 0);
  c_sfseti("CH", 0);
  gset_marker_size(1.);
  c_sfnorm(xcs, ycs, *ncs, dst.data(), kFillWork, ind.data(), kFillWork);
  return 0;
}

// Polyline of two points in the current user coordinates.
void segment(float x1, float y1, float x2, float y2) {
  Gpoint points[2] = {{x1, y1}, {x2, y2}};
  Gpoint_list line{2, points};
  gpolyline(&line);
}

}  // namespace

void isolines(Call &c) {
  using namespace modn_ncar;
  if (rc::NVERBIA >= 5) say({"image KNHI=", c.knhi});
  auto &rwrk = kept::ZRWRK;
  auto &iwrk = kept::IWRK;
  if (c.contoured && c.knhi == 0 && c.incl != 0) c_cplbdr(c.ptab.data(), rwrk.data(), iwrk.data());
  if (c.no_valid_value()) {
    record().constant_field_text = constant_field_label();
    c_cpsetc("CFT", record().constant_field_text.c_str());
  }

  const bool white = (superposed_layer(2) && rc::LISOWHI2) || (superposed_layer(3) && rc::LISOWHI3);
  bool left_out = false;
  if (first_layer())
    left_out = (LCOLAREA && !LISO) || (LCOLAREA && (LSPOT || modd_mask3d::LMARKER)) || (hach::LHACH1 && !LISO) ||
               (hach::LGREY && !LISO);
  else
    left_out = !LISO && ((superposed_layer(2) && hach::LHACH2) || (superposed_layer(3) && hach::LHACH3) ||
                         (superposed_layer(4) && hach::LHACH4));
  if (left_out) {
    if (white) gset_text_colr_ind(1);
  } else {
    gset_linewidth(XLWIDTH);
    if (white) {
      gset_linetype(1);
      gset_line_colr_ind(0);
      gset_text_colr_ind(0);
    }
    if (rc::NVERBIA >= 5) say({"image av CPCLDR"});
    if (c.contoured) {
      c_cpcldr(c.ptab.data(), rwrk.data(), iwrk.data());
      record().isolines = true;
    }
    if (rc::NVERBIA >= 5) say({"image ap CPCLDR"});
    if (white) gset_text_colr_ind(1);
  }
  if (c.contoured && c.incl == 0) c_cplbdr(c.ptab.data(), rwrk.data(), iwrk.data());
}

void background_pass2(Call &c) {
  c_set(c.map.vl, c.map.vr, c.map.vb, c.map.vt, c.map.wl, c.map.wr, c.map.wb, c.map.wt, 1);
  gset_linewidth(1.);
  gset_linetype(1);
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  const bool again = first_layer() || (superposed_layer(2) && rc::LISOWHI2) || (superposed_layer(3) && rc::LISOWHI3);
  if (!again) return;
  if (modd_conf::LCARTESIAN) defenetre();
  else bcgrd_fordiachro(2);
  if (modn_ncar::LXY) {
    gset_clip_ind(GIND_NO_CLIP);
    tracexy();
  }
}

void below_ground_mask(Call &c) {
  trace({" ** image AV CTYPHOR.EQ.Z"});
  if (modn_ncar::CTYPHOR.empty() || modn_ncar::CTYPHOR[0] != 'Z' || !first_layer()) return;
  // The mask works on a copy: the caller's field keeps its values.
  support::FArray<float, 2> mask = below_ground_field(c.ptab, c.klref);
  record().masked = true;
  c_cpseti("CLS", 0);
  c_cpseti("HCF", 1);
  c_cpsetc("CFT", " ");
  c_cpseti("NCL", 1);
  c_cpseti("PAI", 1);
  c_cpseti("AIA", 2);
  c_cpseti("AIB", 1);
  c_cpseti("CLU", 1);
  c_cpsetr("SPV", 0.f);
  c_cpsetr("CLV", kBelowGround);
  c_cpsetr("SPV", kMaskedOther);
  if (!c.contoured) return;
  auto &map = area_map();
  c_arinam(map.data(), kAreaMap);
  trace({" ** image AV CPRECT"});
  auto &rwrk = kept::ZRWRK;
  auto &iwrk = kept::IWRK;
  auto &zxwrk = kept::ZXWRK, &zywrk = kept::ZYWRK;
  auto &iaai = kept::IAAI, &iagi = kept::IAGI;
  c_cprect(mask.data(), c.il, c.il, c.jl, rwrk.data(), kRealWork, iwrk.data(), kIntegerWork);
  c_cpclam(mask.data(), rwrk.data(), iwrk.data(), map.data());
  c_cpcldr(mask.data(), rwrk.data(), iwrk.data());
  c_arscam(map.data(), zxwrk.data(), zywrk.data(), kPolygonBuffer, iaai.data(), iagi.data(), kAreaGroups, sfill);
}

void reset(Call &c) {
  gset_clip_ind(GIND_CLIP);
  gks::set(c.map);
  c_cpseti("CLS", 16);
  c_cprset();
  gset_linetype(1);
}

}  // namespace image

support::FArray<float, 2> below_ground_field(const support::FArray<float, 2> &ptab, int klref) {
  using namespace modd_dim1;
  using image::kBelowGround;
  support::FArray<float, 2> mask = ptab;
  if (!mask.allocated()) return mask;
  const int il = static_cast<int>(mask.extent(1)), jl = static_cast<int>(mask.extent(2));
  const auto &zs = modd_coord::XXZS;
  const int g = modd_nmgrid::NMGRID;
  const float level = static_cast<float>(klref);
  if (zs.allocated() && g >= 1 && g <= zs.extent(3))
    for (int j = NJINF; j <= NJSUP; ++j)
      for (int i = NIINF; i <= NISUP; ++i) {
        const int ii = i - NIINF + 1, jj = j - NJINF + 1;
        if (ii > il || jj > jl || i < 1 || j < 1 || i > zs.extent(1) || j > zs.extent(2)) continue;
        if (zs(i, j, g) > level) mask(ii, jj) = kBelowGround;
      }
  for (int j = 1; j <= jl; ++j)
    for (int i = 1; i <= il; ++i) {
      float &v = mask(i, j);
      if (v != kBelowGround) v = image::kMaskedOther;
      else if (j % 2 == 1) v = image::kBelowGroundOddRow;
    }
  return mask;
}

// Model grid lines over the window: those of grid position 4 dotted, then
// those of the field's own grid position in its line type.
void tracexy() {
  using modd_coord::XXX;
  using modd_coord::XXY;
  using namespace modd_dim1;
  if (!XXX.allocated() || !XXY.allocated()) return;
  const int ni = static_cast<int>(XXX.extent(1)), nj = static_cast<int>(XXY.extent(1));
  const int positions = static_cast<int>(std::min(XXX.extent(2), XXY.extent(2)));
  auto x = [&](int i, int g) { return XXX(std::clamp(i, 1, ni), g); };
  auto y = [&](int j, int g) { return XXY(std::clamp(j, 1, nj), g); };
  auto family = [&](int g) {
    if (g < 1 || g > positions) return;
    for (int i = 1; i <= modd_out::NIMAXT; ++i) {
      if (NIINF + i - 1 < 1 || NIINF + i - 1 > ni) continue;
      image::segment(x(NIINF + i - 1, g), y(NJINF, g), x(NIINF + i - 1, g), y(NJSUP, g));
    }
    for (int j = 1; j <= modd_out::NJMAXT; ++j) {
      if (NJINF + j - 1 < 1 || NJINF + j - 1 > nj) continue;
      image::segment(x(NIINF, g), y(NJINF + j - 1, g), x(NISUP, g), y(NJINF + j - 1, g));
    }
  };
  gset_linetype(3);
  family(4);
  switch (modd_nmgrid::NMGRID) {
    case 4: gset_linetype(3); break;
    case 2: gset_linetype(2); break;
    case 3: gset_linetype(4); break;
    case 1: gset_linetype(5); break;
    default: gset_linetype(3); break;
  }
  family(modd_nmgrid::NMGRID);
  gset_linetype(1);
}

}  // namespace zephlot
