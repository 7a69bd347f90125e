// The drawing stage of the time curves of "_FT_", "_PVKT_" and "_PVKT1_":
// the curves laid out in bands and pages over a common time range, each
// with its value bounds, label formats and mapping, its colour, style and
// title (from the settings, or asked), its increasing time runs drawn as
// separate stretches, its value axis; the page's time axis in hours, the
// frame titles, and the picture advanced between pages.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/axis_formats.hpp"
#include "zephlot/dialogue/questions.hpp"
#include "zephlot/directives/per_variable_lookups.hpp"
#include "zephlot/directives/per_variable_store.hpp"
#include "zephlot/directives/request_ranges.hpp"
#include "zephlot/graphics/autograph.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/gridall.hpp"
#include "zephlot/graphics/held_drawing.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/myheurx.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/plots/curves/varfct.hpp"
#include "zephlot/plots/curves/varfct_stages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_varfct.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace ax = modd_ctl_axes_and_styl;
namespace cv = modd_defcv;
namespace lh = modd_type_and_lh;
namespace nc = modn_ncar;
namespace pa = modn_para;
namespace tit = modd_tit;
namespace kept = saved_varfct;
using varfct_stages::kNull;

constexpr int kTitleLength = 30;
constexpr int kTitleLine = 68;

bool type_is(std::string_view t) { return support::trim(lh::CTYPE) == t; }
bool station_type() { return type_is("DRST") || type_is("RAPL") || type_is("RSPL"); }

// Dash pattern of a line style; another style leaves it.
void dash_pattern(int style) {
  static constexpr float kPatterns[] = {65535.f, 30583.f, 21845.f, 10023.f};
  if (style >= 1 && style <= 4) c_agsetr("DAS/PA/1.", kPatterns[style - 1]);
}

// The state of one drawing stage.
struct Stage {
  int ibc = 2, ibcp = 8, ipage = 1, remainder = 0;
  float zvl = 0.12f, zvr = 0.88f, zvb = 0.1f, zvt = 0.9f;
  float zwl = 0.f, zwr = 1.f, zwb = 0.f, zwt = 1.f;
  float zmin = 0.f, zmax = 1.f;
  bool have_bounds = false;
  float zdebyb = 0.07f, zdebyt = 0.3f;
  std::string fmtx = "(F8.1)", fmty = "(F8.1)";
  bool abandoned = false;
  // The value labels of the first curve on each side of the current band
  // (0 right, 1 left): their widest text and their size.
  int side_chars[2] = {0, 0}, side_size[2] = {10, 10};
};

// With three or four curves a band, two of them have their value axis on
// the same side (odd positions on the left, even on the right): the second
// of them puts its labels beyond the first's and its title under it.
bool second_on_its_side(const Stage &s, int jj) {
  if (rc::LPVKT1) return false;
  const int band_first = ((jj - 1) / s.ibc) * s.ibc + 1;
  return jj - 2 >= band_first;
}

// Widest text, in characters, of the value labels of the current window,
// at the major divisions the axis shows. A label grows with the size of its
// value: the widest is one of the two ends, or the label nearest 0 (which
// a G format may write with an exponent), so that no more than three are
// measured, whatever the count of divisions.
int widest_value_label(const Stage &s) {
  const int mj = std::max(shown_divisions({ax::NFTITVYMJ, ax::NFTITVYMN}, s.zvt - s.zvb).major, 1);
  const float step = (s.zwt - s.zwb) / static_cast<float>(mj);
  std::vector<float> values = {s.zwb, s.zwt};
  if (step != 0.f && std::isfinite(step)) {
    const float k = std::clamp(std::round(-s.zwb / step), 0.f, static_cast<float>(mj));
    values.push_back(s.zwb + k * step);
  }
  std::size_t n = 0;
  for (const float v : values) n = std::max(n, support::trim(support::format(s.fmty, {v})).size());
  return static_cast<int>(n);
}

// Width of a label character in plotter units, per unit of label size
// (about what the characters of a label take), the distance of labels from
// the axis and between two columns of labels, the smallest size a second
// column may take beyond the first.
constexpr float kLabelCharWidth = 0.85f;
constexpr int kPlotterUnits = 1023;
constexpr int kLabelOffset = 20, kLabelGap = 6;
constexpr int kSmallestLabelSize = 6;

// Where GRIDAL puts the value labels of the curve at position JJ (LABMOD's
// IXDC) and their size: on its side; for a second curve on that side,
// beyond the labels of the first (smaller when the margin is short), or,
// when even that leaves no room, inside the band along its axis.
std::pair<int, int> value_label_place(Stage &s, int jj) {
  const int side = jj % 2;
  const int chars = widest_value_label(s);
  if (!second_on_its_side(s, jj)) {
    s.side_chars[side] = chars, s.side_size[side] = rc::NSZLBY;
    return {side == 1 ? 0 : 1, rc::NSZLBY};
  }
  auto width_of = [](int n, int size) { return static_cast<float>(n) * kLabelCharWidth * static_cast<float>(size); };
  const int offset = kLabelOffset + static_cast<int>(std::ceil(width_of(s.side_chars[side], s.side_size[side]))) + kLabelGap;
  const int margin = static_cast<int>((side == 1 ? s.zvl : 1.f - s.zvr) * kPlotterUnits);
  const float room = static_cast<float>(margin - offset - 2);
  const int width = static_cast<int>((s.zvr - s.zvl) * kPlotterUnits);
  int size = rc::NSZLBY;
  if (chars > 0 && width_of(chars, size) > room)
    size = static_cast<int>(room / (static_cast<float>(chars) * kLabelCharWidth));
  if (size >= kSmallestLabelSize) return {side == 1 ? offset : -width - offset, size};
  // Inside the band: the left edge of the labels (a negative IXDC) just
  // right of the left axis, or just left of the right axis.
  size = rc::NSZLBY;
  const int inside = side == 1 ? -kLabelOffset : -(width - kLabelOffset - static_cast<int>(std::ceil(width_of(chars, size))));
  return {inside, size};
}

