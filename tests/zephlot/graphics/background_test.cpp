// Map background on conformal grids, the program's MAPDRW reached by the
// library's caller, the user contour file dialogue, named points, radar
// circles, and the Cartesian frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "fixtures/capture.hpp"
#include "fixtures/model_fixture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "model_files/ini_cst.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/mode_gridproj.hpp"
#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/graphics/bcgrd_fordiachro.hpp"
#include "zephlot/graphics/defenetre.hpp"
#include "zephlot/graphics/ezmap.hpp"
#include "zephlot/graphics/package_files.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/main/inidef.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_radar.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

using zephlot::Rect;

// The grid records of a described file, the plot window on its physical
// points.
void load_grid(const fixtures::ModelDescription &d) {
  // The records hold single precision, so the description's doubles are narrowed here. Tests that
  // compare with the grid read these float records back instead of the description.
  modd_grid::XLAT0 = static_cast<float>(d.lat0);
  modd_grid::XLON0 = static_cast<float>(d.lon0);
  modd_grid::XRPK = static_cast<float>(d.rpk);
  modd_grid::XBETA = static_cast<float>(d.beta);
  modd_grid::XLATORI = static_cast<float>(d.latori);
  modd_grid::XLONORI = static_cast<float>(d.lonori);
  modd_conf::LCARTESIAN = d.cartesian;
  const int iiu = fixtures::iiu(d), iju = fixtures::iju(d);
  // The tables are sized before the loops fill them. Both indices count from 1: the grid point
  // first, then one of the seven grids, each of which gets its own positions.
  modd_coord::XXX.resize(iiu, 7);
  modd_coord::XXY.resize(iju, 7);
  for (int g = 1; g <= 7; ++g) {
    for (int i = 1; i <= iiu; ++i) modd_coord::XXX(i, g) = static_cast<float>(fixtures::grid_x(d, g, i));
    for (int j = 1; j <= iju; ++j) modd_coord::XXY(j, g) = static_cast<float>(fixtures::grid_y(d, g, j));
  }
  modd_dim1::NIMAX = d.nimax;
  modd_dim1::NJMAX = d.njmax;
  // The window runs from point 2 to the last but one in both directions, bounds included, so the
  // outermost points belong to the grid but not to the window. Tests needing another window must
  // change these bounds after load_grid(), which sets them again on each call.
  modd_dim1::NIINF = 2;
  modd_dim1::NISUP = iiu - 1;
  modd_dim1::NJINF = 2;
  modd_dim1::NJSUP = iju - 1;
  // Grid 1 is the current grid, which is why the tests take the window's edges from XXX(i, 1) and
  // XXY(j, 1).
  modd_nmgrid::NMGRID = 1;
}

// The mapping as GETSET returns it: the viewport in fractions of the frame (v*), the window in
// user coordinates (w*) and the linear or logarithmic mode.
struct Spps {
  float vl, vr, vb, vt, wl, wr, wb, wt;
  int mode;
};
// Reads the mapping in force at the moment of the call, so the tests call it while GKS is open,
// right after the drawing under test and before c_frame().
Spps getset() {
  Spps s{};
  c_getset(&s.vl, &s.vr, &s.vb, &s.vt, &s.wl, &s.wr, &s.wb, &s.wt, &s.mode);
  return s;
}

// Viewport of a window of DX by DY fitted, aspect kept, into the square
// from LO to HI.
Rect fitted(double dx, double dy, double lo, double hi) {
  // The longer side fills the span and the other is scaled and centred on 0.5, so LO and HI must
  // lie symmetrically about 0.5. A window of 39 by 29 between 0.05 and 0.95 gives h = 0.9 * 29 /
  // 39 = 0.669, hence a viewport from 0.165 to 0.835 in y.
  const double span = hi - lo;
  if (dx >= dy) {
    const double h = span * dy / dx;
    return {float(lo), float(hi), float(0.5 - h / 2), float(0.5 + h / 2)};
  }
  const double w = span * dx / dy;
  return {float(0.5 - w / 2), float(0.5 + w / 2), float(lo), float(hi)};
}

// Counts points, not polylines, by their recorded positions; the clip rectangles of the picture
// are not looked at. EPS widens the viewport on all four sides so that points on the frame itself
// don't count.
int points_outside(const ctxt::Picture &p, const Rect &v, double eps) {
  int n = 0;
  for (const auto &line : p.polylines)
    for (const auto &pt : line)
      if (pt.x < v.l - eps || pt.x > v.r + eps || pt.y < v.b - eps || pt.y > v.t + eps) ++n;
  return n;
}

// A rough measure of how much was drawn, which the tests compare with a lower bound or between two
// pictures.
int points_in(const ctxt::Picture &p) {
  int n = 0;
  for (const auto &line : p.polylines) n += static_cast<int>(line.size());
  return n;
}

