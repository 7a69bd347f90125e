#include "zephlot/plots/lagrangian/particle_frames.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/bcgrd_fordiachro.hpp"
#include "zephlot/graphics/color_fordiachro.hpp"
#include "zephlot/graphics/defenetre.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/plots/lagrangian/tit_tra3d.hpp"
#include "zephlot/records/colarea.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_traj3d.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace zephlot::lagrangian {
namespace {

namespace ax = modd_ctl_axes_and_styl;
namespace co = modd_coord;
namespace d1 = modd_dim1;
namespace nc = modn_ncar;
namespace rc = modd_resolvcar;
namespace tj = modd_traj3d;

struct Mapping {
  float vl = 0.f, vr = 1.f, vb = 0.f, vt = 1.f, wl = 0.f, wr = 1.f, wb = 0.f, wt = 1.f;
  int mode = 1;
};
Mapping current_mapping() {
  Mapping m;
  c_getset(&m.vl, &m.vr, &m.vb, &m.vt, &m.wl, &m.wr, &m.wb, &m.wt, &m.mode);
  return m;
}
void set_mapping(const Mapping &m) { c_set(m.vl, m.vr, m.vb, m.vt, m.wl, m.wr, m.wb, m.wt, m.mode); }
void identity() { c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1); }

// What differs between the two callers.
struct Variant {
  const char *word;         // "TRAJ" or "FLUX"
  bool plain_first_title;   // the first horizontal frame's text alone
  std::string label_format;
  float label_size;
  bool x_labels, y_labels;  // numeric labels of the vertical frames
};

// The label format of trajectories: the user's (parentheses added when
// missing), "(E10.5)" when blank or not a format the program can write.
std::string trajectory_label_format() {
  std::string f(support::trim(rc::CFMTRTRAJ));
  if (f.empty()) return "(E10.5)";
  if (f.front() != '(') f = "(" + f + ")";
  try {
    (void)support::format(f, {1.f});
  } catch (const support::FormatError &) {
    say({" CFMTRTRAJ=", rc::CFMTRTRAJ, " n'est pas un format de reel : (E10.5) utilise"});
    return "(E10.5)";
  }
  return f;
}

Variant variant_of(Reader reader) {
  if (reader == Reader::FluxLines) return {"FLUX", true, "(F12.4)", 10.f, !rc::LNOLABELX, !rc::LNOLABELY};
  return {"TRAJ", tj::LTRAJ_GROUP, trajectory_label_format(), rc::NSZRTRAJ, true, true};
}

// The frame text of plane PLANE ("XY", "XZ", "YZ"), with the group name
// for a value frame.
std::string frame_text(const Variant &v, const char *plane, bool values) {
  const std::string word = v.word;
  const std::string f = values ? (std::string(plane) == "XY" ? "('" + word + " **XY**   ',A16)"
                                                              : "('" + word + " **" + plane + "**     ',A16)")
                               : "('" + word + " **" + plane + "** ')";
  return support::fit(values ? support::format(f, {support::fit(tj::CTRAJ_GROUP, 16)}) : support::format(f, {}), 75);
}

// The value text of a label: 12 characters, asterisks when the format
// writes more.
std::string label_text(const Variant &v, float value) {
  const std::string s = support::format(v.label_format, {value});
  if (s.size() > 12) return std::string(12, '*');
  return support::fit(s, 12);
}

void marker(float x, float y) {
  Gpoint p{x, y};
  Gpoint_list list{1, &p};
  gpolymarker(&list);
}

// A span of width zero widened by half of WIDEN on both sides.
void widened(float &a, float &b, float widen) {
  if (a != b) return;
  const float h = widen > 0.f ? widen / 2.f : 500.f;
  a -= h, b += h;
}

// Title of a horizontal frame: the text alone, or the frame titles.
void horizontal_title(const std::string &text, bool plain, Legends &legends, float right) {
  identity();
  if (plain) {
    c_pcsetc("FC", "/");
    const std::string t(support::trim_right(text));
    c_plchhq(0.002f, 0.98f, t.c_str(), 0.012f, 0.f, -1.f);
    c_pcsetc("FC", ":");
    trace({" *CTITT1=", t});
  } else {
    tit_tra3d(text, legends.first, legends.second, right);
  }
}

void map_background(int pass) {
  if (modd_conf::LCARTESIAN) {
    defenetre();
  } else {
    gset_linewidth(1.f);
    gset_text_colr_ind(1);
    gset_line_colr_ind(1);
    bcgrd_fordiachro(pass);
  }
}

using Coordinate = const support::FArray<float, 2> Chains::*;

