// Texts of the horizontal image: the legend line of a layer, the viewport
// record and the non-monotonic warning, the layer's text with its time and
// extremes, and the frame texts of the first layer.
#include <algorithm>
#include <cmath>
#include <string>

#include "model_files/modd_conf.hpp"
#include "model_files/modd_dim1.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/plots/horizontal/image_stages.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_resolvcar_requests.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot {

namespace image {

namespace {
namespace rc = modd_resolvcar;
namespace ha = modd_hach;
namespace tit = modd_tit;
namespace kept = saved_image_fordiachro;
namespace su = modd_super;

std::string trimmed(std::string_view s) { return std::string(support::trim_right(s)); }

// Slot name and size override of the text of superposed part N (1 to 8).
std::string var_slot(int n) { return "CTITVAR" + std::to_string(n); }
// Zero means that no size was given for the part, and it is also the answer for a number outside 1
// to 8.
float var_size(int n) {
  const float sizes[] = {tit::XSZTITVAR1, tit::XSZTITVAR2, tit::XSZTITVAR3, tit::XSZTITVAR4,
                         tit::XSZTITVAR5, tit::XSZTITVAR6, tit::XSZTITVAR7, tit::XSZTITVAR8};
  return n >= 1 && n <= 8 ? sizes[n - 1] : 0.f;
}
bool var_slot_exists(int n) { return n >= 1 && n <= 8; }

// Characters 8 to 15 of the time text of the record drawn.
std::string time_of_record() {
  // The length test is needed because substr throws when its start lies past the end. A time text
  // of 7 characters or fewer gives an empty string.
  const std::string &t = rc::CTIMEC;
  return t.size() > 7 ? t.substr(7, 8) : std::string();
}

bool hatched(int n) {
  switch (n) {
    case 1: return ha::LHACH1;
    case 2: return ha::LHACH2;
    case 3: return ha::LHACH3;
    case 4: return ha::LHACH4;
    default: return false;
  }
}


// The frame as the user coordinate system.
void frame_mapping() { c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1); }

}  // namespace

void layer_legend(Call &c) {
  if (rc::NVERBIA >= 5) say({"image avant CALL GSCLIP "});
  // Must be read before the next call replaces the window, since background_pass2 takes the
  // mapping back from c.map.
  c.map = gks::getset();
  // User coordinates now equal frame fractions, so the positions below are places on the frame.
  // Clipping goes off because the legend lies outside the viewport.
  c_set(c.map.vl, c.map.vr, c.map.vb, c.map.vt, c.map.vl, c.map.vr, c.map.vb, c.map.vt, 1);
  gset_clip_ind(GIND_NO_CLIP);

  std::string legend(40, ' ');
  // NLOOPSUPER picks the title slot of the part, while NSUPER decides the place of the layer on
  // the frame. Without a slot the legend stays blank and no line sample is drawn.
  const int n = rc::NLOOPSUPER;
  if (var_slot_exists(n)) resolv_tit(var_slot(n), legend);
  trace({" image  CTITVAR ", trimmed(legend)});

  const bool two_over_hatch = (ha::LHACH1 || ha::LHACH2) && rc::NSUPERDIA == 2;
  if (su::NSUPER < 4) {
    // A hatched layer has no line sample, as its text moves up to the hatch bar. With colour areas
    // only layers 2 and 3 get one, which leaves out the coloured first layer.
    if (su::NSUPER >= 1 && su::NSUPER <= 3 && hatched(su::NSUPER)) return;
    if (modn_ncar::LCOLAREA) {
      if (su::NSUPER != 2 && su::NSUPER != 3) return;
    } else if (two_over_hatch) {
      return;
    }
    gset_linewidth(modn_ncar::XLWIDTH);
    if (!support::is_blank(legend)) {
      // Layers 1, 2 and 3 come at 0.007, 0.024 and 0.041, the same heights layer_texts uses, and
      // the sample starts right of the text that ends at 0.93.
      const float y = static_cast<float>(su::NSUPER - 1) * 0.017f + 0.007f;
      c_frstpt(0.95f, y);
      c_vector(0.98f, y);
      // Empties the buffer of pen moves, so the stroke is drawn with the width and colour in force
      // now.
      c_sflush();
    }
    return;
  }
  if (!modn_ncar::LCOLAREA && two_over_hatch) return;
  if (support::is_blank(legend)) return;
  // From layer 4 on the legends stand side by side above the viewport, a quarter of the frame
  // apart: layer 4 at zvldef, layer 5 at zvldef + 0.25. layer_texts puts the name at the same x,
  // 0.02 higher.
  const float x0 = c.zvldef + static_cast<float>(su::NSUPER - 4) * 0.25f;
  const float y = c.map.vt + 0.01f;
  text(x0, y, support::adjustl(time_of_record()), 0.007f, 0.f, -1.f);
  c_frstpt(x0 + 0.08f, y);
  c_vector(x0 + 0.11f, y);
  c_sflush();
}

