/*
 * Draws one layer of wind in a vertical section, or in its single column NPROFILE, as arrows,
 * streamlines or direction markers, with ground, axes, titles and optional listings. The entry
 * routine checks the arrays against the section tables, then passes one Call from step to step:
 * the coordinate table comes first, then the window, the arrays to draw, the drawing itself and
 * the texts. The order matters, because each step reads what earlier ones left in Call, in the
 * temv tables, in the shared settings and in the mapping in force. A single record, emptied at the
 * start of each call, gathers what was drawn.
 */
#include "zephlot/plots/vertical/imcouv_fordiachro.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/data/geographic.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/values_file.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/mapping.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/graphics/streamlines.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/graphics/user_viewport.hpp"
#include "zephlot/graphics/vectors.hpp"
#include "zephlot/graphics/wind_sectors.hpp"
#include "zephlot/graphics/wind_settings.hpp"
#include "zephlot/plots/vertical/interpolw.hpp"
#include "zephlot/plots/contours/value_listings.hpp"
#include "zephlot/plots/vertical/section_plot.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_cvert.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_resolvcar_requests.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_streamlines.hpp"
#include "zephlot/records/temv.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {

namespace co = modd_coord;
namespace cvt = modd_cvert;
namespace nc = modn_ncar;
namespace pa = modn_para;
namespace pv = modd_pvt;
namespace rc = modd_resolvcar;
namespace su = modd_super;
namespace tit = modd_tit;
namespace ttl = modd_title;
namespace ax = modd_ctl_axes_and_styl;

using support::FArray;

constexpr const char *kMissingDates = "**IMCOUV XPRDAT NON ALLOUE.Dates non ecrites ds FICVAL .";

// Shared by all the helpers below and overwritten by the next call; a caller that needs it longer
// must copy it.
SectionWindRecord the_record;

void text(float x, float y, std::string_view s, float size, float centring) {
  placed_text(the_record.texts, x, y, s, size, 0.f, centring);
}

// True for the two modes that take NISKIP as step in both directions, may stretch the vertical
// part (LDILW) and write no listings.
bool along_section() { return rc::LULMWM || rc::LULTWT; }
// Used by speed_range only: for these pairs the note on the upscaled vertical component is left
// out.
bool horizontal_pair() { return rc::LUMVM || rc::LUTVT || rc::LSUMVM || rc::LSUTVT; }
// Without LSUPER each call is a first layer. With it, the answer is right only after plot_mapping
// has counted the call: NSUPER arriving as 0 becomes 1 there.
bool first_layer() { return !su::LSUPER || su::NSUPER == 1; }
// Streamlines are drawn on a section; a profile, one column, gets arrows.
bool as_streamlines() { return rc::LSTREAM && !rc::LPV; }

// One call: the arguments, the plot's viewport and window, the steps of
// the drawn points and the arrays as they are drawn.
struct Call {
  // Holds references, so both arrays must outlive the Call. Scaling and thinning are done on zzu
  // and zzw, and the listings read the components as given.
  Call(FArray<float, 2> &u, FArray<float, 2> &w) : pu(u), pw(w) {}
  FArray<float, 2> &pu, &pw;
  // n1 and n2 are the columns and rows of pu, iku the number of model levels, g the grid index
  // into XDS, XWORKZ and XWZ.
  int n1 = 0, n2 = 0, iku = 0, g = 1;
  bool thinned = false;  // streamlines on every NISKIP-th section point
  int ilmax = 0;         // columns of the thinned table
  gks::Mapping m;        // viewport and window of the plot
  // Multiplies the vertical component before drawing; 1 leaves it as it is.
  float zrap = 1.f;
  int iskipx = 1, iskipy = 1;
  // The components to draw, ilmax by n2, with XSPVAL wherever nothing is to be drawn.
  FArray<float, 2> zzu, zzw;
};

// The coordinate table of the mapping: the abscissae and heights of the
// section points drawn (every NISKIP-th one for thinned streamlines).
void coordinate_table(Call &c) {
  // A NISKIP of 0 would divide by zero just below, so the step is at least 1.
  const int skip = std::max(1, nc::NISKIP);
  // Division rounded up, so that a last incomplete step still gives a column: 10 points with
  // NISKIP=3 give (10 + 2) / 3 = 4 columns, for points 1, 4, 7 and 10.
  c.ilmax = c.thinned ? (c.n1 + skip - 1) / skip : c.n1;
  for (int j = 1; j <= c.ilmax; ++j) {
    const int p = c.thinned ? 1 + (j - 1) * skip : j;
    temv::X(j) = co::XDS(p, c.g);
    for (int k = 1; k <= c.iku; ++k) temv::Z(j, k) = cvt::XWORKZ(p, k, c.g);
  }
  temv::NX = c.ilmax;
  temv::NZ = c.iku;
  c.zzu.resize(c.ilmax, c.n2);
  c.zzw.resize(c.ilmax, c.n2);
  // drawing_arrays writes only the points it keeps; those it skips must already hold the missing
  // value, or they would be drawn with whatever was there.
  c.zzu.fill(nc::XSPVAL);
  c.zzw.fill(nc::XSPVAL);
}

