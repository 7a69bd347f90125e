// The wind against time at one point: working planes, axes with the hour
// ticks, the direction markers or the arrows with their colour classes, the
// frame and field titles, and the values listings.
#include "zephlot/plots/vertical/imcoupv_fordiachro.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model_files/modd_dim1.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/mode_gridproj.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/data/geographic.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/values_file.hpp"
#include "zephlot/graphics/fill_callbacks.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/myheurx.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/graphics/vectors.hpp"
#include "zephlot/graphics/wind_sectors.hpp"
#include "zephlot/graphics/wind_settings.hpp"
#include "zephlot/plots/contours/value_listings.hpp"
#include "zephlot/plots/vertical/section_plot.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/saved_imcou_fordiachro.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/temv.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {

namespace al = modd_alloc_fordiachro;
namespace ax = modd_ctl_axes_and_styl;
namespace cv = modd_defcv;
namespace lh = modd_type_and_lh;
namespace nc = modn_ncar;
namespace pa = modn_para;
namespace pt = modd_pt_for_ch_fordiachro;
namespace pv = modd_pvt;
namespace rc = modd_resolvcar;
namespace su = modd_super;
namespace tit = modd_tit;
namespace ttl = modd_title;

using support::FArray;
using support::write_formatted;

constexpr const char *kMissingDates = "**IMCOUPV XPRDAT NON ALLOUE.Dates non ecrites ds FICVAL .";
constexpr const char *kColumns = "('  K  I->   ',I4,6X,4(6X,I4,6X))";
constexpr const char *kRow = "(I4,1X,5(1X,E14.7))";

WindTimeRecord the_record;

void text(float x, float y, std::string_view s, float size, float centring) {
  placed_text(the_record.texts, x, y, s, size, 0.f, centring);
}

struct Call {
  Call(FArray<float, 2> &u, FArray<float, 2> &v) : pu(u), pv(v) {}
  FArray<float, 2> &pu, &pv;
  int iter = 0, jter = 0;
  gks::Mapping m;             // viewport and window of the caller
  FArray<float, 2> zzu, zzv;  // columns by levels
  FArray<float, 2> zdirv;     // directions the wind comes from
};

int nb5(const Call &c) { return (c.iter + 4) / 5; }

// The transposed planes, missing where not given.
void working_planes(Call &c) {
  c.zzu.resize(c.iter, c.jter);
  c.zzv.resize(c.iter, c.jter);
  for (int k = 1; k <= c.jter; ++k)
    for (int i = 1; i <= c.iter; ++i) c.zzu(i, k) = c.pu(k, i), c.zzv(i, k) = c.pv(k, i);
}

// The hour ticks (a whole number of hours each, at the steps of the
// hour-labelled time axis) and their labels under the time axis.
void hour_axis(const gks::Mapping &m) {
  // The hours of the window, without the factor of the abscissa labels.
  HourAxisRule rule;
  rule.factor = false;
  for (const HourMark &mark : hour_marks(m.wl, m.wr, rule)) {
    const float x = static_cast<float>(mark.seconds);
    if (mark.ticked) {
      c_frstpt(x, m.wb);
      c_vector(x, m.wb + (m.wt - m.wb) / 90.f);
      the_record.hour_ticks.push_back(x);
    }
    if (rc::LNOLABELX || !mark.labelled) continue;
    the_record.hour_labels.push_back(mark.label);
    c_plchhq(x, m.wb - (m.wt - m.wb) / ((m.vt - m.vb) / 0.02f), mark.label.c_str(), 0.01f, 0.f, 0.f);
  }
}