// One chain per particle through markers: a circle at the first position,
// asterisks at the others; COLOUR gives the marker colour of a position
// (0: the particle's), LABELS writes the values at positions 1 to P - 1.
void draw_chains(const Chains &c, Coordinate a, Coordinate b, const Variant &v, bool coloured_lines,
                 const HeightClasses *classes, bool labels) {
  gset_linewidth(3.f);
  // Markers twice the nominal size, so that their class colours show.
  gset_marker_size(2.f);
  const int p_count = c.positions();
  for (int p = 1; p <= c.particles(); ++p) {
    gset_marker_type(4);
    const int icol = coloured_lines ? (p - 1) % 16 + 1 : 1;
    auto colour_at = [&](int jt) { return classes ? classes->colour(c.z(p, jt)) : icol; };
    gset_text_colr_ind(icol);
    gset_line_colr_ind(icol);
    int mc = colour_at(1);
    gset_marker_colr_ind(mc);
    const float x1 = (c.*a)(p, 1), y1 = (c.*b)(p, 1);
    marker(x1, y1);
    auto label = [&](int jt) {
      if (!labels || jt > p_count - 1) return;
      const std::string t = label_text(v, c.champ(p, jt));
      c_plchhq((c.*a)(p, jt), (c.*b)(p, jt), t.c_str(), v.label_size, 0.f, -1.f);
    };
    label(1);
    c_frstd(x1, y1);
    gset_marker_type(3);
    for (int jt = 2; jt <= p_count; ++jt) {
      if (classes) {
        mc = colour_at(jt);
        gset_marker_colr_ind(mc);
      }
      const float x = (c.*a)(p, jt), y = (c.*b)(p, jt);
      c_vectd(x, y);
      marker(x, y);
      label(jt);
    }
    c_lastd();
  }
}

void attributes_back() {
  gset_linewidth(1.f);
  gset_text_colr_ind(1);
  gset_line_colr_ind(1);
}

// A vertical frame over the x (ACROSS_X) or y of the window.
void vertical_frame(const Variant &v, const Chains &c, bool across_x, bool values, Legends &legends, float right) {
  attributes_back();
  const std::string text = frame_text(v, across_x ? "XZ" : "YZ", values);
  identity();
  tit_tra3d(text, legends.first, legends.second, right);
  if (nc::LDATFILE) datfile_fordiachro();
  const DrawingWindow w;
  float wl = across_x ? co::XXX(w.i1, 1) : co::XXY(w.j1, 1), wr = across_x ? co::XXX(w.i2, 1) : co::XXY(w.j2, 1);
  widened(wl, wr, across_x ? co::XXDXHAT(3, 1) : co::XXDYHAT(3, 1));
  float zb = 0.f, zt = 0.f;
  vertical_heights(zb, zt);
  c_set(0.1f, 0.9f, 0.1f, 0.9f, wl, wr, zb, zt, 1);
  c_labmod("(F8.0)", "(F6.0)", 9, 6, 10, 10, 0, 0, 0);
  const int major_y = std::max(1, static_cast<int>(std::lround(std::fabs(zt - zb) / 1000.f)));
  c_gridal(ax::NCVITVXMJ, ax::NCVITVXMN, major_y, 1, v.x_labels ? 1 : 0, v.y_labels ? 1 : 0, 5, 0.f, 0.f);
  draw_chains(c, across_x ? &Chains::x : &Chains::y, &Chains::z, v, true, nullptr, values);
  frame();
}

}  // namespace

int HeightClasses::colour(float z) const {
  if (levels.empty() || z < levels.front()) return 1;
  if (z >= levels.back()) return count + 1;
  for (int j = 2; j <= count; ++j)
    if (z >= levels[static_cast<std::size_t>(j - 2)] && z < levels[static_cast<std::size_t>(j - 1)]) return j;
  return count + 1;
}

HeightClasses height_classes(const Chains &c) {
  HeightClasses h;
  if (c.z.size() == 0) return h;
  const auto [lo, hi] = std::minmax_element(c.z.begin(), c.z.end());
  const float zmin = *lo, zmax = *hi;
  const long spread = std::lround(static_cast<double>(zmax) - static_cast<double>(zmin));
  h.width = static_cast<float>(spread / 15);
  h.count = zmax >= zmin + 15.f * h.width ? 16 : 15;
  float lev = zmin - h.width;
  for (int j = 1; j <= h.count; ++j) {
    lev += h.width;
    if (std::fabs(lev) < 1.e-20f) lev = 0.f;
    h.levels.push_back(lev);
  }
  return h;
}