// The rectangle of a polyline drawn along the whole viewport, if any.
bool has_frame(const ctxt::Picture &p, const Rect &v, double eps) {
  // Compares the bounding box of each polyline with the viewport, so the frame has to come as one
  // polyline of at least four points; four separate sides would not be found.
  for (const auto &line : p.polylines) {
    if (line.size() < 4) continue;
    // The minima start at 1 and the maxima at 0, the opposite ends of the frame's 0 to 1 range, so
    // the first point replaces them.
    double l = 1, r = 0, b = 1, t = 0;
    for (const auto &pt : line) {
      l = std::min(l, pt.x), r = std::max(r, pt.x), b = std::min(b, pt.y), t = std::max(t, pt.y);
    }
    if (std::abs(l - v.l) < eps && std::abs(r - v.r) < eps && std::abs(b - v.b) < eps && std::abs(t - v.t) < eps)
      return true;
  }
  return false;
}

// Keeps a metafile for a look when ZEPH_KEEP_PICTURES names a directory.
void keep(const std::string &name) {
  // Copies gmeta from the working directory, so it has to follow c_clsgks(), when the metafile is
  // complete, and come before anything removes or rewrites the file. Without an error code
  // argument copy_file throws, so a directory that can't be written to fails the test.
  if (const char *dir = std::getenv("ZEPH_KEEP_PICTURES"))
    std::filesystem::copy_file("gmeta", std::filesystem::path(dir) / (name + ".gmeta"),
                               std::filesystem::copy_options::overwrite_existing);
}

// Gives each test a scratch directory for the files it names relatively, such as gmeta, and runs
// the program's two initialisations. The settings are namespace-level records shared by all tests,
// so a test changes them after SetUp().
class BackgroundTest : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    model_files::ini_cst();
    zephlot::inidef();
  }
  void TearDown() override {
    // A failed ASSERT returns between c_opngks() and c_clsgks(), and one test below leaves GKS
    // open on purpose. Closing it here keeps the next c_opngks() from meeting an open GKS, and it
    // comes before the scratch directory is torn down.
    if (zephlot::gks::operating_state() > 0) c_clsgks();
    ScratchDirTest::TearDown();
  }
};

// One projection for the map tests. The value of rpk picks it: 0 for Mercator, 1 or -1 for polar
// stereographic in the north or south, and a value between for Lambert. The mesh is in metres and
// serves both directions.
struct MapCase {
  const char *name;
  double lat0, lon0, rpk, latori, lonori, mesh;
};

// Lambert over the western Mediterranean, polar stereographic over the
// North Sea and Scandinavia, Mercator over the Caribbean, south polar
// stereographic over the Antarctic Peninsula; 40 x 30 points.
const MapCase kMaps[] = {
    {"lambert", 45., 5., 0.70710678, 39.5, -2., 20000.},
    {"polar", 60., 5., 1., 51., -5., 35000.},
    {"mercator", 15., -70., 0., 9., -85., 50000.},
    {"south polar", -60., -60., -1., -70., -80., 50000.},
};

// Fields not set here, among them the rotation beta, keep the defaults of ModelDescription; a test
// that needs a rotated grid sets beta on the result.
fixtures::ModelDescription description(const MapCase &c) {
  fixtures::ModelDescription d;
  d.nimax = 40;
  d.njmax = 30;
  d.lat0 = c.lat0;
  d.lon0 = c.lon0;
  d.rpk = c.rpk;
  d.latori = c.latori;
  d.lonori = c.lonori;
  d.dx = d.dy = c.mesh;
  return d;
}

TEST_F(BackgroundTest, MapsOfConformalGridsFitTheirWindowAndDrawOutlinesInsideIt) {
  for (const MapCase &c : kMaps) {
    SCOPED_TRACE(c.name);
    load_grid(description(c));
    modn_ncar::NIGRNC = 5;
    c_opngks();
    // The counter is not reset between cases or tests, so the difference from this value is
    // checked. Each of the two passes must go through MAPDRW once.
    const int maps = zephlot::mapdrw_call_count();
    // Both passes run without a c_frame() between them, so they share one picture; the metafile is
    // expected to hold a single frame.
    zephlot::bcgrd_fordiachro(1);
    zephlot::bcgrd_fordiachro(2);
    EXPECT_EQ(zephlot::mapdrw_call_count(), maps + 2);
    // The caller draws in conformal metres over the map's viewport.
    const Spps s = getset();
    const Rect w = zephlot::horizontal_window();
    EXPECT_FLOAT_EQ(s.wl, modd_coord::XXX(2, 1));
    EXPECT_FLOAT_EQ(s.wr, modd_coord::XXX(modd_dim1::NISUP, 1));
    EXPECT_FLOAT_EQ(s.wb, modd_coord::XXY(2, 1));
    EXPECT_FLOAT_EQ(s.wt, modd_coord::XXY(modd_dim1::NJSUP, 1));
    // The expected viewport comes from the window's size in metres, worked out apart from the
    // program. It then serves as the limit for the drawn points and as the place of the frame.
    const Rect v = fitted(w.r - w.l, w.t - w.b, 0.05, 0.95);
    EXPECT_NEAR(s.vl, v.l, 2e-3);
    EXPECT_NEAR(s.vr, v.r, 2e-3);
    EXPECT_NEAR(s.vb, v.b, 2e-3);
    EXPECT_NEAR(s.vt, v.t, 2e-3);
    c_frame();
    c_clsgks();
    keep(c.name);
    EXPECT_EQ(ctxt::frames("gmeta"), 1);
    const auto pictures = ctxt::pictures("gmeta");
    ASSERT_EQ(pictures.size(), 1u);
    // The lower bound keeps the next check from passing on an empty picture, in which no point
    // could lie outside.
    EXPECT_GT(points_in(pictures[0]), 400) << "coastlines and grid";
    EXPECT_EQ(points_outside(pictures[0], v, 3e-3), 0);
    EXPECT_TRUE(has_frame(pictures[0], v, 3e-3));
  }
}

