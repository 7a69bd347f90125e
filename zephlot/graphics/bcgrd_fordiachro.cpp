/*
 * Draws the map behind and over a horizontal field, in two passes. Each pass turns the corners of
 * the plot window into latitudes and longitudes, picks the projection from XRPK, lets EZMAP draw
 * the map, adds the axes and ends with a linear mapping in model x and y. The second pass also
 * draws the contour file, which sets up that mapping for itself, and then the named points and
 * radar circles, which need the final mapping in force. Settings come from the shared record
 * namespaces, and some are written back: the kept contour file name, XEPAIS and unset circle
 * widths.
 */
#include "zephlot/graphics/bcgrd_fordiachro.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/mode_gridproj.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/creatlink.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/axis_formats.hpp"
#include "zephlot/dialogue/questions.hpp"
#include "zephlot/graphics/defenetre.hpp"
#include "zephlot/graphics/ezmap.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/graphics/user_viewport.hpp"
#include "zephlot/records/epaiscont.hpp"
#include "zephlot/records/fdc.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_radar.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_traj3d.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_bcgrd_fordiachro.hpp"

namespace zephlot {

namespace {

using gks::getset;
using gks::line_width;
using gks::set;
using Sppsset = gks::Mapping;

namespace kept = saved_bcgrd_fordiachro;
namespace d1 = modd_dim1;
namespace rc = modd_resolvcar;
namespace nc = modn_ncar;
namespace rd = modd_radar;
namespace gr = modd_grid;

// Stands in for a symbol or name size that was not given; as a value below 1 it is a fraction of
// the page width, not a count of plotter units.
constexpr float kDefaultMarkSize = 0.012f;
// Dash patterns of the user contour lines.
constexpr int kDashed = 838860;
// Sixteen one bits, so the line has no gaps.
constexpr int kSolid = 65535;


// Sets the indicator outright and keeps no earlier state; code that must give the state back has
// to read it first, as NamedPointsInFrame does.
void clip(bool on) { gset_clip_ind(on ? GIND_CLIP : GIND_NO_CLIP); }

// ---------------------------------------------------------------------------
// User contour file

struct ContourRecord {
  float lat = 0.f, lon = 0.f;
  // 0 starts a solid line and 2 a dashed one; 3 continues the dashed line, and any other value
  // continues the solid line.
  int code = 0;
};

// Asks for the name of the contour file once it is needed; journals the
// answer and links the file from DIRFDC. Returns false when no usable
// name was given (the name is asked again next time).
bool ask_contour_file_name() {
  say({"ENTREZ le nom du fichier des contours (geograp. ou polit....) "});
  say({" entre quotes (40 caracteres maximum)"});
  // The question has to be visible before the program waits for the answer.
  support::units::flush(kStdout);
  std::string answer;
  if (!read_answer(answer)) {
    say({" Pas de reponse : pas de fichier des contours sur ce dessin"});
    return false;
  }
  std::string name;
  support::ListReader reader(answer);
  // Null values are passed over and the first real one is taken. With none, name stays empty and
  // goes through the same journal and check as a typed one.
  for (support::ListValue v; reader.next(v);) {
    if (v.null) continue;
    name = v.text;
    break;
  }
  // Leading blanks go before the cut to kNameLength, so they do not use up the length.
  name = std::string(support::trim(support::fit(support::adjustl(name), kept::kNameLength)));
  // The journal replays the answer as it was read, usable or not.
  journal_answer("'" + name + "'");
  // Tested before the name reaches creatlink or YCAR40. A refused name thus leaves YCAR40 blank,
  // which is what brings the question back.
  if (!is_safe_contour_name(name)) {
    say({" Nom de fichier des contours refuse (lettres, chiffres, . _ + - seulement) : ", name});
    say({" pas de fichier des contours sur ce dessin, le nom sera redemande"});
    return false;
  }
  // A link that cannot be made leaves the picture going: the open finds out.
  const bool failed_before = modd_alloc_fordiachro::LPBREAD;
  // A separate variable, because the text kept in YCAR40 is what link holds after the call, not
  // what was typed.
  std::string link = name;
  creatlink("DIRFDC", link, "CREAT", rc::NVERBIA);
  // Drops a failure raised by creatlink but keeps one that stood before it.
  modd_alloc_fordiachro::LPBREAD = failed_before;
  kept::YCAR40 = support::fit(support::trim(link), kept::kNameLength);
  return true;
}

// Reads up to kMaxContourRecords records of three values (free format, a
// record may go on over several lines). A record that does not read ends
// the reading with a message; what was read is kept.
std::vector<ContourRecord> read_contour_records(std::ifstream &in, const std::string &name) {
  std::vector<ContourRecord> records;
  std::string line;
  std::vector<std::string> values;
  bool more = false;
  while (true) {
    values.clear();
    bool got_line = false;
    // Lines are joined until three values are there: "45.0 3.2" followed by "2" makes one record.
    // The next record starts on a new line, so whatever follows the third value is dropped.
    while (values.size() < 3 && std::getline(in, line)) {
      got_line = true;
      // Removes the carriage return of a file with CR LF line ends, which would otherwise stick to
      // the last value.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      support::ListReader reader(line, 3 - values.size());
      for (support::ListValue v; reader.next(v);) {
        // A null value still counts towards the three, as an empty text.
        values.push_back(v.null ? std::string() : v.text);
      }
    }
    if (values.empty() && !got_line) break;  // end of file
    if (values.size() < 3) {
      // Fewer than three values means the file ran out. all_of is true for an empty list, so
      // trailing blank lines end the reading quietly, while a lone "45.0" goes on to the message
      // below.
      if (std::all_of(values.begin(), values.end(), [](const std::string &s) { return support::is_blank(s); })) break;
    }
    // Reached with a further record in hand, so a file of exactly kMaxContourRecords records gives
    // no message.
    if (static_cast<int>(records.size()) == kMaxContourRecords) {
      more = true;
      break;
    }
    ContourRecord r;
    if (values.size() < 3 || !support::read_real(values[0], r.lat) || !support::read_real(values[1], r.lon) ||
        !support::read_integer(values[2], r.code)) {
      // Records are numbered from 1 in the message: with two kept, the third is reported.
      say({" Fichier des contours ", name, " : enregistrement ", static_cast<int>(records.size()) + 1,
           " illisible, lecture arretee"});
      break;
    }
    records.push_back(r);
  }
  if (more)
    say({" Fichier des contours ", name, " : plus de ", kMaxContourRecords,
         " enregistrements, les suivants sont ignores"});
  return records;
}

// Draws one collected line with the given dash pattern. An empty line is skipped, so the caller
// can flush at each start code without testing; the first start code of a file finds nothing to
// draw.
void draw_line(std::vector<float> &x, std::vector<float> &y, int pattern) {
  if (x.empty()) return;
  c_dashdb(&pattern);
  c_curved(x.data(), y.data(), static_cast<int>(x.size()));
}

// Draws the user's contours. From map only the viewport is used; w supplies the user coordinates,
// in conformal x and y. The mapping found on entry is put back at the end.
void draw_contour_file(const Rect &w, const Sppsset &map) {
  if (support::is_blank(kept::YCAR40) && !ask_contour_file_name()) return;
  const std::string name(support::trim(kept::YCAR40));
  std::ifstream in(name);
  if (!in) {
    say({" Fichier des contours ", name, " impossible a ouvrir : pas de fichier des contours sur ce dessin,"});
    say({" le nom sera redemande"});
    // Blanking the kept name is what makes the next call ask again.
    kept::YCAR40.assign(kept::kNameLength, ' ');
    return;
  }
  clip(false);
  const Gdouble saved_width = line_width();
  // An XLWCONT of 0 stands for no choice and gives width 4 here, against 5 for the map drawn by
  // mapdrw_.
  epaiscont::XEPAIS = rc::XLWCONT != 0.f ? rc::XLWCONT : 4.f;
  gset_linewidth(epaiscont::XEPAIS);
  const Sppsset saved = getset();
  c_set(map.vl, map.vr, map.vb, map.vt, w.l, w.r, w.b, w.t, 1);

  const std::vector<ContourRecord> records = read_contour_records(in, name);
  if (!records.empty()) {
    const ContourRecord &f = records.front(), &l = records.back();
    say({" 1er enr. ", f.lat, f.lon, f.code});
    say({" Dernier enr. ", l.lat, l.lon, l.code});
  }
  // Dashed (ZZU, ZZV) and solid (ZZU0, ZZV0) lines being collected; points
  // outside the window are dropped without breaking the line.
  std::vector<float> zzu, zzv, zzu0, zzv0;
  // Two lines are collected side by side, and a start code flushes its own kind alone. With codes
  // 0, 1, 2, 3, 1 the first, second and fifth points form one solid line, the third and fourth one
  // dashed line.
  for (const ContourRecord &r : records) {
    float x = 0.f, y = 0.f;
    model_files::sm_xyhat_s(gr::XLATORI, gr::XLONORI, r.lat, r.lon, x, y);
    // Expects w.l <= w.r and w.b <= w.t, unlike in_window, which takes the bounds in either order.
    const bool inside = x >= w.l && x <= w.r && y >= w.b && y <= w.t;
    if (r.code == 2) {
      draw_line(zzu, zzv, kDashed);
      zzu.clear();
      zzv.clear();
    } else if (r.code == 0) {
      draw_line(zzu0, zzv0, kSolid);
      zzu0.clear();
      zzv0.clear();
    }
    // Comes after the start codes are handled, so a start record outside the window still ends the
    // previous line of its kind.
    if (!inside) continue;
    if (r.code == 2 || r.code == 3) {
      zzu.push_back(x);
      zzv.push_back(y);
    } else {
      zzu0.push_back(x);
      zzv0.push_back(y);
    }
  }
  // The last line of each kind has no later start code to flush it.
  draw_line(zzu, zzv, kDashed);
  draw_line(zzu0, zzv0, kSolid);
  clip(true);
  gset_linetype(1);
  gset_linewidth(saved_width);
  set(saved);
}

// ---------------------------------------------------------------------------
// Axes

bool lagrangian_3d() {
  namespace m3 = modd_mask3d;
  namespace tj = modd_traj3d;
  return m3::LXYZ00 || m3::LMASK3D || m3::LMASK3D_XY || m3::LMASK3D_XZ || m3::LMASK3D_YZ || m3::LMSKTOP ||
         tj::LTRAJ3D || tj::LFLUX3D;
}

// Whether the axes are labelled in metres (three-dimensional Lagrangian
// frames).
bool metre_axes() { return !modd_ctl_axes_and_styl::LGEOG && !modd_ctl_axes_and_styl::LINDAX && lagrangian_3d(); }

// The left edge of the default map viewport: 0.05, or, for axes in metres,
// room for the y labels (F8.0 of the window's bottom and top, right-aligned
// 12 plotter units left of the map) so that six-digit labels are not cut at
// the page's left edge.
float default_map_left(const Rect &w) {
  constexpr float kLeft = 0.05f, kPlotter = 1024.f, kGap = 12.f, kMargin = 4.f;
  if (!metre_axes()) return kLeft;
  // Sizes 0 to 3 are GRIDAL's size indices, larger ones character widths.
  constexpr int kIndexWidths[] = {8, 12, 16, 24};
  // Turns NSZLBY into a width in plotter units: 2 gives 16 from the table, while 20 is taken as it
  // is.
  const int size = rc::NSZLBY >= 0 && rc::NSZLBY <= 3 ? kIndexWidths[rc::NSZLBY] : rc::NSZLBY;
  auto chars = [](float v) { return support::trim(support::format("(F8.0)", {v})).size(); };
  // The metre axes have one major division, so the y labels are those at the window's bottom and
  // top, and measuring these two is enough. A negative size is raised to 0 first, since it would
  // wrap to a huge unsigned number.
  const float width = static_cast<float>(std::max(chars(w.b), chars(w.t)) * static_cast<std::size_t>(std::max(size, 0)));
  // With 123456 at the top, F8.0 gives "123456.", 7 characters; at width 12 that is 84 units, plus
  // 16 makes 100, and 100 / 1024 is about 0.098. Short labels are held at 0.05, and very wide ones
  // may not push the map beyond 0.3.
  return std::clamp((width + kGap + kMargin) / kPlotter, kLeft, 0.3f);
}

// Draws the frame and labels in grid indices, metres or degrees. zpl1 and zpl3 are the bottom and
// top latitudes, zpl2 and zpl4 the left and right longitudes. Each branch leaves its own mapping
// in force, so the caller has to set one again.
void draw_axes(const Sppsset &map, const Rect &w, float zpl1, float zpl2, float zpl3, float zpl4) {
  namespace ax = modd_ctl_axes_and_styl;
  const int szx = rc::NSZLBX, szy = rc::NSZLBY;
  // For GRIDAL, 0 keeps an axis with its ticks and drops the labels; -1 would drop the axis as
  // well.
  const int lx = rc::LNOLABELX ? 0 : 1, ly = rc::LNOLABELY ? 0 : 1;
  // LINDAX keeps grid indices even on a Lagrangian frame, and LGEOG overrides both.
  if (!ax::LGEOG && (ax::LINDAX || !lagrangian_3d())) {
    c_set(map.vl, map.vr, map.vb, map.vt, static_cast<float>(d1::NIINF), static_cast<float>(d1::NISUP),
          static_cast<float>(d1::NJINF), static_cast<float>(d1::NJSUP), 1);
    std::string fx = axis_format(rc::LFMTAXEX, rc::CFMTAXEX, "(F5.1)");
    std::string fy = axis_format(rc::LFMTAXEY, rc::CFMTAXEY, "(F5.1)");
    c_labmod(fx.c_str(), fy.c_str(), 0, 0, szx, szy, 0, 0, 0);
    // One nonzero count is enough for the four to be passed on as they stand, zeros included.
    if (ax::NCHPCITVXMJ != 0 || ax::NCHPCITVXMN != 0 || ax::NCHPCITVYMJ != 0 || ax::NCHPCITVYMN != 0) {
      c_gridal(ax::NCHPCITVXMJ, ax::NCHPCITVXMN, ax::NCHPCITVYMJ, ax::NCHPCITVYMN, lx, ly, 5, 0.f, 0.f);
    } else {
      // One major division and a minor tick at every grid index.
      fx = axis_format(rc::LFMTAXEX, rc::CFMTAXEX, d1::NISUP < 100 ? "(I2)" : "(I4)");
      fy = axis_format(rc::LFMTAXEY, rc::CFMTAXEY, d1::NJSUP < 100 ? "(I2)" : "(I4)");
      // Replaces the formats given above, whose F5.1 default would print whole indices with a
      // decimal.
      c_labmod(fx.c_str(), fy.c_str(), 0, 0, szx, szy, 0, 0, 0);
      // For NIINF 2 and NISUP 41 this makes 39 minor steps of one index each, with labels at 2 and
      // 41.
      c_gridal(1, d1::NISUP - d1::NIINF, 1, d1::NJSUP - d1::NJINF, lx, ly, 5, 0.f, 0.f);
    }
  } else if (!ax::LGEOG) {
    // Three-dimensional Lagrangian frames: metres.
    c_set(map.vl, map.vr, map.vb, map.vt, w.l, w.r, w.b, w.t, 1);
    // The F8.0 format and the offset of 12 are the ones default_map_left reckons with to leave
    // room for these labels; change them together.
    c_labmod("(F8.0)", "(F8.0)", 0, 0, szx, szy, 12, 0, 0);
    c_gridal(1, d1::NISUP - d1::NIINF, 1, d1::NJSUP - d1::NJINF, 1, 1, 5, 0.f, 0.f);
  } else {
    // Degrees: longitudes across, latitudes up.
    c_set(map.vl, map.vr, map.vb, map.vt, zpl2, zpl4, zpl1, zpl3, 1);
    const std::string fy = axis_format(rc::LFMTAXEY, rc::CFMTAXEY, "(F5.1)");
    // West of -99 the label needs its sign and three digits: -100.5 fills the six places of F6.1,
    // while F6.2 would need seven and overflow.
    const std::string fx =
        axis_format(rc::LFMTAXEX, rc::CFMTAXEX, (zpl2 < -99.f || zpl4 < -99.f) ? "(F6.1)" : "(F6.2)");
    c_labmod(fx.c_str(), fy.c_str(), 0, 0, szx, szy, 12, 0, 0);
    c_gridal(ax::NCHPCITVXMJ, ax::NCHPCITVXMN, ax::NCHPCITVYMJ, ax::NCHPCITVYMN, lx, ly, 5, 0.f, 0.f);
  }
}

// ---------------------------------------------------------------------------
// Named points

// Anchor offset and centring of a name placed by position code P around its
// point; any other code keeps the anchor on the point, centred.
void name_placement(int p, float t, float w, float m, float &dx, float &dy, float &c) {
  // The code is an angle in degrees, counted anticlockwise from the right of the point. t is the
  // character size as a fraction, w the window width and m its longer side, so the offsets come
  // out in window units.
  dx = dy = 0.f;
  c = 0.f;
  switch (p) {
    // With t 0.012 and a window 100000 wide the anchor moves 1320 to the right. A centring of -1
    // puts the left end of the text on the anchor, 1 the right end, 0 the middle.
    case 0: dx = 1.1f * t * w; c = -1.f; break;
    case 45: dx = t * w; dy = t * m; c = -1.f; break;
    case 90: dy = 1.5f * t * m; c = 0.f; break;
    case 135: dx = -t * w; dy = t * m; c = 1.f; break;
    case 180: dx = -1.1f * t * w; c = 1.f; break;
    case 225: dx = -t * w; dy = -t * m; c = 1.f; break;
    case 270: dy = -1.5f * t * m; c = 0.f; break;
    case 315: dx = t * w; dy = -t * m; c = -1.f; break;
    default: break;
  }
}

// Both 0 and the list end value mean that no size was given.
float mark_size(float s) { return (s == 0.f || s == rc::kListEnd) ? kDefaultMarkSize : s; }

void draw_named_point(int i, float x, float y, const Rect &w, float outline) {
  const float s = mark_size(rc::XSZSYM(i));
  c_pcseti("OC", rc::ICOLSYM(i));
  const std::string symbol = support::fit(rc::CSYMCAR(i), 1);
  if (symbol == ".") {
    c_ngwsym("N", 8, x, y, s, rc::ICOLSYM(i), 0);  // a filled dot
  } else {
    c_pcseti("OF", 2);
    c_pcsetr("OL", 1.5f);
    c_plchhq(x, y, symbol.c_str(), s, 0.f, 0.f);
    // PLOTCHAR keeps its parameters from call to call, so without this reset later texts would be
    // outlined too.
    c_pcseti("OF", 0);
    c_pcsetr("OL", 0.f);
  }
  c_pcseti("OC", 1);

  const float t = mark_size(rc::XSZNOM(i));
  const float width = w.r - w.l;
  const float m = std::max(width, w.t - w.b);
  float dx = 0.f, dy = 0.f, c = 0.f;
  const float code = rc::XPOSNOM(i);
  // Converting a float beyond the range of int is undefined, hence the bound; a NaN fails it as
  // well. The -1 matches no position code, so such a name is centred on its point. A fraction is
  // cut: 45.9 acts as 45.
  const int p = std::abs(code) < 1e9f ? static_cast<int>(code) : -1;
  name_placement(p, t, width, m, dx, dy, c);
  if (!support::is_blank(rc::CNOMCAR(i))) {
    const std::string name(support::trim(rc::CNOMCAR(i)));
    c_pcseti("OF", 2);
    c_pcseti("OC", rc::ICOLNOM(i));
    c_pcsetr("OL", outline);
    c_plchhq(x + dx, y + dy, name.c_str(), t, 0.f, c);
  }
  c_pcseti("OF", 0);
  c_pcsetr("OL", 0.f);
  c_pcseti("OC", 1);
  gset_text_colr_ind(1);
}

// Count of a point list, held within its table.
int bounded_count(int count, int table, const char *name) {
  // Zero and negative counts pass through unchanged; the callers return on them.
  if (count <= table) return count;
  say({" **bcgrd_fordiachro ", name, count, " depasse la table de ", table, " points : ", table, " points traces"});
  return table;
}

// Whether (X, Y) lies in the window W of the plot.
bool in_window(const Rect &w, float x, float y) {
  // Takes the bounds in either order, and a point on the edge counts as inside.
  return x >= std::min(w.l, w.r) && x <= std::max(w.l, w.r) && y >= std::min(w.b, w.t) && y <= std::max(w.b, w.t);
}

// The named points of a picture stand in its frame: a point outside the
// window is left out, and what a symbol or a name of a point inside would
// draw beyond the frame is cut at it (clipping on while they are drawn).
// How many were left out is said once a picture.
class NamedPointsInFrame {
 public:
  NamedPointsInFrame() {
    Gint err = 0;
    Gclip clip{};
    ginq_clip(&err, &clip);
    // If the inquiry fails, clipping is taken to have been on.
    clipped_ = err != 0 || clip.clip_ind == GIND_CLIP;
    gset_clip_ind(GIND_CLIP);
  }
  ~NamedPointsInFrame() {
    gset_clip_ind(clipped_ ? GIND_CLIP : GIND_NO_CLIP);
    if (left_out_ > 0)
      say({" **bcgrd_fordiachro ", left_out_, " point(s) nomme(s) hors de la fenetre tracee : non trace(s)"});
  }
  NamedPointsInFrame(const NamedPointsInFrame &) = delete;
  NamedPointsInFrame &operator=(const NamedPointsInFrame &) = delete;
  // Whether the point at (X, Y) is drawn.
  bool drawn(const Rect &w, float x, float y) {
    // Each refusal adds to the count reported at the end, so this must be asked once for each
    // point.
    if (in_window(w, x, y)) return true;
    ++left_out_;
    return false;
  }

