#include "zephlot/graphics/closf.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/questions.hpp"
#include "zephlot/dialogue/values_file.hpp"
#include "zephlot/graphics/animation.hpp"
#include "zephlot/graphics/bcgrd_fordiachro.hpp"
#include "zephlot/graphics/defenetre.hpp"
#include "zephlot/graphics/fleche.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/frame_overlays.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/picture_advance.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_closf.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {

using gks::getset;
using gks::line_width;
using gks::kCircle;
using gks::kCross;
using gks::marker;
using Spps = gks::Mapping;

namespace rc = modd_resolvcar;
namespace kept = saved_closf;
namespace cv = modd_defcv;
namespace pa = modn_para;
namespace nc = modn_ncar;
namespace mc = modd_memcv;
using support::Item;

constexpr float kUnset = -999.f;
constexpr std::size_t kTitleLength = 80;
constexpr std::size_t kLineTextLength = 25;
constexpr int kLastColour = 255;

// The picture advance of the end of frame without animation.
void advance() {
  advance_picture_2d();
  if (rc::NVERBIA == -10) say({" CCCCCLOSF FRAME"});
}

// The arrow colour typed after the request, when lines are in colour. An
// answer that is not an integer is the next directive: it is given back
// (the answer reader gives back a line that is no number at all itself).
void ask_arrow_colour() {
  using Status = IntegerAnswer::Status;
  say({" couleur fleches ? 1=noir 2=rouge 3=vert 4=bleu ... "});
  const IntegerAnswer answer = read_integers(1);
  if (answer.status == Status::kEnd) {
    say({" couleur fleches : plus de reponse possible, les fleches restent dans la couleur courante"});
    return;
  }
  if (!answer.ok()) {
    if (answer.status != Status::kDirective && !answer.lines.empty()) directive_input().push_back(answer.lines.back());
    say({"vecteurs vent horizontal. Si LCOLINE=T, possibilite "});
    say({" de mettre les fleches en couleur en fournissant un indice apres la requete "});
    say({" En cas d'absence, elles restent en noir "});
    return;
  }
  // The answer is journalled as an answer, so that a replay reads it again.
  const int colour = answer.values.front();
  journal_answer(colour);
  if (colour < 0 || colour > kLastColour) {
    say({" couleur fleches : indice ", colour, " hors de la table des couleurs (0 a 255) ;",
         " les fleches restent dans la couleur courante"});
    return;
  }
  kept::ICO = colour;
  gset_line_colr_ind(colour);
}

// The block of the arrows drawn along the section in the values file.
void write_arrow_block(const std::vector<int> &drawn) {
  const int unit = values_file_unit();
  if (unit < 0) return;
  auto put = [unit](std::string_view format, std::initializer_list<Item> items) {
    support::write_formatted(unit, format, items);
  };
  put("('CLOSF  ','G:',A16,4X,' NBVAL:',I5,' NLMAX:',I5,' NISKIP:',I5)",
      {support::fit(rc::CGROUP, 16), static_cast<int>(drawn.size()), pa::NLMAX, nc::NISKIP});
  put("(A70)", {support::fit(mc::CDIRCUR, 70)});
  if (cv::LDEFCV2CC) {
    if (cv::LDEFCV2)
      put("('cc(deb)-(fin)=(',F8.0,',',F8.0,')-(',F8.0,',',F8.0,')')",
          {cv::XIDEBCV, cv::XJDEBCV, cv::XIFINCV, cv::XJFINCV});
    else if (cv::LDEFCV2LL)
      put("('ll(deb)-(fin)=(',F8.4,',',F8.4,')-(',F8.4,',',F8.4,')')",
          {cv::XIDEBCVLL, cv::XJDEBCVLL, cv::XIFINCVLL, cv::XJFINCVLL});
    else if (cv::LDEFCV2IND)
      put("('ij(deb)-(fin)=(',I4,',',I4,')-(',I4,',',I4,')')", {cv::NIDEBCV, cv::NJDEBCV, cv::NIFINCV, cv::NJFINCV});
  } else if (pa::XIDEBCOU != kUnset) {
    put("('xidebcou',F8.0,' xjdebcou',F8.0,' nlmax',i5,' nlangle',i4)",
        {pa::XIDEBCOU, pa::XJDEBCOU, pa::NLMAX, pa::NLANGLE});
  } else {
    put("('nidebcou',i4,' njdebcou',i4,' nlmax',i5,' nlangle',i4)", {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLMAX, pa::NLANGLE});
  }
  if (rc::LPRDAT) values_file_dates(unit, "**CLOSF XPRDAT NON ALLOUE.Dates non ecrites ds FICVAL .");
  put("(1X,78(1H*))", {});
  put("(15X,'U',17X,'V',17X,'X',17X,'Y')", {});
  put("(1X,78(1H*))", {});
  int n = 0;
  for (int i : drawn)
    put("(I5,4(2X,E15.8))", {++n, rc::XTEMCVU(i, 1), rc::XTEMCVV(i, 1), modd_coord::XDSX(i, 1), modd_coord::XDSY(i, 1)});
  put("(1X,78(1H*))", {});
}