// The viewport, the window with its vertical range, the plane
// switches and the layer of the frame with its colour. False, the picture
// abandoned, when the window is empty: it is tested before it is set.
bool plot_mapping(Call &c) {
  gks::Mapping &m = c.m;
  // Without a user viewport the plot takes 0.1 to 0.9 of the frame both ways.
  const Viewport v = vertical_plane_user_viewport().value_or(Viewport{0.1f, 0.9f, 0.1f, 0.9f});
  m.vl = v.l, m.vr = v.r, m.vb = v.b, m.vt = v.t;
  m.wl = co::XDS(1, c.g);
  m.wr = co::XDS(c.n1, c.g);
  // An empty or inverted height range is replaced by levels 2 to iku - 1 of the first column. It
  // is written back to the shared settings because the ground polygon also starts and ends at
  // XHMIN.
  if (pa::XHMIN >= pa::XHMAX) {
    pa::XHMIN = cvt::XWORKZ(1, 2, c.g);
    pa::XHMAX = cvt::XWORKZ(1, c.iku - 1, c.g);
  }
  m.wb = pa::XHMIN;
  m.wt = pa::XHMAX;
  m.mode = 1;
  pa::LVERTI = true;
  pa::LHORIZ = false;
  logi::LOGI(1) = true;
  logi::LOGI(2) = false;
  gset_clip_ind(GIND_NO_CLIP);
  gset_linetype(1);
  gset_line_colr_ind(1);
  gset_text_colr_ind(1);
  const int colours[] = {pv::NCOLUV1, pv::NCOLUV2, pv::NCOLUV3, pv::NCOLUV4, pv::NCOLUV5};
  // Counted before first_layer and the colour choice below, which both read the new value.
  if (su::LSUPER) ++su::NSUPER;
  if (first_layer()) {
    pv::NCOLUVG = pv::NCOLUV1;
    if (!section_plot::window_drawable("imcouv_fordiachro", m.wl, m.wr, m.wb, m.wt)) return false;
    gks::set(m);
  } else {
    // Layer 3 takes colours[2], that is NCOLUV3; from layer 6 on the table is exhausted and colour
    // index 1 is used.
    pv::NCOLUVG = su::NSUPER <= 5 ? colours[su::NSUPER - 1] : 1;
    // A later layer drops the window computed above and takes the mapping in force, so that it
    // overlays the earlier layers. As m refers to c.m, all later steps see this one.
    m = gks::getset();
    if (!section_plot::window_drawable("imcouv_fordiachro", m.wl, m.wr, m.wb, m.wt)) return false;
  }
  the_record.colour = pv::NCOLUVG;
  return true;
}

// The axes, with their label formats; a profile gets its vertical line
// at the middle of the abscissae and no abscissa labels.
void axes(const Call &c) {
  const std::string fx = section_plot::axis_format(rc::LFMTAXEX, rc::CFMTAXEX, "(F8.0)");
  const std::string fy = section_plot::axis_format(rc::LFMTAXEY, rc::CFMTAXEY, "(F7.0)");
  c_labmod(fx.c_str(), fy.c_str(), 0, 0, rc::NSZLBX, rc::NSZLBY, 0, 0, 0);
  c_gaseti("LTY", 1);
  // Kept because axis_window may put another mapping in force for the labels; when it reports so,
  // this one is set again.
  const gks::Mapping w0 = gks::getset();
  const int ixlb = rc::LNOLABELX ? 0 : 1, iylb = rc::LNOLABELY ? 0 : 1;
  bool windowed = false;
  if (rc::LPV) {
    windowed = section_plot::axis_window(w0, true);
    c_gridal(ax::NCVITVXMJ, ax::NCVITVXMN, ax::NCVITVYMJ, ax::NCVITVYMN, 0, iylb, 5, 0.f, 0.f);
    // Restored before the line is drawn, since its end points are in the plot's own window; the
    // flag is then cleared so that the common restore below is not repeated.
    if (windowed) gks::set(w0);
    windowed = false;
    c_frstpt((c.m.wl + c.m.wr) * 0.5f, c.m.wb);
    c_vector((c.m.wl + c.m.wr) * 0.5f, c.m.wt);
  } else {
    windowed = section_plot::axis_window(w0);
    c_gridal(ax::NCVITVXMJ, ax::NCVITVXMN, ax::NCVITVYMJ, ax::NCVITVYMN, ixlb, iylb, 5, 0.f, 0.f);
  }
  if (windowed) gks::set(w0);
}

// The columns listed: every section point, or the profile's.
std::vector<int> listed_columns(int n1) {
  // The clamp keeps the index within the columns; the entry routine has already refused a profile
  // outside 1 to n1.
  if (rc::LPV) return {std::clamp(rc::NPROFILE, 1, std::max(n1, 1))};
  return section_plot::all_columns(n1);
}

void profile_line(int unit) {
  if (rc::LPV) support::write_formatted(unit, "('nprofile=',I4)", {rc::NPROFILE});
}