void axes(const Call &c) {
  const std::string fx = section_plot::axis_format(rc::LFMTAXEX, rc::CFMTAXEX, "(F8.1)");
  const std::string fy = section_plot::axis_format(rc::LFMTAXEY, rc::CFMTAXEY, whole_number_format(c.m.wb, c.m.wt, 7).c_str());
  c_labmod(fx.c_str(), fy.c_str(), 0, 0, rc::NSZLBX, rc::NSZLBY, 0, 0, 0);
  c_gaseti("LTY", 1);
  const int ixlb = rc::LNOLABELX ? 0 : 1, iylb = rc::LNOLABELY ? 0 : 1;
  if (!rc::LHEURX) {
    c_gridal(ax::NCVITVXMJ, ax::NCVITVXMN, ax::NCVITVYMJ, ax::NCVITVYMN, ixlb, iylb, 5, 0.f, 0.f);
    return;
  }
  hour_axis(c.m);
  c_gridal(0, 0, ax::NCVITVYMJ, ax::NCVITVYMN, 0, iylb, 5, 0.f, 0.f);
}

// The identification lines that head each FICVAL listing.
void identification(int unit, const Call &c) {
  const std::string group = support::fit(rc::CGROUP, 16);
  const std::string title = contour::listing_process_title(25);
  if (rc::LPVT) {
    write_formatted(unit, "('PV  ','G:',A16,' P:',A25,' TD-TF:',F8.0,'-',F8.0,'s')",
                    {group, title, temv::X(1), temv::X(std::max(c.iter, 1))});
    write_formatted(unit, "(' (1-NBTIME,1-IKU)')", {});
  } else {
    write_formatted(unit, "('PV  ','G:',A16,' P:',A25,' T:',F8.0,'s','   (1-1,1-IKU)')",
                    {group, title, contour::listing_record_time()});
  }
  if (rc::LMINUS || rc::LPLUS) write_formatted(unit, "(A70)", {support::fit(tit::CTITB3, 70)});
  if (rc::LUMVMPV) {
    write_formatted(unit, "('I=',I4,'J=',I4)", {lh::NIL, lh::NJL});
  } else if (cv::LDEFCV2CC) {
    if (cv::LDEFCV2)
      write_formatted(unit, "('cc(deb)-(fin)=(',F8.0,',',F8.0,')-(',F8.0,',',F8.0,')',' nlmax',i5,' profile=',I4)",
                      {cv::XIDEBCV, cv::XJDEBCV, cv::XIFINCV, cv::XJFINCV, pa::NLMAX, rc::NPROFILE});
    else if (cv::LDEFCV2LL)
      write_formatted(unit, "('ll(deb)-(fin)=(',F8.3,',',F8.3,')-(',F8.3,',',F8.3,')',' nlmax',i5,' profile=',I4)",
                      {cv::XIDEBCVLL, cv::XJDEBCVLL, cv::XIFINCVLL, cv::XJFINCVLL, pa::NLMAX, rc::NPROFILE});
    else if (cv::LDEFCV2IND)
      write_formatted(unit, "('ij(deb)-(fin)=(',I4,',',I4,')-(',I4,',',I4,')',' nlmax',i5,' profile=',i4)",
                      {cv::NIDEBCV, cv::NJDEBCV, cv::NIFINCV, cv::NJFINCV, pa::NLMAX, rc::NPROFILE});
  } else if (pa::XIDEBCOU != -999.f) {
    write_formatted(unit, "('xidebcou',F8.0,' xjdebcou',F8.0,' nlmax',i5,' nlangle',i4,' profile=',i4)",
                    {pa::XIDEBCOU, pa::XJDEBCOU, pa::NLMAX, pa::NLANGLE, rc::NPROFILE});
  } else {
    write_formatted(unit, "('nidebcou',i4,' njdebcou',i4,' nlmax',i5,' nlangle',i4,' profile=',i4)",
                    {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLMAX, pa::NLANGLE, rc::NPROFILE});
  }
  write_formatted(unit, "('NBVAL en I (TIME): ',i4,   ' NBVAL en K (Z)',i4,'    iter',i3)", {c.iter, c.jter, nb5(c)});
}

// The head of the FICVAL listing: the identification and the dates.
int values_header(const Call &c) {
  const int unit = values_file_unit();
  if (unit < 0) return unit;
  identification(unit, c);
  if (rc::LPRDAT) section_plot::date_lines(unit, kMissingDates);
  return unit;
}

// The column numbers of block B (from 0) of five.
std::vector<int> block_columns(const Call &c, int b) {
  std::vector<int> cols;
  for (int i = 5 * b + 1; i <= std::min(5 * b + 5, c.iter); ++i) cols.push_back(i);
  return cols;
}

