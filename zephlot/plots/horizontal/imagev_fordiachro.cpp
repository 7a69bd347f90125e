#include "zephlot/plots/horizontal/imagev_fordiachro.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "model_files/modd_conf.hpp"
#include "model_files/modd_dim1.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/bcgrd_fordiachro.hpp"
#include "zephlot/graphics/defenetre.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/graphics/streamlines.hpp"
#include "zephlot/graphics/vectors.hpp"
#include "zephlot/graphics/wind_settings.hpp"
#include "zephlot/plots/horizontal/image_fordiachro.hpp"
#include "zephlot/plots/horizontal/image_record.hpp"
#include "zephlot/plots/horizontal/wind_direction_map.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_resolvcar_requests.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/temh.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace nc = modn_ncar;
namespace pa = modn_para;
namespace pv = modd_pvt;
namespace su = modd_super;
namespace tit = modd_tit;
namespace ax = modd_ctl_axes_and_styl;
namespace d1 = modd_dim1;

using support::FArray;

WindImageRecord the_record;

void text(float x, float y, std::string_view s, float size, float centring) {
  placed_text(the_record.texts, x, y, s, size, 0.f, centring);
}

bool first_layer() { return !su::LSUPER || su::NSUPER == 1; }

void plane_switches() {
  logi::LOGI(1) = pa::LVERTI;
  logi::LOGI(2) = pa::LHORIZ;
}

void trace_mapping(const char *where, const gks::Mapping &m) {
  trace({" **imagev ", where, " VL,VR,VB,VT ", m.vl, m.vr, m.vb, m.vt, " WL,WR,WB,WT ", m.wl, m.wr, m.wb, m.wt,
         " LOGI ", logi::LOGI(1), logi::LOGI(2)});
}

// The layer of a frame: with LSUPER one more layer; the first draws the
// background; the colour of the arrows or streamlines of layers 1 to 5,
// colour index 1 from the sixth on.
void layer_set_up() {
  int layer = 1;
  if (su::LSUPER) layer = ++su::NSUPER;
  the_record.background = layer == 1;
  const int colours[] = {pv::NCOLUV1, pv::NCOLUV2, pv::NCOLUV3, pv::NCOLUV4, pv::NCOLUV5};
  pv::NCOLUVG = layer >= 1 && layer <= 5 ? colours[layer - 1] : 1;
  the_record.colour = pv::NCOLUVG;
  if (!the_record.background) return;
  if (!modd_conf::LCARTESIAN) bcgrd_fordiachro(2);
  if (modd_conf::LCARTESIAN) defenetre();
}

// Arrows of the thinned components through the program's vector drawing,
// placed by the mapping of the coordinate tables; the minimum and reference
// arrows with their texts below the viewport, left.
gks::Mapping arrows(FArray<float, 2> &zzu, FArray<float, 2> &zzv) {
  const int nx = static_cast<int>(zzu.extent(1)), ny = static_cast<int>(zzu.extent(2));
  c_vvseti("MAP", 4);
  c_vvseti("SET", 0);
  const gks::Mapping m = gks::getset();
  trace_mapping("fleches", m);
  package_frame([](const char *name, float value) { c_vvsetr(name, value); }, m);
  wind_arrow_parameters();
  const float width = m.vr - m.vl, height = m.vt - m.vb;
  const float y0 = m.vb > 0.1f ? 0.0545f : 0.0395f;
  c_vvseti("MNP", -4);
  c_vvsetr("MNX", (0.002f - m.vl) / width);
  c_vvsetr("MNY", (y0 - m.vb) / height);
  c_vvseti("MXP", -4);
  c_vvsetr("MXX", (0.14f - m.vl + 0.002f) / width);
  c_vvsetr("MXY", (y0 - m.vb) / height);
  c_vvsetr("MXS", 0.0072f / width);
  c_vvsetr("MNS", 0.0072f / width);
  char mxt[37] = {};
  c_vvgetc("MXT", mxt, 36);
  the_record.max_text = std::string(support::trim_right(mxt));
  // Only a negative high cutoff keeps the vectors above it.
  const bool kept_lvsupsca = rc::LVSUPSCA;
  if (nc::XVHC >= 0.f) rc::LVSUPSCA = false;
  the_record.lvsupsca = rc::LVSUPSCA;
  gset_clip_ind(GIND_NO_CLIP);
  c_vvseti("VPO", 1);
  say({" **imagev AV VVINIT "});
  float p = 0.f, wrk = 0.f;
  c_vvinit(zzu.data(), nx, zzv.data(), nx, &p, 0, nx, ny, &wrk, 0);
  vvectr_(zzu.data(), zzv.data(), &p, nullptr, nullptr, &wrk);
  gset_clip_ind(GIND_CLIP);
  gset_linewidth(1.);
  c_vvrset();
  if (nc::XVHC >= 0.f) rc::LVSUPSCA = kept_lvsupsca;
  the_record.drawn = "arrows";
  return m;
}