 private:
  bool clipped_ = false;
  int left_out_ = 0;
};

void draw_latlon_points(const Rect &w, NamedPointsInFrame &frame) {
  const int n = bounded_count(nc::NLPCAR, nc::kMaxNamedPoints, "NLPCAR");
  if (n <= 0) return;
  if (!nc::LCOLAREA && !nc::LCOLINE) tabcol_fordiachro();
  if (rc::LUMVM || (rc::LUTVT && rc::NSUPERDIA == 1)) tabcol_fordiachro();
  for (int i = 1; i <= n; ++i) {
    float x = 0.f, y = 0.f;
    model_files::sm_xyhat_s(gr::XLATORI, gr::XLONORI, nc::XLATCAR(i), nc::XLONCAR(i), x, y);
    if (frame.drawn(w, x, y)) draw_named_point(i, x, y, w, rc::XLWCONT);
  }
}

void draw_index_points(const Rect &w, NamedPointsInFrame &frame) {
  const int n = bounded_count(nc::NIJCAR, nc::kMaxNamedPoints, "NIJCAR");
  if (n <= 0) return;
  if (!nc::LCOLAREA && !nc::LCOLINE) tabcol_fordiachro();
  const auto &xxx = modd_coord::XXX;
  const auto &xxy = modd_coord::XXY;
  const int g = modd_nmgrid::NMGRID;
  const int ni = static_cast<int>(xxx.extent(1)), nj = static_cast<int>(xxy.extent(1));
  for (int i = 1; i <= n; ++i) {
    const float zi = nc::XICAR(i), zj = nc::XJCAR(i);
    say({" **bcgrd_fordiachro ZI,ZJ ", zi, zj});
    // A point off the grid (or a list end left by a shorter list) is not drawn.
    if (!(zi >= 1.f && zi <= static_cast<float>(ni) && zj >= 1.f && zj <= static_cast<float>(nj))) {
      say({" **bcgrd_fordiachro point ", i, " hors de la grille (I de 1 a ", ni, ", J de 1 a ", nj,
           ") : non trace"});
      continue;
    }
    // The integer part picks the grid point to the left or below, the fraction the share of the
    // next one: zi 3.25 gives three quarters of XXX(3) and one quarter of XXX(4). At zi equal to
    // ni the neighbour is held at ni, which keeps the index inside the table and adds nothing.
    const int ci = static_cast<int>(zi), cj = static_cast<int>(zj);
    const float x = xxx(ci, g) + (xxx(std::min(ci + 1, ni), g) - xxx(ci, g)) * (zi - static_cast<float>(ci));
    const float y = xxy(cj, g) + (xxy(std::min(cj + 1, nj), g) - xxy(cj, g)) * (zj - static_cast<float>(cj));
    if (tracing()) {
      say({" **bcgrd_fordiachro ICONVI, ICONVJ ", ci, cj});
      say({" **bcgrd_fordiachro ZX,ZY ", x, y});
    }
    // Point i reads the same i-th symbol, size, colour and name entries as point i of the
    // latitude/longitude list; the outline width is fixed here instead of taken from XLWCONT.
    if (frame.drawn(w, x, y)) draw_named_point(i, x, y, w, 1.5f);
  }
}

// ---------------------------------------------------------------------------
// Radar range circles

struct RadarSite {
  float lat, lon;
  std::string symbol;
  int count;
  // Pointers to the record's own tables, not copies, because tracircle writes through the width it
  // is given.
  support::FArray<float, 1> *ranges, *widths;
};

void draw_radars() {
  const Gdouble saved = line_width();
  gset_linewidth(3.);
  std::array<RadarSite, 4> sites{{
      {rd::XLATRAD1, rd::XLONRAD1, rd::CSYMRAD1, rd::NPORTRAD1, &rd::XPORTRAD1, &rd::XLWRAD1},
      {rd::XLATRAD2, rd::XLONRAD2, rd::CSYMRAD2, rd::NPORTRAD2, &rd::XPORTRAD2, &rd::XLWRAD2},
      {rd::XLATRAD3, rd::XLONRAD3, rd::CSYMRAD3, rd::NPORTRAD3, &rd::XPORTRAD3, &rd::XLWRAD3},
      {rd::XLATRAD4, rd::XLONRAD4, rd::CSYMRAD4, rd::NPORTRAD4, &rd::XPORTRAD4, &rd::XLWRAD4},
  }};
  for (std::size_t k = 0; k < sites.size(); ++k) {
    RadarSite &s = sites[k];
    if (s.count == 0) continue;
    // Each circle needs a range and a width, so the shorter table sets the limit.
    const int table = static_cast<int>(std::min(s.ranges->size(), s.widths->size()));
    int count = s.count;
    if (count < 0 || count > table) {
      // A negative count becomes 0: the message is given and the site's symbol is still drawn,
      // without circles.
      count = std::clamp(count, 0, table);
      say({" radar ", static_cast<int>(k) + 1, " : nombre de cercles", s.count, " hors de 0 a ", table, ", ", count,
           " cercles traces"});
    }
    float x = 0.f, y = 0.f;
    model_files::sm_xyhat_s(gr::XLATORI, gr::XLONORI, s.lat, s.lon, x, y);
    const std::string symbol = support::fit(s.symbol, 1);
    c_plchhq(x, y, symbol.c_str(), 0.012f, 0.f, 0.f);
    for (int j = 1; j <= count; ++j) {
      // An unset width is replaced by 2 in the table itself and stays so for later pictures. x and
      // y remain valid for the next circle because tracircle restores the mapping.
      tracircle(x, y, (*s.ranges)(j), (*s.widths)(j));
      c_sflush();
    }
  }
  gset_linewidth(saved);
}

// Sine and cosine of A degrees, exact at the quarter turns.
void sin_cos_degrees(int a, float &s, float &c) {
  // 360 reduces to 0, so the last vertex of a circle falls exactly on its first, which rounding in
  // std::sin would not ensure.
  switch (a % 360) {
    case 0: s = 0.f; c = 1.f; return;
    case 90: s = 1.f; c = 0.f; return;
    case 180: s = 0.f; c = -1.f; return;
    case 270: s = -1.f; c = 0.f; return;
    default: break;
  }
  const double r = a * 3.14159265358979323846 / 180.;
  s = static_cast<float>(std::sin(r));
  c = static_cast<float>(std::cos(r));
}

}  // namespace

// Gives access to the kept name itself: assigning blanks through the reference makes the next
// drawing ask for a file.
std::string &contour_file_name() { return kept::YCAR40; }

bool is_safe_contour_name(const std::string &name) { return is_safe_file_name(name); }

void tracircle(float x, float y, float r, float &w) {
  const Sppsset s = getset();
  const Gdouble saved_width = line_width();
  // Turns the centre into page fractions using the mapping in force, which therefore must have a
  // window of nonzero width and height.
  const float xc = (x - s.wl) * (s.vr - s.vl) / (s.wr - s.wl) + s.vl;
  const float yc = (y - s.wb) * (s.vt - s.vb) / (s.wt - s.wb) + s.vb;
  // The horizontal scale serves both directions, which keeps the circle round on the page. With a
  // viewport 0.8 wide and a window of 200000, a radius of 50000 becomes 0.2.
  const float rr = (s.vr - s.vl) * r / (s.wr - s.wl);
  // Window and viewport are made equal, so the vertices and the label shifts of 0.005 below are
  // page fractions.
  c_set(s.vl, s.vr, s.vb, s.vt, s.vl, s.vr, s.vb, s.vt, 1);
  c_sflush();
  if (w == 0.f || w == rc::kListEnd) w = 2.f;
  gset_linewidth(w);

  c_frstpt(xc, yc + rr);
  clip(true);
  // Indexed by angle / 30, so 90 degrees is entry 3; entry 0 is not filled.
  std::array<float, 13> px{}, py{};  // points at 30, 60, ..., 360 degrees
  const bool labels = rd::LRADIST;
  std::string label;
  if (labels) {
    // Metres to the nearest kilometre: 49600 is labelled 50.
    const int km = static_cast<int>(std::lround(r / 1000.f));
    label = std::string(support::trim(support::format("(I4)", {km})));
  }
  for (int a = 1; a <= 360; ++a) {
    float sn = 0.f, cs = 0.f;
    sin_cos_degrees(a, sn, cs);
    // Sine goes with x and cosine with y, so angles run clockwise from the top, like compass
    // bearings.
    const float vx = xc + rr * sn, vy = yc + rr * cs;
    c_vector(vx, vy);
    if (a % 30 == 0) {
      px[a / 30] = vx;
      py[a / 30] = vy;
    }
    if (labels && a % 90 == 0) {
      // The arc so far is sent out while clipping is still on; the label is then written without
      // clipping, as it may cross the frame.
      c_sflush();
      clip(false);
      if (a == 90 && vx <= s.vr) c_plchhq(vx, vy, label.c_str(), 0.008f, 0.f, 0.f);
      if (a == 270) c_plchhq(vx, vy, label.c_str(), 0.008f, 0.f, 0.f);
      if (a == 180) c_plchhq(vx, vy - 0.005f, label.c_str(), 0.008f, 0.f, 0.f);
      if (a == 360) c_plchhq(vx, vy + 0.005f, label.c_str(), 0.008f, 0.f, 0.f);
      clip(true);
      // Writing a label moves the pen, so it is brought back to the arc before the next vector.
      c_frstpt(vx, vy);
    }
  }
  c_sflush();
  clip(true);
  if (rd::LRADRAY) {
    c_sflush();
    gset_linetype(2);
    gset_linewidth(2.);
    for (int k = 1; k <= 12; ++k) {
      if (k >= 8) {
        c_sflush();
        gset_linetype(2);
      }
      c_frstpt(xc, yc);
      c_vector(px[k], py[k]);
    }
    c_sflush();
  }
  clip(false);
  set(s);
  gset_linewidth(saved_width);
  gset_linetype(1);
}

void bcgrd_fordiachro(int pass) {
  const int level = rc::NVERBIA;

  fdc::NFDC = (!rc::L2CONT && pass == 1) ? 0 : nc::NIFDC;
  float zlat2 = 0.f;
  // XRPK of 0 gives a Mercator map and 1 or -1 a polar stereographic one; between these it is a
  // Lambert cone, whose second parallel is worked out here for c_maproj.
  const bool lambert = std::abs(gr::XRPK) > 0.f && std::abs(gr::XRPK) < 1.f;
  if (lambert) {
    if (level > 4) say({" bcgrd XLAT0,XRPK ", gr::XLAT0, gr::XRPK});
    zlat2 = model_files::latref2(gr::XLAT0, gr::XRPK);
    if (level > 4) say({" bcgrd ZLAT2 ", zlat2});
  }

  const Rect w = horizontal_window();
  float zpl1 = 0.f, zpl2 = 0.f, zpl3 = 0.f, zpl4 = 0.f;
  // The lower left corner gives zpl1 (latitude) and zpl2 (longitude), the upper right one zpl3 and
  // zpl4. The map limits and the degree axes both use them.
  model_files::sm_latlon_s(gr::XLATORI, gr::XLONORI, w.l, w.b, zpl1, zpl2);
  model_files::sm_latlon_s(gr::XLATORI, gr::XLONORI, w.r, w.t, zpl3, zpl4);
  if (level > 1) {
    say({" ** bcg NIINF,NJINF,NMGRID,NISUP,NJSUP ", d1::NIINF, d1::NJINF, modd_nmgrid::NMGRID, d1::NISUP, d1::NJSUP});
    say({" ZXMIN,ZYMIN,ZXMAX,ZYMAX ", w.l, w.b, w.r, w.t});
    say({" XLATORI,XLONORI,ZPL1,ZPL2,ZPL3,ZPL4 ", gr::XLATORI, gr::XLONORI, zpl1, zpl2, zpl3, zpl4});
    say({" XLATO,XLONO ", gr::XLAT0, gr::XLON0});
  }

  // NIFDC 1 and 3 turn on EZMAP's outlines, 2 and 3 the user contour file, so 3 gives both.
  c_mapstc("OU", (nc::NIFDC == 1 || nc::NIFDC == 3) ? "PO" : "NO");
  c_mapsti("DO", 0);
  c_mapsti("RE", 10000);
  c_mapsti("DL", 0);
  trace({" **bcgrd AV CALL MAPSTI(GR,0)"});
  // GR is the grid spacing in degrees, 0 for no grid. With LANIMK the second pass leaves it alone,
  // so the 0 set by a first pass stays.
  if (pass == 1) c_mapsti("GR", 0);
  else if (!rc::LANIMK) c_mapsti("GR", nc::NIGRNC);

  if (gr::XRPK == 0.f) {
    c_maproj("ME", 0.f, gr::XLON0, gr::XBETA);
  } else if (std::abs(gr::XRPK) == 1.f) {
    c_maproj("ST", 90.f, gr::XLON0, -gr::XBETA);
    // Replaces the call just made, moving the projection from the north pole to the south pole.
    if (gr::XRPK < 0.f) c_maproj("ST", -90.f, gr::XLON0, -gr::XBETA);
  } else {
    // The third angle is the second parallel here, so no rotation can be passed. The turn by XBETA
    // is made by shifting the central meridian: XBETA 2 with XRPK 0.5 shifts it by 4 degrees.
    c_maproj("LC", gr::XLAT0, gr::XLON0 + gr::XBETA / gr::XRPK, zlat2);
  }
  if (const auto user = horizontal_user_viewport()) c_mappos(user->l, user->r, user->b, user->t);
  else c_mappos(default_map_left(w), 0.95f, 0.05f, 0.95f);
  // MAPSET takes arrays of two, but for corner points it reads the first element of each.
  float p1[2] = {zpl1, 0.f}, p2[2] = {zpl2, 0.f}, p3[2] = {zpl3, 0.f}, p4[2] = {zpl4, 0.f};
  c_mapset("CO", p1, p2, p3, p4);

  epaiscont::XEPAIS = rc::XLWCONT != 0.f ? rc::XLWCONT : 5.f;
  trace({" **bcgrd AV CALL MAPDRW"});
  mapdrw_();

  if (pass == 2 && (nc::NIFDC == 2 || nc::NIFDC == 3)) {
    const Sppsset map = getset();
    draw_contour_file(w, map);
  }

  // Read back after mapdrw_, since EZMAP keeps the map's proportions and may fill less than the
  // viewport it was given.
  const Sppsset current = getset();
  draw_axes(current, w, zpl1, zpl2, zpl3, zpl4);
  set(current);
  // Must precede the points and circles below, whose positions and radii are in conformal x and y.
  c_set(current.vl, current.vr, current.vb, current.vt, w.l, w.r, w.b, w.t, 1);
  trace({" **bcgrd AP CALL SET"});

  if (pass == 2) {
    if (nc::NLPCAR > 0 || nc::NIJCAR > 0) {
      // One object spans both lists, so its count covers them together; its destructor gives the
      // message and restores clipping at the end of this block.
      NamedPointsInFrame frame;
      draw_latlon_points(w, frame);
      draw_index_points(w, frame);
    }
    // A circle leaves clipping off, so drawing added after this has to set it again.
    if (rd::LRADAR) draw_radars();
  }
}

}  // namespace zephlot