// The values listing: the header, and the U and V blocks unless the
// direction is drawn (its blocks follow the markers).
void values_listing(const Call &c, int &unit) {
  // Handed back through the argument, because direction_markers adds its own block to the same
  // unit later. A negative unit means there is nothing to write to.
  unit = values_file_unit();
  if (unit < 0) return;
  // Number of blocks of five columns, rounded up: 12 points give (12 + 4) / 5 = 3 blocks.
  const int iter = rc::LPV ? 1 : (c.n1 + 4) / 5;
  const std::string group = support::fit(rc::CGROUP, 16);
  if (rc::LPVT)
    support::write_formatted(unit, "('CV  ','G:',A16,' P:',A25)", {group, contour::listing_process_title(25)});
  else if (rc::LPV)
    support::write_formatted(unit, "('PV  ','G:',A16,' P:',A25,' T:',F8.0,'s','   (NPROFILE,1-IKU)')",
                             {group, contour::listing_process_title(25), contour::listing_record_time()});
  else
    support::write_formatted(unit, "('CV  ','G:',A16,' P:',A25,' T:',F8.0,'s','   (1-NLMAX,1-IKU)')",
                             {group, contour::listing_process_title(25), contour::listing_record_time()});
  section_plot::second_line(unit);
  section_plot::section_line(unit, c.n2, iter);
  profile_line(unit);
  if (rc::LPRDAT) section_plot::date_lines(unit, kMissingDates);
  if (!rc::LDIRWIND) {
    const std::vector<int> columns = listed_columns(c.n1);
    section_plot::blocks(unit, columns, c.n2, nullptr, "(1X,25(1H*),' U Component ',41(1H*))",
                         "('  K  I->   ',I4,6X,4(6X,I4,6X))", "(I4,1X,5(1X,E14.7))",
                         [&](int i, int k) { return c.pu(i, k); }, false, kMissingDates);
    // The V block runs over all the rows of pw, which may have more of them than pu; the entry
    // routine only demands that it has no fewer.
    section_plot::blocks(unit, columns, static_cast<int>(c.pw.extent(2)), nullptr,
                         "(1X,25(1H*),' V Component ',41(1H*))", "('  K  I->   ',I4,6X,4(6X,I4,6X))",
                         "(I4,1X,5(1X,E14.7))", [&](int i, int k) { return c.pw(i, k); }, false, kMissingDates);
  }
  support::units::flush(unit);
}

// The coordinate listing: the section points with their ground and
// their latitudes and longitudes, and the heights of the table.
void coordinate_listing(const Call &c) {
  // Asked for again here, since this listing depends on LPRINTXY alone and values_listing may not
  // have run.
  const int unit = values_file_unit();
  if (unit < 0) return;
  const std::string group = support::fit(rc::CGROUP, 16);
  // With LPVT only the heading lines are written, without the tables of points and heights.
  if (rc::LPVT) {
    support::write_formatted(unit, "('CV TIMEZ ','   G:',A16,' P:',A40)", {group, contour::listing_process_title(40)});
    section_plot::second_line(unit);
    support::units::flush(unit);
    return;
  }
  support::write_formatted(unit,
                           rc::LPV ? "('PV XZ ','G:',A16,' P:',A25,' T:',F8.0,'s',' (NPROFILE,1-IKU)')"
                                   : "('CV XZ ','G:',A16,' P:',A25,' T:',F8.0,'s',' (1-NLMAX,1-IKU)')",
                           {group, contour::listing_process_title(25), contour::listing_record_time()});
  section_plot::second_line(unit);
  // Bounded by the first extent of XDSX, so that a larger NLMAX does not read past the table.
  const int n = std::min<int>(pa::NLMAX, static_cast<int>(co::XDSX.extent(1)));
  std::vector<float> la, lo;
  section_plot::point_latlons(n, [&](int i, float &x, float &y) { x = co::XDSX(i, c.g), y = co::XDSY(i, c.g); }, la, lo);
  section_plot::section_line(unit, c.n2, rc::LPV ? 1 : (c.n1 + 4) / 5);
  profile_line(unit);
  // A point beyond the end of XWZ is listed with a ground height of 0 instead of reading outside
  // the table.
  section_plot::point_table(unit, n, [&](int i) { return co::XDS(i, c.g); },
                            [&](int i) { return i <= cvt::XWZ.extent(1) ? cvt::XWZ(i, c.g) : 0.f; }, la, lo);
  // The heights of the table (every section point unless thinned).
  std::vector<int> columns = rc::LPV ? listed_columns(c.n1) : section_plot::all_columns(c.ilmax);
  section_plot::blocks(unit, columns, c.iku,
                       rc::LPV ? "('ALTITUDES   (NPROFILE,1-IKU)')" : "('ALTITUDES   (1-NLMAX,1-IKU)')",
                       "(1X,79(1H*))", "('  K  X->   ',I4,6X,4(6X,I4,6X))", "(I4,1X,5(1X,E14.7))",
                       [](int i, int k) { return temv::Z(i, k); }, false, kMissingDates);
  support::units::flush(unit);
}