// Streamlines of the components taken every SKIP-th point: the thinned
// coordinates stand in the tables while they are drawn; the grid covers
// every row (no band of a vertical plane).
gks::Mapping streamlines(const FArray<float, 2> &u, const FArray<float, 2> &v, int skip) {
  const int nx = static_cast<int>(u.extent(1)), ny = static_cast<int>(u.extent(2));
  int ix = thinned_count(nx, skip), iy = thinned_count(ny, skip);
  the_record.ix = ix, the_record.iy = iy;
  FArray<float, 1> ztemx(nx), ztemy(ny);
  for (int i = 1; i <= nx; ++i) ztemx(i) = temh::X(i);
  for (int j = 1; j <= ny; ++j) ztemy(j) = temh::Y(j);
  FArray<float, 2> zstru(ix, iy), zstrv(ix, iy);
  for (int l = 1; l <= iy; ++l)
    for (int k = 1; k <= ix; ++k) {
      zstru(k, l) = u(1 + (k - 1) * skip, 1 + (l - 1) * skip);
      zstrv(k, l) = v(1 + (k - 1) * skip, 1 + (l - 1) * skip);
    }
  for (int k = 1; k <= ix; ++k) temh::X(k) = ztemx(1 + (k - 1) * skip);
  for (int l = 1; l <= iy; ++l) temh::Y(l) = ztemy(1 + (l - 1) * skip);
  temh::NX = ix;
  temh::NY = iy;
  std::vector<float> zstr1(4 * static_cast<std::size_t>(ix) * static_cast<std::size_t>(iy));

  c_stseti("MAP", 4);
  const gks::Mapping m = gks::getset();
  trace_mapping("lignes de courant", m);
  c_stseti("SET", 0);
  package_frame([](const char *name, float value) { c_stsetr(name, value); }, m);
  wind_streamline_parameters(1.f);
  const int kept_colour = gks::line_colour();
  gset_line_colr_ind(pv::NCOLUVG);
  end_streamline_band();
  float p = 0.f;
  int lp = 0, lw = static_cast<int>(zstr1.size());
  stinit_(zstru.data(), &ix, zstrv.data(), &ix, &p, &lp, &ix, &iy, zstr1.data(), &lw);
  stream_(zstru.data(), zstrv.data(), &p, nullptr, stumsl_, zstr1.data());
  c_strset();
  gset_line_colr_ind(kept_colour);

  for (int i = 1; i <= nx; ++i) temh::X(i) = ztemx(i);
  for (int j = 1; j <= ny; ++j) temh::Y(j) = ztemy(j);
  the_record.drawn = "streamlines";
  return m;
}