void viewport_record(Call &c) {
  gset_clip_ind(GIND_NO_CLIP);
  // Read again once pass 2 has put the window back. It must come before the change to frame
  // fractions below, because reset restores this mapping at the end.
  c.map = gks::getset();
  rc::XCURVPTL = c.map.vl;
  rc::XCURVPTR = c.map.vr;
  rc::XCURVPTB = c.map.vb;
  rc::XCURVPTT = c.map.vt;
  c_set(c.map.vl, c.map.vr, c.map.vb, c.map.vt, c.map.vl, c.map.vr, c.map.vb, c.map.vt, 1);
  // LTHSTAB true means that no warning is needed, whatever the vertical coordinate.
  if (modd_pt_for_ch_fordiachro::LTHSTAB) return;
  const char kind = modn_ncar::CTYPHOR.empty() ? ' ' : modn_ncar::CTYPHOR[0];
  const char *warning = kind == 'T'   ? "*** UNSTABLE THETA ***"
                        : kind == 'E' ? "*** VORTICITE NON MONOTONE ***"
                        : kind == 'V' ? "*** FONCTION NON MONOTONE ***"
                                      : nullptr;
  if (warning) text(c.map.vl + 0.04f, c.map.vt - 0.04f, warning, 0.011f, 0.f, -1.f);
}

void layer_texts(Call &c) {
  std::string &htext = c.htext;
  const bool areas = c.areas_wanted;
  auto draw_minmax = [&](float x, float y, float size) {
    if (!modn_ncar::LMINMAX) return;
    // The extremes read "(Min: ... , Max: ...)", and PLCHHQ would take their colons for function
    // codes. The code character is a slash for this text only, then the colon again.
    c_pcsetc("FC", "/");
    text(x, y, c.yminmax, size, 0.f, 1.f);
    c_pcsetc("FC", ":");
  };

  if (!su::LSUPER) {
    // The default size goes by the length of the text as it was handed in, before the title
    // chooser may replace it. A size given for part 1 wins over both defaults.
    const bool is_short = support::len_trim(htext) <= 25;
    float zsz = is_short ? 0.011f : 0.009f;
    if (tit::XSZTITVAR1 != 0.f) zsz = tit::XSZTITVAR1;
    resolv_tit("CTITVAR1", htext);
    // Centring 1 puts the right end of the text at x. With areas it moves out to 0.99 or to the
    // right edge of the viewport, whichever is greater.
    text(areas ? std::max(c.map.vr, 0.99f) : 0.93f, 0.007f, htext, zsz, 0.f, 1.f);
    draw_minmax(c.map.vr, c.map.vt + 0.03f, 0.009f);
    return;
  }

  const int n = rc::NLOOPSUPER;
  float zsz = 0.f;
  if (var_slot_exists(n)) {
    resolv_tit(var_slot(n), htext);
    zsz = var_size(n);
  }
  trace({" image  CTITVAR ", trimmed(htext)});
  const std::size_t length = support::len_trim(htext);
  const bool is_short = length <= 25;

  if (su::NSUPER >= 4) {
    // These layers take the size left by the lower ones, and 0.007 only while ZSC is 0 or 999.
    const float size = (kept::ZSC == 999.f || kept::ZSC == 0.f) ? 0.007f : kept::ZSC;
    text(c.zvldef + static_cast<float>(su::NSUPER - 4) * 0.25f, c.map.vt + 0.03f, htext, size, 0.f, -1.f);
    return;
  }

  if (su::NSUPER == 1) kept::ZSC = 999.f;
  const float y = static_cast<float>(su::NSUPER - 1) * 0.017f + 0.007f;
  const bool hatched_later = (su::NSUPER == 2 || su::NSUPER == 3) && hatched(su::NSUPER);
  const bool first_with_areas = su::NSUPER == 1 && areas;
  float x = 0.93f, ty = y, centring = 1.f, size = is_short ? 0.007f : 0.005f;
  if (first_with_areas) {
    // The first layer over areas keeps its height and shifts only to the right.
    x = std::max(c.map.vr, 0.99f);
  } else if (hatched_later) {
    // The text of hatched layer 2 or 3 starts at the left end of its hatch label bar, above the
    // viewport, and is left-aligned instead of ending at 0.93.
    x = c.zd;
    ty = c.map.vt + 0.04f;
    centring = -1.f;
    size = is_short ? 0.005f : (kept::IHT == 1 ? 0.007f : 0.005f);
  }
  // A size given by the user comes last and so replaces each of the defaults chosen above.
  if (zsz != 0.f) size = zsz;
  text(x, ty, htext, size, 0.f, centring);
  // Layers from 4 on write their names in this size, whatever size was used here.
  kept::ZSC = 0.005f;

  // The time goes left of the layer's text, allowing 0.007 per character plus a gap. For 20
  // characters it ends at 0.93 - 24 * 0.007 = 0.762, or at 0.825 on a first layer with areas.
  if (!hatched_later && length > 0) {
    const float tx = first_with_areas ? 1.f - static_cast<float>(length + 5) * 0.007f
                                      : 0.93f - static_cast<float>(length + 4) * 0.007f;
    text(tx, y, time_of_record(), 0.007f, 0.f, 1.f);
  }
  // Each further layer writes its extremes 0.02 higher: layer 1 at vt + 0.01, layer 2 at vt +
  // 0.03.
  draw_minmax(c.zvrdef, c.map.vt + 0.01f + static_cast<float>(su::NSUPER - 1) * 0.02f, 0.007f);
}