// The FICVAL listing of the two components, five columns a block.
void component_listing(int unit, const Call &c) {
  const bool um = rc::CGROUP.find("UM") != std::string::npos, vm = rc::CGROUP.find("VM") != std::string::npos;
  for (int b = 0; b < nb5(c); ++b) {
    const std::vector<int> cols = block_columns(c, b);
    section_plot::blocks(unit, cols, c.jter, nullptr,
                         um ? "(1X,20(1H*),' UM  component ',34(1H*))" : "(1X,20(1H*),' UT  component ',34(1H*))",
                         kColumns, kRow, [&](int i, int k) { return c.zzu(i, k); }, false, kMissingDates);
    section_plot::blocks(unit, cols, c.jter, nullptr,
                         vm ? "(1X,20(1H*),' VM  component ',34(1H*))" : "(1X,20(1H*),' VT  component ',34(1H*))",
                         kColumns, kRow, [&](int i, int k) { return c.zzv(i, k); }, false, kMissingDates);
  }
}

// The FICVAL listing of the abscissae and the heights of the first column.
void coordinate_listing(const Call &c) {
  const int unit = values_file_unit();
  if (unit < 0) return;
  identification(unit, c);
  write_formatted(unit, "(1X,43(1H*))", {});
  write_formatted(unit, "(2X,'  I',7X,'TIME',10X,'K',9X,'Z')", {});
  write_formatted(unit, "(1X,43(1H*))", {});
  for (int i = 1; i <= std::max(c.iter, c.jter); ++i) {
    if (i <= c.iter && i <= c.jter) write_formatted(unit, "(I5,2X,E15.8,1X,I4,2X,E15.8)", {i, temv::X(i), i, temv::Z(1, i)});
    else if (i <= c.iter) write_formatted(unit, "(I5,2X,E15.8)", {i, temv::X(i)});
    else write_formatted(unit, "(23X,I4,2X,E15.8)", {i, temv::Z(1, i)});
  }
  write_formatted(unit, "(1X,43(1H*))", {});
  support::units::flush(unit);
}

// The longitude of point N of the row (_PXT_) or column (_PYT_) of a
// time-distance diagram. False without the grid's coordinates.
bool row_longitude(int n, float &lon) {
  const auto &xx = modd_coord::XXX, &xy = modd_coord::XXY;
  const int i = rc::LPXT ? modd_dim1::NIINF + n - 1 : modd_dim1::NIINF;
  const int j = rc::LPXT ? modd_dim1::NJINF : modd_dim1::NJINF + n - 1;
  if (!xx.allocated() || !xy.allocated() || i < 1 || i > xx.extent(1) || j < 1 || j > xy.extent(1)) return false;
  float lat = 0.f;
  model_files::sm_latlon_s(modd_grid::XLATORI, modd_grid::XLONORI, xx(i, 1), xy(j, 1), lat, lon);
  return true;
}