// The layer's text at the bottom right of the frame, one line higher per
// superposed layer; a per-variable title of the part takes its place.
void layer_text(const gks::Mapping &m, std::string &htext) {
  const int n = rc::NLOOPSUPER;
  if (n >= 1 && n <= 8) resolv_tit("CTITVAR" + std::to_string(n), htext);
  const float x = std::max(m.vr, 0.99f);
  if (!su::LSUPER) text(x, 0.007f, htext, kVariableTitleSize, 1.f);
  else text(x, 0.007f + 0.017f * static_cast<float>(su::NSUPER - 1), htext, 0.009f, 1.f);
}

// The third bottom title of a sum or difference.
void operation_title_text() {
  bool memory = false;
  const std::string t = operation_title(memory, " imagev ");
  // The size setting counts only for a kept title.
  const TitlePlace b3 = title_place(TitleSlot::B3);
  text(b3.x, b3.y, t, memory ? b3.size : built_in_place(TitleSlot::B3).size, -1.f);
}

// The frame texts of the first layer, in fractions of the frame.
void frame_texts(const gks::Mapping &m) {
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  const std::string blank(70, ' ');
  auto axis_text = [&](const char *slot, float x, float size, float centring) {
    std::string t = blank;
    resolv_tit(slot, t);
    if (!title_shown(t)) return;
    text(x, m.vb / 2.f, centring == 0.f ? std::string(support::trim(t)) : t, size, centring);
  };
  axis_text("CTITXL", m.vl, or_default(ax::XSZTITXL, kAxisTitleSize), -1.f);
  axis_text("CTITXM", (m.vl + m.vr) / 2.f, or_default(ax::XSZTITXM, kAxisTitleSize), 0.f);
  axis_text("CTITXR", m.vr - m.vb / 2.f, or_default(ax::XSZTITXR, kAxisTitleSize), -1.f);
  for (const char *slot : {"CTITYT", "CTITYM", "CTITYB"}) resolv_tity(slot, m.vl, m.vr, m.vb, m.vt, blank);
  // A title in its place; the bottom ones in their built-in sizes, which
  // their size settings do not change here.
  auto title = [&](const char *slot, std::string t, TitleSlot where, bool sized = true) {
    resolv_tit(slot, t);
    const TitlePlace p = title_place(where);
    text(p.x, p.y, t, sized ? p.size : built_in_place(where).size, -1.f);
  };
  title("CTITT2", blank, TitleSlot::T2);
  title("CTITT3", blank, TitleSlot::T3);
  title("CTITB1", support::fit(modd_title::CLEGEND, 110), TitleSlot::B1, false);
  title("CTITB2", support::fit(modd_title::CLEGEND2, 100), TitleSlot::B2, false);
  if (rc::LMINUS || rc::LPLUS)
    operation_title_text();
  else
    title("CTITB3", blank, TitleSlot::B3, false);
  title("CTITT1", horizontal_section_title(d1::NIINF, d1::NISUP, d1::NJINF, d1::NJSUP), TitleSlot::T1);
  if (nc::LDATFILE) datfile_fordiachro();
}

// Back to the plot's mapping and the packages' defaults.
void leave(const gks::Mapping &m) {
  gset_clip_ind(GIND_CLIP);
  c_set(m.vl, m.vr, m.vb, m.vt, m.wl, m.wr, m.wb, m.wt, 1);
  nc::LARROVL = su::LSUPER;
  c_cpseti("CLS", 16);
  c_cprset();
}

}  // namespace

const WindImageRecord &last_wind_image() { return the_record; }

int thinned_count(int n, int skip) {
  if (skip < 1 || n < 1) return std::max(n, 0);
  return n / skip + (skip * (n / skip) < n ? 1 : 0);
}