// The horizontal wind along the section as arrows, with the reference
// arrow; the section wind is released afterwards.
void draw_section_wind() {
  const auto &u = rc::XTEMCVU, &v = rc::XTEMCVV;
  if (!u.allocated() || !v.allocated()) {
    say({" CLOSF : pas de vent le long de la coupe, fleches non tracees"});
    return;
  }
  int klen = 0;
  float speed = 0.f;
  echelleph(klen, speed);
  const Gdouble saved = line_width();
  if (nc::XLWV > 0.f) gset_linewidth(nc::XLWV);
  if (nc::LCOLINE) ask_arrow_colour();
  const int skip = std::max(1, nc::NISKIP);
  long n = std::min(u.extent(1), v.extent(1));
  const auto &xs = modd_coord::XDSX, &ys = modd_coord::XDSY;
  if (!xs.allocated() || !ys.allocated()) n = 0;
  else n = std::min({n, xs.extent(1), ys.extent(1)});
  if (n < u.extent(1)) say({" CLOSF : ", static_cast<int>(u.extent(1) - n), " points du vent sans position sur la coupe"});
  // A point whose wind is missing (XSPVAL in either component) gets no
  // arrow and no line of the listing.
  const MissingValue missing;
  std::vector<int> drawn;
  for (int i = 1; i <= n; i += skip) {
    if (missing(u(i, 1)) || missing(v(i, 1))) continue;
    fleche(xs(i, 1), ys(i, 1), u(i, 1), v(i, 1), klen, speed);
    drawn.push_back(i);
  }
  c_sflush();
  gset_linewidth(saved);
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  if (rc::LPRINT) write_arrow_block(drawn);
  rc::XTEMCVU.deallocate();
  rc::XTEMCVV.deallocate();
}

// One title of the map: the slot's text over the built-in blank one.
std::string title(const char *slot) {
  std::string text(kTitleLength, ' ');
  resolv_tit(slot, text);
  return text;
}

