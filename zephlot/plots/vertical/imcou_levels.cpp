// Contour levels of the vertical-plane image: the per-variable lookups by
// level mode, the levels of each mode with their labels, the numeric label
// form, the levels of the vertical window, CONPACK's set-up of the field
// and the dash pattern of each level.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/contour_rules.hpp"
#include "zephlot/graphics/contour_work.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/plots/vertical/imcou_stages.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/missing_value.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modd_contour_work.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_imcou_fordiachro.hpp"
#include "zephlot/records/temv.hpp"

namespace zephlot::imcou {

namespace {

namespace nc = modn_ncar;
namespace rc = modd_resolvcar;
namespace pa = modn_para;
namespace pv = modd_pvt;
namespace kept = saved_imcou_fordiachro;
namespace cw = modd_contour_work;

// The levels CONPACK picks for the part of the field inside the vertical
// window (ZZCLV2, ZCLV1, ZCLVN).
void window_levels(Call &c) {
  support::FArray<float, 2> win = c.work;
  const MissingValue missing;
  if (c.kind != Kind::TimeX && c.kind != Kind::TimeY) {
    constexpr float kTolerance = 1.E-11f;
    for (int k = 1; k <= c.nz; ++k)
      for (int i = 1; i <= c.nx; ++i) {
        const float z = i <= temv::kMaxPoints && k <= temv::kMaxLevels ? temv::Z(i, k) : 0.f;
        const bool out = pv::LPRESY ? (z < pa::XHMAX - kTolerance || z > pa::XHMIN + kTolerance)
                                    : (z > pa::XHMAX + kTolerance || z < pa::XHMIN - kTolerance);
        if (out) win(i, k) = missing.value;
      }
  }
  contour::rect(win.data(), c.nx, c.nz);
  c_cppkcl(win.data(), cw::ZRWRK.data(), cw::IWRK.data());
  c_cpgeti("NCL", &c.incl2);
  kept::ZZCLV2.assign(static_cast<std::size_t>(std::max(c.incl2, 0)), 0.f);
  for (int i = 1; i <= c.incl2; ++i) {
    c_cpseti("PAI", i);
    c_cpgetr("CLV", &kept::ZZCLV2[static_cast<std::size_t>(i - 1)]);
  }
  if (c.incl2 >= 1) kept::ZCLV1 = kept::ZZCLV2.front(), kept::ZCLVN = kept::ZZCLV2.back();
}

}  // namespace

bool choose_levels(Call &c) {
  c.zint = c.pint;
  contour::look_up_levels(c, c.ptabv);
  gset_linewidth(1.);
  if (!contour::set_levels(c)) return false;

  contour::set_numeric_labels(8, true);

  // The work copy, and the levels of the vertical window.
  c.work = c.ptabv;
  c_cpsetr("SPV", nc::XSPVAL);
  contour::fit_pieces(c.nx, c.nz);
  c.incl2 = 0;
  if (c.mode <= 0) window_levels(c);
  contour::rect(c.work.data(), c.nx, c.nz);
  contour::pick_levels(c.work.data());
  c.contoured = true;
  if (rc::LCVZOOM && c.mode < 1) {
    c_cpseti("CLS", 0);
    c_cpseti("NCL", c.incl2 > 0 ? c.incl2 : 1);
    for (int i = 1; i <= c.incl2; ++i) {
      c_cpseti("PAI", i);
      c_cpsetr("CLV", kept::ZZCLV2[static_cast<std::size_t>(i - 1)]);
    }
  }
  c_cpgeti("NCL", &c.incl);
  contour::high_low_labels(c.work.data(), nc::NHI, c.incl);
  if (c.mode < 1) contour::label_chosen_levels(c.incl, false);
  contour::read_back_levels(c, false);
  return true;
}

void dash_patterns(Call &c) {
  VerticalImageRecord &r = record();
  r.mode = c.mode;
  r.count = c.incl;
  contour::set_dash_patterns(c.incl, nc::NDOT, r.values, r.labels, r.dashes);
}

}  // namespace zephlot::imcou