void imagev_fordiachro(FArray<float, 2> &ptabu, FArray<float, 2> &ptabv, int klref, std::string_view text_in) {
  the_record = WindImageRecord{};
  const int nx = ptabu.allocated() ? static_cast<int>(ptabu.extent(1)) : 0;
  const int ny = ptabu.allocated() ? static_cast<int>(ptabu.extent(2)) : 0;
  if (nx < 1 || ny < 1 || !ptabv.allocated() || ptabv.extent(1) != nx || ptabv.extent(2) != ny) {
    say({" imagev_fordiachro : composantes du vent de ", nx, " x ", ny, " et ",
         ptabv.allocated() ? static_cast<int>(ptabv.extent(1)) : 0, " x ",
         ptabv.allocated() ? static_cast<int>(ptabv.extent(2)) : 0, " points : rien n'est trace"});
    return;
  }
  if (nx > temh::kMaxPoints || ny > temh::kMaxPoints) {
    say({" imagev_fordiachro : fenetre de ", nx, " x ", ny, " points, plus de ", temh::kMaxPoints,
         " dans une direction : rien n'est trace"});
    return;
  }
  int skip = nc::NISKIP;
  if (skip < 1) {
    say({" imagev_fordiachro : NISKIP=", skip, " ramene a 1"});
    skip = 1;
  }
  the_record.skip = skip;
  std::string htext = support::fit(text_in, std::max<std::size_t>(40, text_in.size()));
  // The wind image is drawn on a horizontal plane.
  pa::LHORIZ = true;
  pa::LVERTI = false;

  // The coordinate tables of the window's mass points, and the arrows
  // of every SKIP-th point (the others missing).
  horizontal_coordinate_tables(nx, ny, 1);
  gks::Mapping map;
  if (rc::LDIRWIND) {
    // The direction map in place of arrows and streamlines.
    bool background = false;
    if (!wind_direction_map(ptabu, ptabv, klref, map, background)) {
      leave(gks::getset());
      return;
    }
    the_record.drawn = "direction map";
    the_record.background = background;
  } else {
    // Arrows or streamlines of the layer.
    gset_linetype(1);
    gset_line_colr_ind(1);
    gset_text_colr_ind(1);
    layer_set_up();
    plane_switches();
    if (rc::LSTREAM) {
      map = streamlines(ptabu, ptabv, skip);
    } else {
      const float spval = nc::XSPVAL;
      FArray<float, 2> zzu(nx, ny), zzv(nx, ny);
      zzu.fill(spval);
      zzv.fill(spval);
      for (int j = 1; j <= ny; j += skip)
        for (int i = 1; i <= nx; i += skip) {
          zzu(i, j) = ptabu(i, j);
          zzv(i, j) = ptabv(i, j);
        }
      map = arrows(zzu, zzv);
    }
  }

  // CONPACK maps through the coordinate tables of the whole window.
  plane_switches();
  c_cpseti("MAP", 4);
  c_cpseti("SET", 0);
  gks::set(map);
  temh::NX = nx;
  temh::NY = ny;

  // The below-ground mask of an altitude section.
  if (support::trim(nc::CTYPHOR) == "Z" && first_layer()) {
    the_record.masked = true;
    draw_below_ground_mask(ptabu, klref, nx >= 2 && ny >= 2);
  }

  // The viewport of the plot; the texts in fractions of the frame.
  gset_clip_ind(GIND_NO_CLIP);
  const gks::Mapping m = gks::getset();
  trace_mapping("textes", m);
  rc::XCURVPTL = m.vl, rc::XCURVPTR = m.vr, rc::XCURVPTB = m.vb, rc::XCURVPTT = m.vt;
  c_set(m.vl, m.vr, m.vb, m.vt, m.vl, m.vr, m.vb, m.vt, 1);

  // The layer's text, the frame texts, the title of a sum or difference
  // on every layer.
  layer_text(m, htext);
  if (first_layer()) frame_texts(m);
  if (rc::LMINUS || rc::LPLUS) operation_title_text();

  // 12.
  leave(m);
  trace({" **imagev sortie ", the_record.drawn});
}

}  // namespace zephlot
