// The vertical-plane image: entry and variable name, the layer's line
// width, the plane kind with its mapping and vertical range, the hatched
// ground with the model levels, the coordinate table of the mapping
// callbacks, and the order of the steps.
#include "zephlot/plots/vertical/imcou_fordiachro.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <limits>
#include <utility>
#include <cstdio>
#include <cstdlib>

#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/questions.hpp"
#include "zephlot/graphics/held_drawing.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/user_viewport.hpp"
#include "zephlot/plots/vertical/imcou_stages.hpp"
#include "zephlot/plots/vertical/section_plot.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/missing_value.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_cvert.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_out.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_imcou_fordiachro.hpp"
#include "zephlot/records/temv.hpp"

namespace zephlot {

namespace {
namespace co = modd_coord;
namespace cvt = modd_cvert;
namespace kept = saved_imcou_fordiachro;
namespace nc = modn_ncar;
namespace pa = modn_para;
namespace pv = modd_pvt;
namespace rc = modd_resolvcar;
namespace su = modd_super;
namespace ha = modd_hach;
namespace lh = modd_type_and_lh;

constexpr float kUnset = -999.f;
VerticalImageRecord the_record;

constexpr std::string_view kHatchQuestion[] = {
    " >>>>>>>SELECTION DES GRISES ET HACHURES PAR L'UTILISATEUR",
    " Rentrez sur 1 premiere ligne le nombre d'indices fournis dans la ligne suivante",
    " Puis sur la(es) ligne(s) suivante(s) les indices des grises ou hachures",
    " pris dans la table de reference (de grises ou hachures)",
    " correspondant aux isocontours ranges par ordre croissant",
    " (Entiers separes par 1 blanc)",
};
}  // namespace

namespace imcou {

const contour::Plane kPlane{
    .routine = "imcou_fordiachro",
    .header = " >>>>>>>IMCOU_FORDIACHRO VARIABLE : ",
    .index_lines = contour::IndexLines::kVertical,
    .tiling = contour::Tiling::Squares,
    .cmn = 1.E11f,
    .cmx = 1.E10f,
    .refuse_negative_colours = true,
    .area_fallback = "indice 0",
    .line_fallback = "indice 1",
    .hatch_question = kHatchQuestion,
    .levels_before_typed_line_colours = true,
    .single_colour_as_item = false,
    .says_grey_reversal = false,
    .trace_tag = "",
};

VerticalImageRecord &record() { return the_record; }

bool time_diagram(const Call &c) { return c.kind == Kind::TimeHeight || c.kind == Kind::TimeX || c.kind == Kind::TimeY; }

void text(float x, float y, std::string_view s, float size, float angle, float centring) {
  placed_text(the_record.texts, x, y, s, size, angle, centring);
}

void tracexz() {
  const auto &xx = co::XXX;
  const int iiu = modd_dim1::NIMAX + 2 * modd_parameters::JPHEXT;
  const int g = modd_nmgrid::NMGRID, i0 = pa::NIDEBCOU, j0 = pa::NJDEBCOU;
  if (!xx.allocated() || iiu > xx.extent(1) || i0 < 1 || i0 > xx.extent(1) || g < 1 || g > xx.extent(2)) return;
  auto lines = [&](int position) {
    const auto &zz = model_files::position_heights();
    if (!zz.allocated() || j0 < 1 || j0 > zz.extent(2)) return;
    const int levels = std::min<int>(modd_dim1::NKMAX + 2, static_cast<int>(zz.extent(3)));
    const int n = std::min<int>(iiu, static_cast<int>(zz.extent(1)));
    std::vector<Gpoint> points(static_cast<std::size_t>(n));
    for (int k = 1; k <= levels; ++k) {
      for (int i = 1; i <= n; ++i)
        points[static_cast<std::size_t>(i - 1)] = {xx(i, position) - xx(i0, g), zz(i, j0, k)};
      Gpoint_list list{n, points.data()};
      gpolyline(&list);
    }
  };
  gset_linetype(3);
  model_files::compcoord_fordiachro(4);
  lines(4);
  model_files::compcoord_fordiachro(g);
  switch (g) {
    case 4: gset_linetype(3); break;
    case 2: gset_linetype(2); break;
    case 3: gset_linetype(4); break;
    case 1: gset_linetype(5); break;
    default: gset_linetype(3); break;
  }
  lines(g);
  gset_linetype(1);
}

}  // namespace imcou

namespace section_plot {

void hatched_ground(std::vector<float> &x, std::vector<float> &z) {
  const int n = static_cast<int>(std::min(x.size(), z.size()));
  if (n < 1) return;
  c_curve(x.data(), z.data(), n);
  c_sfsetr("SP", 0.008f);
  c_sfsetr("AN", 45.f);
  c_sfseti("DO", 0);
  std::vector<float> rscr(kept::kGroundScratch);
  std::vector<int> iscr(kept::kGroundScratch);
  c_sfwrld(x.data(), z.data(), n, rscr.data(), kept::kGroundScratch, iscr.data(), kept::kGroundScratch);
}

}  // namespace section_plot

const VerticalImageRecord &last_vertical_image() { return the_record; }

std::string imcou_variable_name(std::string_view htext) {
  std::string h(htext);
  const std::size_t last = h.find_last_not_of(' ');
  if (last == std::string::npos) return std::string(40, ' ');
  auto strip_mask = [](std::string y) {
    y = support::adjustl(y);
    if (y.rfind("MASK", 0) == 0) {
      y.replace(0, std::min<std::size_t>(6, y.size()), std::min<std::size_t>(6, y.size()), ' ');
      y = support::adjustl(y);
    }
    return support::fit(y, 40);
  };
  int blanks = 0;
  for (std::size_t i = 0; i <= last; ++i) {
    if (h[i] == ' ') {
      ++blanks;
      const std::string before = support::fit(h.substr(0, i), 40);
      if (before.rfind("MASK", 0) != 0) return before;
      if (blanks == 2) return strip_mask(before);
    }
  }
  return strip_mask(support::fit(h, 40));
}

namespace {

using imcou::Call;
using imcou::Kind;

// Two reals typed at the terminal for the vertical range, journalled as
// typed; PROMPT is written when the reading goes on at the terminal. False,
// after a message, when no answer can be read.
bool read_two_reals(float &a, float &b, std::string_view prompt) {
  support::units::flush(kStdout);
  const RealAnswer answer = read_reals(2, prompt);
  journal_lines(answer.lines);
  if (!answer.ok()) {
    if (answer.status == RealAnswer::Status::kEnd)
      say({" imcou_fordiachro : fin des entrees pendant la saisie des bornes verticales ; dessin abandonne"});
    else if (answer.status == RealAnswer::Status::kDirective)
      say({" imcou_fordiachro : pas de bornes verticales donnees ; dessin abandonne"});
    else
      say({" imcou_fordiachro : reponse non numerique : ", answer.bad, " ; dessin abandonne"});
    modd_alloc_fordiachro::LPBREAD = true;
    return false;
  }
  a = answer.values[0], b = answer.values[1];
  return true;
}

// The line width of the layer, and its place in the frame.
void layer_setup() {
  pa::LVERTI = true;
  pa::LHORIZ = false;
  if (!su::LSUPER || su::NSUPER == 0) kept::LRIGHTLEGEND = false;
  contour::layer_line_width();
}

void read_state() {
  c_getset(&kept::ZVL, &kept::ZVR, &kept::ZVB, &kept::ZVT, &kept::ZWL, &kept::ZWR, &kept::ZWB, &kept::ZWT, &kept::ID);
}

// The window and vertical range of an oblique section (first layer).
// False when the picture is abandoned.
bool section_window(const Call &c) {
  const int g = modd_nmgrid::NMGRID;
  kept::ZWL = co::XDS(1, g);
  kept::ZWR = co::XDS(c.nx, g);
  if (pv::LPRESY) {
    if (pa::XHMAX >= pa::XHMIN) {
      if (pv::XPMIN == pv::XPMAX) {
        say({" ordonnee en Log(P): indiquez XPMIN et XPMAX"});
        if (!read_two_reals(pv::XPMIN, pv::XPMAX, " INTERACTIF : ordonnee en Log(P): indiquez XPMIN et XPMAX"))
          return false;
      }
      if (pv::XPMAX > pv::XPMIN) std::swap(pv::XPMIN, pv::XPMAX);
      pa::XHMIN = pv::XPMIN;
      pa::XHMAX = pv::XPMAX;
    }
    if (pa::XHMIN < 1500.f) pa::XHMIN *= 100.f;
    if (pa::XHMAX < 1500.f) pa::XHMAX *= 100.f;
  } else if (pa::XHMIN >= pa::XHMAX) {
    pa::XHMIN = 0.f;
    pa::XHMAX = cvt::XWORKZ(1, modd_dim1::NKMAX + 1, g);
  }
  kept::ZWB = pa::XHMIN;
  kept::ZWT = pa::XHMAX;
  if (!pv::LPRESY && kept::ZWB == kept::ZWT) {
    say({" min, max identiques pour la 2e direction: ", pa::XHMIN, pa::XHMAX});
    say({"entrez 2 valeurs telles que XHMIN < XHMAX "});
    if (!read_two_reals(kept::ZWB, kept::ZWT, " INTERACTIF : entrez 2 valeurs telles que XHMIN < XHMAX ")) return false;
  }
  if (!section_plot::window_drawable("imcou_fordiachro", kept::ZWL, kept::ZWR, kept::ZWB, kept::ZWT)) return false;
  logi::LOGI(1) = pa::LVERTI;
  logi::LOGI(2) = pa::LHORIZ;
  const Viewport v = vertical_plane_user_viewport().value_or(Viewport{0.1f, 0.9f, 0.1f, 0.9f});
  kept::ZVL = v.l, kept::ZVR = v.r, kept::ZVB = v.b, kept::ZVT = v.t;
  c_setusv("MI", 1);
  if (pv::LPRESY) c_setusv("LS", 2);
  kept::ID = pv::LPRESY ? 2 : 1;
  c_set(kept::ZVL, kept::ZVR, kept::ZVB, kept::ZVT, kept::ZWL, kept::ZWR, kept::ZWB, kept::ZWT, kept::ID);
  return true;
}

// The plane kind's mapping. False when the picture is abandoned.
bool mapping(const Call &c) {
  logi::LOGI(3) = rc::LPXT;
  switch (c.kind) {
    case Kind::PlaneXZ:
    case Kind::PlaneYZ:
      read_state();
      if (const std::optional<Viewport> v = vertical_plane_user_viewport())
        c_set(v->l, v->r, v->b, v->t, kept::ZWL, kept::ZWR, kept::ZWB, kept::ZWT, 1);
      else
        c_set(kept::ZVL, kept::ZVR, kept::ZVB, kept::ZVT, kept::ZWL, kept::ZWR, kept::ZWB, kept::ZWT, 1);
      break;
    case Kind::TimeX:
      read_state();
      if (!rc::LXABSC && rc::LXMINTOP) {
        c_setusv("MI", 2);
        c_set(kept::ZVL, kept::ZVR, kept::ZVB, kept::ZVT, kept::ZWL, kept::ZWR, kept::ZWT, kept::ZWB, kept::ID);
      } else {
        c_setusv("MI", 1);
        c_set(kept::ZVL, kept::ZVR, kept::ZVB, kept::ZVT, kept::ZWL, kept::ZWR, kept::ZWB, kept::ZWT, kept::ID);
      }
      break;
    case Kind::TimeHeight:
    case Kind::TimeY:
      read_state();
      c_setusv("MI", 1);
      if (c.kind == Kind::TimeHeight && pv::LPRESY) {
        c_setusv("LS", 2);
        c_set(kept::ZVL, kept::ZVR, kept::ZVB, kept::ZVT, kept::ZWL, kept::ZWR, kept::ZWB, kept::ZWT, 2);
      } else {
        c_set(kept::ZVL, kept::ZVR, kept::ZVB, kept::ZVT, kept::ZWL, kept::ZWR, kept::ZWB, kept::ZWT, kept::ID);
      }
      break;
    case Kind::Oblique:
      if (imcou::first_layer() && !section_window(c)) return false;
      break;
  }
  c_getusv("MI", &kept::IMI);
  return true;
}

// The pressure at the ground under section point P of grid position G,
// the pressures of the levels standing in place of the heights: the
// logarithm of the pressure interpolated between the two levels that lie
// about the ground (the ground being the lower w level over flat ground);
// BOTTOM, the foot of the window, when they give no pressure.
float ground_pressure(int p, int g, float bottom) {
  const auto &z = co::XXZ;
  if (!z.allocated() || z.extent(1) < 2 || cvt::XWORKZ.extent(2) < 2) return bottom;
  const float p1 = cvt::XWORKZ(p, 1, g), p2 = cvt::XWORKZ(p, 2, g);
  if (!(p1 > 0.f) || !(p2 > 0.f)) return bottom;
  const float z1 = z(1, g), z2 = z(2, g), zg = z(2, std::min(4, static_cast<int>(z.extent(2))));
  const float f = z2 != z1 ? std::clamp((zg - z1) / (z2 - z1), 0.f, 1.f) : 1.f;
  return std::exp(std::log(p1) + f * (std::log(p2) - std::log(p1)));
}

// The hatched ground and the first model-level lines.
void ground(const Call &c) {
  if (imcou::time_diagram(c) || (c.kind == Kind::PlaneXZ && lh::LJCP) || (c.kind == Kind::PlaneYZ && lh::LICP)) return;
  gset_clip_ind(GIND_CLIP);
  c_cpseti("SET", 0);
  c_cpseti("MAP", 4);
  const int g = modd_nmgrid::NMGRID, n = c.nx;
  std::vector<float> ds(static_cast<std::size_t>(n + 2)), wz(ds.size());
  const auto &zs = model_files::ground_heights(g);
  ds[0] = co::XDS(1, g), wz[0] = pa::XHMIN;
  for (int k = 1; k <= n; ++k) {
    ds[static_cast<std::size_t>(k)] = co::XDS(k, g);
    if (c.kind == Kind::PlaneYZ) {
      const int j = pa::NJDEBCOU + k - 1, i = pa::NIDEBCOU;
      const bool in = i >= 1 && i <= zs.extent(1) && j >= 1 && j <= zs.extent(2);
      wz[static_cast<std::size_t>(k)] = in ? zs(i, j, g) : 0.f;
    } else if (pv::LPRESY && c.kind == Kind::Oblique) {
      wz[static_cast<std::size_t>(k)] = ground_pressure(k, g, pa::XHMIN);
    } else {
      wz[static_cast<std::size_t>(k)] = cvt::XWZ(k, g);
    }
  }
  ds[static_cast<std::size_t>(n + 1)] = ds[static_cast<std::size_t>(n)];
  wz[static_cast<std::size_t>(n + 1)] = pa::XHMIN;
  kept::ZDS2 = ds;
  kept::ZWZ2 = wz;
  if (rc::NVERBIA > 4) {
    Line a{" imcou ZDS2 ", n}, b{" imcou ZWZ2 "};
    for (int k = 0; k < n; ++k) a.emplace_back(ds[static_cast<std::size_t>(k)]), b.emplace_back(wz[static_cast<std::size_t>(k)]);
    say(a);
    say(b);
  }
  if (!imcou::first_layer()) return;
  // The ground on either ordinate: heights, or the pressure at the ground.
  section_plot::hatched_ground(kept::ZDS2, kept::ZWZ2);
  the_record.ground = true;
  the_record.ground_x = ds;
  the_record.ground_z = wz;
  if (!modd_defcv::LDEFCV2CC && pa::NLANGLE == 0 && pa::XIDEBCOU == kUnset && nc::LXZ) {
    gset_clip_ind(GIND_NO_CLIP);
    imcou::tracexz();
    gset_clip_ind(GIND_CLIP);
  }
}

// The ordinates just inside the bottom and top of the frame in the mapping
// in force (linear, or logarithmic on pressures), lower first.
std::pair<float, float> frame_heights() {
  const gks::Mapping m = gks::getset();
  const float span = m.vt - m.vb;
  if (span == 0.f || m.wb == m.wt) return {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  auto at = [&](float f) {
    const float t = (f - m.vb) / span;
    if (m.mode == 2 || m.mode == 4) {
      if (!(m.wb > 0.f && m.wt > 0.f)) return f < 0.5f ? m.wb : m.wt;
      return std::exp(std::log(m.wb) + t * (std::log(m.wt) - std::log(m.wb)));
    }
    return m.wb + t * (m.wt - m.wb);
  };
  const float a = at(0.01f), b = at(0.99f);
  return {std::min(a, b), std::max(a, b)};
}

// The coordinate table of an oblique section. False when it does not fit.
bool coordinate_table(const Call &c) {
  const int g = modd_nmgrid::NMGRID;
  const int nz = modd_dim1::NKMAX + 2;
  if (c.nx > temv::kMaxPoints || nz > temv::kMaxLevels || nz > cvt::XWORKZ.extent(2)) {
    say({" imcou_fordiachro : coupe de ", c.nx, " points sur ", nz, " niveaux ; les tables en ont au plus ",
         temv::kMaxPoints, " et ", temv::kMaxLevels, " ; dessin abandonne"});
    modd_alloc_fordiachro::LPBREAD = true;
    return false;
  }
  temv::NX = c.nx;
  temv::NZ = nz;
  for (int i = 1; i <= c.nx; ++i) temv::X(i) = co::XDS(i, g);
  // A point without a value only bounds areas that are never filled; held
  // inside the frame, it cannot throw the area map of the contouring off
  // (a level beyond the top of a pressure window did, leaving the band
  // below it blank).
  const auto [zlo, zhi] = frame_heights();
  const MissingValue missing;
  for (int k = 1; k <= nz; ++k)
    for (int i = 1; i <= c.nx; ++i) {
      const float z = cvt::XWORKZ(i, k, g);
      const bool value = k <= c.nz && !missing(c.ptabv(i, k));
      temv::Z(i, k) = value ? z : std::clamp(z, zlo, zhi);
    }
  return true;
}

// A section without a value, or with fewer than two of its points in the
// grid of the field, draws an empty frame: say why.
void say_when_empty(const support::FArray<float, 2> &ptabv, int nx) {
  const MissingValue missing;
  const int g = modd_nmgrid::NMGRID;
  const auto &xs = co::XXX, &ys = co::XXY;
  int outside = 0;
  for (int p = 1; p <= nx; ++p) {
    const float x = co::XDSX(p, g), y = co::XDSY(p, g);
    if (x < xs(1, g) || x > xs(xs.extent(1), g) || y < ys(1, g) || y > ys(ys.extent(1), g)) ++outside;
  }
  const bool values = std::any_of(ptabv.begin(), ptabv.end(), [missing](float v) { return !missing(v); });
  if (values && nx - outside >= 2) return;
  say({" imcou_fordiachro : coupe de ", nx, " points dont ", outside, " hors de la grille du champ",
       values ? " ; moins de deux points a tracer, le cadre reste vide" : " ; aucune valeur a tracer, le cadre reste vide"});
}

Kind plane_kind() {
  if (rc::LPVT) return Kind::TimeHeight;
  if (rc::LPXT) return Kind::TimeX;
  if (rc::LPYT) return Kind::TimeY;
  if (rc::LCVXZ) return Kind::PlaneXZ;
  if (rc::LCVYZ) return Kind::PlaneYZ;
  return Kind::Oblique;
}

}  // namespace

namespace {
// The picture asks the user something on its way: levels typed at the
// terminal, colour indices, hatch patterns, the size of pixel boxes, the
// pressure bounds of a log-pressure axis.
bool asks_questions() {
  const bool typed_levels = modn_ncar::NIMNMX == 2 && rc::XISOLEV(1) == rc::kListEnd;
  return typed_levels || contour::stages_ask_answers() || (modd_pvt::LPRESY && modd_pvt::XPMIN == modd_pvt::XPMAX);
}
}  // namespace

void imcou_fordiachro(support::FArray<float, 2> &ptabv, float pint, std::string &hlegend, std::string_view htext) {
  the_record = VerticalImageRecord{};
  modd_out::NLUOUT = 6;
  Call c(ptabv, hlegend, htext);
  c.ytext = imcou_variable_name(htext);
  the_record.ytext = c.ytext;
  c.pint = pint;
  c.kind = plane_kind();
  c.nx = ptabv.allocated() ? static_cast<int>(ptabv.extent(1)) : 0;
  c.nz = ptabv.allocated() ? static_cast<int>(ptabv.extent(2)) : 0;
  if (rc::NVERBIA > 0) say({" ** imcou entree HTEXT ", std::string(htext), " NX NZ ", c.nx, c.nz});
  if (c.kind == Kind::Oblique) {
    const auto &xds = co::XDS;
    const int g = modd_nmgrid::NMGRID;
    if (!xds.allocated() || g < 1 || g > xds.extent(2) || c.nx > xds.extent(1) || !cvt::XWORKZ.allocated() ||
        c.nx > cvt::XWORKZ.extent(1)) {
      say({" imcou_fordiachro : pas de coupe calculee pour ce champ ; dessin abandonne"});
      modd_alloc_fordiachro::LPBREAD = true;
      return;
    }
  }
  if (c.nx < 2 || c.nz < 2) {
    say({" imcou_fordiachro : champ de ", c.nx, " x ", c.nz,
         " points, trop petit pour des isolignes (2 x 2 au moins) ; dessin abandonne"});
    modd_alloc_fordiachro::LPBREAD = true;
    return;
  }

  if (c.kind == Kind::Oblique) say_when_empty(ptabv, c.nx);

  // The plotted values.
  if (rc::LPRINT) imcou::values_listing(c);
  // Until its questions are answered, the picture may still be given up:
  // what it draws before is held back from the metafile.
  HeldDrawing held(asks_questions());
  // Layer, mapping and vertical range, ground, coordinate table.
  layer_setup();
  if (!mapping(c)) return;
  const gks::Mapping m = gks::getset();
  the_record.zwl = m.wl, the_record.zwr = m.wr, the_record.zwb = m.wb, the_record.zwt = m.wt;
  the_record.mapping = m.mode;
  ground(c);
  if (c.kind == Kind::Oblique && !coordinate_table(c)) return;
  if (rc::LPRINTXY) imcou::coordinate_listing(c);
  // Levels, areas and lines, axes, titles.
  const bool levels = imcou::choose_levels(c);
  if (levels) imcou::dash_patterns(c);
  if (!levels || !imcou::area_stage(c) || !imcou::line_stage(c)) {
    the_record.abandoned = true;
    c_cprset();
    c_setusv("MI", 1);
    gset_clip_ind(GIND_CLIP);
    return;
  }
  held.release();
  imcou::contour_lines(c);
  imcou::axes_and_closing(c);
  imcou::titles(c);
}

}  // namespace zephlot