// The time offsets of the curves and the common time range; false,
// with the message, when an offset leaves a curve no time axis.
bool time_range(Stage &s) {
  bool any = false;
  float lo = 0.f, hi = 0.f;
  for (int c = 1; c <= kept::ICOMPT; ++c) {
    kept::Curve &curve = kept::curves[static_cast<std::size_t>(c - 1)];
    const float t0 = varfct_stages::time_offset(c, true);
    std::vector<float> own;
    for (float t : curve.times)
      if (!is_xspvalt(t)) own.push_back(t);
    if (!varfct_stages::offset_curve_drawable(c, t0, own)) return false;
    for (float &t : curve.times) {
      if (is_xspvalt(t)) continue;
      t += t0;
      if (!any) lo = hi = t, any = true;
      lo = std::min(lo, t), hi = std::max(hi, t);
    }
  }
  s.zwl = lo, s.zwr = hi;
  if (rc::LTIMEUSER) s.zwl = rc::XTIMEMIN, s.zwr = rc::XTIMEMAX;
  // One time alone still gets a window: an hour about it.
  if (s.zwl == s.zwr) s.zwl -= 1800.f, s.zwr += 1800.f;
  return varfct_stages::time_window_drawable(s.zwl, s.zwr);
}

// The data range of a curve's values, missing values left out.
bool data_range(const std::vector<float> &v, float &lo, float &hi) {
  const ValidExtremes e = valid_extremes(v);
  if (e.any) lo = e.min, hi = e.max;
  return e.any;
}

// An empty value range opened so that the mapping has a window.
void open_range(float &lo, float &hi) {
  if (hi != lo) return;
  lo -= 1.f, hi += 1.f;
}

// The value bounds of the curve; false for a curve with no value to
// draw (it is then left out, with a message).
bool value_bounds(Stage &s, const kept::Curve &curve, const std::vector<float> &values, int ja, int jj, int ind) {
  float &zmin = s.zmin, &zmax = s.zmax;
  if (rc::LPVKT1 && !rc::LZT) {
    if (jj == ind) {
      bool user = false;
      if (rc::LMNMXUSER) {
        std::string name(support::trim(curve.title));
        readmnmx_ft_pvkt(name, zmin, zmax);
        if (rc::LOK) rc::LOK = false, user = true;
      }
      if (!user) zmin = curve.pvmin, zmax = curve.pvmax;
      open_range(zmin, zmax);
    }
  } else if (rc::LZT && kept::level_tables) {
    if (ja == 1) {
      if (rc::LMNMXUSER && rc::XZTMIN < rc::XZTMAX) {
        zmin = rc::XZTMIN, zmax = rc::XZTMAX;
      } else {
        if (rc::LMNMXUSER) say({" Vous pouvez fournir les bornes en Z dans XZTMIN et XZTMAX et LMNMXUSER=T "});
        zmin = kept::curves.front().pvmin, zmax = kept::curves.front().pvmax;
        for (int c = 1; c <= kept::ICOMPT; ++c) {
          zmin = std::min(zmin, kept::curves[static_cast<std::size_t>(c - 1)].pvmin);
          zmax = std::max(zmax, kept::curves[static_cast<std::size_t>(c - 1)].pvmax);
        }
      }
      open_range(zmin, zmax);
    }
  } else {
    bool final = false;
    if (rc::LMNMXUSER) {
      std::string name(support::trim(curve.title));
      readmnmx_ft_pvkt(name, zmin, zmax);
      if (rc::LOK) rc::LOK = false, final = true;
    }
    if (!final && rc::LPVKT && !rc::L1K) zmin = rc::XPVMIN, zmax = rc::XPVMAX, final = true;
    if (!final) {
      if (!data_range(values, zmin, zmax)) {
        say({" VARFCT : aucune valeur valide pour la courbe ", std::string(support::trim(curve.title)),
             " ; courbe non tracee"});
        return false;
      }
      say({" TROUVES :ZMIN,ZMAX,LSPVALT ", zmin, zmax, rc::LSPVALT});
      if (rc::LFTBAUTO) {
        if (zmax - zmin == 0.f) zmin -= 2.938736E-38f, zmax += 2.938736E-38f;
      } else {
        valmnmx(zmin, zmax);
        if (std::fabs(zmax - zmin) <= 0.001f) zmin -= 1.f, zmax += 1.f;
      }
      say({" RETENUS :ZMIN,ZMAX,LSPVALT ", zmin, zmax, rc::LSPVALT});
    }
    // Equal bounds (a constant curve, or the user's) give no window.
    open_range(zmin, zmax);
  }
  say({" ZMIN,ZMAX ", zmin, zmax});
  s.zwb = zmin, s.zwt = zmax;
  s.have_bounds = true;
  return true;
}

// Label formats and the curve's mapping.
void formats_and_mapping(Stage &s, int jj, bool formats) {
  if (formats) {
    const auto [fx, fy] = varfct_detail::axis_formats(s.zwl, s.zwr, s.zwb, s.zwt);
    s.fmtx = fx, s.fmty = fy;
    const auto [ixdc, size] = rc::LPVKT1 ? std::pair{jj % 2 == 1 ? 0 : 1, rc::NSZLBY} : value_label_place(s, jj);
    c_labmod(fx.c_str(), fy.c_str(), 0, 0, rc::NSZLBX, size, ixdc, 0, 0);
  }
  c_set(s.zvl, s.zvr, s.zvb, s.zvt, s.zwl, s.zwr, s.zwb, s.zwt, 1);
}