// The directions as coloured markers of their class, with the key.
void direction_markers(Call &c, int unit) {
  FArray<float, 2> zdiru = c.zzu;
  c.zdirv = c.zzv;
  // Each point's own longitude corrects the grid's north: that of the
  // point of each column, or along x or y that of the point of each row.
  const bool rows = rc::LPXT || rc::LPYT;
  std::vector<float> lon(static_cast<std::size_t>(rows ? c.jter : c.iter), 0.f);
  bool known = true;
  for (int n = 1; n <= static_cast<int>(lon.size()) && known; ++n)
    known = rows ? row_longitude(n, lon[static_cast<std::size_t>(n - 1)])
                 : profile_longitude(n, lon[static_cast<std::size_t>(n - 1)]);
  if (!known) {
    say({" imcoupv_fordiachro : position de la colonne inconnue ; directions rapportees a la longitude de reference"});
    std::fill(lon.begin(), lon.end(), modd_grid::XLON0);
  }
  wind_directions(zdiru, c.zdirv,
                  [&](long i, long k) { return lon[static_cast<std::size_t>((rows ? k : i) - 1)]; });
  const gks::Mapping m = gks::getset();
  trace({" ** imcoupv ap getset ZWL,ZWR ", m.wl, m.wr, c.iter, c.jter});
  const int skipx = std::max(1, pv::NISKIPVX), skipy = std::max(1, pv::NISKIPVY);
  gset_clip_ind((c.iter + skipx - 1) / skipx >= 7 ? GIND_CLIP : GIND_NO_CLIP);
  tabcol_fordiachro();
  const int i0 = rc::LPV ? rc::NPROFILE : 1, i1 = rc::LPV ? rc::NPROFILE : c.iter;
  const MissingValue missing;
  int in_force = -1;
  for (int k = 2; k <= c.jter; k += skipy) {
    for (int i = std::max(i0, 1); i <= std::min(i1, c.iter); i += skipx) {
      const float d = c.zdirv(i, k);
      if (missing(d)) continue;
      direction_colour(d, in_force);
      const float x = rc::XTDIRWIND(i), y = temv::Z(i, k);
      const float lo = rc::LPVT ? std::min(pa::XHMIN, pa::XHMAX) : std::min(m.wb, m.wt);
      const float hi = rc::LPVT ? std::max(pa::XHMIN, pa::XHMAX) : std::max(m.wb, m.wt);
      if (y < lo || y > hi) continue;
      direction_star(x, y);
      ++the_record.markers;
      the_record.marker_colours.push_back(wind_sector_colour(d, -1));
      the_record.directions.push_back(d);
    }
    c_sflush();
  }
  wind_direction_key(m);
  gks::set(m);
  if (rc::LPRINT && unit >= 0) {
    for (int b = 0; b < nb5(c); ++b)
      section_plot::blocks(unit, block_columns(c, b), c.jter, nullptr, "(1X,79(1H*))", kColumns, kRow,
                           [&](int i, int k) { return c.zdirv(i, k); }, false, kMissingDates);
    support::units::flush(unit);
  }
  if (rc::LPRINTXY) coordinate_listing(c);
  gset_clip_ind(GIND_NO_CLIP);
  the_record.drawn = "direction markers";
}

// The label bar of the colour classes of the arrows, above the plot.
void colour_bar(const Call &c) {
  const bool user = pv::LCOLUSERUV;
  // The bar has one label fewer than colours; lists that do not fit are cut.
  int ncolours = user ? pv::NBCOLUV : pv::NBCOLUVSTD;
  int nthresholds = user ? pv::NBPARCOLUV : pv::NBPARCOLUVSTD;
  ncolours = std::clamp(ncolours, 0, user ? static_cast<int>(pv::NINDCOLUV.extent(1)) : static_cast<int>(pv::NCOLUVSTD.extent(1)));
  nthresholds = std::clamp(std::min(nthresholds, ncolours - 1), 0,
                           user ? static_cast<int>(pv::XPARCOLUV.extent(1)) : static_cast<int>(pv::XPARCOLUVSTD.extent(1)));
  if (ncolours < 1) return;
  std::vector<int> colours;
  std::vector<std::string> labels;
  for (int l = 1; l <= nthresholds + 1; ++l) colours.push_back(user ? pv::NINDCOLUV(l) : pv::NCOLUVSTD(l));
  for (int l = 1; l <= nthresholds; ++l) {
    std::string label(8, ' ');
    genformat_fordiachro(user ? pv::XPARCOLUV(l) : pv::XPARCOLUVSTD(l), label);
    labels.push_back(label);
  }
  gset_fill_int_style(GSTYLE_SOLID);
  lblbar_fordiachro(0, c.m.vl, c.m.vr, c.m.vt + 0.01f, c.m.vt + 0.05f, nthresholds + 1, 1.f, 0.15f, colours, 1,
                    labels, 2);
  the_record.bar = true;
  the_record.bar_colours = colours;
  the_record.bar_labels = labels;
  c_set(c.m.vl, c.m.vr, c.m.vb, c.m.vt, c.m.vl, c.m.vr, c.m.vb, c.m.vt, c.m.mode);
  const std::string title = contour::listing_process_title(40);
  text(std::min(c.m.vr + 0.1f, 1.f), c.m.vt + 0.02f, support::trim(title), 0.007f, 1.f);
  gks::set(c.m);
}