// The factor of the vertical part, the steps of the drawn points, the
// drawing arrays and the speed range.
void drawing_arrays(Call &c) {
  const gks::Mapping &m = c.m;
  if (along_section()) {
    // Ratio of the horizontal to the vertical scale, in window units per frame unit. A window
    // 100000 wide and 10000 high in a 0.8 by 0.8 viewport gives 125000 / 12500 = 10: w is drawn
    // ten times larger, so that the slope of an arrow agrees with the stretched heights.
    c.zrap = rc::LDILW ? ((m.wr - m.wl) / (m.vr - m.vl)) / ((m.wt - m.wb) / (m.vt - m.vb)) : 1.f;
    c.iskipx = c.iskipy = std::max(1, nc::NISKIP);
    // Streamlines take every level here; a larger step would leave whole rows of missing values
    // between the filled ones.
    if (as_streamlines()) c.iskipy = 1;
  } else {
    c.zrap = 1.f;
    c.iskipx = rc::LPV ? 1 : std::max(1, pv::NISKIPVX);
    c.iskipy = std::max(1, pv::NISKIPVY);
  }
  the_record.zrap = c.zrap;
  if (rc::NVERBIA < 0)
    say({" ***IMCOUV ZWR,ZWL,ZVR,ZVL,ZWT,ZWB,ZVT,ZVB,ZRAP ", m.wr, m.wl, m.vr, m.vl, m.wt, m.wb, m.vt, m.vb, c.zrap});
  const MissingValue missing;
  const int skip = std::max(1, nc::NISKIP);
  // Levels 1 and iku are never filled and stay missing in the drawn arrays.
  for (int k = 2; k <= c.iku - 1; k += c.iskipy) {
    // Thinned streamlines take the columns of the table, one after another.
    const int first = rc::LPV ? rc::NPROFILE : 1, last = rc::LPV ? rc::NPROFILE : c.n1;
    const int step = c.thinned ? skip : c.iskipx;
    for (int p = first; p >= 1 && p <= last; p += step) {
      // The inverse of the choice made in coordinate_table: with NISKIP=3, point 7 goes to column
      // 6 / 3 + 1 = 3, whose abscissa and heights are those of point 7.
      const int column = c.thinned ? (p - 1) / skip + 1 : p;
      // Arrows outside the height range are dropped one by one, while streamlines keep the full
      // column so that the field has no holes at the edge of the window.
      if (!as_streamlines() && !mapping::within_heights(temv::Z(column, k))) continue;
      const float u = c.pu(p, k), w = c.pw(p, k);
      if (missing(u) || missing(w)) continue;
      // Taken before w is stretched, so the range printed by speed_range is that of the wind
      // itself.
      const float speed = std::sqrt(u * u + w * w);
      the_record.smin = std::min(the_record.smin, speed);
      the_record.smax = std::max(the_record.smax, speed);
      c.zzu(column, k) = u;
      // For streamlines the factor waits for stretch_vertical_wind, called after any
      // interpolation; applying it here too would scale w twice.
      c.zzw(column, k) = as_streamlines() ? w : w * c.zrap;
    }
  }
}

// The hatched ground of the first layer.
void ground(const Call &c) {
  // Clipping is on while the ground is hatched, as terrain may lie outside the height range, and
  // is switched off again on leaving.
  gset_clip_ind(GIND_CLIP);
  if (!rc::LPV && first_layer()) {
    // The outline has n1 + 2 vertices: it starts at XHMIN under the first point, follows the
    // ground XWZ, and comes down to XHMIN under the last. Three points give five vertices.
    std::vector<float> x(static_cast<std::size_t>(c.n1 + 2)), z(x.size());
    x[0] = co::XDS(1, c.g), z[0] = pa::XHMIN;
    for (int p = 1; p <= c.n1; ++p) x[static_cast<std::size_t>(p)] = co::XDS(p, c.g), z[static_cast<std::size_t>(p)] = cvt::XWZ(p, c.g);
    x[static_cast<std::size_t>(c.n1 + 1)] = co::XDS(c.n1, c.g), z[static_cast<std::size_t>(c.n1 + 1)] = pa::XHMIN;
    section_plot::hatched_ground(x, z);
    the_record.ground = true;
  }
  gset_clip_ind(GIND_NO_CLIP);
}

// The model levels up to the highest drawn in the first column.
void level_lines(const Call &c) {
  if (!nc::LXZ) return;
  // Searches the first column downwards from iku for the first value that is not missing. If there
  // is none, ikl stays 0 and no line is drawn.
  int ikl = 0;
  for (int k = c.iku; k >= 1 && ikl == 0; --k)
    if (!is_missing(c.zzu(1, k))) ikl = k;
  // GKS line type 3 is dotted; the solid type 1 is put back after the loop for whatever is drawn
  // next.
  gset_linetype(3);
  std::vector<Gpoint> points(static_cast<std::size_t>(temv::NX));
  for (int k = 1; k <= ikl; ++k) {
    for (int j = 1; j <= temv::NX; ++j) points[static_cast<std::size_t>(j - 1)] = {temv::X(j), temv::Z(j, k)};
    Gpoint_list list{temv::NX, points.data()};
    gpolyline(&list);
  }
  gset_linetype(1);
}

// Must run before stinit_, which reads these parameters. With SET at 0 the package does not set a
// mapping of its own, so package_frame has to give it the viewport and window of the plot.
void streamline_parameters(const Call &c) {
  const gks::Mapping &m = c.m;
  c_stseti("MAP", 4);
  trace({" **imcouv ZWL,ZWR,ZWB,ZWT ", m.wl, m.wr, m.wb, m.wt, temv::NX, temv::NZ});
  c_stseti("SET", 0);
  package_frame([](const char *name, float value) { c_stsetr(name, value); }, m);
  trace({" **imcouv ZWL,ZWR,ZWB,ZWT ", m.wl, m.wr, m.wb, m.wt});
  wind_streamline_parameters(2.f);
  // Set after wind_streamline_parameters so that these values prevail. SGD is the spacing in grid
  // cells of the starting points; the second pass of streamlines lowers it to 1.
  c_stseti("SGD", 2);
  c_stseti("TRT", 0);
  c_stseti("TRP", 0);
  c_stseti("CKX", 1);
}

