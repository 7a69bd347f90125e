// What the XY curves draw around their curves: the map of the model domain
// and the relief under a horizontal track (taken from another attached
// file when the file of the curve has no grid), the legend and style
// sample of each curve above the frame, and the frame titles.
#include <algorithm>
#include <string>

#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "model_files/read_filehead.hpp"
#include "support/farray.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/data/file_head.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/bcgrd_fordiachro.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/graphics/user_viewport.hpp"
#include "zephlot/plots/curves/traxy_stages.hpp"
#include "zephlot/plots/horizontal/image_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_traxy.hpp"

namespace zephlot::traxy_stages {

namespace {

namespace rc = modd_resolvcar;
namespace d1 = modd_dim1;
namespace co = modd_coord;
namespace fd = modd_files_diachro;
namespace lh = modd_type_and_lh;
namespace nc = modn_ncar;
namespace tit = modd_tit;
namespace kept = saved_traxy;

bool type_is(std::string_view t) { return support::trim(lh::CTYPE) == t; }

// An undefined window becomes the whole physical domain of file SLOT.
void whole_domain_if_undefined(int slot) {
  // The window counts as undefined only when all four bounds are 0; a single non-zero bound, say
  // NISUP = 40 with the others 0, makes it stay as it is.
  if (d1::NIINF != 0 || d1::NJINF != 0 || d1::NISUP != 0 || d1::NJSUP != 0) return;
  model_files::set_dim(fd::CFILEDIAS(slot), fd::CLUOUTDIAS(slot), d1::NIINF, d1::NISUP, d1::NJINF, d1::NJSUP, d1::NIMAX,
          d1::NJMAX, d1::NKMAX);
  say({" NIINF,NJINF,NISUP,NJSUP non definis --> "});
  say({" On prend la totalite du domaine horizontal sans les points de garde"});
  const int h = modd_parameters::JPHEXT;
  // The h outer points are taken off at both ends of both directions: with h = 1, bounds 1..52
  // become 2..51.
  d1::NIINF += h, d1::NISUP -= h, d1::NJINF += h, d1::NJSUP -= h;
}

// The relief of the window as a horizontal image, and the domain box.
void relief() {
  const int ni = d1::NISUP - d1::NIINF + 1, nj = d1::NJSUP - d1::NJINF + 1;
  const auto &zs = model_files::ground_heights(1);
  // These tests cover the indices of the copy below, which runs from NIINF to NISUP and from NJINF
  // to NJSUP in zs; an empty, reversed or overhanging window gives the message instead of a read
  // outside the table.
  if (ni >= 1 && nj >= 1 && zs.allocated() && d1::NIINF >= 1 && d1::NJINF >= 1 && d1::NISUP <= zs.extent(1) &&
      d1::NJSUP <= zs.extent(2)) {
    support::FArray<float, 2> work(ni, nj);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) work(i, j) = zs(d1::NIINF + i - 1, d1::NJINF + j - 1, 1);
    rc::LCHXY = true;
    // LCOLINE is off just for the image and put back after it, so that what is drawn later finds
    // the setting of the request.
    const bool coline = nc::LCOLINE;
    nc::LCOLINE = false;
    nc::CTYPHOR = support::fit("K", 8);
    std::string text = "  ";
    // The ground has no time: the image leaves the time of the frame to
    // the track, whose time title stands where the image would write it.
    const std::string time_text = rc::CTIMEC;
    rc::CTIMEC.assign(time_text.size(), ' ');
    image_fordiachro(work, 1, rc::XDIAINT, nc::NHI, nc::NDOT, text);
    rc::CTIMEC = time_text;
    c_sflush();
    nc::LCOLINE = coline;
  } else {
    say({" TRAXY : relief absent ou fenetre hors de la grille ; relief non trace"});
  }
  const auto &xx = co::XXX;
  const auto &xy = co::XXY;
  const int g = modd_nmgrid::NMGRID;
  // The box is drawn only if its four limits are valid first indices of the coordinate tables. The
  // second index is NMGRID, which map_of_grid sets to 1 before the relief.
  auto inside = [](const support::FArray<float, 2> &c, int k) { return c.allocated() && k >= 1 && k <= c.extent(1); };
  if (rc::LDOMAIN && inside(xx, rc::NDOMAINL) && inside(xx, rc::NDOMAINR) && inside(xy, rc::NDOMAINB) &&
      inside(xy, rc::NDOMAINT)) {
    gset_linewidth(rc::XLWDOMAIN);
    const float l = xx(rc::NDOMAINL, g), r = xx(rc::NDOMAINR, g), b = xy(rc::NDOMAINB, g), t = xy(rc::NDOMAINT, g);
    c_frstpt(l, b);
    c_vector(r, b);
    c_vector(r, t);
    c_vector(l, t);
    c_vector(l, b);
    c_sflush();
  }
  // Done whether or not the relief could be drawn: it clears LRELIEF, so a later map_of_grid does
  // not draw the relief again unless the flag is set anew.
  drop_relief_part();
}

// The map of the grid now read (file SLOT), and the relief.
void map_of_grid(Frame &f, int slot) {
  // The window comes first, since relief() takes its size and indices from the bounds completed
  // here. GOK becomes 1 once the map is drawn, which later makes frame_titles leave out the axis
  // texts of the caller.
  whole_domain_if_undefined(slot);
  model_files::compcoord_fordiachro(0);
  modd_nmgrid::NMGRID = 1;
  bcgrd_fordiachro(2);
  f.gok = 1;
  if (rc::LRELIEF) relief();
}

void plain_viewport() {
  say({" Impossibilite de tracer les continents; pas d'entete dans le fichier"});
  // Without a user viewport the default margins apply, and the window is the kept range of the
  // curves, ZMINX..ZMAXX by ZMINY..ZMAXY, instead of model coordinates. GOK is left at 0.
  const Viewport v = xy_user_viewport().value_or(Viewport{0.13f, 0.9f, 0.1f, 0.9f});
  c_set(v.l, v.r, v.b, v.t, kept::ZMINX, kept::ZMAXX, kept::ZMINY, kept::ZMAXY, 1);
}

// Draws TEXT at (X, Y) when it is neither blank nor "DEFAULT".
void draw_text(const std::string &text, float x, float y, float size, float centring, bool trimmed_left = false) {
  if (!title_shown(text)) return;
  const std::string s(trimmed_left ? support::trim(text) : support::trim_right(text));
  c_plchhq(x, y, s.c_str(), size, 0.f, centring);
}

// The preset, cut or padded to 80 characters, is the text handed to resolv_tit; what that call
// leaves in it is the result.
std::string resolved(std::string_view slot, std::string preset) {
  std::string text = support::fit(preset, 80);
  resolv_tit(slot, text);
  return text;
}

}  // namespace