// How much further left (fraction of the frame) the vector legends stand
// over an image at least, and the gap they keep from the time axis's unit.
constexpr float kLegendsLeftOverAnImage = 0.11f;
constexpr float kGapToTheAxisUnit = 0.01f;
// The size of the legends' texts (fraction of the frame).
constexpr float kLegendSize = 0.0072f;

// The width (fraction of the frame) of TEXT written by PLOTCHAR at SIZE.
float text_width(const std::string &text, float size) {
  const TextBox box = text_box({text, 0.5f, 0.5f, size, 0.f, -1.f});
  return box.right - box.left;
}

// The width (fraction of the frame) of the block of the largest vector,
// once the package is initialised: its arrow, no longer than the reference
// length or the length the package chose, or its title or a value of nine
// characters when wider; text at SIZE, over a viewport WIDTH wide.
float largest_vector_block(float size, float width) {
  float vrl = 0.f, dmx = 0.f;
  c_vvgetr("VRL", &vrl);
  c_vvgetr("DMX", &dmx);
  const float arrow = vrl > 0.f ? vrl * width : dmx;
  char title[37] = {};
  c_vvgetc("MXT", title, static_cast<int>(sizeof title));
  return std::max({arrow, text_width(std::string(support::trim_right(title)), size), text_width("0.000E+00", size)});
}

// The two vector legends ("MNX", "MXX", fractions of the viewport's width
// from its left side), once the package is initialised. Over an image of
// the frame, whose field title and time-axis unit ("(H)") stand in the
// lower right corner, they stand further left: by kLegendsLeftOverAnImage
// at least, and so far that the block of the largest vector ends before
// the unit.
void place_vector_legends(const gks::Mapping &m, float size) {
  const float width = m.vr - m.vl;
  float min_x = 0.75f, max_x = width >= 0.78f ? 0.91f : 1.02f;
  const float block = largest_vector_block(size, width);
  if (su::LSUPER && su::NSUPER > 0) {
    const float block_end = m.vl + max_x * width + block;
    const float room = section_plot::time_unit_x(m.vr) - kGapToTheAxisUnit;
    const float shift = std::max(kLegendsLeftOverAnImage, block_end - room) / width;
    min_x -= shift, max_x -= shift;
  }
  the_record.legend_min_x = min_x, the_record.legend_max_x = max_x;
  the_record.legend_max_end = m.vl + max_x * width + block;
  c_vvsetr("MNX", min_x);
  c_vvsetr("MXX", max_x);
}

// Where the arrows of a time plane are cut right of the frame M: at the
// picture's edge, or, over an image that has a label bar or a legend of
// its levels right of its plot, a little before it.
float right_margin_edge(const gks::Mapping &m) {
  const bool legend = su::LSUPER && su::NSUPER > 0 && saved_imcou_fordiachro::LRIGHTLEGEND;
  return legend ? section_plot::right_legend_x(m.vr) - kGapToTheAxisUnit / 2.f : 1.f;
}

