// Contour levels of the horizontal image: the per-variable lookups by level
// mode, the line width and first background pass, the levels of each mode
// with the labelled ones, the numeric label form and CONPACK's set-up of
// the field up to the level count and the dash patterns.
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model_files/modd_conf.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/bcgrd_fordiachro.hpp"
#include "zephlot/graphics/contour_rules.hpp"
#include "zephlot/graphics/defenetre.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/plots/horizontal/image_stages.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modd_contour_work.hpp"

namespace zephlot::image {

namespace {
namespace rc = modd_resolvcar;
namespace ha = modd_hach;
namespace kept = saved_image_fordiachro;
namespace cw = modd_contour_work;
namespace su = modd_super;
namespace nc = modn_ncar;

}  // namespace

void prepare_levels(Call &c) {
  contour::look_up_levels(c, c.ptab);
  if (c.mode == 2 && rc::NVERBIA >= 6) {
    std::vector<support::Item> trace{" IMAGE YTEXT,ILE,ZISOLEVP ", c.ytext, c.ile};
    for (int k = 0; k < std::min(c.ile, kLevelTable); ++k) trace.emplace_back(c.listed[static_cast<std::size_t>(k)]);
    say(trace);
  }
}

void width_and_background(Call &c) {
  if (modd_conf::LCARTESIAN) c.zvldef = 0.1f, c.zvrdef = 0.9f, c.zvbdef = 0.1f, c.zvtdef = 0.9f;
  else c.zvldef = 0.05f, c.zvrdef = 0.95f, c.zvbdef = 0.05f, c.zvtdef = 0.95f;
  c.zd = c.zvldef;
  contour::layer_line_width();
  bool background = false;
  if (!su::LSUPER) {
    kept::IH = 0;
    kept::IHT = 0;
    background = true;
  } else if (su::NSUPER == 1) {
    kept::IH = 0;
    kept::IHT = static_cast<int>(ha::LHACH2) + static_cast<int>(ha::LHACH3) + static_cast<int>(ha::LHACH4);
    background = true;
  }
  if (background) {
    if (modd_conf::LCARTESIAN) defenetre();
    else bcgrd_fordiachro(1);
  }
  trace({" ** image AV CALL GSLWSC(1.)"});
  gset_linewidth(1.);
}

bool choose_levels(Call &c) { return contour::set_levels(c); }

void contour_setup(Call &c) {
  trace({" ** image AV CASE(NIOFFD)", nc::NIOFFD});
  contour::set_numeric_labels(9, false);
  gset_clip_ind(GIND_CLIP);
  c_cpseti("MAP", 4);
  c_cpseti("SET", 0);
  c_cpsetr("SPV", nc::XSPVAL);
  trace({" ** image AV CPRECT(PTAB,IM,IM", c.il, c.jl});

  // CONPACK needs at least two points in each direction.
  c.contoured = c.il >= 2 && c.jl >= 2;
  if (!c.contoured) {
    say({" image_fordiachro : fenetre de ", c.il, " x ", c.jl,
         " points, trop petite pour des isolignes (2 x 2 au moins)"});
    c.incl = 0;
  } else {
    contour::fit_pieces(c.il, c.jl);
    contour::rect(c.ptab.data(), c.il, c.jl);
    c.incl = contour::pick_levels(c.ptab.data());
    contour::high_low_labels(c.ptab.data(), c.knhi, c.incl);
  }

  // Labels of the levels the package chose.
  if (c.mode < 0) contour::label_chosen_levels(c.incl, layer_number() == 1);

  // Dash patterns, and the record of the levels as CONPACK holds them.
  ImageRecord &r = record();
  r.mode = c.mode;
  r.count = c.incl;
  r.contoured = c.contoured;
  c_cpgeti("NEU", &r.neu);
  c_cpgeti("NSD", &r.nsd);
  contour::set_dash_patterns(c.incl, c.kndot, r.values, r.labels, r.dashes);
}

}  // namespace zephlot::image
