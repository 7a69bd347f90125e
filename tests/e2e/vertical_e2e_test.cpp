// Whole runs of vertical cross-sections on conformal and Cartesian fixture
// files: an oblique section in one frame, sections along grid lines, times
// and superposed parts, the log-pressure ordinate, the values listed in
// FICVAL against the fixture's analytic field interpolated along the line,
// the shortening of a section in each direction, an origin outside the
// domain that abandons only its directive, colour areas and typed contour
// levels replayed from the journal, and the section traces drawn after.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"

using e2e::E2E;

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A 12 x 10 x 4 file "run1" of the default groups, and THP, the
// potential temperature on the physical points only.
fixtures::ModelDescription write_run1(bool cartesian) {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = 12, d.njmax = 10, d.nkmax = 4;
  d.cartesian = cartesian;
  fixtures::Group physical = fixtures::cart_group("THP", {fixtures::theta_process()});
  physical.box = {2, 2, 0, 13, 11, 0};
  d.groups.push_back(physical);
  fixtures::write_model_file(d);
  return d;
}

const char *kind(bool cartesian) { return cartesian ? " (cartesien)" : " (conforme)"; }

// The blocks of values of a FICVAL listing starting at line FROM: the
// column numbers of each block ("  K  I->" or "  K  X->") and its rows of
// a level number and values. TABLE(k)[i] is the value at column i, level k.
using Table = std::map<int, std::map<int, double>>;
Table blocks(const Lines &lines, std::size_t from, const char *columns_mark, std::size_t &end) {
  Table t;
  std::vector<int> columns;
  std::size_t n = from;
  for (; n < lines.size(); ++n) {
    const std::string &l = lines[n];
    if (l.rfind("CV ", 0) == 0 && n > from) break;
    if (l.find(columns_mark) != std::string::npos) {
      columns.clear();
      std::istringstream in(l.substr(l.find("->") + 2));
      for (int c; in >> c;) columns.push_back(c);
      continue;
    }
    if (columns.empty() || l.size() < 5 || l[0] == '.' || l[1] == '*') continue;
    std::istringstream in(l);
    int k = 0;
    if (!(in >> k)) continue;
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    if (v.size() != columns.size()) {
      columns.clear();
      continue;
    }
    for (std::size_t c = 0; c < v.size(); ++c) t[k][columns[c]] = v[c];
  }
  end = n;
  return t;
}

// The points of a section from the mass point (I, J) by ANGLE degrees, N
// points, on a grid of uniform mesh D: each step is the mesh's diagonal
// projected on the direction.
struct Point {
  double x, y, distance;
};
std::vector<Point> section_points(const fixtures::ModelDescription &d, int i, int j, int angle, int n) {
  const double a = angle * 3.1415927 / 180., c = angle == 90 || angle == 270 ? 0. : std::cos(a),
               s = angle == 0 || angle == 180 ? 0. : std::sin(a);
  const double step = std::abs(d.dx * c) + std::abs(d.dy * s);
  std::vector<Point> p;
  for (int m = 0; m < n; ++m)
    p.push_back({fixtures::grid_x(d, 1, i) + m * step * c, fixtures::grid_y(d, 1, j) + m * step * s, m * step});
  return p;
}

// Bilinear interpolation at (X, Y) of F(i, j) on the mass points.
template <class F>
double bilinear(const fixtures::ModelDescription &d, double x, double y, F f) {
  int i = 1, j = 1;
  while (fixtures::grid_x(d, 1, i + 1) < x) ++i;
  while (fixtures::grid_y(d, 1, j + 1) < y) ++j;
  const double x0 = fixtures::grid_x(d, 1, i), x1 = fixtures::grid_x(d, 1, i + 1);
  const double y0 = fixtures::grid_y(d, 1, j), y1 = fixtures::grid_y(d, 1, j + 1);
  const double a = (x - x0) / (x1 - x0), b = (y - y0) / (y1 - y0);
  return (1 - a) * (1 - b) * f(i, j) + (1 - a) * b * f(i, j + 1) + a * (1 - b) * f(i + 1, j) + a * b * f(i + 1, j + 1);
}

// Empties the working directory between the cases of one test, so that
// each run finds only its own journal, values file and metafile.
void clear_directory() {
  for (const auto &f : fs::directory_iterator(".")) fs::remove_all(f.path());
}

std::size_t find_line(const Lines &lines, const std::string &start, std::size_t from = 0) {
  for (std::size_t n = from; n < lines.size(); ++n)
    if (lines[n].rfind(start, 0) == 0) return n;
  return lines.size();
}