// The order of the parts matters: with NHISTORY 1 then 3, part 2 gives true; with 3 then 1, part 1
// gives false because no part precedes it. A part number outside the tables gives false.
bool over_earlier_section(int kloop) {
  if (kloop < 1 || kloop > rc::kMaxParts || rc::NHISTORY(kloop) != 3) return false;
  for (int j = 1; j < kloop; ++j)
    if (rc::NHISTORY(j) == 1) return true;
  return false;
}

bool station_type() { return type_is("DRST") || type_is("RAPL") || type_is("RSPL"); }

void drop_relief_part() {
  rc::LRELIEF = false;
  // The relief stands in the slot just after the superposed parts, so with NSUPERDIA = 3 slot 4 is
  // blanked. When the parts fill the table there is no such slot and just the flag is cleared.
  const int k = rc::NSUPERDIA + 1;
  if (k >= 1 && k <= rc::kMaxParts) rc::CGROUPS(k) = std::string(16, ' ');
}

void track_background(Frame &f) {
  f.gok = 0;
  // A non-zero NIMAX means that the header now in memory has a grid, so the map can be made
  // without reading another file.
  if (d1::NIMAX != 0) {
    kept::JMCUR = std::max(fd::file_slot(fd::NUMFILECUR), 1);
    map_of_grid(f, kept::JMCUR);
    return;
  }
  if (fd::NBFILES <= 1) {
    plain_viewport();
    return;
  }
  // Not raised to 1 as above: a slot below 1 matches no J in the loop, and no header is read back
  // after it.
  kept::JMCUR = fd::file_slot(fd::NUMFILECUR);
  for (int j = 1; j <= std::min(fd::NBFILES, fd::kMaxFiles); ++j) {
    if (j == kept::JMCUR) continue;
    read_filehead(j);
    // read_filehead replaces the dimensions in memory, so NIMAX must be tested after it. The first
    // file with a grid supplies the map and ends the search.
    if (d1::NIMAX == 0) continue;
    map_of_grid(f, j);
    break;
  }
  // The header of the file of the curve is read back.
  if (kept::JMCUR >= 1) read_filehead(kept::JMCUR);
  if (f.gok == 0) plain_viewport();
}