DrawingWindow::DrawingWindow() {
  const int h = modd_parameters::JPHEXT;
  const int iiu = static_cast<int>(co::XXX.extent(1)), iju = static_cast<int>(co::XXY.extent(1));
  unset_ = d1::NIINF == 0 && d1::NISUP == 0 && d1::NJINF == 0 && d1::NJSUP == 0;
  if (unset_) d1::NIINF = 1 + h, d1::NISUP = iiu - h, d1::NJINF = 1 + h, d1::NJSUP = iju - h;
  i1 = std::clamp(d1::NIINF, 1, std::max(iiu, 1)), i2 = std::clamp(d1::NISUP, 1, std::max(iiu, 1));
  j1 = std::clamp(d1::NJINF, 1, std::max(iju, 1)), j2 = std::clamp(d1::NJSUP, 1, std::max(iju, 1));
}

DrawingWindow::~DrawingWindow() {
  if (unset_) d1::NIINF = d1::NISUP = d1::NJINF = d1::NJSUP = 0;
}

void vertical_heights(float &zb, float &zt) {
  zb = modn_para::XHMIN, zt = modn_para::XHMAX;
  if (zb > zt) {
    // A reversed range would mirror the frame, where the markers, drawn in
    // the workstation's window, would no longer sit on their lines: the
    // heights run upwards over the range given.
    say({" XHMIN > XHMAX : l'axe des hauteurs va de XHMAX a XHMIN", zt, zb});
    std::swap(zb, zt);
  }
  if (zb != zt) return;
  // No height range: the ground to the highest physical level, taken as
  // that level over flat ground raised by the highest ground (the levels
  // follow the terrain and come closer together over it).
  zb = 0.f;
  zt = 0.f;
  const auto &xxz = co::XXZ;
  if (xxz.allocated() && xxz.extent(1) >= 2) {
    zt = xxz(xxz.extent(1) - 1, 1);
    const auto &zs = model_files::ground_heights(1);
    // The ground under the mass points is the first plane, row after row.
    const float *ground = zs.data();
    const long points = zs.extent(1) * zs.extent(2);
    float highest = 0.f;
    for (long q = 0; q < points; ++q) highest = std::max(highest, ground[q]);
    zt += highest;
  }
  // Up to the next whole kilometre, one major tick each.
  zt = std::max(1000.f, 1000.f * std::ceil(zt / 1000.f));
}

void draw_particle_frames(Reader reader, const Chains &c, Legends &legends) {
  const Variant v = variant_of(reader);
  const Mapping entry = current_mapping();
  const DrawingWindow window;

  // Horizontal frame.
  {
    const std::string text = frame_text(v, "XY", false);
    horizontal_title(text, v.plain_first_title, legends, entry.vr);
    if (nc::LDATFILE) datfile_fordiachro();
    map_background(2);
    color_fordiachro(17, 1);
    tabcol_fordiachro();
    const HeightClasses classes = height_classes(c);
    c_cpseti("NCL", classes.count);
    c_cpseti("CLS", 0);
    for (int j = 1; j <= classes.count; ++j) {
      c_cpseti("PAI", j);
      c_cpseti("AIA", j + 1);
      c_cpseti("AIB", j);
      c_cpsetr("CLV", classes.levels[static_cast<std::size_t>(j - 1)]);
      c_cpsetr("CLU", 1.f);
      colarea::set(j, j);
    }
    if (!nc::LCOLINE) say({" LCOLINE=F: Retro-trajectoires et marqueurs noirs dans le plan XY"});
    draw_chains(c, &Chains::x, &Chains::y, v, nc::LCOLINE, nc::LCOLINE ? &classes : nullptr, false);
    frame();
  }
  // Horizontal value frame.
  if (tj::LTRAJ_GROUP) {
    attributes_back();
    const std::string text = frame_text(v, "XY", true);
    horizontal_title(text, false, legends, entry.vr);
    if (nc::LDATFILE) datfile_fordiachro();
    map_background(1);
    draw_chains(c, &Chains::x, &Chains::y, v, true, nullptr, true);
    attributes_back();
    // The map over the labels; a Cartesian frame has its axes already, and
    // a map background would draw a second frame over it.
    if (!modd_conf::LCARTESIAN) bcgrd_fordiachro(2);
    frame();
  }
  vertical_frame(v, c, true, false, legends, entry.vr);
  if (tj::LTRAJ_GROUP) vertical_frame(v, c, true, true, legends, entry.vr);
  vertical_frame(v, c, false, false, legends, entry.vr);
  if (tj::LTRAJ_GROUP) vertical_frame(v, c, false, true, legends, entry.vr);

  set_mapping(entry);
  attributes_back();
  gset_linetype(1);
  gset_marker_size(1.f);
}

}  // namespace zephlot::lagrangian