// One frame for an oblique section, on both kinds of grid; the contour
// lines and the ground are drawn.
TEST_F(E2E, AnObliqueSectionDrawsOneFrame) {
  for (const bool cartesian : {false, true}) {
    SCOPED_TRACE(kind(cartesian));
    clear_directory();
    write_run1(cartesian);
    const std::string input = "_FILE1_'run1'\nNIDEBCOU=3 NJDEBCOU=3 NLMAX=10 NLANGLE=30\nTHM_CV__T_3600\nQUIT\n";
    const e2e::Run run = e2e::run_zephlot(input);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    ASSERT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
    const auto pictures = ctxt::pictures(run.gmeta.string());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_GT(pictures[0].polylines.size(), 50u) << "isolines, axes, ground and its hatching";
    // The ground under the hill hatched: segments at 45 degrees in the
    // lower part of the plot.
    int hatching = 0;
    for (const auto &l : pictures[0].polylines)
      if (l.size() == 2) {
        const double dx = l[1].x - l[0].x, dy = l[1].y - l[0].y;
        if (std::abs(std::abs(dx) - std::abs(dy)) < 1e-3 && std::abs(dx) > 1e-3 && dx * dy > 0. && l[0].y < 0.5)
          ++hatching;
      }
    EXPECT_GE(hatching, 3) << "hatched ground";
    // The isolines carry labels: values of the potential temperature.
    int labels = 0;
    for (const ctxt::Text &t : pictures[0].texts) {
      const double v = std::atof(t.string.c_str());
      if (v > 280. && v < 320.) ++labels;
    }
    EXPECT_GE(labels, 3) << "labelled isolines";
    EXPECT_EQ(run.journal(), input);
  }
}

// The values listed with LPRINT and LPRINTXY: the header lines of the
// section, the field at each point and level equal to the fixture's field
// interpolated along the line, the levels below the ground and above the
// top missing; the abscissae, ground heights, latitudes and longitudes and
// the heights of the points.
TEST_F(E2E, TheValuesListedAreTheFieldInterpolatedAlongTheLine) {
  for (const bool cartesian : {false, true}) {
    SCOPED_TRACE(kind(cartesian));
    clear_directory();
    const fixtures::ModelDescription d = write_run1(cartesian);
    const e2e::Run run = e2e::run_zephlot(
        "_FILE1_'run1'\nNIDEBCOU=3 NJDEBCOU=3 NLMAX=8 NLANGLE=30\nLPRINT=T LPRINTXY=T\nTHM_CV__T_3600\nQUIT\n");
    ASSERT_FALSE(run.ficval.empty()) << run.output;
    const Lines f = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
    ASSERT_GE(f.size(), 4u);
    EXPECT_EQ(f[0], "CV  G:THM              P:THM                       T:   3600.s   (1-NLMAX,1-IKU)");
    EXPECT_EQ(f[1], "THM" + std::string(37, ' '));
    EXPECT_EQ(f[2], "nidebcou   3 njdebcou   3 nlmax    8 nlangle  30 iku   6    iter  2");
    std::size_t end = 0;
    const Table values = blocks(f, 0, "  K  I->", end);
    const fixtures::Group &thm = fixtures::group_named(d, "THM");
    const std::vector<Point> pts = section_points(d, 3, 3, 30, 8);
    ASSERT_EQ(values.size(), 6u);
    for (int p = 1; p <= 8; ++p) {
      EXPECT_EQ(values.at(1).at(p), 999.) << p;
      EXPECT_EQ(values.at(6).at(p), 999.) << p;
      for (int k = 2; k <= 5; ++k) {
        const double expected = bilinear(d, pts[p - 1].x, pts[p - 1].y,
                                         [&](int i, int j) { return fixtures::group_value(d, thm, i, j, k, 1, 1, 1); });
        EXPECT_NEAR(values.at(k).at(p), expected, 2e-3) << "point " << p << " level " << k;
      }
    }
    // The coordinate listing.
    const std::size_t xy = find_line(f, "CV XZ G:THM", end);
    ASSERT_LT(xy + 3, f.size());
    EXPECT_EQ(f[xy], "CV XZ G:THM              P:THM                       T:   3600.s (1-NLMAX,1-IKU)");
    EXPECT_EQ(f[xy + 2], f[2]);
    EXPECT_EQ(f[xy + 3], cartesian ? " *****************************************"
                                   : " ******************************************************************");
    for (int p = 1; p <= 8; ++p) {
      std::istringstream in(f[xy + 5 + p].substr(5));
      int n = 0;
      double x = 0., ground = 0.;
      in >> n >> x >> ground;
      EXPECT_EQ(n, p);
      EXPECT_NEAR(x, pts[p - 1].distance, 0.5) << p;
      EXPECT_NEAR(ground,
                  bilinear(d, pts[p - 1].x, pts[p - 1].y,
                           [&](int i, int j) {
                             return fixtures::orography(d, fixtures::grid_x(d, 1, i), fixtures::grid_y(d, 1, j));
                           }),
                  0.05)
          << p;
      if (!cartesian) {
        double la = 0., lo = 0., ela = 0., elo = 0.;
        in >> la >> lo;
        fixtures::latlon(d, pts[p - 1].x, pts[p - 1].y, ela, elo);
        EXPECT_NEAR(la, ela, 2e-4) << p;
        EXPECT_NEAR(lo, elo, 2e-4) << p;
      }
    }
    const Table heights = blocks(f, xy, "  K  X->", end);
    for (int p = 1; p <= 8; ++p)
      for (int k = 2; k <= 5; ++k)
        EXPECT_NEAR(heights.at(k).at(p),
                    bilinear(d, pts[p - 1].x, pts[p - 1].y,
                             [&](int i, int j) { return fixtures::height(d, 1, i, j, k); }),
                    0.5)
            << "point " << p << " level " << k;
  }
}