void curve_legend(Frame &f, int kloop, int j) {
  kept::Curve &c = kept::curves[static_cast<std::size_t>(j - 1)];
  // There are eight user names, hence the limit on J. A blank one keeps the name already stored
  // with the curve, and WHITE blanks it so that no legend is written.
  if (rc::LVARNPHUSER && j <= 8) {
    const std::string *names[] = {&rc::CVARNPH1, &rc::CVARNPH2, &rc::CVARNPH3, &rc::CVARNPH4,
                                  &rc::CVARNPH5, &rc::CVARNPH6, &rc::CVARNPH7, &rc::CVARNPH8};
    const std::string &name = *names[j - 1];
    const std::string_view t = support::trim(name);
    if (t == "WHITE" || t == "white") {
      c.name.assign(40, ' ');
      if (j == 2) say({" NSUPER=2 YTITGAL(2) ", c.name});
    } else if (!t.empty()) {
      // The inner fit cuts the name to 22 characters and the outer one pads it to the 40 of the
      // field.
      c.name = support::fit(support::fit(support::adjustl(name), 22), 40);
    }
  }
  // Legends start one sixth of the window width apart: in a window 0..6 wide, curve 3 starts at 2
  // and curve 7 at the right edge.
  const float x = f.zwl + static_cast<float>(j - 1) * (f.zwr - f.zwl) / 6.f;
  float y = f.zwt + (f.zwt - f.zwb) / 38.f;
  if (type_is("CART") || type_is("MASK") || type_is("SPXY")) {
    if (rc::LMINUS || rc::LPLUS) return;
    // The gap between the two viewport tops is turned into window units to lift the legend above
    // the earlier plot. With ZVB 0.1, ZVT 0.5, ZZVT 0.9 and a window 0..40 high, ZZT is 40 and the
    // text sits at 80 + 80/38. The test on ZVT and ZVB avoids a division by zero. ZZT stays in the
    // frame for style_sample, so the legend must come before the sample.
    if (over_earlier_section(kloop) && f.zzvt != f.zvt && f.zvt != f.zvb) {
      f.zzt = (f.zzvt - f.zvt) * (f.zwt - f.zwb) / (f.zvt - f.zvb);
      y = (f.zwt + f.zzt) + ((f.zwt + f.zzt) - f.zwb) / 38.f;
    }
    const std::string name(support::trim(c.name));
    if (!name.empty()) c_plchhq(x, y, name.c_str(), 0.008f, 0.f, -1.f);
    return;
  }
  if (c.ist < 1 || c.ist > 999) {
    say({" Numero de station IMPREVU ou INVALIDE : ", c.ist});
    return;
  }
  // The format has as many digits as the number, so 7 and 42 both start at X without leading
  // blanks; the range test above keeps it within three digits.
  const std::string label = support::format(c.ist <= 9 ? "(I1)" : c.ist <= 99 ? "(I2)" : "(I3)", {c.ist});
  c_plchhq(x, y, label.c_str(), 0.008f, 0.f, -1.f);
}

// The sample starts at the same X as the legend but lower, 1/70 of the height above the top
// against 1/38. Its length, 1/20 of the width, stays within the 1/6 allotted to a curve.
void style_sample(const Frame &f, int j) {
  const float x1 = f.zwl + static_cast<float>(j - 1) * (f.zwr - f.zwl) / 6.f;
  const float ys = (f.zwt + f.zzt) + ((f.zwt + f.zzt) - f.zwb) / 70.f;
  c_frstpt(x1, ys);
  c_vector(x1 + (f.zwr - f.zwl) / 20.f, ys);
  c_sflush();
}