// One streamline pass over the rows NR of U, W (NC columns).
void streamline_pass(FArray<float, 2> &u, FArray<float, 2> &w, int nc_, int nr, std::vector<float> &work) {
  // No scalar field goes with the wind: p is a placeholder and its dimension lp is 0.
  float p = 0.f;
  int lp = 0, ncol = nc_, nrow = nr, lw = static_cast<int>(work.size());
  stinit_(u.data(), &ncol, w.data(), &ncol, &p, &lp, &ncol, &nrow, work.data(), &lw);
  if (saved_streamlines::ready) the_record.bands.push_back({saved_streamlines::first_row, saved_streamlines::last_row});
  gset_line_colr_ind(pv::NCOLUVG);
  stream_(u.data(), w.data(), &p, nullptr, stumsl_, work.data());
}

// Streamlines: on regular heights, or on the model levels in one pass,
// or in two when the layers thicken (thin lower layers, then the upper
// ones); the band ends with the drawing.
void streamlines(Call &c) {
  // Number of passes, reset here because a previous picture may have left it at 2.
  rc::NSGD = 1;
  const int ncol = c.ilmax;
  // streamline_pass changes the line colour to that of the layer; the earlier one is put back at
  // the end.
  const int kept_colour = gks::line_colour();
  if (rc::LINTERPOLSTR) {
    const int nr = std::max(rc::NZSTR, 1);
    std::vector<float> work(4 * static_cast<std::size_t>(ncol) * static_cast<std::size_t>(nr), 0.f);
    FArray<float, 2> zstru, zstrw;
    trace({" Appel interpolw "});
    interpolw(c.zzu, c.zzw, zstru, zstrw);
    trace({" Apres Appel interpolw "});
    streamline_parameters(c);
    // Scaled after interpolation, on the interpolated array only.
    stretch_vertical_wind(zstrw, c.zrap);
    streamline_pass(zstru, zstrw, ncol, nr, work);
  } else {
    const int nz = temv::NZ;
    std::vector<float> work(4 * static_cast<std::size_t>(ncol) * static_cast<std::size_t>(c.iku), 0.f);
    // The first level from which a layer is 5 % of the column's depth.
    const int ix = std::min(std::max(2, modd_parameters::JPHEXT + 1), std::max(temv::NX, 1));
    // Depth from level 2 to the last level but one of column ix; the min and max keep both indices
    // within the table when there are few levels.
    const float depth = temv::Z(ix, std::max(nz - 1, 1)) - temv::Z(ix, std::min(2, nz));
    int border = 0;
    // Finds the lowest layer at least 5 % as thick as the depth: for 20000 the limit is 1000, and
    // the first level lying 1000 or more above the one below it becomes the border. With fewer
    // than four levels, or no such layer, border stays 0 and one pass is made.
    for (int k = 3; nz >= 4 && k <= nz - 1 && border == 0; ++k)
      if (temv::Z(ix, k) - temv::Z(ix, k - 1) >= 0.05f * depth) border = k;
    if (border > 0) rc::NSGD = 2, rc::NSEUIL = border;
    if (rc::NVERBIA < 0) say({"** imcouv RAP NSEUIL ", depth, rc::NSEUIL});
    streamline_parameters(c);
    gset_clip_ind(GIND_NO_CLIP);
    // Done in place and once, before the first pass: the second pass draws the same array and must
    // not scale it again.
    stretch_vertical_wind(c.zzw, c.zrap);
    streamline_pass(c.zzu, c.zzw, ncol, c.iku, work);
    if (rc::NSGD == 2) {
      c_stseti("SGD", 1);
      rc::NSEUIL = border;
      streamline_pass(c.zzu, c.zzw, ncol, c.iku, work);
    }
  }
  gset_clip_ind(GIND_CLIP);
  // Returns the package to its defaults, so that the settings made here do not reach the next
  // picture.
  c_strset();
  end_streamline_band();
  gset_line_colr_ind(kept_colour);
  the_record.drawn = "streamlines";
}

// Arrows through the program's vector drawing.
void arrows(Call &c) {
  const gks::Mapping &m = c.m;
  c_vvseti("MAP", 4);
  c_vvseti("SET", 0);
  package_frame([](const char *name, float value) { c_vvsetr(name, value); }, m);
  wind_arrow_parameters();
  // LVSUPSCA is switched off only for this drawing when XVHC is not negative; the same test after
  // it puts the user's choice back.
  const bool kept_lvsupsca = rc::LVSUPSCA;
  if (nc::XVHC >= 0.f) rc::LVSUPSCA = false;
  c_vvseti("MNP", -4);
  c_vvseti("MXP", -4);
  // Legend ordinates are fractions of the plot's height, so the distance in the frame is divided
  // by it: 0.13 below a plot from 0.2 to 0.9 gives -0.13 / 0.7, about -0.19. A plot starting at
  // 0.15 or lower uses 0.08, which for a bottom at 0.1 leaves the legend at 0.02, still inside the
  // frame.
  const float y = (m.vb > 0.15f ? -0.13f : -0.08f) / (m.vt - m.vb);
  c_vvsetr("MNX", 0.75f);
  c_vvsetr("MNY", y);
  c_vvsetr("MXY", y);
  // Abscissae are fractions of the plot's width, so a narrow plot needs a wider gap between the
  // two legends: 0.16 of a width of 0.8 is 0.128 of the frame, and 0.27 of a width of 0.5 is
  // 0.135.
  c_vvsetr("MXX", m.vr - m.vl >= 0.78f ? 0.91f : 1.02f);
  // Divided by the width to keep the same character size in the frame for any plot: a width of 0.8
  // gives 0.009.
  c_vvsetr("MXS", 0.0072f / (m.vr - m.vl));
  c_vvsetr("MNS", 0.0072f / (m.vr - m.vl));
  // The legends lie below the viewport and would be cut off with clipping on.
  gset_clip_ind(GIND_NO_CLIP);
  // A positive VPO puts the tail of each arrow on its grid point.
  c_vvseti("VPO", 1);
  float p = 0.f, wrk = 0.f;
  const int n1 = c.ilmax, n2 = c.n2;
  // The scalar field and the workspace have zero size: the arrows are not coloured by another
  // field.
  c_vvinit(c.zzu.data(), n1, c.zzw.data(), n1, &p, 0, n1, n2, &wrk, 0);
  vvectr_(c.zzu.data(), c.zzw.data(), &p, nullptr, nullptr, &wrk);
  gset_clip_ind(GIND_CLIP);
  c_vvrset();
  if (nc::XVHC >= 0.f) rc::LVSUPSCA = kept_lvsupsca;
  the_record.drawn = "arrows";
}