// The outline database is read from the disk by the first map of a session
// only: a second map of the same window reads nothing and draws the same
// picture.
TEST_F(BackgroundTest, TheOutlinesAreReadFromTheDiskOncePerSession) {
  load_grid(description(kMaps[0]));
  modn_ncar::NIGRNC = 5;
  c_opngks();
  zephlot::bcgrd_fordiachro(2);
  c_frame();
  // Taken after the first map, so the test holds whether that map read the disk or found the
  // outlines already loaded by an earlier test.
  const int loads = zephlot::package_file_loads();
  zephlot::bcgrd_fordiachro(2);
  c_frame();
  EXPECT_EQ(zephlot::package_file_loads(), loads);
  c_clsgks();
  const auto pictures = ctxt::pictures("gmeta");
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_GT(points_in(pictures[0]), 400) << "coastlines and grid";
  // The pictures are compared point by point in drawing order and without a tolerance. The sizes
  // are asserted first because the loops index both pictures with the same numbers.
  const auto &a = pictures[0].polylines, &b = pictures[1].polylines;
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t l = 0; l < a.size(); ++l) {
    ASSERT_EQ(a[l].size(), b[l].size()) << l;
    for (std::size_t q = 0; q < a[l].size(); ++q) {
      EXPECT_EQ(a[l][q].x, b[l][q].x);
      EXPECT_EQ(a[l][q].y, b[l][q].y);
    }
  }
}

// Both projections are reduced to fractions between the window's lower left and upper right
// corners, which removes EZMAP's own units and origin. What remains to differ is the shape of the
// projection and its orientation.
TEST_F(BackgroundTest, TheMapAndTheModelsConformalPlaneAgree) {
  // Points of the window placed by EZMAP and by the model's projection, as
  // fractions of the window, for a rotated Lambert grid too.
  MapCase rotated = kMaps[0];
  rotated.name = "rotated lambert";
  MapCase cases[] = {kMaps[0], kMaps[1], kMaps[2], kMaps[3], rotated};
  for (MapCase &c : cases) {
    SCOPED_TRACE(c.name);
    fixtures::ModelDescription d = description(c);
    // The rotation is a field of the description and not of MapCase, so this case is recognised by
    // its name.
    if (std::string(c.name) == "rotated lambert") d.beta = 10.;
    load_grid(d);
    c_opngks();
    // This call sets up the EZMAP projection that c_maptrn() uses below; the corners and points
    // can't be transformed before it.
    zephlot::bcgrd_fordiachro(1);
    const Rect w = zephlot::horizontal_window();
    float lat1, lon1, lat2, lon2, u1, v1, u2, v2;
    model_files::sm_latlon_s(modd_grid::XLATORI, modd_grid::XLONORI, w.l, w.b, lat1, lon1);
    model_files::sm_latlon_s(modd_grid::XLATORI, modd_grid::XLONORI, w.r, w.t, lat2, lon2);
    c_maptrn(lat1, lon1, &u1, &v1);
    c_maptrn(lat2, lon2, &u2, &v2);
    // Three of the points lie off the diagonal, where a leftover rotation or exchanged axes would
    // show. For (0.1, 0.9) the point is a tenth of the way along x, so u must also lie a tenth of
    // the way from u1 to u2, within 0.001.
    for (const auto &[fx, fy] : {std::pair{0.5f, 0.5f}, {0.1f, 0.9f}, {0.9f, 0.2f}, {0.3f, 0.05f}}) {
      const float x = w.l + fx * (w.r - w.l), y = w.b + fy * (w.t - w.b);
      float lat, lon, u, v;
      model_files::sm_latlon_s(modd_grid::XLATORI, modd_grid::XLONORI, x, y, lat, lon);
      c_maptrn(lat, lon, &u, &v);
      EXPECT_NEAR((u - u1) / (u2 - u1), fx, 1e-3) << lat << " " << lon;
      EXPECT_NEAR((v - v1) / (v2 - v1), fy, 1e-3) << lat << " " << lon;
    }
    c_clsgks();
  }
}