void frame_titles(const Frame &f, int kloop, std::string_view htitx, std::string_view htity, float t1, float t2) {
  const bool over = over_earlier_section(kloop);
  // From here window and viewport are both 0..1, so the viewport limits of the frame serve
  // directly as text positions; the model or curve mapping is no longer in force.
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  if (rc::LFACTIMP) factimp();
  // The axis titles go 0.05 below the frame, or halfway down the margin when it is under 0.1: ZVB
  // 0.06 gives 0.03, still inside the picture.
  const float ybot = f.zvb - std::min(f.zvb / 2.f, 0.05f);
  draw_text(resolved("CTITXL", ""), f.zvl, ybot, kAxisTitleSize, -1.f);
  draw_text(resolved("CTITXM", ""), (f.zvl + f.zvr) / 2.f, ybot, kAxisTitleSize, 0.f, true);
  // The X text is resolved even over an earlier section, where just its drawing is skipped; the
  // time line below is treated the same way.
  const std::string xr = resolved("CTITXR", f.gok == 0 ? support::adjustl(htitx) : "");
  if (!over) draw_text(xr, f.zvr - f.zvb / 2.f, ybot, kAxisTitleSize, -1.f);
  const std::string ytext = f.gok == 0 ? std::string(support::trim(htity)) : std::string();
  resolv_tity("CTITYT", f.zvl, f.zvr, f.zvb, f.zvt, ytext);
  resolv_tity("CTITYM", f.zvl, f.zvr, f.zvb, f.zvt, "");
  resolv_tity("CTITYB", f.zvl, f.zvr, f.zvb, f.zvt, "");
  const TitlePlace p3 = title_place(TitleSlot::T3), p2 = title_place(TitleSlot::T2);
  if (!support::is_blank(tit::CTITT3)) draw_text(resolved("CTITT3", ""), p3.x, p3.y, p3.size, -1.f);
  if (!support::is_blank(tit::CTITT2)) draw_text(resolved("CTITT2", ""), p2.x, p2.y, p2.size, -1.f);
  // With the default word as setting, a non-blank T1 text is not drawn: it fails this test, and
  // the window line below needs a blank text.
  const bool default_setting = default_title_word(tit::CTITT1);
  std::string t1text = resolved("CTITT1", station_type() ? std::string(support::trim(lh::CTYPE)).substr(0, 4) : "");
  const TitlePlace t1place = title_place(TitleSlot::T1);
  const float t1x = t1place.x, t1y = t1place.y, t1size = t1place.size;
  if (!support::is_blank(t1text) && !default_setting) {
    draw_text(t1text, t1x, t1y, t1size, -1.f);
  } else if (support::is_blank(t1text) && !rc::LCV && rc::LCH && d1::NIINF != 0 && d1::NJINF != 0 && d1::NISUP != 0 &&
             d1::NJSUP != 0) {
    // This line stands in for a blank T1 on horizontal requests, provided that none of the four
    // bounds is 0.
    t1text = support::format("('NIINF=',I4,2X,'NISUP=',I4,2X,'NJINF=',I4,2X,'NJSUP=',I4)",
                             {d1::NIINF, d1::NISUP, d1::NJINF, d1::NJSUP});
    draw_text(support::adjustl(t1text), t1x, t1y, t1size, -1.f);
  }
  // Equal times give a single value instead of a span, as for a curve at one instant.
  const std::string b3 = t1 != t2 ? support::format("('Time',F10.0,' - ',F10.0)", {t1, t2})
                                  : support::format("('Time',F10.0)", {t1});
  const std::string b3text = resolved("CTITB3", b3);
  // The time line sits a little higher and smaller than the built-in B3.
  const TitlePlace b3place = title_place(TitleSlot::B3, {kTitleX, 0.05f, 0.008f});
  if (!over) draw_text(b3text, b3place.x, b3place.y, b3place.size, -1.f);
  const TitlePlace b2 = title_place(TitleSlot::B2), b1 = title_place(TitleSlot::B1);
  draw_text(resolved("CTITB2", rc::LCH ? support::adjustl(modd_title::CLEGEND2) : ""), b2.x, b2.y, b2.size, -1.f);
  draw_text(resolved("CTITB1", rc::LCH ? support::adjustl(modd_title::CLEGEND).substr(0, 80) : ""), b1.x, b1.y,
            b1.size, -1.f);
}

}  // namespace zephlot::traxy_stages
