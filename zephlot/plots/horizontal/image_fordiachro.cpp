// The horizontal image: entry, extremes and coordinate tables, and the
// order of its stages.
#include "zephlot/plots/horizontal/image_fordiachro.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/held_drawing.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/plots/horizontal/image_stages.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_out.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_resolvcar_requests.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/temh.hpp"

namespace zephlot {
namespace co = modd_coord;
namespace rc = modd_resolvcar;

namespace image {

namespace {
ImageRecord the_record;

constexpr std::string_view kHatchQuestion[] = {
    " >>>>>>>SELECTION DES HACHURES PAR L'UTILISATEUR",
    " Rentrez sur 1 premiere ligne le nombre d'indices fournis dans la ligne suivante",
    " Puis sur la(es) ligne(s) suivante(s) les indices des figures pris dans la table",
    " de reference correspondant aux isocontours ranges par ordre croissant",
    " (Entiers separes par 1 blanc)",
};
}  // namespace

const contour::Plane kPlane{
    .routine = "image_fordiachro",
    .header = " >>>>>>>IMAGE_FORDIACHRO VARIABLE : ",
    .index_lines = contour::IndexLines::kHorizontal,
    .tiling = contour::Tiling::Rows,
    .cmn = 1.E10f,
    .cmx = 1.E9f,
    .refuse_negative_colours = false,
    .area_fallback = "intervalle non colore",
    .line_fallback = "isoligne dans la couleur 1",
    .hatch_question = kHatchQuestion,
    .levels_before_typed_line_colours = false,
    .single_colour_as_item = true,
    .says_grey_reversal = true,
    .trace_tag = " ** image",
};

ImageRecord &record() { return the_record; }

void text(float x, float y, std::string_view s, float size, float angle, float centring) {
  placed_text(the_record.texts, x, y, s, size, angle, centring);
}

// Least and greatest valid value. They start from the first valid value of
// the field (neither XSPVAL nor 888.), so that no special value can seed
// them whatever the shape of the window; a field without any valid value
// keeps 1.E16 and -1.E16.
void extremes(Call &c) {
  trace({" ** image AV DO JJ=1,IL"});
  const ValidExtremes e = valid_extremes(c.ptab, [](float v) { return v == kBelowGround; });
  c.zminv = e.any ? e.min : kNoMinimum;
  c.zmaxv = e.any ? e.max : kNoMaximum;
  c.yminmax = support::format("('(Min:',E10.3,', Max:',E10.3,')')", {c.zminv, c.zmaxv});
}

}  // namespace image

const ImageRecord &last_image() { return image::record(); }

namespace {
// The picture asks the user something on its way: levels typed at the
// terminal, colour indices, hatch patterns, the size of pixel boxes.
bool asks_questions(const image::Call &c) {
  const bool typed_levels = c.mode == 2 && !rc::LISOLEVP && rc::XISOLEV(1) == rc::kListEnd;
  return typed_levels || contour::stages_ask_answers();
}
}  // namespace

void horizontal_coordinate_tables(int il, int jl, int grid) {
  const int g = std::clamp(grid, 1, co::kPositions);
  auto column = [&](const support::FArray<float, 2> &t, int k) {
    if (!t.allocated() || t.extent(1) < 1 || t.extent(2) < g) return static_cast<float>(k);
    return t(std::clamp(k, 1, static_cast<int>(t.extent(1))), g);
  };
  const int nx = std::min(il, temh::kMaxPoints), ny = std::min(jl, temh::kMaxPoints);
  for (int i = 1; i <= nx; ++i) temh::X(i) = column(co::XXX, modd_dim1::NIINF + i - 1);
  for (int j = 1; j <= ny; ++j) temh::Y(j) = column(co::XXY, modd_dim1::NJINF + j - 1);
  temh::NX = nx;
  temh::NY = ny;
}

void image_fordiachro(support::FArray<float, 2> &ptab, int klref, float interval, int knhi, int kndot,
                      std::string &htext) {
  using namespace image;
  record() = ImageRecord{};

  // Entry.
  modd_out::NLUOUT = 6;
  htext = support::adjustl(htext);
  Call c(ptab, htext);
  {
    const std::size_t blank = htext.find(' ');
    c.ytext = support::fit(support::adjustl(htext.substr(0, blank)), 32);
  }
  c.frame_text = htext;
  modn_para::LHORIZ = true;
  modn_para::LVERTI = false;
  logi::LOGI(1) = false;
  logi::LOGI(2) = true;
  logi::LOGI(3) = rc::LPXT;
  c.il = ptab.allocated() ? static_cast<int>(ptab.extent(1)) : 0;
  c.jl = ptab.allocated() ? static_cast<int>(ptab.extent(2)) : 0;
  if (c.il < 1 || c.jl < 1) {
    say({" image_fordiachro : champ vide, rien n'est trace"});
    return;
  }
  c.klref = klref;
  c.knhi = knhi;
  c.kndot = kndot;
  c.zint = interval;
  c.mode = modn_ncar::NIMNMX;
  extremes(c);
  record().zminv = c.zminv;
  record().zmaxv = c.zmaxv;
  record().yminmax = c.yminmax;
  if (c.il > temh::kMaxPoints || c.jl > temh::kMaxPoints)
    say({" image_fordiachro : fenetre de ", c.il, " x ", c.jl, " points ; seuls les ",
         temh::kMaxPoints, " premiers de chaque direction sont places"});
  horizontal_coordinate_tables(c.il, c.jl, modd_nmgrid::NMGRID);

  // Listings of the plotted values and coordinates.
  if (rc::LPRINT) values_listing(c);
  if (rc::LPRINTXY) coordinate_listing(c);

  trace({" ** image IF(NIMNMX == "});
  prepare_levels(c);
  // Until its questions are answered, the picture may still be given up:
  // what it draws before is held back from the metafile.
  HeldDrawing held(asks_questions(c));
  width_and_background(c);
  const bool levels = choose_levels(c);
  if (levels) contour_setup(c);
  if (!levels || !area_stage(c)) {
    // An answer is missing: the picture is given up, the graphics state
    // put back for the next plot.
    record().abandoned = true;
    c.map = gks::getset();
    reset(c);
    return;
  }
  held.release();
  isolines(c);
  layer_legend(c);
  background_pass2(c);
  below_ground_mask(c);
  viewport_record(c);
  layer_texts(c);
  frame_texts(c);
  reset(c);
}

}  // namespace zephlot
