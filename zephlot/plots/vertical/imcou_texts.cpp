// Titles and legends of the vertical-plane image: the title slots of the
// first layer of a frame (the section or profile description, the legends,
// the variable title, the dates), the titles of later superposed layers
// with their N indices, the minimum and maximum, and the graphics state
// given back to the caller.
#include <algorithm>
#include <string>
#include <vector>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/plots/vertical/imcou_stages.hpp"
#include "zephlot/plots/vertical/section_plot.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_imcou_fordiachro.hpp"
#include "zephlot/records/temv.hpp"

#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"

namespace zephlot::imcou {

namespace {
namespace ax = modd_ctl_axes_and_styl;
namespace cv = modd_defcv;
namespace ha = modd_hach;
namespace nc = modn_ncar;
namespace pa = modn_para;
namespace pv = modd_pvt;
namespace rc = modd_resolvcar;
namespace su = modd_super;
namespace tit = modd_tit;
namespace ttl = modd_title;
namespace lh = modd_type_and_lh;
namespace kept = saved_imcou_fordiachro;

std::string trimmed(std::string_view s) { return std::string(support::trim_right(s)); }


// The slot's text (its default DEFAULT_TEXT), resolved.
std::string resolved(const char *slot, std::string default_text) {
  // resolv_tit changes its argument in place. DEFAULT_TEXT is a copy, so the caller's own string
  // keeps its value unless the result is assigned back to it.
  resolv_tit(slot, default_text);
  return default_text;
}

// Text of an integer or real in a format.
std::string fmt(const char *format, std::initializer_list<support::Item> items) { return support::format(format, items); }

// The minimum and maximum text: valid values inside the vertical window
// (all valid values of an x-time or y-time diagram).
std::string minmax_text(const Call &c) {
  // On a pressure ordinate XHMIN is the bottom and the larger value, so the two are swapped to get
  // LO below HI: XHMIN = 100000 and XHMAX = 10000 give a window from 10000 to 100000.
  const float lo = pv::LPRESY ? pa::XHMAX : pa::XHMIN, hi = pv::LPRESY ? pa::XHMIN : pa::XHMAX;
  const bool windowed = c.kind != Kind::TimeX && c.kind != Kind::TimeY;
  ValidExtremes e;
  for (int k = 1; k <= c.nz; ++k)
    for (int i = 1; i <= c.nx; ++i) {
      // Points beyond the height tables have no height to test, so their values are counted
      // without regard to the window. Values exactly on a limit are kept.
      if (windowed && i <= temv::kMaxPoints && k <= temv::kMaxLevels) {
        const float z = temv::Z(i, k);
        if (z < lo || z > hi) continue;
      }
      e.add(c.ptabv(i, k));
    }
  return fmt("('(Min:',E10.3,', Max:',E10.3,')')", {e.min, e.max});
}

// PLOTCHAR reads its function-code character as a command and does not draw it. The text contains
// "Min:" and "Max:", so the colon gives up that role while it is drawn and gets it back afterwards
// for the other titles.
void draw_minmax(const Call &c, float x, float y, float size) {
  if (!nc::LMINMAX) return;
  c_pcsetc("FC", "/");
  text(x, y, minmax_text(c), size, 0.f, 1.f);
  c_pcsetc("FC", ":");
}

// The bottom title 3 of a section: the time, or the kept title of the
// first operand of a sum or difference.
void bottom_title_3(float x, float y, float size) {
  if (rc::LMINUS || rc::LPLUS) {
    // The kept title is used only when it is neither flagged nor worded as a default. If it is
    // blank, or is the word that asks for a blank title, nothing is drawn and the current CTITB3
    // does not replace it.
    if (!tit::LTITDEFM && !default_title_word(tit::CTITB3MEM)) {
      if (!support::is_blank(tit::CTITB3MEM) && !blank_title_word(tit::CTITB3MEM)) text(x, y, trimmed(tit::CTITB3MEM), size, 0.f, -1.f);
      return;
    }
    text(x, y, resolved("CTITB3", tit::CTITB3), size, 0.f, -1.f);
    return;
  }
  text(x, y, resolved("CTITB3", support::fit(support::adjustl(rc::CTIMEC), 100)), size, 0.f, -1.f);
}


// TEXT written into TITLE from column AT (1-based); false, leaving TITLE as
// it is, when it does not fit.
bool put_at(std::string &title, int at, const std::string &text) {
  // AT is checked first because AT - 1 is turned into an unsigned number, where a negative value
  // would become huge. Titles keep their length: in 82 characters, five characters at column 80
  // would need 84 and are refused.
  if (at < 1 || static_cast<std::size_t>(at - 1) + text.size() > title.size()) return false;
  title.replace(static_cast<std::size_t>(at - 1), text.size(), text);
  return true;
}

// The SSOL station N with its position: "(I4)" (or "(I3)" for the first),
// two blanks, "(x,y)" and a blank; a position too large for five
// characters widens the entry, and the next entries follow it.
std::string station_entry(int n, const char *index_format) {
  return fmt(index_format, {n}) + "  " + station_position(n) + " ";
}

// The first top title of a one-dimensional time plot of stations, masks or
// trajectories: the type, the N index (and for SSOL the position), the
// list of the frame's N indices started with it.
void start_index_list() {
  // Leaves the state that append_index continues from: ISUIT is the next free column of the first
  // title, ISUI that of the second, and ISTM holds the indices already listed. A list that is not
  // empty also tells later layers that the frame has one.
  const std::string type(support::trim(lh::CTYPE));
  std::string t(82, ' ');
  if (type == "SSOL") {
    put_at(t, 1, "SSOL N.");
    const std::string first = station_entry(rc::NLOOPN, "(I3)");
    put_at(t, 8, first);
    // "SSOL N." fills columns 1 to 7 and the entry starts at 8, with one spare column after it: an
    // entry of 19 characters gives ISUIT = 8 + 19 + 1 = 28. The second line starts at column 8
    // too, so its stations stand under those of the first.
    kept::ISUIT = 8 + static_cast<int>(first.size()) + 1, kept::ISUI = 8;
  } else {
    put_at(t, 1, support::fit(lh::CTYPE, 4) + " N." + fmt("(I3)", {rc::NLOOPN}));
    // Four characters of type, three of " N." and three of index fill columns 1 to 10.
    kept::ISUIT = 11;
  }
  kept::YCARCOU = t;
  kept::ISTM.assign(1, rc::NLOOPN);
}

// A later layer's N index appended to the top titles when it is new; the
// last layer draws them. Only for the types whose frames list N indices,
// once the first layer has started the list.
void append_index(float t1_x, float t1_y, float t2_x, float t2_y) {
  const std::string type(support::trim(lh::CTYPE));
  if (type != "DRST" && type != "RAPL" && type != "RSPL" && type != "SSOL") return;
  if (kept::ISTM.empty()) return;
  const int n = rc::NLOOPN;
  // Several layers may show the same station or mask, so an index is listed once however often it
  // returns.
  if (std::find(kept::ISTM.begin(), kept::ISTM.end(), n) == kept::ISTM.end()) {
    kept::ISTM.push_back(n);
    if (type != "SSOL") {
      // The column moves on only when the index was written. From column 11 in steps of five, 14
      // more indices fit; the next would start at 81 and end past column 82, so it is left off
      // while the list stays as it was.
      if (put_at(kept::YCARCOU, kept::ISUIT, fmt("(I5)", {n}))) kept::ISUIT += 5;
    } else {
      const std::string entry = station_entry(n, "(I4)");
      const int step = static_cast<int>(entry.size()) + 1;
      // A station goes on the first line while its start is below column 51, then on the second.
      // With a first entry of 19 characters and later ones of 20, starts are 28 and 49, then ISUIT
      // is 70 and the third later station opens the second line at column 8.
      if (kept::ISUIT < 51) {
        if (put_at(kept::YCARCOU, kept::ISUIT, entry)) kept::ISUIT += step;
      } else if (put_at(kept::YCAR, kept::ISUI, entry)) {
        kept::ISUI += step;
      }
    }
  }
  // Earlier layers only extend the list. The layer whose number equals the number of superposed
  // ones draws it, when no further index can come.
  if (su::NSUPER != rc::NSUPERDIA) return;
  const std::string t1 = resolved("CTITT1", support::fit(kept::YCARCOU, 100));
  if (!support::is_blank(t1)) {
    text(t1_x, t1_y, t1, 0.009f, 0.f, -1.f);
    const std::string t2 = resolved("CTITT2", support::fit(kept::YCAR, 100));
    if (!support::is_blank(t2)) text(t2_x, t2_y, t2, 0.009f, 0.f, -1.f);
  }
  // An empty list stops append_index until a first layer starts a new one, so indices do not run
  // over into the next frame.
  kept::ISTM.clear();
}

void first_layer_titles(Call &c) {
  const float zvl = kept::ZVL, zvr = kept::ZVR, zvb = kept::ZVB;
  if (rc::LFACTIMP) factimp();
  // Writes the coordinates of the two ends of the section below the lower corners of the plot, the
  // first left-aligned and the last right-aligned so that both stay within the plot's sides.
  if (rc::LXYO && c.kind == Kind::Oblique) {
    const int g = modd_nmgrid::NMGRID, n = pa::NLMAX;
    auto coord = [](float v) { return std::string(support::trim(support::format("(F8.0)", {v}))); };
    const auto &xs = modd_coord::XDSX, &ys = modd_coord::XDSY;
    text(zvl - 0.009f, zvb - zvb / 7.1f, "(" + coord(xs(1, g)) + "," + coord(ys(1, g)) + ")", 0.007f, 0.f, -1.f);
    text(zvr, zvb - zvb / 7.1f, "(" + coord(xs(n, g)) + "," + coord(ys(n, g)) + ")", 0.007f, 0.f, 1.f);
  }
  // The axis titles hang 0.05 below the plot, or half of the bottom margin when that is less, so
  // they stay on the frame: ZVB = 0.15 gives 0.10, ZVB = 0.08 gives 0.04.
  const float yx = zvb - std::min(0.5f * zvb, 0.05f);
  const std::string xl = resolved("CTITXL", std::string(40, ' '));
  if (title_shown(xl)) text(zvl, yx, xl, or_default(ax::XSZTITXL, kAxisTitleSize), 0.f, -1.f);
  const std::string xm = resolved("CTITXM", std::string(40, ' '));
  if (title_shown(xm)) text((zvl + zvr) / 2.f, yx, xm, or_default(ax::XSZTITXM, kAxisTitleSize), 0.f, 0.f);
  resolv_tity("CTITYM", kept::ZVL, kept::ZVR, kept::ZVB, kept::ZVT, "");
  resolv_tity("CTITYB", kept::ZVL, kept::ZVR, kept::ZVB, kept::ZVT, "");

  // The legend line: the bottom title 1, drawn even when blank.
  c.hlegend = resolved("CTITB1", support::fit(c.hlegend, 110));
  // HLEGEND is a reference to the caller's string, so the assignment above also hands the resolved
  // title back to the caller.
  const std::string b1 = trimmed(c.hlegend);
  const TitlePlace b1_place = title_place(TitleSlot::B1);
  if (!b1.empty()) text(b1_place.x, b1_place.y, b1, b1_place.size, 0.f, -1.f);

  // A title given by the user wins. Without one, a time-height diagram names its profile, except
  // for numbers 0 and 1.
  std::string t2 = resolved("CTITT2", std::string(100, ' '));
  if (c.kind == Kind::TimeHeight && !title_shown(t2) && rc::NPROFILE != 0 && rc::NPROFILE != 1)
    t2 = fmt("('Profile =',I4)", {rc::NPROFILE});
  const TitlePlace t2_place = title_place(TitleSlot::T2);
  if (title_shown(t2)) text(t2_place.x, t2_place.y, t2, su::LSUPER ? 0.009f : t2_place.size, 0.f, -1.f);
  const std::string t3 = resolved("CTITT3", std::string(100, ' '));
  const TitlePlace t3_place = title_place(TitleSlot::T3);
  if (title_shown(t3)) text(t3_place.x, t3_place.y, t3, t3_place.size, 0.f, -1.f);

  // Both lines are reset to full width for each frame, because put_at writes only inside the
  // existing length and does not extend it.
  kept::YCARCOU.assign(82, ' ');
  kept::YCAR.assign(82, ' ');
  const TitlePlace t1 = title_place(TitleSlot::T1), b2 = title_place(TitleSlot::B2);
  const float t1_size = su::LSUPER ? 0.009f : t1.size;
  const float b2_size = b2.size, b2_x = b2.x, b2_y = b2.y;
  const float t1_x = t1.x, t1_y = t1.y;
  const float xr_x = zvr - 0.5f * zvb, xr_size = or_default(ax::XSZTITXR, kAxisTitleSize);
  if (time_diagram(c)) {
    // The second legend up to its dates.
    std::string &l2 = ttl::CLEGEND2;
    // L2 refers to CLEGEND2 itself, so the blanking is lasting. Everything from the word DATE on,
    // searched from the tenth character, becomes blanks; a legend without that word is blanked
    // whole. Its length does not change.
    const std::size_t last = l2.find_last_not_of(' ');
    const std::size_t date = last != std::string::npos && last >= 9 ? l2.find("DATE", 9) : std::string::npos;
    if (date != std::string::npos && date <= last) l2.replace(date, l2.size() - date, l2.size() - date, ' ');
    else l2.assign(l2.size(), ' ');
    text(b2_x, b2_y, resolved("CTITB2", l2), b2_size, 0.f, -1.f);
    // For an x-time diagram LXABSC says which axis carries x: when set, the abscissa is "(X)" and
    // the CART ordinate below "(S)"; when not, the abscissa is in seconds and the ordinate "(X)".
    const char *xr = c.kind == Kind::TimeHeight && rc::LHEURX ? "(H)" : c.kind == Kind::TimeX && rc::LXABSC ? "(X)" : "(Sec.)";
    text(section_plot::time_unit_x(zvr), yx, resolved("CTITXR", support::fit(xr, 40)), xr_size, 0.f, -1.f);
    std::string yt = "Levels;(M)";
    if (support::trim(lh::CTYPE) == "CART") {
      if (c.kind == Kind::TimeX) yt = rc::LXABSC ? "(S)" : "(X)";
      else if (c.kind == Kind::TimeY) yt = "(Y)";
      else yt = pv::LPRESY ? "Pressure;(Mbs)" : "Model;Levels;(M)";
    }
    resolv_tity("CTITYT", kept::ZVL, kept::ZVR, kept::ZVB, kept::ZVT, yt);
    if (c.kind == Kind::TimeX)
      kept::YCARCOU = support::fit(fmt("('Horiz. profile  NIINF=',I5,' NISUP=',I5)", {modd_dim1::NIINF, modd_dim1::NISUP}), 82);
    else if (c.kind == Kind::TimeY)
      kept::YCARCOU = support::fit(fmt("('Horiz. profile  NJINF=',I5,' NJSUP=',I5)", {modd_dim1::NJINF, modd_dim1::NJSUP}), 82);
    else if (rc::L1DT && support::trim(lh::CTYPE) != "CART")
      start_index_list();
    else if (rc::L1DT)
      kept::YCARCOU = support::fit("Vertical profile (1D)", 82);
    else
      kept::YCARCOU = support::fit(section_plot::time_height_title(), 82);
    // In a superposition the index list is still growing here, so its title is left to
    // append_index on the last layer. CART and MASK are not among the types that append_index
    // handles, so theirs has to be drawn now.
    if (!su::LSUPER || support::trim(lh::CTYPE) == "CART" || support::trim(lh::CTYPE) == "MASK")
      text(t1_x, t1_y, resolved("CTITT1", support::fit(kept::YCARCOU, 100)), t1_size, 0.f, -1.f);
  } else {
    const TitlePlace b3 = title_place(TitleSlot::B3);
    if (!rc::LANIMT) bottom_title_3(b3.x, b3.y, b3.size);
    std::string l2 = resolved("CTITB2", ttl::CLEGEND2);
    // The resolved legend is stored back, left-adjusted to 100 characters, so CLEGEND2 holds what
    // was drawn.
    ttl::CLEGEND2 = support::fit(support::adjustl(l2), 100);
    text(b2_x, b2_y, ttl::CLEGEND2, b2_size, 0.f, -1.f);
    kept::YCARCOU = support::fit(section_plot::section_title(false), 82);
    text(t1_x, t1_y, resolved("CTITT1", support::fit(kept::YCARCOU, 100)), t1_size, 0.f, -1.f);
    const std::string xr = resolved("CTITXR", std::string(40, ' '));
    if (title_shown(xr)) text(xr_x, yx, xr, xr_size, 0.f, -1.f);
    if (nc::LDATFILE) datfile_fordiachro();
  }

  // The variable title.
  std::string var = c.frame_text;
  const int n = rc::NLOOPSUPER;
  // Only eight variable slots exist. A layer outside 1 to 8 shows its frame text unchanged at the
  // default size, and the same test guards the index into SIZES.
  if (n >= 1 && n <= 8) var = resolved(("CTITVAR" + std::to_string(n)).c_str(), support::fit(c.frame_text, 40));
  const float sizes[] = {tit::XSZTITVAR1, tit::XSZTITVAR2, tit::XSZTITVAR3, tit::XSZTITVAR4,
                         tit::XSZTITVAR5, tit::XSZTITVAR6, tit::XSZTITVAR7, tit::XSZTITVAR8};
  const float vsize = n >= 1 && n <= 8 ? or_default(sizes[n - 1], 0.009f) : 0.009f;
  text(std::max(zvr, 0.99f), 0.007f, var, vsize, 0.f, 1.f);
  // A single layer has room for a larger text above the plot's right corner. Superposed layers
  // stack theirs 0.02 apart, and later_layer_titles continues the same ladder: layer 1 is 0.01
  // above the plot, layer 3 is 0.05.
  if (rc::NSUPERDIA == 1) draw_minmax(c, zvr, kept::ZVT + 0.03f, 0.011f);
  else draw_minmax(c, 0.98f, kept::ZVT + 0.01f + 0.02f * static_cast<float>(std::max(su::NSUPER, 1) - 1), 0.007f);
}

void later_layer_titles(Call &c) {
  const std::string type(support::trim(lh::CTYPE));
  const bool stations = type == "DRST" || type == "RAPL" || type == "RSPL" || type == "SSOL";
  // For types that list N indices the layer title carries its own index, which links the curve or
  // field to the list in the top titles.
  std::string layer = stations ? support::fit(fmt("(I4)", {rc::NLOOPN}) + " " + trimmed(c.frame_text), 45)
                               : support::fit(support::adjustl(c.frame_text), 45);
  const int n = rc::NLOOPSUPER;
  if (n >= 1 && n <= 8) layer = resolved(("CTITVAR" + std::to_string(n)).c_str(), layer);
  const TitlePlace t1 = title_place(TitleSlot::T1), t2 = title_place(TitleSlot::T2);
  append_index(t1.x, t1.y, t2.x, t2.y);
  // Hatched layers in a superposition may have label bars above the plot, so the title moves up
  // from 0.03 to 0.05, is drawn smaller, and the time below it is dropped.
  const bool bars = rc::NSUPERDIA >= 2 && (ha::LHACH2 || ha::LHACH3);
  // The titles of later layers stand side by side: layer 2 at 0.10, layer 3 at 0.34, layer 4 at
  // 0.58. Layer 1 does not come here.
  const float x = 0.1f + 0.24f * static_cast<float>(su::NSUPER - 2);
  if (!support::is_blank(layer)) {
    const float size = trimmed(layer).size() < 26 && !bars ? 0.007f : 0.005f;
    text(x, kept::ZVT + (bars ? 0.05f : 0.03f), layer, size, 0.f, -1.f);
  }
  if (c.kind != Kind::TimeHeight && !bars) {
    // Skips the first seven characters of CTIMEC and takes up to eight after them. The length test
    // is needed because substr throws when it starts past the end of the string.
    const std::string t = rc::CTIMEC.size() > 7 ? std::string(support::trim(rc::CTIMEC.substr(7, 8))) + "s" : "s";
    text(x, kept::ZVT + 0.01f, t, 0.007f, 0.f, -1.f);
  }
  if (rc::LPLUS || rc::LMINUS) draw_minmax(c, kept::ZVR, kept::ZVT + 0.03f, 0.009f);
  else draw_minmax(c, 0.98f, kept::ZVT + 0.01f + 0.02f * static_cast<float>(su::NSUPER - 1), 0.007f);
}

}  // namespace

// The titles come first and the state last, so whatever they change, the next layer starts from
// the viewport, window and mapping type kept for this plot, with clipping on, solid lines and
// colour 1.
void titles(Call &c) {
  if (first_layer()) first_layer_titles(c);
  else later_layer_titles(c);
  // The caller's graphics state.
  c_setusv("MI", kept::IMI);
  c_set(kept::ZVL, kept::ZVR, kept::ZVB, kept::ZVT, kept::ZWL, kept::ZWR, kept::ZWB, kept::ZWT, kept::ID);
  gset_clip_ind(GIND_CLIP);
  gset_linetype(1);
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
}

}  // namespace zephlot::imcou