TEST_F(BackgroundTest, TheLibrarysMapdrwCallerReachesTheProgramsVersion) {
  load_grid(description(kMaps[0]));
  c_opngks();
  zephlot::bcgrd_fordiachro(1);
  // Changing the projection puts EZMAP back into the state that needs initialising. The library's
  // c_mapdrw() must then arrive at the program's MAPDRW, which shows in the call counter and in
  // the cleared flag.
  c_maproj("LC", 45.f, 5.f, 45.f);
  EXPECT_TRUE(zephlot::ezmap_needs_init());
  const int before = zephlot::mapdrw_call_count();
  c_mapdrw();
  EXPECT_EQ(zephlot::mapdrw_call_count(), before + 1);
  EXPECT_FALSE(zephlot::ezmap_needs_init());
}

// Runs the first pass alone, without and then with L2CONT, and compares the number of points. Grid
// and frame lines can appear in both pictures, so the check is on the difference.
TEST_F(BackgroundTest, FirstPassDrawsOutlinesOnlyWithL2cont) {
  load_grid(description(kMaps[0]));
  int counts[2] = {};
  for (int l2cont = 0; l2cont < 2; ++l2cont) {
    modd_resolvcar::L2CONT = l2cont == 1;
    c_opngks();
    zephlot::bcgrd_fordiachro(1);
    EXPECT_EQ(fdc::NFDC, l2cont ? 1 : 0);
    EXPECT_FLOAT_EQ(epaiscont::XEPAIS, 5.f);
    c_frame();
    c_clsgks();
    // Counted inside the loop because the next turn opens a new metafile under the same name.
    counts[l2cont] = points_in(ctxt::pictures("gmeta").at(0));
  }
  EXPECT_GT(counts[1], counts[0] + 100) << "database outlines";
}

// ---------------------------------------------------------------------------
// User contour file

class ContourFileTest : public BackgroundTest {
 protected:
  // Unit number of the journal. It stays open for the whole test, so TearDown() closes it before
  // the base class deals with the scratch directory.
  static constexpr int kJournal = 77;
  void SetUp() override {
    BackgroundTest::SetUp();
    load_grid(description(kMaps[0]));
    modn_ncar::NIFDC = 2;
    ::unsetenv("DIRFDC");
    // A fatal failure in SetUp() makes the test framework skip the test body, so no test runs
    // without its journal.
    ASSERT_EQ(support::units::open_text(kJournal, "journal", "REPLACE"), 0);
    modd_resolvcar::NDIR = kJournal;
    // The name outlives a picture and suppresses the question once it is filled. Blanking it makes
    // the first second-pass call of each test ask for a file.
    zephlot::contour_file_name().assign(40, ' ');
  }
  void TearDown() override {
    support::units::close(kJournal);
    BackgroundTest::TearDown();
  }
  void answers(const std::string &text) {
    // The stream is a member so that it is still there when a later pass2() makes the background
    // read the answer. answers() must therefore come before the pass that asks.
    input_ = std::istringstream(text);
    zephlot::directive_input().reset(input_);
  }
  // Conformal position of (lat, lon) as a fraction of the frame under the
  // mapping the background leaves.
  static ctxt::Point at(float lat, float lon) {
    // Latitude and longitude go to conformal metres first and then through the current mapping to
    // frame fractions. The result is meaningful only while GKS is open and a background pass has
    // left its mapping.
    float x = 0.f, y = 0.f;
    model_files::sm_xyhat_s(modd_grid::XLATORI, modd_grid::XLONORI, lat, lon, x, y);
    return {c_cufx(x), c_cufy(y)};
  }
  // Pass 2 in a metafile of its own; returns the picture and the output.
  ctxt::Picture pass2(std::vector<std::string> &out) {
    // The metafile is closed before it is read back, and each call replaces the previous picture.
    // OUT receives the text lines printed during the pass alone.
    c_opngks();
    out = fixtures::output_of([] { zephlot::bcgrd_fordiachro(2); });
    c_frame();
    c_clsgks();
    return ctxt::pictures("gmeta").at(0);
  }
  std::istringstream input_;
};

bool has_polyline(const ctxt::Picture &p, const std::vector<ctxt::Point> &pts) {
  for (const auto &line : p.polylines) {
    // The match asks for the same number of points in the same order, so a line split in two or
    // drawn from its other end is not found.
    if (line.size() != pts.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < pts.size() && same; ++i)
      same = std::abs(line[i].x - pts[i].x) < 2e-4 && std::abs(line[i].y - pts[i].y) < 2e-4;
    if (same) return true;
  }
  return false;
}

// Number of dashes (two-point polylines) lying on the segment from A to B.
int dashes_on(const ctxt::Picture &p, ctxt::Point a, ctxt::Point b) {
  // t is the position along the segment, 0 at A and 1 at B, and off the distance from its line; A
  // and B must differ, or len is zero. With A = (0.2, 0.2), B = (0.6, 0.2) and q = (0.4, 0.2001),
  // t = 0.08 / 0.16 = 0.5 and off = 0.0001, so q is on it.
  auto on = [&](const ctxt::Point &q) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    const double t = ((q.x - a.x) * dx + (q.y - a.y) * dy) / (len * len);
    const double off = std::abs((q.x - a.x) * dy - (q.y - a.y) * dx) / len;
    return t > -1e-3 && t < 1 + 1e-3 && off < 2e-4;
  };
  int n = 0;
  for (const auto &line : p.polylines)
    if (line.size() == 2 && on(line[0]) && on(line[1])) ++n;
  return n;
}