// Direction markers: the geographic direction the wind blows from at each
// drawn point as a star of its sector's colour, with the key of the
// sectors, and the directions listed. False when the directions cannot be
// computed.
bool direction_markers(Call &c, int unit) {
  if (rc::NVERBIA >= 1) say({" imcouv LDIRWIND ", rc::LDIRWIND});
  const int iskipxm = c.iskipx;
  // Columns of markers, rounded up: 40 points with a step of 6 give 45 / 6 = 7, which is the count
  // from which the markers are clipped to the plot.
  const int niter = (c.n1 + iskipxm - 1) / iskipxm;
  // computedir works on these two arrays; the directions are read back from zdirv, both for the
  // markers and for the listing.
  FArray<float, 2> zdiru = c.pu, zdirv = c.pw;
  try {
    computedir(c.n1, c.n2, c.n1, c.n2, 1, zdiru, zdirv);
  } catch (const std::exception &e) {
    say({" imcouv_fordiachro : direction du vent non calculee : ", e.what()});
    modd_alloc_fordiachro::LPBREAD = true;
    // The caller then leaves out the coordinate listing but still writes the titles.
    return false;
  }
  const gks::Mapping m = gks::getset();
  gset_clip_ind(niter >= 7 ? GIND_CLIP : GIND_NO_CLIP);
  tabcol_fordiachro();
  const MissingValue missing;
  int in_force = -1;
  for (int k = 2; k <= c.n2; k += c.iskipy) {
    const int first = rc::LPV ? rc::NPROFILE : 1, last = rc::LPV ? rc::NPROFILE : c.n1;
    for (int p = first; p >= 1 && p <= last; p += iskipxm) {
      const float d = zdirv(p, k);
      if (missing(d)) continue;
      direction_colour(d, in_force);
      // For a profile the markers sit on the vertical line that axes drew at the middle of the
      // abscissae.
      const float x = rc::LPV ? (m.wl + m.wr) * 0.5f : co::XDS(p, c.g);
      // The table is indexed by the section point itself, which holds because thinning is switched
      // off whenever LDIRWIND is set.
      const float y = temv::Z(p, k);
      if (!mapping::within_heights(y)) continue;
      direction_star(x, y);
      ++the_record.markers;
    }
    c_sflush();
  }
  wind_direction_key(m);
  gks::set(m);
  // unit is still -1 when values_listing was not called, as in the LULMWM and LULTWT modes; no
  // block is written then.
  if (rc::LPRINT && unit >= 0) {
    section_plot::blocks(unit, listed_columns(c.n1), c.n2, nullptr, "(1X,79(1H*))", "('  K  I->   ',I4,6X,4(6X,I4,6X))",
                         "(I4,1X,5(1X,E14.7))", [&](int i, int k) { return zdirv(i, k); }, false, kMissingDates);
    support::units::flush(unit);
  }
  gset_clip_ind(GIND_NO_CLIP);
  the_record.drawn = "direction markers";
  return true;
}