namespace zephlot::section_plot {

namespace {
namespace cv = modd_defcv;
namespace pa = modn_para;
namespace rc = modd_resolvcar;
constexpr float kUnset = -999.f;
}  // namespace

// Serves sections and time-height profiles alike: PROFILE only changes the tail, from the number
// of points to the profile number. The two-point forms return before the tail is used and give
// just the two ends.
std::string section_title(bool profile) {
  auto fmt = [](const char *format, std::initializer_list<support::Item> items) { return support::format(format, items); };
  const char *tail = profile ? " IPRO=" : " NBPTS=";
  const int last = profile ? rc::NPROFILE : pa::NLMAX;
  if (cv::LDEFCV2CC) {
    // Indices are tested before latitude and longitude, and conformal coordinates are the
    // fallback, so a two-point section always gets a title.
    if (cv::LDEFCV2IND)
      return fmt("('Vertical section IND I,J (BEGIN)-(END)=(',I4,',',I4,')-(',I4,',',I4,')')",
                 {cv::NIDEBCV, cv::NJDEBCV, cv::NIFINCV, cv::NJFINCV});
    if (cv::LDEFCV2LL)
      return fmt("('Vertical section LAT,LON (BEGIN)-(END)=(',F5.1,',',F5.1,')-(',F5.1,',',F5.1,')')",
                 {cv::XIDEBCVLL, cv::XJDEBCVLL, cv::XIFINCVLL, cv::XJFINCVLL});
    return fmt("('Vertical section CONF. COORD.(BEGIN)-(END)=(',F8.0,',',F8.0,')-(',F8.0,',',F8.0,')')",
               {cv::XIDEBCV, cv::XJDEBCV, cv::XIFINCV, cv::XJFINCV});
  }
  if (pa::XIDEBCOU != kUnset) {
    // F6.0 holds five digits and the point, so 12345 fits, but a value just above 99999 could
    // round to six digits and overflow the field. From 99999 on E7.2 is used, which shows 123456
    // as .12E+06. Each coordinate is judged alone, so the two may differ in form.
    const char *fx = pa::XIDEBCOU >= 99999.f ? "E7.2" : "F6.0";
    const char *fy = pa::XJDEBCOU >= 99999.f ? "E7.2" : "F6.0";
    const std::string f = std::string("('Vertical section XDEB=',") + fx + ",' YDEB='," + fy + ",' ANG.=',I3,'" + tail +
                          "',I4)";
    return fmt(f.c_str(), {pa::XIDEBCOU, pa::XJDEBCOU, pa::NLANGLE, last});
  }
  const std::string f = std::string("('Vertical section IDEB=',I4,' JDEB=',I4,' ANG.=',I3,'") + tail + "',I4)";
  return fmt(f.c_str(), {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLANGLE, last});
}

std::string time_height_title() {
  auto fmt = [](const char *format, std::initializer_list<support::Item> items) { return support::format(format, items); };
  // Profile 1 of a two-point section lies at its start, so that point alone describes it. Other
  // profiles get the title of the whole section; for a two-point one the profile number then
  // appears only in the default second top title of first_layer_titles.
  if (!cv::LDEFCV2CC || rc::NPROFILE != 1) return section_title(true);
  if (cv::LDEFCV2IND) return fmt("('Vertical profile IND I,J =(',I4,',',I4,')')", {cv::NIDEBCV, cv::NJDEBCV});
  if (cv::LDEFCV2LL) return fmt("('Vertical profile LAT,LON =(',F5.1,',',F5.1,')')", {cv::XIDEBCVLL, cv::XJDEBCVLL});
  return fmt("('Vertical profile CONF. COORD.=(',F8.0,',',F8.0,')')", {cv::XIDEBCV, cv::XJDEBCV});
}

}  // namespace zephlot::section_plot