// --- Colours, styles and titles of a curve

// The key under which the colour of a curve's variable is kept.
std::string colour_key(const std::string &title) {
  const std::string t = support::adjustl(title);
  const std::string_view trimmed = support::trim(t);
  const std::size_t blank = trimmed.find(' ');
  if (blank == std::string_view::npos) return std::string(trimmed);
  std::string_view first = trimmed.substr(0, blank);
  if (first.substr(0, 4) == "MASK") {
    std::string_view rest = support::trim(trimmed.substr(blank));
    const std::size_t b2 = rest.find(' ');
    return std::string(b2 == std::string_view::npos ? rest : rest.substr(0, b2));
  }
  return std::string(first);
}

bool ask_style(int &style) {
  say({" Rentrez le type de trait voulu :"});
  say({" Trait plein : 1, Tiretes : 2, Pointilles : 3, Tiretes longs-courts : 4"});
  return varfct_stages::ask_integer(style);
}
bool ask_width() {
  say({" Epaisseur des traits ? (valeur de base 1) "});
  return varfct_stages::ask_line_width(kept::EPAIS);
}

// The style questions of a coloured curve.
bool colour_style(int jj) {
  if (!ax::LFTSTYLUSER) {
    gset_linetype(1);
    return true;
  }
  int &style = jj % 2 == 1 ? kept::ISLNFT1 : kept::ISLNFT2;
  if (!ask_style(style)) return false;
  if (jj % 2 == 0) dash_pattern(style);
  if (!ask_width()) return false;
  gset_linewidth(kept::EPAIS);
  gset_linetype(1);
  dash_pattern(style);
  return true;
}

void set_colour(int c) {
  gset_line_colr_ind(c);
  gset_text_colr_ind(c);
}

// Width, colour and style of the curve at position JJ of its
// page (or group JA).
bool colour_of_curve(const kept::Curve &curve, int jj, int running, int ja, int ind) {
  gset_linewidth(rc::XLWFTALL);
  if (!nc::LCOLINE) {
    set_colour(1);
    return true;
  }
  const bool levels = (rc::LPVKT && !rc::L1K) || (!rc::LPVKT && rc::LPVKT1);
  if (levels) {
    if (rc::LCOLUSER) {
      if (running == 1 && !rc::LPVKT1) {
        const char *q = " INDICES DE COULEUR  POUR LES NIVEAUX DEMANDES DE RANG IMPAIR PUIS DE RANG PAIR (2 entiers separes par un blanc) ? ";
        say({q});
        support::units::flush(kStdout);
        const IntegerAnswer a = read_integers(2);
        if (!a.ok()) {
          journal_lines(a.lines);
          say({" varfct : reponse manquante ou non entiere ; trace abandonne"});
          al::LPBREAD = true;
          return false;
        }
        journal_answers(a.values);
        if (!varfct_stages::colour_accepted(a.values[0]) || !varfct_stages::colour_accepted(a.values[1])) return false;
        kept::ICOL1 = a.values[0], kept::ICOL2 = a.values[1];
      } else if (rc::LPVKT1 && jj == ind) {
        const std::string q = " INDICE DE COULEUR  POUR " + std::string(support::trim(support::adjustl(curve.title))) + " (1 entier) ? ";
        say({q});
        if (!varfct_stages::ask_colour(kept::ICOL1)) return false;
      }
      gset_linetype(1);
      set_colour(rc::LPVKT1 ? kept::ICOL1 : (jj % 2 == 1 ? kept::ICOL1 : kept::ICOL2));
    } else {
      gset_linetype(1);
      set_colour(rc::LPVKT1 ? ja + 1 : (jj % 2 == 1 ? 3 : 2));
    }
    return true;
  }
  if (rc::LCOLUSER) {
    const std::string key = colour_key(curve.title);
    trace({" ** VARFCT YGP 1a ", key});
    int icol = 0;
    readcol_ft_pvkt(key, icol);
    trace({" ** VARFCT ICOL ", icol});
    if (icol == 0) {
      const std::string q = " INDICE DE COULEUR POUR " + std::string(support::trim(support::adjustl(curve.title))) + " ? ";
      say({q});
      if (!varfct_stages::ask_colour(icol)) return false;
      const std::string setting = "XPVKTCOL_" + key + "=";
      loadmnmx_ft_pvkt(setting, 1, static_cast<float>(icol), 7);
    }
    if (!colour_style(jj)) return false;
    set_colour(icol);
    return true;
  }
  if (!colour_style(jj)) return false;
  set_colour(jj + 1);
  return true;
}

// A station's N index before its title.
void title_prefix(kept::Curve &curve) {
  if (!(station_type() || type_is("SSOL"))) return;
  const std::string t = support::format("(I4)", {curve.ist}) + " " + curve.title;
  curve.title = support::fit(support::adjustl(support::fit(t, kTitleLength)), kTitleLength);
}