TEST_F(ContourFileTest, LinesOfTheFileAreDrawnInsideTheWindowAndTheAnswerIsJournalled) {
  // A solid line that leaves the window and comes back (point 3 is out),
  // with a code-5 point carrying it on; then a dashed line.
  std::ofstream("coast.txt") << "40.5 1.0 0\n41.0 2.0 1\n60.0 30.0 1\n41.5, 3.0, 5\n"
                             << "42.0 4.0\n 2\n42.5 5.0 3\n";
  // The file mixes blanks, commas and a record spread over two lines, so the reader has to accept
  // all three forms. The answer is quoted, as the journal check below expects it back.
  answers("'coast.txt'\n");
  std::vector<std::string> out;
  // Positions under the final mapping: computed in a first run.
  c_opngks();
  // Pass 1 serves only to leave a mapping for at(), and its picture is discarded. It must not use
  // up the answer, since the question is looked for in the output of pass2().
  fixtures::output_of([] { zephlot::bcgrd_fordiachro(1); });
  // The point at 60 N 30 E is missing from the expected line: the solid line joins its second
  // point directly to the code-5 one.
  const std::vector<ctxt::Point> solid{at(40.5f, 1.f), at(41.f, 2.f), at(41.5f, 3.f)};
  const std::vector<ctxt::Point> dashed{at(42.f, 4.f), at(42.5f, 5.f)};
  c_clsgks();
  const ctxt::Picture p = pass2(out);
  EXPECT_TRUE(has_polyline(p, solid));
  EXPECT_GE(dashes_on(p, dashed[0], dashed[1]), 3) << "a dashed line";
  EXPECT_NE(std::find(out.begin(), out.end(), " ENTREZ le nom du fichier des contours (geograp. ou polit....) "), out.end());
  EXPECT_NE(std::find(out.begin(), out.end(), "  pas de creation de lien pour coast.txt"), out.end());
  // The unit is still open, so its text has to be flushed before the file is read by name.
  support::units::flush(kJournal);
  EXPECT_EQ(fixtures::slurp("journal"), "'coast.txt'\n");
  // The name is kept: the next picture does not ask.
  EXPECT_EQ(support::trim_right(zephlot::contour_file_name()), "coast.txt");
  // No answer is available any more, so the count of zero below shows that the kept name was used
  // without a question.
  answers("");
  pass2(out);
  EXPECT_EQ(std::count(out.begin(), out.end(), " ENTREZ le nom du fichier des contours (geograp. ou polit....) "), 0);
}

TEST_F(ContourFileTest, BadOrMissingNamesLeaveThePictureAndAreAskedAgain) {
  struct Case {
    const char *answer;
    const char *message_start;
  };
  const Case cases[] = {
      {"'../etc/passwd'", "Nom de fichier des contours refuse"},
      {"'a;rm -rf x'", "Nom de fichier des contours refuse"},
      {"'$(touch hacked)'", "Nom de fichier des contours refuse"},
      {"'nosuchfile'", "Fichier des contours nosuchfile impossible a ouvrir"},
  };
  // After each refused or missing file the name must be blank again; that is also what makes the
  // next case ask and read its own answer.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.answer);
    answers(std::string(c.answer) + "\n");
    std::vector<std::string> out;
    const ctxt::Picture p = pass2(out);
    EXPECT_TRUE(std::any_of(out.begin(), out.end(),
                            [&](const std::string &l) { return l.find(c.message_start) != std::string::npos; }));
    // The rest of the picture is there: frame and grid.
    EXPECT_GT(points_in(p), 100);
    EXPECT_TRUE(support::is_blank(zephlot::contour_file_name()));
  }
  // The third answer would create this file if it were ever run as a shell command.
  EXPECT_FALSE(std::filesystem::exists("hacked"));
}

TEST_F(ContourFileTest, RecordsBeyondTheTableAreReportedInOneLine) {
  {
    // The inner block closes the stream, which writes out the last buffered records before pass2()
    // reads the file.
    std::ofstream f("big.txt");
    // The loop includes its upper bound, so the file holds one record more than the table can
    // take. The longitude alternates between 2.5 and 2.0, which keeps successive points apart.
    for (int i = 0; i <= zephlot::kMaxContourRecords; ++i) f << "41.0 " << (i % 2 ? 2.0 : 2.5) << " 1\n";
  }
  answers("'big.txt'\n");
  std::vector<std::string> out;
  pass2(out);
  // Both parts are searched for in the same output line, and the count of 1 rules out a message
  // for each record.
  EXPECT_EQ(std::count_if(out.begin(), out.end(),
                          [](const std::string &l) {
                            return l.find("big.txt : plus de") != std::string::npos &&
                                   l.find("200000 enregistrements, les suivants sont ignores") != std::string::npos;
                          }),
            1);
}

