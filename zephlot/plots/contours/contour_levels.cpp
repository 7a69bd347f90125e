// The levels of a contour image: the line width of the layer, the field
// handed to CONPACK, the per-variable lookups by level mode, CONPACK's
// level parameters and the labels of the levels it chose, the read-back of
// the levels with their labels, and their header line on the listing.
#include <limits>
#include <string>

#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/per_variable_lookups.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/plots/contours/contour_stages.hpp"
#include "zephlot/records/modd_contour_work.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot::contour {

namespace {
namespace nc = modn_ncar;
namespace rc = modd_resolvcar;
namespace su = modd_super;
namespace cw = modd_contour_work;
}  // namespace

// Both lists are first filled with the end mark, so a mode that does not use one leaves it empty.
// A mode outside 0 to 3 looks nothing up but is still recorded.
void look_up_levels(Image &im, const support::FArray<float, 2> &field) {
  im.listed.assign(kLevelTable, rc::kListEnd);
  im.reference.assign(kLevelTable, rc::kListEnd);
  std::string key(support::trim_right(im.ytext));
  switch (nc::NIMNMX) {
    case 0:
    case 1:
      rc::LISOK = false;
      im.zmin = im.zmax = 0.f;
      readmnmxint_iso(nc::NIMNMX, key, im.zmin, im.zmax, im.zint);
      rc::LISOK = false;
      break;
    case 2:
      readxisolevp(key, im.ile, im.listed);
      break;
    case 3: {
      const ValidExtremes e = valid_extremes(field);
      // With no valid value the bounds are passed inverted, least above greatest, which no real
      // field can produce.
      const float least = e.any ? e.min : std::numeric_limits<float>::max();
      const float greatest = e.any ? e.max : -std::numeric_limits<float>::max();
      readrefint_iso(key, least, greatest, im.zint, im.reference);
      break;
    }
    default:
      break;
  }
  im.mode = nc::NIMNMX;
}

bool set_levels(Image &im) {
  LevelChoice choice;
  choice.mode = im.mode;
  choice.zmin = im.zmin, choice.zmax = im.zmax, choice.zint = im.zint;
  choice.reference = im.reference;
  choice.variable = im.listed;
  choice.cmn = im.plane.cmn, choice.cmx = im.plane.cmx;
  if (!set_contour_levels(choice, im.ytext, im.plane.routine)) return false;
  // Mode and interval are copied back because set_contour_levels may change them in choice; on
  // failure the image keeps its own.
  im.mode = choice.mode;
  im.zint = choice.zint;
  return true;
}

void read_level(Image &im, int j) {
  float v = 0.f;
  // PAI must come first, since CLV is read from the selected level. Here j counts from 1 and must
  // lie within the size given by clear_levels.
  c_cpseti("PAI", j);
  c_cpgetr("CLV", &v);
  im.zlev[static_cast<std::size_t>(j - 1)] = v;
  std::string label;
  genformat_fordiachro(v, label);
  im.labels[static_cast<std::size_t>(j - 1)] = support::fit(support::adjustl(label), kLabelLength);
}

void clear_levels(Image &im) {
  im.zlev.assign(static_cast<std::size_t>(std::max(im.incl, 0)), 0.f);
  im.labels.assign(im.zlev.size(), std::string(kLabelLength, ' '));
}

void read_back_levels(Image &im, bool areas) {
  clear_levels(im);
  for (int j = 1; j <= im.incl; ++j) {
    if (areas) {
      // Level j separates area j below from area j + 1 above. Three levels thus give areas 1 to 4,
      // the same numbers that index the area colours.
      c_cpseti("PAI", j);
      c_cpseti("AIB", j);
      c_cpseti("AIA", j + 1);
    }
    read_level(im, j);
  }
}

void label_chosen_levels(int incl, bool announce) {
  for (int j = 1; j <= incl; ++j) {
    float v = 0.f;
    c_cpseti("PAI", j);
    // CLU 1 draws the line without labels and 3 draws it with them; each level is reset to 1
    // first, so that only those accepted by labelled_level are labelled.
    c_cpsetr("CLU", 1.f);
    c_cpgetr("CLV", &v);
    if (labelled_level(j, v, layer_number(), announce)) c_cpsetr("CLU", 3.f);
  }
}

// A negative width means not set. Outside superposition XLW1 wins over XLW, and XLW over the
// default. In a superposition each call advances NSUPER, so it must be called once per layer; from
// the fifth layer on the default holds.
void layer_line_width() {
  nc::XLWIDTH = nc::XLWDEF;
  auto first_widths = [] {
    if (nc::XLW >= 0.f) nc::XLWIDTH = nc::XLW;
    if (rc::XLW1 >= 0.f) nc::XLWIDTH = rc::XLW1;
  };
  if (!su::LSUPER) {
    first_widths();
    return;
  }
  ++su::NSUPER;
  switch (su::NSUPER) {
    case 1: first_widths(); break;
    case 2: if (rc::XLW2 >= 0.f) nc::XLWIDTH = rc::XLW2; break;
    case 3: if (rc::XLW3 >= 0.f) nc::XLWIDTH = rc::XLW3; break;
    case 4: if (rc::XLW4 >= 0.f) nc::XLWIDTH = rc::XLW4; break;
    default: break;
  }
}

// Call this before rect: CONPACK takes RWC into account from there on, and rect passes the sizes
// of the arrays fitted here.
void fit_pieces(int nx, int ny) {
  const int rwc = contour_piece_points(nx, ny);
  c_cpseti("RWC", rwc);
  fit_work_arrays(rwc);
}

void rect(float *field, int nx, int ny) {
  c_cprect(field, nx, nx, ny, cw::ZRWRK.data(), static_cast<int>(cw::ZRWRK.size()), cw::IWRK.data(),
           static_cast<int>(cw::IWRK.size()));
}

int pick_levels(float *field) {
  // CWM scales CONPACK's character widths relative to 0.01, so an XSIZEL of 0.015 gives 1.5.
  c_cpsetr("CWM", nc::XSIZEL / 0.01f);
  c_cppkcl(field, cw::ZRWRK.data(), cw::IWRK.data());
  int incl = 0;
  // The count is read only after CPPKCL, which is what settles the levels.
  c_cpgeti("NCL", &incl);
  return incl;
}

// Draws only for knhi 0 and at least one level; the case without levels belongs to no_level_label.
void high_low_labels(float *field, int knhi, int incl) {
  if (knhi == 0 && incl != 0) c_cplbdr(field, cw::ZRWRK.data(), cw::IWRK.data());
}

void level_header(const Image &im, std::string_view tail) {
  say({std::string(im.plane.header), im.frame_text, " NB ISOC. : ", im.incl, std::string(tail)});
}

}  // namespace zephlot::contour