void section_position_map() {
  // Viewport of the map, put back afterwards.
  const bool saved_user = nc::LVPTUSER;
  const float saved_l = nc::XVPTL, saved_r = nc::XVPTR, saved_b = nc::XVPTB, saved_t = nc::XVPTT;
  if (!nc::LVPTUSER) {
    nc::LVPTUSER = true;
    nc::XVPTL = 0.1f, nc::XVPTR = 0.9f, nc::XVPTB = 0.1f, nc::XVPTT = 0.9f;
  }
  const bool cartesian = modd_conf::LCARTESIAN;
  const bool saved_geog = modd_ctl_axes_and_styl::LGEOG;
  if (cartesian) {
    defenetre();
  } else {
    bcgrd_fordiachro(1);
    bcgrd_fordiachro(2);
  }

  // The traces of the sections drawn, and the profile points.
  gset_linewidth(mc::XLWTRACECV);
  gset_marker_size(2.);
  const int ntraces = std::clamp(mc::NTRACECV, 0, static_cast<int>(mc::XTRACECV.extent(2)));
  for (int i = 1; i <= ntraces; ++i) {
    marker(kCircle, mc::XTRACECV(1, i), mc::XYTRACECV(1, i));
    marker(kCross, mc::XTRACECV(2, i), mc::XYTRACECV(2, i));
    float x[2] = {mc::XTRACECV(1, i), mc::XTRACECV(2, i)}, y[2] = {mc::XYTRACECV(1, i), mc::XYTRACECV(2, i)};
    c_curved(x, y, 2);
    if (i == 1 && kept::IPV > 0) {
      gset_marker_size(1.);
      for (int p = 1; p <= kept::IPV; ++p) marker(kCross, kept::profile_points(p, 1), kept::profile_points(p, 2));
      kept::IPV = 0;
      kept::profile_table_full = false;
    }
  }
  gset_marker_size(1.);
  const SectionLine line = section_line_texts();

  const Spps s = getset();
  rc::XCURVPTL = s.vl, rc::XCURVPTR = s.vr, rc::XCURVPTB = s.vb, rc::XCURVPTT = s.vt;

  if (rc::LCH && rc::LCV && (rc::LUMVM || rc::LUTVT)) draw_section_wind();

  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  gset_linewidth(2.);
  if (nc::LDATFILE) datfile_fordiachro();

  // Titles; the directive itself stands for a blank first title.
  gset_linewidth(2.);
  Gtext_font_prec string_precision{-13, GPREC_STRING};
  gset_text_font_prec(&string_precision);
  std::string t1 = title("CTITT1");
  if (support::is_blank(t1)) t1 = std::string(support::trim(mc::CDIRCUR));
  else t1 = std::string(support::trim_right(t1));
  if (!t1.empty()) c_plchhq(0.001f, 0.98f, t1.c_str(), 0.012f, 0.f, -1.f);
  const std::string t2 = title("CTITT2"), t3 = title("CTITT3"), b1 = title("CTITB1");
  Gtext_font_prec stroke{-13, GPREC_STROKE};
  gset_text_font_prec(&stroke);
  gset_linewidth(2.);
  auto draw = [](const std::string &text, float y) {
    if (!support::is_blank(text))
      c_plchhq(0.001f, y, std::string(support::trim_right(text)).c_str(), 0.009f, 0.f, -1.f);
  };
  draw(t2, 0.95f);
  draw(t3, 0.93f);
  draw(b1, 0.001f);

  // Bottom line: how the section was given.
  c_plchhq(0.001f, 0.04f, std::string(support::trim_right(line.header)).c_str(), 0.012f, 0.f, -1.f);
  marker(kCircle, 0.35f, 0.04f);
  c_plchhq(0.401f, 0.04f, std::string(support::trim_right(line.start)).c_str(), 0.012f, 0.f, -1.f);
  marker(kCross, 0.7f, 0.04f);
  c_plchhq(cv::LDEFCV2CC ? 0.751f : 0.721f, 0.04f, std::string(support::trim_right(line.end)).c_str(), 0.012f,
           0.f, -1.f);

  frame();
  gset_linewidth(1.);

  kept::INBTRACECV = 0;
  mc::NTRACECV = 0;
  nc::LVPTUSER = saved_user;
  nc::XVPTL = saved_l, nc::XVPTR = saved_r, nc::XVPTB = saved_b, nc::XVPTT = saved_t;
  if (!cartesian) modd_ctl_axes_and_styl::LGEOG = saved_geog;
}

}  // namespace

void closf(const FrameEnd &end) {
  // Time-distance diagrams end their picture themselves.
  if (rc::LPXT || rc::LPYT) return;

  // Animation over levels: the segment of this picture ends. The driver
  // plays the levels it recorded back after the last; a picture outside a
  // level loop, or levels drawn straight into the picture because the
  // segment store did not open, end here.
  if (rc::LANIMK) {
    animation_end_segment();
    if (end.last_level && (!end.level_animated || !animation_store_open())) animation_play_and_close();
    return;
  }

  // Only the last superposed part ends the picture.
  if (end.kloop != rc::NSUPERDIA) return;

  // Overlays of a horizontal picture.
  if ((rc::LCH || rc::LCHXY) && !rc::LCV) {
    if (rc::LDOMAIN) draw_domain_box();
    if (rc::LSEGM) draw_user_segments(OverlayCaller::EndOfFrame);
    if (mc::LTRACECV) draw_section_traces(OverlayCaller::EndOfFrame);
  }

  const bool map_bookkeeping = mc::LTRACECV && rc::LCV && !rc::L1DT;

  // Picture advance, except for a wind along a section, which the
  // section-position map finishes (only when that map is drawn at all).
  const bool wind_map = rc::LCH && rc::LCV && (rc::LUMVM || rc::LUTVT) && map_bookkeeping;
  if (!wind_map) {
    if (rc::LANIMT) {
      animation_end_segment();
      if (end.last_time) animation_play_and_close();
    } else {
      advance();
    }
  }

  // Section-position map after the last section picture of the request.
  if (!map_bookkeeping) {
    kept::INBTRACECV = 0;
    mc::NTRACECV = 0;
    return;
  }
  ++kept::INBTRACECV;
  if (rc::LPV) {
    if (kept::IPV < kept::kMaxProfilePoints) {
      const auto &xs = modd_coord::XDSX, &ys = modd_coord::XDSY;
      const int p = rc::NPROFILE, g = modd_nmgrid::NMGRID;
      if (xs.allocated() && ys.allocated() && p >= 1 && p <= xs.extent(1) && p <= ys.extent(1) && g >= 1 &&
          g <= xs.extent(2) && g <= ys.extent(2)) {
        ++kept::IPV;
        kept::profile_points(kept::IPV, 1) = xs(p, g);
        kept::profile_points(kept::IPV, 2) = ys(p, g);
      } else {
        say({" CLOSF : point de profil ", p, " hors de la coupe, non reporte sur la carte"});
      }
    } else if (!kept::profile_table_full) {
      say({" CLOSF : plus de ", kept::kMaxProfilePoints, " points de profil ; les suivants ne sont pas reportes"});
      kept::profile_table_full = true;
    }
  }
  if (end.last_picture) section_position_map();
}