// Sections along a grid row (x-z) and a grid column (y-z): the points are
// grid points, so the values listed are the fixture's values there.
TEST_F(E2E, SectionsAlongGridLinesListTheValuesOfTheirGridPoints) {
  struct Case {
    const char *settings;
    int i, j, di, dj, n;
  };
  const Case cases[] = {{"NIDEBCOU=2 NJDEBCOU=4 NLMAX=6 NLANGLE=0", 2, 4, 1, 0, 6},
                        {"NIDEBCOU=5 NJDEBCOU=2 NLMAX=5 NLANGLE=90", 5, 2, 0, 1, 5}};
  for (const bool cartesian : {false, true})
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.settings) + kind(cartesian));
      clear_directory();
      const fixtures::ModelDescription d = write_run1(cartesian);
      const e2e::Run run =
          e2e::run_zephlot(std::string("_FILE1_'run1'\n") + c.settings + "\nLPRINT=T\nUM_CV__T_7200\nQUIT\n");
      EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
      const Lines f = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
      std::size_t end = 0;
      const Table values = blocks(f, 0, "  K  I->", end);
      const fixtures::Group &um = fixtures::group_named(d, "UM");
      ASSERT_EQ(values.size(), 6u);
      for (int p = 1; p <= c.n; ++p)
        for (int k = 2; k <= 5; ++k)
          EXPECT_NEAR(values.at(k).at(p),
                      fixtures::group_value(d, um, c.i + c.di * (p - 1), c.j + c.dj * (p - 1), k, 2, 1, 1), 1e-4)
              << p << " " << k;
    }
}

// One frame per time, one frame for superposed parts, the log-pressure
// ordinate, on both kinds of grid.
TEST_F(E2E, TimesSuperposedPartsAndThePressureOrdinate) {
  struct Case {
    const char *request;
    int frames;
    const char *said;  // a line of the run, or empty
  };
  const Case cases[] = {
      {"THM_CV__T_3600,10800", 2, ""},
      {"THM_CV__T_3600_TO_10800_BY_3600", 3, ""},
      {"THM_CV__T_3600_ON_UM_CV__T_3600", 1, ""},
      {"LPRESY=T XPMIN=1000 XPMAX=500\nTHM_CV__T_3600", 1, " ** PRECOU Remplacement volontaire de XZZ par XPRES"},
      {"LPRESY=T XHMIN=1000 XHMAX=600\nTHM_CV__T_3600", 1, " **axelogpres PHMIN,PHMAX "},
      {"LCOLAREA=T\nTHM_CV__T_3600", 1, " Col: MAP 1 6 5 "},
      {"LHACH1=T\nTHM_CV__T_3600", 1, " Hach: MAP 1 6 5 "},
  };
  for (const bool cartesian : {false, true})
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.request) + kind(cartesian));
      clear_directory();
      write_run1(cartesian);
      const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'run1'\nNIDEBCOU=3 NJDEBCOU=3 NLMAX=8 NLANGLE=30\n") +
                                            c.request + "\nQUIT\n");
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(e2e::metafile_frames(run.gmeta), c.frames) << run.output;
      EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
      if (*c.said) {
        EXPECT_FALSE(e2e::lines_with(run.lines, c.said).empty()) << run.output;
      }
    }
}