// The arrows, every NISKIPVX-th column and NISKIPVY-th level.
void arrows(Call &c, int unit) {
  if (rc::LPRINT && unit >= 0) {
    component_listing(unit, c);
    support::units::flush(unit);
  }
  if (rc::LPRINTXY) coordinate_listing(c);
  const int skipx = std::max(1, pv::NISKIPVX), skipy = std::max(1, pv::NISKIPVY);
  const int k0 = rc::LUMVMPV ? 1 : 2;
  FArray<float, 2> u(c.iter, c.jter), v(c.iter, c.jter);
  u.fill(nc::XSPVAL);
  v.fill(nc::XSPVAL);
  for (int k = k0; k <= c.jter; k += skipy)
    for (int i = 1; i <= c.iter; i += skipx) u(i, k) = c.zzu(i, k), v(i, k) = c.zzv(i, k);
  gset_clip_ind(GIND_NO_CLIP);
  const gks::Mapping &m = c.m;
  c_vvseti("MAP", 4);
  c_vvseti("SET", 0);
  package_frame([](const char *name, float value) { c_vvsetr(name, value); }, m);
  wind_arrow_parameters();
  // The package sizes its arrows by the spacing of the columns: a profile
  // of one column would get arrows as long as the plot is wide.
  if (c.iter == 1 && nc::XVRL == 0.f) c_vvsetr("VRL", 0.1f);
  c_vvseti("SVF", 3);
  c_vvseti("MNP", -4);
  c_vvseti("MXP", -4);
  const float y = m.vb > 0.15f ? -0.13f / (m.vt - m.vb) : -0.02f - m.vb;
  c_vvsetr("MNY", y);
  c_vvsetr("MXY", y);
  c_vvsetr("MXS", kLegendSize / (m.vr - m.vl));
  c_vvsetr("MNS", kLegendSize / (m.vr - m.vl));
  if (c.iter > 6) gset_clip_ind(GIND_CLIP);
  c_vvseti("VPO", 1);
  float p = 0.f, wrk = 0.f;
  int n1 = c.iter, n2 = c.jter;
  pv::NCOLUVG = pv::NCOLUV1;
  c_vvinit(u.data(), n1, v.data(), n1, &p, 0, n1, n2, &wrk, 0);
  place_vector_legends(m, kLegendSize);
  // The vector mapping keeps, clipping off, the arrows within XHMIN..XHMAX:
  // along x or y that is the ordinate range of the window.
  const float hmin = pa::XHMIN, hmax = pa::XHMAX;
  if (!rc::LPVT) pa::XHMIN = std::min(m.wb, m.wt), pa::XHMAX = std::max(m.wb, m.wt);
  {
    // The last time stands on the frame's right side: its arrows run over
    // the right margin.
    const bool time_plane = rc::LPVT || rc::LPXT || rc::LPYT;
    std::optional<vectors::RightMarginOpen> open;
    if (time_plane) open.emplace(right_margin_edge(m));
    vvectr_(u.data(), v.data(), &p, nullptr, nullptr, &wrk);
  }
  pa::XHMIN = hmin, pa::XHMAX = hmax;
  gset_clip_ind(GIND_NO_CLIP);
  c_vvrset();
  gset_clip_ind(GIND_NO_CLIP);
  const gks::Mapping now = gks::getset();
  rc::XCURVPTL = now.vl, rc::XCURVPTR = now.vr, rc::XCURVPTB = now.vb, rc::XCURVPTT = now.vt;
  the_record.drawn = "arrows";
  if (pv::LCOLPVT) colour_bar(c);
}

// The rows of the ordinate labels, and how far a title line keeps from
// them: half a label, half a line and a gap.
constexpr float kLabelRowClearance = 0.018f;
constexpr float kTitleShiftStep = 0.002f;

// The shift that keeps the lines of a title beside the ordinate labels off
// their rows (GRIDAL writes a label at each of the NCVITVYMJ intervals),
// the smallest that does, either way; 0 when none is needed or none fits.
float shift_off_label_rows(const std::vector<PlacedText> &lines, const gks::Mapping &m) {
  const int rows = ax::NCVITVYMJ;
  if (rc::LNOLABELY || rows < 1 || lines.empty()) return 0.f;
  auto clear = [&](float shift) {
    for (const PlacedText &l : lines)
      for (int k = 0; k <= rows; ++k)
        if (std::fabs(l.y + shift - (m.vb + static_cast<float>(k) * (m.vt - m.vb) / static_cast<float>(rows))) <
            kLabelRowClearance)
          return false;
    return true;
  };
  const float reach = (m.vt - m.vb) / static_cast<float>(rows);
  for (float d = 0.f; d <= reach; d += kTitleShiftStep) {
    if (clear(-d)) return -d;
    if (clear(d)) return d;
  }
  return 0.f;
}