// The title of the curve and the monochrome style.
bool title_and_style(const Stage &s, const kept::Curve &curve, int jj, int ja, int ind) {
  const float zwl = s.zwl, zwr = s.zwr, zwb = s.zwb, zwt = s.zwt;
  const std::string title = support::fit(support::adjustl(curve.title), kTitleLength);
  if (rc::LPVKT1) {
    if (jj == ind && !rc::LZT) {
      const float y = zwt + (zwt - zwb) / (ja % 2 == 1 ? 35.f : 18.f);
      gset_clip_ind(GIND_NO_CLIP);
      c_plchhq(zwl - (zwr - zwl) / 70.f + (zwr - zwl) * static_cast<float>(ja - 1) / 5.f, y, title.c_str(), 0.011f, 0.f, -1.f);
      gset_clip_ind(GIND_CLIP);
    }
    if (!nc::LCOLINE) {
      set_colour(1);
      gset_linewidth(ja < 5 ? 1. : 2.);
      static constexpr int kTypes[] = {4, 1, 3, 2};
      gset_linetype(kTypes[ja % 4]);
    }
    return true;
  }
  const Gdouble width = gks::line_width();
  Gint err = 0, type = 1;
  ginq_linetype(&err, &type);
  gset_linewidth(1.);
  gset_linetype(1);
  std::string text = title;
  if (ax::LTITFTUSER) {
    say({" Titre courant : ", std::string(support::trim(title))});
    say({" Rentrez le nouveau titre (30 car. Max et entre quotes)"});
    if (!varfct_stages::ask_text(text)) return false;
  }
  const float y = zwt - (zwt - zwb) * (second_on_its_side(s, jj) ? 0.3f : 0.1f);
  if (jj % 2 == 1) {
    c_plchhq(zwl + (zwr - zwl) / 100.f, y, std::string(support::trim_right(text)).c_str(), 0.011f, 0.f, -1.f);
  } else {
    c_plchhq(zwr - (zwr - zwl) / 100.f, y, std::string(support::trim_right(text)).c_str(), 0.011f, 0.f, 1.f);
  }
  gset_linewidth(err == 0 ? width : 1.);
  gset_linetype(err == 0 ? type : 1);
  if (nc::LCOLINE) return true;
  set_colour(1);
  gset_linewidth(1.);
  int &style = jj % 2 == 1 ? kept::ISLNFT1 : kept::ISLNFT2;
  if (ax::LFTSTYLUSER) {
    if (!ask_style(style)) return false;
    if (jj % 2 == 1) {
      if (!ask_width()) return false;
      gset_linewidth(kept::EPAIS);
      gset_linetype(1);
      dash_pattern(style);
    } else {
      gset_linetype(1);
      dash_pattern(style);
      if (!ask_width()) return false;
      gset_linewidth(kept::EPAIS);
    }
  } else {
    gset_linetype(jj % 2 == 1 ? 1 : 2);
  }
  return true;
}

// --- Drawing of a curve

// The runs of the curve, each a stretch of its points.
void draw_runs(const Stage &s, const kept::Curve &curve, std::vector<float> &values, std::vector<float> &times,
               int running, int ja) {
  const int n = static_cast<int>(values.size());
  std::vector<int> selected;
  bool positions = false;
  if (rc::LFT || (rc::LPVKT && rc::L1K)) selected = part_times(running, station_type() ? curve.ist : 1).times(), positions = true;
  else if (rc::LPVKT || rc::LPVKT1) selected = part_times(ja, station_type() ? curve.ist : 1).times(), positions = true;
  // A curve without runs (kept from a caller that gave none) is one run.
  std::vector<int> runs = curve.runs;
  if (runs.empty()) runs = {1, n};
  for (std::size_t r = 0; r + 1 < runs.size(); r += 2) {
    int jd = runs[r], jf = runs[r + 1];
    if (positions) std::tie(jd, jf) = varfct_detail::run_positions(jd, jf, selected);
    jd = std::max(jd, 1), jf = std::min(jf, n);
    if (jf < jd) {
      trace({nc::LCOLINE ? " ** varfct 2 JD,JF JD > JF .Suppression appel EZXY" : " ** varfct 3 JD,JF JD > JF .Suppression appel EZXY", jd, jf});
      continue;
    }
    c_agsetr("DAS/SE.", 1.f);
    const float nudge = (s.zwt - s.zwb) / 100.f;
    for (int k = jd; k <= jf; ++k) {
      float &v = values[static_cast<std::size_t>(k - 1)];
      if (v == kNull) continue;
      if (v == s.zwb) v += nudge;
      if (v == s.zwt) v -= nudge;
    }
    int count = jf - jd + 1;
    ezxy_(&times[static_cast<std::size_t>(jd - 1)], &values[static_cast<std::size_t>(jd - 1)], &count, "\0", 1);
    c_sflush();
    c_agsetr("DAS/PA/1.", 65535.f);
  }
}