void echelleph(int &klen, float &speed) {
  arrow_block_scale();
  const Spps s = getset();
  // Arrow lengths and places are in the metacode units of the arrow
  // routine (FL2INT of user coordinates), as the arrows of fleche are.
  auto metacode = [](float fx, float fy, int &ix, int &iy) { c_fl2int(c_cfux(fx), c_cfuy(fy), &ix, &iy); };
  if (mc::XVRLPH > 0.f) {
    int im1 = 0, im3 = 0, iy = 0;
    metacode(s.vl, s.vb, im1, iy);
    metacode(s.vl + mc::XVRLPH * (s.vr - s.vl), s.vb, im3, iy);
    klen = 4 * (im3 - im1);
    speed = mc::XVHCPH > 0.f ? 4.f * mc::XVHCPH : 80.f;
  } else {
    klen = 160 * vec1_.isx;
    speed = 80.f;
  }
  arrow_block_lengths(klen);

  gset_clip_ind(GIND_NO_CLIP);
  int im1 = 0, im2 = 0;
  metacode(s.vr - 0.15f, s.vb - 0.03f, im1, im2);
  int im3 = im1 + klen / 4, im4 = im2;
  const std::string label = support::format("(I2,' M/S    ')", {static_cast<int>(0.25f * speed)});
  say({" Echelleph YLABEL ", label});
  int nc = 0;
  drwvec_(&im1, &im2, &im3, &im4, label.c_str(), &nc, label.size());
  c_plchhq(c_cfux(s.vr - 0.125f), c_cfuy(s.vb - 0.02f), std::string(support::trim_right(label)).c_str(), 7.f, 0.f, 0.f);
  gset_clip_ind(GIND_CLIP);
}

SectionLine section_line_texts() {
  auto fit = [](const std::string &s) { return support::fit(s, kLineTextLength); };
  SectionLine l;
  const char *conformal = "('Coordonnees conformes : ')", *indices = "('Indices de grille I,J : ')";
  const char *end_form = "('(NLMAX=',I4,',ANG=',I3,')')";
  if (cv::LDEFCV2CC) {
    if (cv::LDEFCV2LL) {
      l.header = support::format("('Latitude,Longitude :')", {});
      l.start = support::format("('(',F6.2,',',F6.2,')')", {cv::XIDEBCVLL, cv::XJDEBCVLL});
      l.end = support::format("('(',F6.2,',',F6.2,')')", {cv::XIFINCVLL, cv::XJFINCVLL});
    } else if (cv::LDEFCV2IND) {
      l.header = support::format(indices, {});
      l.start = support::format("('(',I4,',',I4,')')", {cv::NIDEBCV, cv::NJDEBCV});
      l.end = support::format("('(',I4,',',I4,')')", {cv::NIFINCV, cv::NJFINCV});
    } else if (cv::LDEFCV2) {
      l.header = support::format(conformal, {});
      l.start = support::format("('(',F10.2,',',F10.2,')')", {mc::XTRACECV(1, 1), mc::XYTRACECV(1, 1)});
      l.end = support::format("('(',F10.2,',',F10.2,')')", {mc::XTRACECV(2, 1), mc::XYTRACECV(2, 1)});
    }
  } else if (pa::XIDEBCOU != kUnset) {
    l.header = support::format(conformal, {});
    l.start = support::format("('(',F10.2,',',F10.2,')')", {pa::XIDEBCOU, pa::XJDEBCOU});
    l.end = support::format(end_form, {pa::NLMAX, pa::NLANGLE});
  } else {
    l.header = support::format(indices, {});
    l.start = support::format("('(',I4,',',I4,')')", {pa::NIDEBCOU, pa::NJDEBCOU});
    l.end = support::format(end_form, {pa::NLMAX, pa::NLANGLE});
  }
  l.header = fit(l.header), l.start = fit(l.start), l.end = fit(l.end);
  return l;
}

}  // namespace zephlot