// The titles of the first layer, in fractions of the frame, and the
// legend line of every layer above the plot.
void titles(const Call &c, std::string &hlegend, std::string &htext) {
  gset_clip_ind(GIND_NO_CLIP);
  const gks::Mapping m = gks::getset();
  rc::XCURVPTL = m.vl, rc::XCURVPTR = m.vr, rc::XCURVPTB = m.vb, rc::XCURVPTT = m.vt;
  // From here on coordinates are fractions of the whole frame. The plot's mapping is not restored
  // here: speed_range relies on this one, and the entry routine sets the plot's again afterwards.
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  auto resolved = [](const char *slot, std::string t) {
    resolv_tit(slot, t);
    return t;
  };
  if (first_layer()) {
    // Halfway between the plot and the foot of the frame, but at most 0.05 below the plot: a
    // bottom at 0.06 gives 0.03, one at 0.2 gives 0.15.
    const float yx = m.vb - std::min(m.vb / 2.f, 0.05f);
    // The slots that start from a blank string have no built-in text, so they appear only when
    // resolving them gives a title to show.
    const std::string xl = resolved("CTITXL", std::string(40, ' '));
    if (title_shown(xl)) text(m.vl, yx, xl, or_default(ax::XSZTITXL, kAxisTitleSize), -1.f);
    const std::string xm = resolved("CTITXM", std::string(40, ' '));
    if (title_shown(xm)) text((m.vl + m.vr) / 2.f, yx, std::string(support::trim(xm)), or_default(ax::XSZTITXM, kAxisTitleSize), 0.f);
    const std::string xr = resolved("CTITXR", std::string(40, ' '));
    if (title_shown(xr)) text(m.vr - m.vb / 2.f, yx, xr, or_default(ax::XSZTITXR, kAxisTitleSize), -1.f);
    for (const char *slot : {"CTITYM", "CTITYT", "CTITYB"}) resolv_tity(slot, m.vl, m.vr, m.vb, m.vt, "");
    // The legend line (dates and projection) at the foot of the frame, as
    // on the other pictures.
    hlegend = resolved("CTITB1", support::fit(hlegend, 110));
    const TitlePlace b1 = title_place(TitleSlot::B1), b3place = title_place(TitleSlot::B3);
    text(b1.x, b1.y, hlegend, b1.size, -1.f);
    // Stored back in the shared legend, so the resolved text replaces the former one beyond this
    // call.
    ttl::CLEGEND2 = support::fit(resolved("CTITB2", ttl::CLEGEND2), 100);
    // The date line keeps its built-in place; only its size can be set.
    const TitlePlace b2 = built_in_place(TitleSlot::B2);
    text(b2.x, b2.y, ttl::CLEGEND2, or_default(tit::XSZTITB2, b2.size), -1.f);
    const std::string b3 = resolved("CTITB3", std::string(100, ' '));
    if (title_shown(b3)) text(b3place.x, b3place.y, b3, b3place.size, -1.f);
    const std::string profile =
        rc::LPV ? support::fit(support::format("('Vertical profile IPRO=',I4)", {rc::NPROFILE}), 80) : std::string(80, ' ');
    const TitlePlace p1 = title_place(TitleSlot::T1), p2 = title_place(TitleSlot::T2), p3 = title_place(TitleSlot::T3);
    text(p1.x, p1.y, resolved("CTITT1", support::fit(section_plot::section_title(false), 100)), p1.size, -1.f);
    // A title set by the user takes the second line; only without one does a profile print its
    // number there.
    const std::string t2 = resolved("CTITT2", std::string(100, ' '));
    if (title_shown(t2)) text(p2.x, p2.y, t2, p2.size, -1.f);
    else if (rc::LPV) text(p2.x, p2.y, profile, built_in_place(TitleSlot::T2).size, -1.f);
    const std::string t3 = resolved("CTITT3", std::string(100, ' '));
    if (title_shown(t3)) text(p3.x, p3.y, t3, p3.size, -1.f);
    if (nc::LDATFILE) datfile_fordiachro();
  }
  // The field's title: in the corner for the first layer, above the plot
  // beside those of earlier layers for the others.
  const float sizes[] = {tit::XSZTITVAR1, tit::XSZTITVAR2, tit::XSZTITVAR3, tit::XSZTITVAR4,
                         tit::XSZTITVAR5, tit::XSZTITVAR6, tit::XSZTITVAR7, tit::XSZTITVAR8};
  const int n = su::NSUPER;
  // Layer 3 looks up CTITVAR3. Outside 1 to 8 there is no slot, and the title is kept as the
  // caller gave it.
  if (n >= 1 && n <= 8) htext = resolved(("CTITVAR" + std::to_string(n)).c_str(), support::fit(htext, 40));
  // The first layer's title ends at the lower right corner. Later ones stand in a row above the
  // plot, 0.24 apart: layer 2 at 0.1, layer 3 at 0.34, layer 4 at 0.58.
  if (first_layer())
    text(std::max(m.vr, 0.99f), 0.007f, htext, n >= 1 && n <= 8 ? or_default(sizes[n - 1], 0.009f) : 0.009f, 1.f);
  else
    text(0.1f + 0.24f * static_cast<float>(n - 2), m.vt + 0.03f, htext, 0.007f, -1.f);
  (void)c;
}

// The range of the wind speed drawn.
void speed_range(const gks::Mapping &m) {
  if (!nc::LVECTMNMX || rc::LDIRWIND) return;
  // True when the range must be marked as unscaled, because the arrows may show w multiplied by
  // zrap while smin and smax were taken before that.
  const bool unscaled = !horizontal_pair() && rc::LDILW;
  if (unscaled) text(0.1f, m.vt + 0.01f, "(Vertical component upscaled by domain aspect ratio)", 0.009f, -1.f);
  const std::string smin = support::format("(E10.3)", {the_record.smin});
  const std::string smax = support::format("(E10.3)", {the_record.smax});
  const std::string t = support::fit((unscaled ? "Unscaled min:" : "Min:") + smin + ", max:" + smax, 40);
  // The colon is Plotchar's default function code character and would be taken as a command in
  // "Min:"; the slash stands in for it while this text is drawn.
  c_pcsetc("FC", "/");
  text(0.99f, m.vt + 0.01f, t, 0.007f, 1.f);
  c_pcsetc("FC", ":");
}

}  // namespace

const SectionWindRecord &last_section_wind() { return the_record; }

// Multiplies in place, so each call scales again. Missing values are left alone: once multiplied
// they would no longer be recognised and would be drawn as wind.
void stretch_vertical_wind(FArray<float, 2> &w, float zrap) {
  if (zrap == 1.f) return;
  for (float &v : w)
    if (!is_missing(v)) v *= zrap;
}