// The value axis of the curve.
void curve_axes(const Stage &s, int running, int ja, int jj, int ind) {
  int text_colour = 1;
  if (nc::LCOLINE) {
    gset_line_colr_ind(1);
    Gint err = 0;
    ginq_text_colr_ind(&err, &text_colour);
    gset_linewidth(1.);
    gset_linetype(1);
    if (rc::LPVKT1) c_gacolr(1, 1, 1, 1);
    else c_gacolr(1, text_colour, 1, 1);
  } else {
    gset_linetype(1);
    gset_linewidth(1.);
  }
  const int ylab = rc::LNOLABELY ? 0 : 1;
  if (!rc::LPVKT1) {
    if (!rc::LNOLABELX && rc::LHEURX)
      myheurx(ax::NFTITVXMJ, ax::NFTITVXMN, ax::NFTITVYMJ, ax::NFTITVYMN, -1, ylab, 9, 0.f, 0.f);
    else
      c_gridal(ax::NFTITVXMJ, ax::NFTITVXMN, ax::NFTITVYMJ, ax::NFTITVYMN, -1, ylab, 9, 0.f, 0.f);
  } else if (running == 1) {
    if (rc::LNOLABELX) c_gridal(5, 2, 4, 0, 0, ylab, 5, 0.f, 0.f);
    else if (rc::LHEURX) myheurx(5, 2, 4, 0, 1, ylab, 5, 0.f, 0.f);
    else c_gridal(5, 2, 4, 0, 1, ylab, 5, 0.f, 0.f);
  } else if (ja >= 2 && jj == ind && !rc::LZT) {
    const float x = s.zwl + (s.zwr - s.zwl) / 100.f + (s.zwr - s.zwl) * static_cast<float>(ja - 1) / 5.f;
    const std::string top = support::fit(support::format(s.fmty, {s.zwt}), 8);
    const std::string bottom = support::fit(support::format(s.fmty, {s.zwb}), 8);
    c_plchhq(x, s.zwt - (s.zwt - s.zwb) / 50.f, top.c_str(), 0.009f, 0.f, -1.f);
    c_plchhq(x, s.zwb + (s.zwt - s.zwb) / 50.f, bottom.c_str(), 0.009f, 0.f, -1.f);
  }
  if (nc::LCOLINE) {
    c_gacolr(1, 1, 1, 1);
    gset_text_colr_ind(1);
  }
}

// The common time axis of a page.
void page_time_axis(Stage &s) {
  c_set(s.zvl, s.zvr, s.zdebyb, s.zdebyt, s.zwl, s.zwr, s.zwb, s.zwt, 1);
  s.zvb = s.zdebyb, s.zvt = s.zdebyt;
  const int mj = ax::NFTITVXMJ, mn = ax::NFTITVXMN, myj = ax::NFTITVYMJ, myn = ax::NFTITVYMN;
  if (rc::LNOLABELX) {
    c_gridal(mj, mn, myj, myn, 0, -1, 6, 0.f, 0.f);
  } else if (rc::LHEURX) {
    myheurx(mj, mn, myj, myn, 1, -1, 6, 0.f, 0.f);
  } else if (rc::LFACTAXEX) {
    gks::Mapping m = gks::getset();
    m.wl *= rc::XFACTAXEX, m.wr *= rc::XFACTAXEX;
    gks::set(m);
    c_gridal(mj, mn, myj, myn, 1, -1, 6, 0.f, 0.f);
    c_set(s.zvl, s.zvr, s.zvb, s.zvt, s.zwl, s.zwr, s.zwb, s.zwt, 1);
  } else {
    c_gridal(mj, mn, myj, myn, 1, -1, 6, 0.f, 0.f);
  }
}

// The first title line of the page: what the curves were taken along.
std::string first_title_line() {
  if (rc::LPVKT || (rc::LFT && rc::LCHXY)) {
    if (!rc::L1DT) return "";
    if (type_is("CART")) return "Vertical profile (1D)";
    return "";
  }
  const auto &x = al::XVAR;
  if (type_is("CART") && x.allocated() && x.extent(1) == 1 && x.extent(2) == 1 && x.extent(3) == 1) {
    // A series at one grid point is not along a section.
    return support::format("('Time series at I=',I4,' J=',I4,' K=',I4)", {lh::NIL, lh::NJL, lh::NKL});
  }
  if (pa::XIDEBCOU == -999.f)
    return support::format("('Vertical section IDEB=',I4,' JDEB=',I4,' ANG.=',I3,' IPRO=',I4)",
                           {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLANGLE, rc::NPROFILE});
  if (!cv::LDEFCV2CC) {
    const bool xs = pa::XIDEBCOU < 99999.f, ys = pa::XJDEBCOU < 99999.f;
    const char *f = xs && ys ? "('Vertical section XDEB=',F6.0,' YDEB=',F6.0,' ANG.=',I3,' IPRO=',I4)"
                    : xs     ? "('Vertical section XDEB=',F6.0,' YDEB=',E7.2,' ANG.=',I3,' NBPTS=',I4)"
                    : ys     ? "('Vertical section XDEB=',E7.2,' YDEB=',F6.0,' ANG.=',I3,' NBPTS=',I4)"
                             : "('Vertical section XDEB=',E8.2,' YDEB=',E8.2,' ANG.=',I3,' NBPTS=',I4)";
    const int last = xs && ys ? rc::NPROFILE : pa::NLMAX;
    return support::format(f, {pa::XIDEBCOU, pa::XJDEBCOU, pa::NLANGLE, last});
  }
  const bool start = rc::NPROFILE == 1;
  if (!start && rc::NPROFILE != pa::NLMAX) return "";
  if (cv::LDEFCV2IND)
    return support::format("('IND I,J = (',I4,',',I4,')')", {start ? cv::NIDEBCV : cv::NIFINCV, start ? cv::NJDEBCV : cv::NJFINCV});
  if (cv::LDEFCV2LL)
    return support::format("('LAT,LON = (',F6.1,',',F6.1,')')",
                           {start ? cv::XIDEBCVLL : cv::XIFINCVLL, start ? cv::XJDEBCVLL : cv::XJFINCVLL});
  return support::format("('CONF. COORD. = (',F8.0,',',F8.0,')')",
                         {start ? cv::XIDEBCV : cv::XIFINCV, start ? cv::XJDEBCV : cv::XJFINCV});
}

// The two title lines that list the N indices of the curves (in order of
// first appearance): for stations with their positions, for the other
// types but CART the indices alone. Fields that would end past column 68
// are left out.
std::pair<std::string, std::string> station_lists() { return varfct_detail::station_title_lines(); }

}  // namespace