void frame_texts(Call &c) {
  namespace ax = modd_ctl_axes_and_styl;
  frame_mapping();
  gset_linewidth(1.);
  gset_linetype(1);
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  trace({" ** image AV NOT LSUPER"});
  // Later layers stop here, so the titles are not written over one another; they still leave the
  // frame mapping and the plain attributes behind.
  if (!first_layer()) return;
  const float vl = c.map.vl, vr = c.map.vr, vb = c.map.vb, vt = c.map.vt;

  if (rc::LFACTIMP) factimp();

  // Texts under the horizontal axis: only a user's text.
  const float ybelow = vb - std::min(vb / 2.f, 0.05f);
  // Writes at ybelow, half-way down the lower margin but at most 0.05 under the axis: a margin of
  // 0.08 gives 0.04, one of 0.15 gives 0.10.
  auto axis_text = [&](const char *slot, float x, float size, float centring) {
    std::string t(100, ' ');
    resolv_tit(slot, t);
    if (!title_shown(t)) return;
    // A centred text loses its blanks on both sides, since they would shift its middle. The others
    // keep their leading blanks as an indent.
    text(x, ybelow, centring == 0.f ? std::string(support::trim(t)) : t, size, 0.f, centring);
  };
  axis_text("CTITXL", vl, or_default(ax::XSZTITXL, kAxisTitleSize), -1.f);
  axis_text("CTITXM", (vl + vr) / 2.f, or_default(ax::XSZTITXM, kAxisTitleSize), 0.f);
  axis_text("CTITXR", vr - vb / 2.f, or_default(ax::XSZTITXR, kAxisTitleSize), -1.f);
  for (const char *slot : {"CTITYT", "CTITYM", "CTITYB"}) resolv_tity(slot, vl, vr, vb, vt, std::string(100, ' '));

  auto title = [&](const char *slot, std::string t, float x, float y, float size) {
    resolv_tit(slot, t);
    text(x, y, t, size, 0.f, -1.f);
  };
  auto title_at = [&](const char *slot, std::string t, TitleSlot place) {
    const TitlePlace p = title_place(place);
    title(slot, std::move(t), p.x, p.y, p.size);
  };
  // The default is blank and text skips blank strings, so these two titles appear only when the
  // chooser supplies something.
  title_at("CTITT2", std::string(100, ' '), TitleSlot::T2);
  title_at("CTITT3", std::string(100, ' '), TitleSlot::T3);
  title_at("CTITB1", support::fit(modd_title::CLEGEND, 110), TitleSlot::B1);

  // Bottom title 3: the times of cumulated masks, the title of a sum or
  // difference, or the time of the record.
  const TitlePlace b3 = title_place(TitleSlot::B3);
  kept::ZXPOSTITB3 = b3.x;
  kept::ZXYPOSTITB3 = b3.y;
  const float sb3 = b3.size;
  // Times of cumulated masks come before the title of a sum or difference, and both before the
  // record's time.
  if (rc::LCNCUM || rc::LCNSUM) {
    title("CTITB3", support::fit(rc::CTIMECS, 100), kept::ZXPOSTITB3, kept::ZXYPOSTITB3, sb3);
  } else if (rc::LMINUS || rc::LPLUS) {
    bool memory = false;
    // operation_title has already applied the user's choice, so the result is drawn directly;
    // going through title would let the CTITB3 slot replace a remembered title.
    text(kept::ZXPOSTITB3, kept::ZXYPOSTITB3, operation_title(memory, " image "), sb3, 0.f, -1.f);
  } else if (support::fit(modd_conf::CSTORAGE_TYPE, 2) != "PG" && rc::NBPMT == 0) {
    // Reached only for a storage type other than PG with NBPMT 0. In the remaining cases there is
    // no third bottom title.
    std::string t = support::fit(support::adjustl(rc::CTIMEC), 100);
    if (tracing()) {
      say({" image LEN et CTIMEC ", 16, rc::CTIMEC});
      say({" image LEN et YTEM ", 100, t});
    }
    title("CTITB3", t, kept::ZXPOSTITB3, kept::ZXYPOSTITB3, sb3);
  }

  // The second legend keeps the built-in place; only its size is the user's.
  const TitlePlace b2 = built_in_place(TitleSlot::B2);
  title("CTITB2", support::fit(modd_title::CLEGEND2, 100), b2.x, b2.y, or_default(tit::XSZTITB2, b2.size));
  title_at("CTITT1", horizontal_section_title(modd_dim1::NIINF, modd_dim1::NISUP, modd_dim1::NJINF, modd_dim1::NJSUP),
           TitleSlot::T1);
  if (modn_ncar::LDATFILE) datfile_fordiachro();
}

}  // namespace image