// ---------------------------------------------------------------------------
// Named points and radar circles

TEST_F(BackgroundTest, IndexPointsOffTheGridAreSkippedWithAMessage) {
  load_grid(description(kMaps[0]));
  modn_ncar::NIJCAR = 3;
  // Indices may be fractional: 10.5 lies halfway between columns 10 and 11. The other two points
  // lie far beyond a grid of about 40 columns, so two of the three are skipped while all three
  // have their position printed.
  modn_ncar::XICAR(1) = 10.5f, modn_ncar::XJCAR(1) = 8.f;
  modn_ncar::XICAR(2) = 500.f, modn_ncar::XJCAR(2) = 8.f;
  modn_ncar::XICAR(3) = 9999.f, modn_ncar::XJCAR(3) = 9999.f;
  modd_resolvcar::CNOMCAR(1) = support::fit("POINT A", 20);
  c_opngks();
  const auto out = fixtures::output_of([] { zephlot::bcgrd_fordiachro(2); });
  c_clsgks();
  const auto skipped = std::count_if(out.begin(), out.end(), [](const std::string &l) {
    return l.find("hors de la grille") != std::string::npos;
  });
  EXPECT_EQ(skipped, 2);
  EXPECT_EQ(std::count_if(out.begin(), out.end(),
                          [](const std::string &l) { return l.rfind("  **bcgrd_fordiachro ZI,ZJ", 0) == 0; }),
            3);
}

// Named points stand in the frame: a point by latitude and longitude
// outside the window and one by grid index on the grid but outside the
// window are left out, with one line; what the points inside draw is cut
// at the frame (a long name at its top edge runs out of it).
TEST_F(BackgroundTest, NamedPointsOutsideTheWindowAreLeftOutAndTheOthersCutAtTheFrame) {
  load_grid(description(kMaps[0]));
  // Draws the second pass alone and returns its output, the mapping and the picture. The mapping
  // is read before c_frame(), and gmeta is removed after keep() has had its chance to copy it, so
  // the next call starts without one.
  auto picture = [](const char *name) {
    c_opngks();
    const auto out = fixtures::output_of([] { zephlot::bcgrd_fordiachro(2); });
    const Spps frame = getset();
    c_frame();
    c_clsgks();
    keep(name);
    const auto p = ctxt::pictures("gmeta").at(0);
    std::filesystem::remove("gmeta");
    return std::make_tuple(out, frame, p);
  };
  // The reference picture has to be drawn before the point lists are filled in below; strokes it
  // shares with the second picture are not counted as belonging to the points.
  const auto [bare_out, bare_frame, bare] = picture("no-points");
  namespace rc = modd_resolvcar;
  // South-west of the domain; inside near the top, with a long name above it.
  modn_ncar::NLPCAR = 2;
  float x = 0.f, y = 0.f;
  const float xr = modd_coord::XXX(modd_dim1::NISUP, 1), yt = modd_coord::XXY(modd_dim1::NJSUP, 1);
  const float xm = 0.5f * (modd_coord::XXX(modd_dim1::NIINF, 1) + xr);
  // Here x receives the latitude and y the longitude of a point 1000 m below the top edge, halfway
  // across the window. That is about 0.001 of the frame, so the strokes of a name above it must
  // cross the edge.
  model_files::sm_latlon_s(modd_grid::XLATORI, modd_grid::XLONORI, xm, yt - 1000.f, x, y);
  modn_ncar::XLATCAR(1) = 38.f, modn_ncar::XLONCAR(1) = -4.f;
  modn_ncar::XLATCAR(2) = x, modn_ncar::XLONCAR(2) = y;
  // On the grid's first column, outside the window (columns 2 on); inside.
  modn_ncar::NIJCAR = 2;
  modn_ncar::XICAR(1) = 1.2f, modn_ncar::XJCAR(1) = 8.f;
  modn_ncar::XICAR(2) = 10.5f, modn_ncar::XJCAR(2) = 8.f;
  for (int i = 1; i <= 2; ++i) {
    rc::CNOMCAR(i) = support::fit("A RATHER LONG NAME", 20);
    rc::ICOLNOM(i) = rc::ICOLSYM(i) = 1;
    rc::XPOSNOM(i) = 90.f;
    rc::CSYMCAR(i) = "X";
  }
  const auto [out, frame, named] = picture("named-points");
  const auto left_out = std::count_if(out.begin(), out.end(), [](const std::string &l) {
    return l.find("hors de la fenetre tracee") != std::string::npos;
  });
  // The two points left out, one from each list, share a single message that gives their number.
  EXPECT_EQ(left_out, 1);
  EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const std::string &l) {
    return l.find("2 point(s) nomme(s)") != std::string::npos;
  }));
  // The strokes of the points: what the picture draws besides the bare one.
  const double eps = 1e-3;
  int strokes = 0, shown = 0, beyond = 0;
  // A polyline counts as a stroke of the points unless an identical one exists anywhere in the
  // bare picture. Positions are compared exactly, so the background must be drawn the same way in
  // both runs.
  for (std::size_t k = 0; k < named.polylines.size(); ++k) {
    const auto &line = named.polylines[k];
    if (std::find_if(bare.polylines.begin(), bare.polylines.end(), [&](const auto &b) {
          return b.size() == line.size() && std::equal(b.begin(), b.end(), line.begin(), [](const auto &p, const auto &q) {
                   return p.x == q.x && p.y == q.y;
                 });
        }) != bare.polylines.end())
      continue;
    ++strokes;
    // Clip rectangles are stored in parallel with the polylines, one per index. The recorded
    // points are not cut themselves, so the test checks that clipping is on and that its rectangle
    // stays within the frame.
    const ctxt::Clip &c = named.line_clips[k];
    EXPECT_TRUE(c.on);
    EXPECT_GE(c.lo.x, frame.vl - eps);
    EXPECT_LE(c.hi.x, frame.vr + eps);
    EXPECT_GE(c.lo.y, frame.vb - eps);
    EXPECT_LE(c.hi.y, frame.vt + eps);
    // A stroke counts as shown as soon as one of its points is strictly inside the frame.
    shown += std::any_of(line.begin(), line.end(), [&](const auto &p) {
      return p.x > frame.vl && p.x < frame.vr && p.y > frame.vb && p.y < frame.vt;
    }) ? 1 : 0;
    // Nothing of the points left of the frame or below it.
    EXPECT_TRUE(std::any_of(line.begin(), line.end(), [&](const auto &p) { return p.x > frame.vl && p.y > frame.vb; }))
        << "a stroke at " << line[0].x << "," << line[0].y;
    // The name above the top point runs out of the frame.
    for (const auto &p : line) beyond += p.y > frame.vt + eps ? 1 : 0;
  }
  // These bounds make sure the loop had something to check. Without strokes its expectations would
  // pass untested, and without points beyond the top edge the clipping would not have been put to
  // use.
  EXPECT_GT(strokes, 20);
  EXPECT_GT(shown, 10);
  EXPECT_GT(beyond, 0);
}