std::pair<std::string, std::string> varfct_detail::station_title_lines() {
  if (type_is("CART") || kept::ICOMPT < 1) return {};
  std::vector<int> seen;
  for (int c = 1; c <= kept::ICOMPT; ++c) {
    const int n = kept::curves[static_cast<std::size_t>(c - 1)].ist;
    if (std::find(seen.begin(), seen.end(), n) == seen.end()) seen.push_back(n);
  }
  std::string line1, line2;
  if (type_is("SSOL")) {
    auto position = [](int n) { return "  " + station_position(n) + " "; };
    line1 = "SSOL N." + support::format("(I3)", {seen.front()}) + position(seen.front());
    // Fields of 21 columns at columns 28 and 49 of the first line, then at
    // 8 and 29 of the second; a position too large for five characters
    // widens its field, and the next field follows it.
    std::size_t k = 1;
    auto field = [&](std::string &line, std::size_t column) {
      if (k >= seen.size()) return;
      line = support::fit(line, std::max(column - 1, line.size() + 1)) + support::format("(I4)", {seen[k]}) +
             position(seen[k]);
      ++k;
    };
    field(line1, 28), field(line1, 49);
    field(line2, 8), field(line2, 29);
    line1 = support::fit(line1, kTitleLine), line2 = support::fit(line2, kTitleLine);
  } else {
    line1 = support::fit(support::trim(lh::CTYPE), 4) + " N." + support::format("(I3)", {seen.front()});
    for (std::size_t k = 1; k < seen.size(); ++k) {
      const std::string field = support::format("(I5)", {seen[k]});
      if (line1.size() + field.size() > kTitleLine) break;
      line1 += field;
    }
  }
  return {line1, line2};
}

namespace {

// Frame titles after the last curve of a page (or of a group).
void frame_titles(Stage &s, bool first_group) {
  const gks::Mapping m = gks::getset();
  rc::XCURVPTL = m.vl, rc::XCURVPTR = m.vr, rc::XCURVPTB = m.vb, rc::XCURVPTT = m.vt;
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  if (rc::LFACTIMP) factimp();
  const float zvl = s.zvl, zvr = s.zvr, zvb = s.zvb, zvt = s.zvt;
  const float y3 = zvb - std::min(zvb / 3.f, 0.05f), y2 = zvb - std::min(zvb / 2.f, 0.05f);
  draw_slot_title("CTITXL", "", zvl, y3, 0.008f, -1.f);
  draw_slot_title("CTITXM", "", (zvl + zvr) / 2.f, y2, 0.008f, 0.f);
  draw_slot_title("CTITXR", rc::LHEURX ? "(H.)" : "(Sec.)", zvr + 0.03f, y3, 0.008f, -1.f);
  const bool zt = rc::LZT;
  if (zt) {
    tit::LTITDEF = false;
    tit::CTITYT = support::fit("Altitudes;(M)", 40);
  }
  resolv_tity("CTITYT", zvl, zvr, zvb, zvt, "");
  if (zt) tit::LTITDEF = true;
  resolv_tity("CTITYM", zvl, zvr, zvb, zvt, "");
  resolv_tity("CTITYB", zvl, zvr, zvb, zvt, "");
  const TitlePlace t3 = built_in_place(TitleSlot::T3);
  draw_slot_title("CTITT3", "", t3.x, t3.y, or_default(tit::XSZTITT3, t3.size), -1.f);
  const std::string b3 = slot_title("CTITB3", "");
  if (!support::trim(kept::YDIFF).empty() && b3.empty()) {
    c_plchhq(0.002f, 0.05f, std::string(support::trim_right(kept::YDIFF)).c_str(), 0.008f, 0.f, -1.f);
    kept::YDIFF.assign(100, ' ');
  } else if (!b3.empty()) {
    c_plchhq(0.002f, 0.05f, b3.c_str(), 0.008f, 0.f, -1.f);
  }
  const TitlePlace b2 = built_in_place(TitleSlot::B2), b1 = built_in_place(TitleSlot::B1);
  draw_slot_title("CTITB2", "", b2.x, b2.y, b2.size, -1.f);
  draw_slot_title("CTITB1", "", b1.x, b1.y, b1.size, -1.f);
  if (nc::LDATFILE) datfile_fordiachro();
  std::string line1, line2;
  if (rc::LPVKT1) {
    if (first_group) std::tie(line1, line2) = station_lists();
  } else if (rc::LPVKT || (rc::LFT && rc::LCHXY)) {
    if (rc::L1DT && !type_is("CART")) std::tie(line1, line2) = station_lists();
    else line1 = first_title_line();
  } else {
    line1 = first_title_line();
  }
  if (rc::LPVKT1 && !first_group) {
    gks::set(m);
    return;
  }
  // The top titles in their built-in places, the first smaller than the
  // built-in one; only their sizes can be set.
  const TitlePlace t1 = built_in_place(TitleSlot::T1), t2 = built_in_place(TitleSlot::T2);
  draw_slot_title("CTITT1", line1, t1.x, t1.y, or_default(tit::XSZTITT1, 0.01f), -1.f);
  draw_slot_title("CTITT2", line2, t2.x, t2.y, or_default(tit::XSZTITT2, t2.size), -1.f);
  gks::set(m);
}

// The curve at position JJ of its page: its place, bounds, style, runs
// and axes. False when the picture is abandoned.
bool one_curve(Stage &s, int running, int jj, int inb, int ja, int ind, std::vector<varfct_detail::Band> &bands) {
  kept::Curve &curve = kept::curves[static_cast<std::size_t>(running - 1)];
  std::vector<float> values = curve.values, times = curve.times;
  for (float &v : values)
    if (is_missing_in_curve(v)) v = kNull;
  // Viewport.
  if (rc::LPVKT1) {
    if (ja == 1) s.zvl = s.zvb = 0.1f, s.zvr = s.zvt = 0.9f;
    else {
      const gks::Mapping m = gks::getset();
      s.zvl = m.vl, s.zvr = m.vr, s.zvb = m.vb, s.zvt = m.vt;
      rc::XCURVPTL = m.vl, rc::XCURVPTR = m.vr, rc::XCURVPTB = m.vb, rc::XCURVPTT = m.vt;
    }
  } else {
    if (jj == 1) bands = varfct_detail::page_bands(inb, s.ibc);
    const varfct_detail::Band &b = bands[static_cast<std::size_t>(jj - 1)];
    s.zvb = b.bottom, s.zvt = b.top, s.zvl = 0.12f, s.zvr = 0.88f;
    s.zdebyb = b.axis_bottom, s.zdebyt = b.axis_top;
  }
  // Bounds; a curve with nothing to draw is left out.
  if (!value_bounds(s, curve, values, ja, jj, ind)) {
    if (!s.have_bounds) s.zwb = 0.f, s.zwt = 1.f;
    return true;
  }
  formats_and_mapping(s, jj, !rc::LPVKT1 || jj == ind);
  // Colours, styles and the title.
  if (!colour_of_curve(curve, jj, running, ja, ind)) return false;
  title_prefix(curve);
  if (!title_and_style(s, curve, jj, ja, ind)) return false;
  draw_runs(s, curve, values, times, running, ja);
  curve_axes(s, running, ja, jj, ind);
  return true;
}

// The end of the stage: the kept curves are freed.
void finish() {
  trace({" **varfct AV DEALLOCATE lig 3444"});
  kept::release();
  trace({" **varfct AP DEALLOCATE lig 3461"});
}

}  // namespace