// A section that leaves the window in each direction is shortened with its
// message; the points kept are those inside; a field on the physical
// points only keeps the point on its last column.
TEST_F(E2E, ASectionLeavingTheWindowIsShortenedInEachDirection) {
  struct Case {
    const char *group, *settings, *message;
    int kept;
  };
  const Case cases[] = {
      {"THM", "NIDEBCOU=10 NJDEBCOU=5 NLMAX=20 NLANGLE=0", "X boundary reached after            5 points.", 4},
      {"THM", "NIDEBCOU=5 NJDEBCOU=5 NLMAX=20 NLANGLE=180", "X boundary reached after            5 points.", 4},
      {"THM", "NIDEBCOU=5 NJDEBCOU=8 NLMAX=20 NLANGLE=90", "Y  boundary reached after            5 points.", 4},
      {"THM", "NIDEBCOU=5 NJDEBCOU=4 NLMAX=20 NLANGLE=270", "Y  boundary reached after            4 points.", 3},
      {"THP", "NIDEBCOU=10 NJDEBCOU=5 NLMAX=20 NLANGLE=0", " Out of TRACE window, X limit reached after            4 points.", 4},
      {"THP", "NIDEBCOU=10 NJDEBCOU=5 NLMAX=20 NLANGLE=90", " Out of TRACE window, Y limit reached  after           7 points.", 7},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.settings);
    clear_directory();
    write_run1(false);
    const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'run1'\n") + c.settings + "\nLPRINT=T\n" + c.group +
                                          "_CV__T_3600\nQUIT\n");
    EXPECT_EQ(e2e::lines_with(run.lines, c.message).size(), 1u) << run.output;
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
    const Lines f = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
    ASSERT_GE(f.size(), 3u);
    EXPECT_NE(f[2].find(" nlmax" + std::string(5 - std::to_string(c.kept).size(), ' ') + std::to_string(c.kept)),
              std::string::npos)
        << f[2];
  }
}

// An origin outside the domain says why and abandons its directive: the
// run goes on with the next one, ends normally, and the metafile holds the
// picture of that next directive.
TEST_F(E2E, AnOriginOutsideTheDomainAbandonsOnlyItsDirective) {
  write_run1(false);
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\nNIDEBCOU=40 NJDEBCOU=60 NLMAX=8 NLANGLE=30\nTHM_CV__T_3600\n"
      "NIDEBCOU=3 NJDEBCOU=3\nTHM_CV__T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0);
  const Lines expected = {" NIDEBCOU EN DEHORS DES LIMITES en X ", " NJDEBCOU EN DEHORS DES LIMITES en Y ",
                          " -> DIRECTIVE ABANDONNEE : REDEFINISSEZ L' ORIGINE DE LA COUPE "};
  Lines said;
  for (const std::string &l : run.lines)
    for (const std::string &e : expected)
      if (l.find(e) != std::string::npos) said.push_back(e);
  EXPECT_EQ(said, expected);
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "VALEURS DES PARAMETRES DE DEFINITION DE LA COUPE").size(), 2u)
      << "the next section is read and drawn";
  EXPECT_EQ(e2e::lines_with(run.lines, " QUIT").size(), 1u) << "the last directive is read";
}