// The middle title beside the ordinate ("Altitude;(ms)", "(X)", "(Y)", or
// the user's) as the left-title routine places it, moved off the rows of
// the ordinate labels unless the user placed or turned it.
void middle_ordinate_title(const gks::Mapping &m, const std::string &text) {
  say({m.vl, m.vt, m.vr, m.vb});
  std::vector<PlacedText> lines = tity_lines("CTITYM", m.vl, m.vr, m.vb, m.vt, text);
  if (tit::XYPOSTITYM == 0.f && !rc::L90TITYM) {
    const float shift = shift_off_label_rows(lines, m);
    for (PlacedText &l : lines) l.y += shift;
  }
  for (const PlacedText &l : lines) {
    the_record.texts.push_back(l);
    c_plchhq(l.x, l.y, l.text.c_str(), l.size, l.angle, l.centring);
  }
}

// The frame titles, drawn by the first layer of a frame: the wind does
// not count its layer, so it is the first when no image of the frame came
// before it (an image before it has drawn them already).
void frame_titles(const Call &c, std::string &hlegend, std::string &htext) {
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  if (su::LSUPER && su::NSUPER != 0) return;
  auto resolved = [](const char *slot, std::string t) {
    resolv_tit(slot, t);
    return t;
  };
  const gks::Mapping &m = c.m;
  const float yx = m.vb - std::min(m.vb / 2.f, 0.05f);
  const std::string xl = resolved("CTITXL", std::string(82, ' '));
  if (title_shown(xl)) text(m.vl, yx, xl, or_default(ax::XSZTITXL, kAxisTitleSize), -1.f);
  const std::string xm = resolved("CTITXM", support::fit(rc::LHEURX ? "(H)" : "(sec)", 82));
  if (title_shown(xm)) text((m.vl + m.vr) / 2.f, yx, support::trim(xm), or_default(ax::XSZTITXM, kAxisTitleSize), 0.f);
  const std::string xr = resolved("CTITXR", std::string(82, ' '));
  if (title_shown(xr)) text(m.vr - m.vb / 2.f, yx, xr, or_default(ax::XSZTITXR, kAxisTitleSize), -1.f);
  // Along x or y the ordinate is the grid's x or y, and the point a row or
  // a column of the window.
  const bool along = rc::LPXT || rc::LPYT;
  middle_ordinate_title(m, !along ? "Altitude;(ms)" : rc::LPXT ? "(X)" : "(Y)");
  resolv_tity("CTITYT", m.vl, m.vr, m.vb, m.vt, "");
  resolv_tity("CTITYB", m.vl, m.vr, m.vb, m.vt, "");
  resolv_tit("CTITB1", hlegend);
  const TitlePlace b1 = title_place(TitleSlot::B1);
  text(b1.x, b1.y, hlegend, b1.size, -1.f);
  resolv_tit("CTITB2", ttl::CLEGEND2);
  // The date line keeps its built-in place; only its size can be set.
  const TitlePlace b2 = built_in_place(TitleSlot::B2);
  text(b2.x, b2.y, ttl::CLEGEND2, or_default(tit::XSZTITB2, b2.size), -1.f);
  const std::string b3 = resolved("CTITB3", support::fit(support::adjustl(rc::CTIMEC), 82));
  // The time line a little higher than the built-in B3.
  const TitlePlace b3place = title_place(TitleSlot::B3, {kTitleX, 0.05f, built_in_place(TitleSlot::B3).size});
  if (title_shown(b3)) text(b3place.x, b3place.y, b3, b3place.size, -1.f);
  // The point.
  std::string point =
      rc::LUMVMPV ? support::format("('Vertical profile I=',I4,' J=',I4)", {lh::NIL, lh::NJL})
      : rc::LPXT  ? support::format("('Horiz. profile  NIINF=',I5,' NISUP=',I5)", {modd_dim1::NIINF, modd_dim1::NISUP})
      : rc::LPYT  ? support::format("('Horiz. profile  NJINF=',I5,' NJSUP=',I5)", {modd_dim1::NJINF, modd_dim1::NJSUP})
                  : section_plot::section_title(false);
  const std::size_t at = htext.find("METERS/SECONDE");
  if (at != std::string::npos && at + 14 == support::trim_right(htext).size()) htext.replace(at, 14, "M/S");
  if (rc::LUMVMPV && !support::is_blank(htext))
    point = std::string(support::trim_right(point)) + "   " + std::string(support::trim_right(htext));
  const std::string t1 = resolved("CTITT1", support::fit(point, 82));
  const TitlePlace p1 = title_place(TitleSlot::T1), p2 = title_place(TitleSlot::T2), p3 = title_place(TitleSlot::T3);
  if (!support::is_blank(t1)) text(p1.x, p1.y, t1, p1.size, -1.f);
  const std::string t2 = resolved("CTITT2", std::string(82, ' '));
  if (title_shown(t2)) text(p2.x, p2.y, t2, p2.size, -1.f);
  else if (!rc::LUMVMPV && !along)
    text(p2.x, p2.y, support::format("('Vertical profile IPRO=',I4)", {rc::NPROFILE}),
         built_in_place(TitleSlot::T2).size, -1.f);
  const std::string t3 = resolved("CTITT3", std::string(82, ' '));
  if (title_shown(t3)) text(p3.x, p3.y, t3, p3.size, -1.f);
  if (nc::LDATFILE) datfile_fordiachro();
}