namespace varfct_detail {

std::pair<int, int> run_positions(int jd, int jf, const std::vector<int> &selected) {
  const int c = static_cast<int>(selected.size());
  // Times asked backwards (a range of negative step): the stretch is the
  // positions whose time lies in the run, drawn in the order asked.
  if (c >= 2 && selected.front() > selected.back()) {
    int d = 0, f = -1;
    for (int k = 0; k < c; ++k) {
      const int t = selected[static_cast<std::size_t>(k)];
      if (t < jd || t > jf) continue;
      if (d == 0) d = k + 1;
      f = k + 1;
    }
    return d == 0 ? std::pair{1, 0} : std::pair{d, f};
  }
  int d = jd;
  for (int k = 0; k < c; ++k)
    if (selected[static_cast<std::size_t>(k)] >= jd) {
      d = k + 1;
      break;
    }
  int f = jf;
  for (int k = 0; k < c; ++k) {
    const int t = selected[static_cast<std::size_t>(k)];
    if (t == jf) {
      f = k + 1;
      break;
    }
    if (t > jf) {
      f = k;
      break;
    }
  }
  return {d, std::min(f, c)};
}

std::vector<Band> page_bands(int inb, int ibc) {
  std::vector<Band> bands;
  if (inb < 1 || ibc < 1) return bands;
  const int nb = (inb + ibc - 1) / ibc;
  const float zbotb = 0.1f + (0.75f - (static_cast<float>(nb) * 0.15f + static_cast<float>(nb - 1) * 0.05f)) * 0.5f;
  float zdeby = zbotb;
  for (int jj = 1; jj <= inb; ++jj) {
    if (jj % ibc != 0) {
      const int incr = ibc - jj % ibc;
      const int b = (jj + incr) / ibc;
      zdeby = zbotb + static_cast<float>(b - 1) * 0.2f;
    }
    bands.push_back({zdeby, zdeby + 0.15f, zbotb - 0.03f, 0.f});
  }
  for (Band &b : bands) b.axis_top = bands.back().bottom + 0.15f + 0.05f;
  return bands;
}

std::pair<std::string, std::string> axis_formats(float zwl, float zwr, float zwb, float zwt) {
  auto choose = [](float r, float extent) -> std::string {
    const float l = r != 0.f ? std::log10(std::fabs(r)) : -1.f;
    if (l >= 6.f || l <= -1.f) return "(E8.2)";
    if (std::fabs(extent) < 1.f) return "(F8.2)";
    return "(F8.1)";
  };
  std::string fx, fy;
  if (zwr != 0.f) {
    fx = choose(zwr, zwr - zwl);
    fy = choose(zwt != 0.f ? zwt : zwb, zwt - zwb);
  } else {
    fx = choose(zwr - zwl, zwr - zwl);
    fy = choose(zwt - zwb, zwt - zwb);
  }
  return {axis_format(rc::LFMTAXEX, rc::CFMTAXEX, fx), axis_format(rc::LFMTAXEY, rc::CFMTAXEY, fy)};
}

}  // namespace varfct_detail