// Colour areas with their label bar, and contour levels typed at the
// terminal (NIMNMX=2 without a list) with colours typed for the areas:
// every answer goes to the journal, and the journal fed back draws the
// same metafile.
TEST_F(E2E, TypedLevelsAndColoursOfASectionAreReplayedToTheSameMetafile) {
  write_run1(false);
  const std::string input =
      "_FILE1_'run1'\nLDATFILE=F\nNIDEBCOU=3 NJDEBCOU=3 NLMAX=8 NLANGLE=30\nNIMNMX=2\nLCOLAREA=T LCOLAREASEL=T\n"
      "THM_CV__T_3600\n290.\n292.\n294.\n9999.\n4\n3 5 7 9\nQUIT\n";
  const e2e::Run run = e2e::run_zephlot(input, {{"DIRCOL", "."}}, 30);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(e2e::lines_with(run.lines, " NIMNMX=2 . ABSENCE DE VALEURS DANS XISOLEV=").empty());
  const std::string journal = run.journal();
  EXPECT_NE(journal.find("290.\n292.\n294.\n9999.\n  4\n3   5   7   9\n"), std::string::npos) << journal;
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  const std::string dump = e2e::command_output("ctrans -d CTXT gmeta 2>/dev/null");
  const auto pictures = ctxt::pictures(run.gmeta.string());
  // The areas in the typed colours, and the label bar's boxes right of the
  // plot.
  std::map<int, int> fills;
  int bar = 0;
  for (const ctxt::Polygon &p : pictures.at(0).polygons) {
    if (p.style != "solid") continue;
    ++fills[p.fill];
    if (!p.points.empty() && p.points[0].x > 0.9) ++bar;
  }
  for (const int colour : {3, 5, 7, 9}) EXPECT_GT(fills[colour], 0) << colour;
  EXPECT_GE(bar, 4);

  fs::create_directory("replay");
  for (const char *f : {"run1.des", "run1.zdx"}) fs::copy_file(f, fs::path("replay") / f);
  fs::current_path("replay");
  const e2e::Run replay = e2e::run_zephlot(journal, {{"DIRCOL", "."}}, 30);
  EXPECT_EQ(replay.status, 0) << replay.output;
  EXPECT_EQ(e2e::command_output("ctrans -d CTXT gmeta 2>/dev/null"), dump) << "the same metafile";
  fs::current_path("..");
}

// The answers of a section's colour dialogue that cannot be used: a
// colour-table name that a path or a shell would interpret is refused and
// the default table kept (no command runs), and a count beyond the 300
// entries of the area tables abandons the picture with its message,
// leaving no frame; the session goes on with its next directive.
TEST_F(E2E, UnusableColourAnswersOfASectionAreRefused) {
  write_run1(false);
  fs::create_directory("tables");
  const e2e::Environment env{{"DIRCOL", fs::absolute("tables").string()}};
  const std::string start =
      "_FILE1_'run1'\nLDATFILE=F\nNIDEBCOU=3 NJDEBCOU=3 NLMAX=8 NLANGLE=30\nLCOLAREA=T LCOLAREASEL=T\n";
  e2e::Run run = e2e::run_zephlot(start + "LTABCOLDEF=F\nTHM_CV__T_3600\ntab;touch_x\n4\n3 5 7 9\nQUIT\n", env, 30);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "Nom de table de couleurs refuse").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "la table de couleurs par defaut est utilisee").size(), 1u);
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << "drawn in the default table";
  EXPECT_FALSE(fs::exists("touch_x"));

  for (const auto &j : run.journals) fs::remove(j);
  fs::remove("gmeta");
  run = e2e::run_zephlot(start + "THM_CV__T_3600\n301\nTHM_CV__T_3600\n4\n3 5 7 9\nQUIT\n", {}, 30);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " 301 indices annonces").size(), 1u) << run.output;
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << "the abandoned picture leaves no frame; the next section is drawn";
}

// With LTRACECV the section-position map follows the last section picture
// of the request, and the horizontal plot drawn next shows the section's
// trace (markers at its ends); without it, neither.
TEST_F(E2E, TheSectionTraceIsDrawnAfterTheSection) {
  for (const bool traced : {true, false}) {
    SCOPED_TRACE(traced ? "LTRACECV=T" : "LTRACECV=F");
    clear_directory();
    write_run1(false);
    const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'run1'\nLDATFILE=F\n") +
                                          (traced ? "LTRACECV=T\n" : "") +
                                          "NIDEBCOU=3 NJDEBCOU=3 NLMAX=8 NLANGLE=30\nTHM_CV__T_3600\nTHM_K_2_T_3600\nQUIT\n");
    EXPECT_EQ(run.status, 0);
    const auto pictures = ctxt::pictures(run.gmeta.string());
    ASSERT_EQ(pictures.size(), traced ? 3u : 2u) << run.output;
    std::size_t markers = 0;
    for (const ctxt::Markers &m : pictures.back().markers) markers += m.points.size();
    EXPECT_EQ(markers, traced ? 2u : 0u) << "the trace's ends on the horizontal plot";
    if (traced) {
      std::size_t map_markers = 0;
      for (const ctxt::Markers &m : pictures[1].markers) map_markers += m.points.size();
      EXPECT_GE(map_markers, 2u) << "the section-position map";
    }
  }
}

}  // namespace