// The field's title, on every call, side by side for superposed layers.
void field_title(const Call &c, std::string &htext) {
  if (rc::NSUPERDIA >= 1 && rc::NSUPERDIA <= 8) resolv_tit("CTITVAR" + std::to_string(rc::NSUPERDIA), htext);
  if (rc::LUMVMPV || support::is_blank(htext)) return;
  float x = 0.1f, size = kVariableTitleSize;
  if (!su::LSUPER) size = or_default(tit::XSZTITVAR1, kVariableTitleSize);
  else if (tit::XSZTITVAR1 != 0.f && su::NSUPER == 1) size = tit::XSZTITVAR1;
  else x = 0.1f + 0.26f * static_cast<float>(su::NSUPER - 1);
  text(x, c.m.vt + 0.03f, htext, size, -1.f);
}

}  // namespace

const WindTimeRecord &last_wind_time() { return the_record; }

void imcoupv_fordiachro(FArray<float, 2> &ptemu, FArray<float, 2> &ptemv, std::string &hlegend, std::string_view htext_in) {
  the_record = WindTimeRecord{};
  Call c(ptemu, ptemv);
  std::string htext(htext_in);
  c.jter = ptemu.allocated() ? static_cast<int>(ptemu.extent(1)) : 0;
  c.iter = ptemu.allocated() ? static_cast<int>(ptemu.extent(2)) : 0;
  trace({" ENTREE imcoupv ", c.iter, c.jter});
  const bool fits = c.iter >= 1 && c.jter >= 1 && ptemv.allocated() && ptemv.extent(1) == c.jter &&
                    ptemv.extent(2) == c.iter && c.iter <= temv::kMaxPoints && c.iter <= temv::NX &&
                    c.jter <= temv::kMaxLevels && (!rc::LDIRWIND || (rc::XTDIRWIND.allocated() && rc::XTDIRWIND.extent(1) >= c.iter));
  if (!fits) {
    say({" imcoupv_fordiachro : vent de ", c.jter, " x ", c.iter, " valeurs sans le plan qui lui correspond ; non trace"});
    return;
  }
  the_record.columns = c.iter, the_record.levels = c.jter;
  working_planes(c);
  pa::LVERTI = true;
  pa::LHORIZ = false;
  logi::LOGI(1) = true;
  logi::LOGI(2) = false;
  gset_clip_ind(GIND_NO_CLIP);
  gset_linetype(1);
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  c.m = gks::getset();
  // The axes of a frame are drawn once, by its first layer: the wind does
  // not count its layer, an image before it has drawn them.
  if (!su::LSUPER || su::NSUPER == 0) axes(c);
  int unit = -1;
  if (rc::LPRINT) unit = values_header(c);
  if (rc::LDIRWIND) direction_markers(c, unit);
  else arrows(c, unit);
  frame_titles(c, hlegend, htext);
  field_title(c, htext);
  nc::LARROVL = su::LSUPER;
  gks::set(c.m);
  gset_clip_ind(GIND_CLIP);
}

}  // namespace zephlot