// Draws one layer and leaves the plot's mapping in force for the next. Refused arguments give a
// message, raise LPBREAD and return before any drawing; hlegend comes back resolved when this is a
// first layer.
void imcouv_fordiachro(FArray<float, 2> &pu, FArray<float, 2> &pw, std::string &hlegend, std::string_view htext_in) {
  // Emptied before the checks, so that a refused call does not leave the record of the previous
  // picture.
  the_record = SectionWindRecord{};
  Call c(pu, pw);
  // One level more at each end than NKMAX: 30 gives 32, of which levels 2 to 31 are drawn.
  c.iku = modd_dim1::NKMAX + 2;
  c.g = modd_nmgrid::NMGRID;
  c.n1 = pu.allocated() ? static_cast<int>(pu.extent(1)) : 0;
  c.n2 = pu.allocated() ? static_cast<int>(pu.extent(2)) : 0;
  std::string htext(htext_in);
  // The section and its heights must be there for every point drawn.
  const bool section = co::XDS.allocated() && c.g >= 1 && c.g <= co::XDS.extent(2) && c.n1 <= co::XDS.extent(1) &&
                       cvt::XWORKZ.allocated() && c.n1 <= cvt::XWORKZ.extent(1) && c.iku <= cvt::XWORKZ.extent(2) &&
                       cvt::XWZ.allocated() && c.n1 <= cvt::XWZ.extent(1);
  // The helpers index the arrays without further tests, so all extents are settled here. At least
  // three levels are needed for the loop from 2 to iku - 1 to have one to draw.
  if (!section || c.n1 < 1 || c.n2 < c.iku || !pw.allocated() || pw.extent(1) != c.n1 || pw.extent(2) < c.n2 ||
      c.iku < 3) {
    say({" imcouv_fordiachro : vent de ", c.n1, " x ", c.n2, " points sans la coupe de ", c.iku,
         " niveaux qui lui correspond ; dessin abandonne"});
    modd_alloc_fordiachro::LPBREAD = true;
    return;
  }
  // coordinate_table writes straight into the temv tables, whose size is fixed, so this has to be
  // tested before it runs.
  if (c.n1 > temv::kMaxPoints || c.iku > temv::kMaxLevels) {
    say({" imcouv_fordiachro : coupe de ", c.n1, " points sur ", c.iku, " niveaux ; les tables en ont au plus ",
         temv::kMaxPoints, " et ", temv::kMaxLevels, " ; dessin abandonne"});
    modd_alloc_fordiachro::LPBREAD = true;
    return;
  }
  // The wind is drawn against heights; the pressure axis is not built for it.
  if (pv::LPRESY) {
    say({" imcouv_fordiachro : le vent d'une coupe se trace en altitude ; ordonnee en pression (LPRESY=T) "
         "non disponible, mettez LPRESY=F ; dessin abandonne"});
    modd_alloc_fordiachro::LPBREAD = true;
    return;
  }
  // NPROFILE is used directly as a column index in drawing_arrays and direction_markers.
  if (rc::LPV && (rc::NPROFILE < 1 || rc::NPROFILE > c.n1)) {
    say({" imcouv_fordiachro : NPROFILE=", rc::NPROFILE, " hors des ", c.n1, " points de la coupe ; dessin abandonne"});
    modd_alloc_fordiachro::LPBREAD = true;
    return;
  }
  // A profile is one column: no streamline runs along it.
  if (rc::LPV && rc::LSTREAM && !rc::LDIRWIND)
    say({" imcouv_fordiachro : pas de lignes de courant sur un profil (une seule colonne, NPROFILE=", rc::NPROFILE,
         ") ; le vent y est trace en fleches"});
  // Only streamlines use a compressed table; arrows and markers skip points by their step and keep
  // one column per section point.
  c.thinned = as_streamlines() && !rc::LDIRWIND && nc::NISKIP > 1;
  coordinate_table(c);
  if (!plot_mapping(c)) return;
  // Recorded after plot_mapping, because a later layer takes over the mapping of the first.
  the_record.zvl = c.m.vl, the_record.zvr = c.m.vr, the_record.zvb = c.m.vb, the_record.zvt = c.m.vt;
  the_record.zwl = c.m.wl, the_record.zwr = c.m.wr, the_record.zwb = c.m.wb, the_record.zwt = c.m.wt;
  the_record.columns = c.ilmax, the_record.rows = c.n2;
  axes(c);
  int unit = -1;
  if (rc::LPRINT && !along_section()) values_listing(c, unit);
  drawing_arrays(c);
  ground(c);
  level_lines(c);
  bool drawn = true;
  // LDIRWIND comes before LSTREAM: with both set, markers are drawn.
  if (rc::LDIRWIND) drawn = direction_markers(c, unit);
  else if (as_streamlines()) streamlines(c);
  else arrows(c);
  if (drawn && rc::LPRINTXY && !along_section()) coordinate_listing(c);
  titles(c, hlegend, htext);
  speed_range(c.m);
  nc::LARROVL = su::LSUPER;
  // titles left a mapping of the whole frame. The plot's must be back in force, since the next
  // superposed layer reads it with getset to find its window.
  gks::set(c.m);
  gset_clip_ind(GIND_CLIP);
}

}  // namespace zephlot