namespace varfct_stages {

float time_offset(int j, bool warn) {
  const float offsets[] = {rc::XFT_ADTIM1, rc::XFT_ADTIM2, rc::XFT_ADTIM3, rc::XFT_ADTIM4,
                           rc::XFT_ADTIM5, rc::XFT_ADTIM6, rc::XFT_ADTIM7, rc::XFT_ADTIM8};
  const int m = (j - 1) % 8 + 1;
  const float t0 = offsets[m - 1];
  if (t0 != 0.f && warn) {
    say({" ****ATTENTION Ajout pour la courbe N." + std::to_string(m) + " d'une constante de temps de : ", t0, "sec."});
    say({" S'il s'agit d'une erreur, remettez XFT_ADTIM" + std::to_string(m) + " a zero"});
  }
  return t0;
}

namespace {

// Times closer than this fraction of their size collapse in single
// precision: they no longer stand apart on an axis.
constexpr float kResolvable = 1.e-5f;

bool apart(float a, float b) {
  return std::isfinite(a) && std::isfinite(b) && std::fabs(b - a) > kResolvable * std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

bool offset_curve_drawable(int j, float t0, const std::vector<float> &times, std::string_view routine) {
  if (t0 == 0.f || times.empty()) return true;
  float lo = times.front(), hi = times.front();
  for (float t : times) lo = std::min(lo, t), hi = std::max(hi, t);
  if (hi > lo ? apart(lo + t0, hi + t0) : std::isfinite(lo + t0)) return true;
  const int m = (j - 1) % 8 + 1;
  say({" " + std::string(routine) + " : la constante de temps XFT_ADTIM" + std::to_string(m) + " de ", t0,
       " s confond les temps de la courbe N." + std::to_string(m) + " ; courbes non tracees"});
  al::LPBREAD = true;
  return false;
}

bool time_window_drawable(float wl, float wr, std::string_view routine) {
  if (apart(wl, wr)) return true;
  say({" " + std::string(routine) + " : fenetre des temps de ", wl, " a ", wr,
       " s non tracable (temps non finis, ou decalages XFT_ADTIM1 a XFT_ADTIM8, ou XTIMEMIN et XTIMEMAX, trop grands) ;"
       " courbes non tracees"});
  al::LPBREAD = true;
  return false;
}

void say_bounds_naming_no_curve() {
  if (!rc::LMNMXUSER) return;
  std::vector<std::string> keys;
  for (int c = 1; c <= kept::ICOMPT; ++c) {
    std::string title = kept::curves[static_cast<std::size_t>(c - 1)].title;
    const std::string key = per_variable_key(title);
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  std::string listed;
  for (const std::string &k : keys) listed += (listed.empty() ? "" : ", ") + k;
  for (const std::string &name : curve_bounds_for_none_of(keys))
    say({" XFTMIN_" + name + ", XFTMAX_" + name + " : " + name + " n'est le nom d'aucune courbe de la demande (" +
         listed + ") ; les bornes se donnent au nom de la variable"});
}

void draw_curves() {
  Stage s;
  say_bounds_naming_no_curve();
  trace({" ITOT ", kept::ITOT});
  // Pages.
  c_agsetr("SET.", 4.f);
  c_agsetr("BAC.", 4.f);
  c_agsetr("FRA.", 2.f);
  const int ncurves = kept::ICOMPT;
  if (rc::LPVKT1) {
    s.ipage = 1;
  } else {
    if (rc::LFT3C) s.ibc = 3, s.ibcp = 12;
    else if (rc::LFT4C) s.ibc = 4, s.ibcp = 16;
    s.remainder = ncurves % s.ibcp;
    s.ipage = ncurves / s.ibcp + (s.remainder != 0 ? 1 : 0);
  }
  long total = 0;
  for (int c = 1; c <= ncurves; ++c) total += static_cast<long>(kept::curves[static_cast<std::size_t>(c - 1)].times.size());
  trace({" ITOT AP Determin.. ICOMPT ", static_cast<int>(total), ncurves});
  // Time offsets and range.
  if (!time_range(s)) s.abandoned = true;
  // Pages, groups, curves.
  int running = 0, ind = 1, inb = 0;
  std::vector<varfct_detail::Band> bands;
  // Colours, styles and titles may be asked curve by curve: until a page
  // has them all, what it draws is held back from the metafile, so that a
  // page given up at a question leaves nothing.
  const bool asks = (nc::LCOLINE && rc::LCOLUSER) || ax::LFTSTYLUSER || ax::LTITFTUSER;
  for (int p = 1; p <= s.ipage && !s.abandoned; ++p) {
    HeldDrawing held(asks);
    trace({" IPAGE ", p});
    const int jaf = rc::LPVKT1 ? std::min(rc::NSUPERDIA, rc::kMaxParts) : 1;
    for (int ja = 1; ja <= jaf && !s.abandoned; ++ja) {
      if (rc::LPVKT1) {
        if (ja >= 2) ind += std::max(rc::NBLVLKDIA(ja - 1, std::clamp(rc::NNDIA(1, ja - 1), 1, rc::kNColumns)), 0);
        const int n = ind <= ncurves ? kept::curves[static_cast<std::size_t>(ind - 1)].ist : 1;
        inb += std::max(rc::NBLVLKDIA(ja, std::clamp(n, 1, rc::kNColumns)), 0);
        inb = std::min(inb, ncurves);
      } else {
        inb = p == s.ipage && s.remainder != 0 ? s.remainder : s.ibcp;
        ind = 1;
      }
      for (int jj = ind; jj <= inb && running < ncurves; ++jj) {
        ++running;
        if (!one_curve(s, running, jj, inb, ja, ind, bands)) {
          s.abandoned = true;
          break;
        }
      }
      if (rc::LPVKT1 && !s.abandoned) frame_titles(s, ja == 1);
    }
    if (s.abandoned) break;
    if (!rc::LPVKT1) {
      page_time_axis(s);
      frame_titles(s, true);
    }
    gset_fill_int_style(GSTYLE_HOLLOW);
    held.release();
    if (p < s.ipage) frame();
  }
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  gset_linewidth(1.);
  gset_linetype(1);
  finish();
}

}  // namespace varfct_stages

}  // namespace zephlot