TEST_F(BackgroundTest, RangeCirclesAreRoundAndWidthsOfTheListEndBecomeTwo) {
  c_opngks();
  // A square viewport over a square window, so a circle in metres stays round on the frame. The
  // window of 100000 m covers 0.8 of the frame.
  c_set(0.1f, 0.9f, 0.1f, 0.9f, 0.f, 100000.f, 0.f, 100000.f, 1);
  // tracircle() takes the width by reference and replaces this value with 2, which the caller
  // sees.
  float width = 9999.f;
  zephlot::tracircle(50000.f, 50000.f, 20000.f, width);
  EXPECT_EQ(width, 2.f);
  const Spps s = getset();
  EXPECT_FLOAT_EQ(s.wr, 100000.f);  // the mapping is restored
  c_frame();
  c_clsgks();
  const auto p = ctxt::pictures("gmeta").at(0);
  int on_circle = 0, total = 0;
  for (const auto &line : p.polylines)
    for (const auto &pt : line) {
      ++total;
      // The radius is 20000 / 100000 * 0.8 = 0.16 and the centre falls on (0.5, 0.5). Since the
      // two counts must agree, nothing but the circle may be in the picture.
      if (std::abs(std::hypot(pt.x - 0.5, pt.y - 0.5) - 0.16) < 1e-3) ++on_circle;
    }
  EXPECT_GE(total, 361);
  EXPECT_EQ(on_circle, total);
}

TEST_F(BackgroundTest, RadarCountsBeyondTheRangeTableAreCut) {
  load_grid(description(kMaps[0]));
  modd_radar::LRADAR = true;
  modd_radar::XLATRAD1 = 43.f, modd_radar::XLONRAD1 = 2.f;
  // More ranges are asked for than the table is meant to hold. Only the kMaxRanges entries are
  // filled below, 20 km apart, and the count has to be cut before the circles are drawn.
  modd_radar::NPORTRAD1 = 9;
  modd_radar::LRADIST = modd_radar::LRADRAY = true;
  for (int j = 1; j <= modd_radar::kMaxRanges; ++j) modd_radar::XPORTRAD1(j) = 20000.f * j;
  // And a named point by latitude and longitude.
  modn_ncar::NLPCAR = 1;
  modn_ncar::XLATCAR(1) = 41.39f, modn_ncar::XLONCAR(1) = 2.17f;
  modd_resolvcar::CNOMCAR(1) = support::fit("POINT B", 20);
  modd_resolvcar::ICOLNOM(1) = modd_resolvcar::ICOLSYM(1) = 1;
  modd_resolvcar::XPOSNOM(1) = 90.f;
  c_opngks();
  const auto out = fixtures::output_of([] { zephlot::bcgrd_fordiachro(2); });
  c_frame();
  c_clsgks();
  keep("radar");
  EXPECT_TRUE(std::any_of(out.begin(), out.end(),
                          [](const std::string &l) { return l.find("nombre de cercles") != std::string::npos; }));
  // The test gives no widths, so the 2 expected in each entry is put there by the program while
  // drawing.
  for (int j = 1; j <= modd_radar::kMaxRanges; ++j) EXPECT_EQ(modd_radar::XLWRAD1(j), 2.f);
}