std::string operation_title(bool &memory, std::string_view caller) {
  namespace tit = modd_tit;
  // A remembered title holds only while default titles are not asked for, neither by the flag nor
  // by a default word in the text itself.
  memory = !tit::LTITDEFM && !default_title_word(tit::CTITB3MEM);
  if (memory) {
    trace({caller, " CTITB3MEM ", image::trimmed(tit::CTITB3MEM)});
    // The empty result makes text draw nothing, while memory stays true to tell the caller where
    // the title came from.
    if (support::is_blank(tit::CTITB3MEM) || blank_title_word(tit::CTITB3MEM)) return std::string();
    return image::trimmed(tit::CTITB3MEM);
  }
  // The chooser works on the stored CTITB3 itself, so the title chosen here is also the one the
  // listings print for a sum or difference.
  resolv_tit("CTITB3", tit::CTITB3);
  trace({caller, " CTITB3 ", image::trimmed(tit::CTITB3)});
  return image::trimmed(tit::CTITB3);
}

std::string horizontal_section_title(int niinf, int nisup, int njinf, int njsup) {
  // The four numbers of width 4 and their labels make 62 characters; fit pads them to the 70
  // promised.
  return support::fit(support::format("('HORIZONTAL SECTION NIINF=',I4,' NISUP=',I4,' NJINF=',I4,' NJSUP=',I4)",
                                      {niinf, nisup, njinf, njsup}),
                      70);
}

std::string constant_field_label() {
  const float v = modn_ncar::XSPVAL;
  std::string number;
  // A whole number is printed without decimals but with its point, so 999 becomes "999.". The
  // bound of 1e9 keeps the conversion to int in range, and larger, fractional or non-finite values
  // take the general format.
  if (std::isfinite(v) && v == std::trunc(v) && std::abs(v) < 1e9f)
    number = std::string(support::trim(support::format("(I12)", {static_cast<int>(v)}))) + ".";
  else
    number = std::string(support::trim(support::format("(G15.7)", {v})));
  return "CONSTANT FIELD - SPECIAL VALUE " + number;
}

}  // namespace zephlot