// ---------------------------------------------------------------------------
// Cartesian frame

TEST_F(BackgroundTest, CartesianViewportsKeepTheWindowsAspect) {
  struct Case {
    bool user;
    float dx, dy;
    Rect expected;
  };
  // The longer side fills the available area, 0.1 to 0.9 by default or 0.2 to 0.8 from the user's
  // values. For 2 by 1 the height is 0.8 / 2 = 0.4, hence 0.3 to 0.7; with the user's area it is
  // 0.6 / 2 = 0.3, hence 0.35 to 0.65.
  const Case cases[] = {
      {false, 2.f, 1.f, {0.1f, 0.9f, 0.3f, 0.7f}},
      {false, 1.f, 1.f, {0.1f, 0.9f, 0.1f, 0.9f}},
      {false, 1.f, 4.f, {0.4f, 0.6f, 0.1f, 0.9f}},
      {true, 2.f, 1.f, {0.2f, 0.8f, 0.35f, 0.65f}},
      {true, 1.f, 2.f, {0.35f, 0.65f, 0.2f, 0.8f}},
  };
  modn_ncar::XVPTL = modn_ncar::XVPTB = 0.2f;
  modn_ncar::XVPTR = modn_ncar::XVPTT = 0.8f;
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + " by " + std::to_string(c.dy) + (c.user ? " user" : ""));
    // The user's limits above stay set for all cases, so the cases without this switch also show
    // that the limits are then ignored.
    modn_ncar::LVPTUSER = c.user;
    const Rect v = zephlot::defenetre_viewport(c.dx, c.dy);
    EXPECT_NEAR(v.l, c.expected.l, 1e-6);
    EXPECT_NEAR(v.r, c.expected.r, 1e-6);
    EXPECT_NEAR(v.b, c.expected.b, 1e-6);
    EXPECT_NEAR(v.t, c.expected.t, 1e-6);
  }
}

TEST_F(BackgroundTest, CartesianFrameDrawsAxesInsideItsViewportAndLeavesMetres) {
  fixtures::ModelDescription d;
  d.cartesian = true;
  d.nimax = 22;
  d.njmax = 12;
  d.dx = d.dy = 5000.;
  load_grid(d);
  modd_ctl_axes_and_styl::LINDAX = true;
  c_opngks();
  zephlot::defenetre();
  // Read before c_frame() to see the mapping that the caller is left with after the axes are
  // drawn: its window must be in metres, not in units of the axes or labels.
  const Spps s = getset();
  const Rect w = zephlot::horizontal_window();
  EXPECT_FLOAT_EQ(s.wl, w.l);
  EXPECT_FLOAT_EQ(s.wt, w.t);
  c_frame();
  c_clsgks();
  keep("cartesian");
  EXPECT_EQ(ctxt::frames("gmeta"), 1);
  const auto p = ctxt::pictures("gmeta").at(0);
  const Rect v = zephlot::defenetre_viewport(w.r - w.l, w.t - w.b);
  EXPECT_NEAR(v.l, 0.1, 1e-6);
  // The 22 by 12 points span 21 by 11 meshes. The height is 0.8 * 11 / 21 = 0.419, centred in the
  // frame, so the bottom lies at (1 - 0.419) / 2 = 0.29.
  EXPECT_NEAR(v.b, (1 - 0.8 * 11. / 21.) / 2, 1e-6);
  EXPECT_TRUE(has_frame(p, v, 2e-3));
  // Ticks and perimeter inside the viewport; labels (strokes) outside it.
  int inside = 0;
  for (const auto &line : p.polylines)
    for (const auto &pt : line)
      if (pt.x >= v.l - 1e-3 && pt.x <= v.r + 1e-3 && pt.y >= v.b - 1e-3 && pt.y <= v.t + 1e-3) ++inside;
  EXPECT_GT(inside, 8);
  // The total can exceed the inside count only if something was drawn outside the viewport, which
  // is where the labels go.
  EXPECT_GT(points_in(p), inside) << "axis labels around the frame";
}

TEST_F(BackgroundTest, AWindowOfOneColumnIsWidenedInsteadOfDividingByZero) {
  fixtures::ModelDescription d;
  d.cartesian = true;
  load_grid(d);
  // Set after load_grid(), which would restore the full window. First and last column are now the
  // same, so the window would have no width to divide by.
  modd_dim1::NISUP = modd_dim1::NIINF = 4;
  const auto out = fixtures::output_of([] {
    const Rect w = zephlot::horizontal_window();
    // A non-fatal check works inside the lambda. An ASSERT would leave only the lambda and let the
    // test go on.
    EXPECT_FLOAT_EQ(w.r - w.l, 10000.f);
  });
  // The widening is announced in exactly one line of output.
  EXPECT_EQ(out.size(), 1u);
}

}  // namespace
