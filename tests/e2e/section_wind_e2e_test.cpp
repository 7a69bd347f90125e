// Whole runs of the wind on an oblique vertical section, read back from the
// clear-text view of the metafile and from FICVAL: the wind turned to the
// section's axes (the along-section wind with the vertical wind) drawn as
// arrows and as streamlines in the direction of the turned wind, the
// horizontal components listed with the values of the file's wind at the
// section points, the direction stars in the colours of the directions
// turned to geographic north, and the arrows of the section-position map
// that closes a series of horizontal winds along a section.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"

using e2e::E2E;

namespace {

using ctxt::Point;
constexpr double kPi = std::numbers::pi;
constexpr int kNi = 16, kNj = 12;
// The section: from the mass point (3, 3) of the grid, NLMAX points.
constexpr int kNlmax = 8;

fixtures::ModelDescription description(bool cartesian) {
  fixtures::ModelDescription d;
  d.base = "wind";
  d.nimax = kNi, d.njmax = kNj, d.nkmax = 4;
  d.cartesian = cartesian;
  d.hill.height = 0.;  // flat ground: every level in the vertical range of the first point
  return d;
}

// A uniform wind U, V and vertical wind W (group WM on the w points).
void write_uniform_wind(double u, double v, double w) {
  fixtures::ModelDescription d = description(true);
  for (fixtures::Group &g : d.groups)
    for (fixtures::Process &p : g.processes) {
      if (g.name == "UM" && p.title == "UM") p.value = [u](const fixtures::Point &) { return u; };
      if (g.name == "VM" && p.title == "VM") p.value = [v](const fixtures::Point &) { return v; };
    }
  d.groups.push_back(fixtures::cart_group(
      "WM", {fixtures::Process{"WM", "m/s", "VERTICAL WIND", 4, [w](const fixtures::Point &) { return w; }}}));
  fixtures::write_model_file(d);
}

struct Arrow {
  Point tail, tip;
  double dx() const { return tip.x - tail.x; }
  double dy() const { return tip.y - tail.y; }
};
std::vector<Arrow> arrows_of(const ctxt::Picture &pic, double above) {
  std::vector<Arrow> out;
  for (const auto &p : ctxt::arrows(pic, above)) out.push_back({p[0], p[3]});
  return out;
}

std::string section(int angle, int i0 = 3) {
  return "NIDEBCOU=" + std::to_string(i0) + " NJDEBCOU=3 NLMAX=" + std::to_string(kNlmax) +
         " NLANGLE=" + std::to_string(angle) + "\n";
}
// A viewport that leaves room round the plot for whole arrows.
const std::string kStart = "_FILE1_'wind'\nLDATFILE=F\nLVPTVUSER=T XVPTVL=0.25 XVPTVR=0.75 XVPTVB=0.25 XVPTVT=0.75\n";

TEST_F(E2E, TheWindAlongAnObliqueSectionIsTurnedToItsAxesAsArrowsAndStreamlines) {
  const double u = 8., v = 6., w = 0.5;
  write_uniform_wind(u, v, w);
  struct Case {
    int angle, i0;  // towards the north-east from column 3, the north-west from 14
  };
  for (const Case &c : {Case{30, 3}, Case{150, 14}}) {
    SCOPED_TRACE(c.angle);
    const double a = c.angle * kPi / 180.;
    const double along = u * std::cos(a) + v * std::sin(a);
    // Without the stretch of the vertical part, the arrows and the
    // streamlines go the way of (along-section wind, vertical wind).
    const e2e::Run run = e2e::run_zephlot(kStart + section(c.angle, c.i0) + "LDILW=F\nLEGVECT=F\nULMWM_CV__T_3600\n"
                                          "LSTREAM=T\nULMWM_CV__T_3600\nQUIT\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto pictures = ctxt::pictures(run.gmeta.string());
    ASSERT_EQ(pictures.size(), 2u);
    const auto arrows = arrows_of(pictures[0], 0.2);
    // Every section point on the four model levels.
    EXPECT_EQ(arrows.size(), static_cast<std::size_t>(kNlmax * 4)) << run.output;
    for (const Arrow &arrow : arrows) {
      EXPECT_EQ(arrow.dx() > 0., along > 0.) << "the sign of the wind along the section";
      EXPECT_NEAR(arrow.dy() / arrow.dx(), w / along, 0.03 * std::abs(w / along));
    }
    // The streamlines: straight, of the same slope, inside the plot.
    int pieces = 0;
    for (const auto &line : pictures[1].polylines) {
      if (line.size() < 8) continue;  // arrowheads, axes, ticks
      for (std::size_t k = 1; k < line.size(); ++k) {
        const double dx = line[k].x - line[k - 1].x, dy = line[k].y - line[k - 1].y;
        const double mx = 0.5 * (line[k].x + line[k - 1].x), my = 0.5 * (line[k].y + line[k - 1].y);
        if (std::hypot(dx, dy) < 3e-3 || mx < 0.26 || mx > 0.74 || my < 0.26 || my > 0.74) continue;
        ++pieces;
        // The same line, whichever way it is drawn.
        EXPECT_NEAR(std::remainder(std::atan2(dy, dx) - std::atan2(w, along), kPi), 0., 0.03);
      }
    }
    EXPECT_GT(pieces, 20);
  }
}

// A strong wind runs the arrows past the right edge of the plot: each
// arrow of a horizontal section and a vertical section is drawn clipped to
// the plot, and some reach past it. On a time-height section (three times,
// where the section image itself draws without clipping) the last time
// stands on the plot's right side: the arrows are clipped to the plot on
// its other sides and run on over the right margin to the picture's edge.
TEST_F(E2E, TheArrowsOfTheWindAreClippedToThePlot) {
  write_uniform_wind(30., 0., 0.5);
  struct Case {
    const char *request;
    bool to_the_edge;  // clipped at the picture's right edge
  };
  for (const Case &r : {Case{"UMVM_K_2_T_3600", false}, Case{"ULMWM_CV__T_3600", false},
                        Case{"THM_PVT__T_3600_TO_10800_ON_UMVM_PVT__T_3600_TO_10800", true}}) {
    const char *request = r.request;
    SCOPED_TRACE(request);
    const e2e::Run run = e2e::run_zephlot("_FILE1_'wind'\nLDATFILE=F\n" + section(0) + "PROFILE=4 XVRL=0.6\n" +
                                          request + "\nQUIT\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto pictures = ctxt::pictures(run.gmeta.string());
    ASSERT_EQ(pictures.size(), 1u) << run.output;
    const ctxt::Picture &pic = pictures[0];
    int arrows = 0, beyond = 0;
    for (std::size_t k = 0; k < pic.polylines.size(); ++k) {
      const auto &p = pic.polylines[k];
      // An arrow of the field: six points from a tail inside the plot.
      const ctxt::Clip &c = pic.line_clips[k];
      if (p.size() != 6 || p[1].x != p[5].x || p[1].y != p[5].y || p[0].y < 0.15 || p[0].y > 0.92) continue;
      ++arrows;
      EXPECT_TRUE(c.on) << "arrow from " << p[0].x << "," << p[0].y;
      if (r.to_the_edge) {
        EXPECT_NEAR(c.hi.x, 1., 1e-4);
        EXPECT_LT(c.hi.y, 0.95);
      } else {
        EXPECT_LT(c.hi.x, 0.95);
      }
      // Past the plot's right side (0.9 without a viewport of the user's).
      const double right = r.to_the_edge ? 0.9 : c.hi.x;
      for (const Point &q : p) beyond += q.x > right + 1e-3 ? 1 : 0;
    }
    EXPECT_GT(arrows, 3);
    EXPECT_GT(beyond, 0);
  }
}

// The rotation of the conformal sample: U, V at a point.
struct Wind {
  double u, v;
};

TEST_F(E2E, TheHorizontalWindOfASectionIsListedAndDrawnAsDirectionStars) {
  fixtures::ModelDescription d = description(false);
  const fixtures::Rotation r = fixtures::domain_rotation(d);
  fixtures::use_rotation(d, r);
  fixtures::write_model_file(d);
  const int angle = 30;
  const e2e::Run run =
      e2e::run_zephlot(kStart + section(angle) + "LPRINT=T\nUMVM_CV__T_3600\nDIRUMVM_CV__T_3600\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  // The section points: from the mass point (3, 3), steps of
  // dx |cos a| + dy |sin a| along the angle.
  const double a = angle * kPi / 180.;
  const double step = d.dx * std::abs(std::cos(a)) + d.dy * std::abs(std::sin(a));
  auto point = [&](int p) {
    fixtures::Point q;
    q.x = fixtures::grid_x(d, 1, 3) + (p - 1) * step * std::cos(a);
    q.y = fixtures::grid_y(d, 1, 3) + (p - 1) * step * std::sin(a);
    return q;
  };
  // FICVAL: the header, the section line, then U and V of the physical
  // levels equal to the file's wind at the section points.
  const auto values = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  ASSERT_GT(values.size(), 10u);
  EXPECT_EQ(values[0].rfind("CV  G:UMVM", 0), 0u) << values[0];
  EXPECT_EQ(values[2], "nidebcou   3 njdebcou   3 nlmax    8 nlangle  30 iku   6    iter  2");
  int checked = 0;
  for (const char *component : {" U Component ", " V Component "}) {
    const bool is_u = component[1] == 'U';
    for (std::size_t n = 0; n + 8 < values.size(); ++n) {
      if (values[n].find(component) == std::string::npos) continue;
      std::istringstream head(values[n + 1].substr(9));
      std::vector<int> columns;
      for (int c; head >> c;) columns.push_back(c);
      for (int row = 0; row < 6; ++row) {
        const std::string &line = values[n + 3 + row];
        const int k = std::stoi(line.substr(0, 4));
        if (k < 2 || k > 5) continue;  // below the ground, above the top
        for (std::size_t c = 0; c < columns.size(); ++c) {
          const double listed = std::stod(line.substr(5 + 15 * c, 15));
          const fixtures::Point q = point(columns[c]);
          const double want = is_u ? fixtures::rotation_u(r, q) : fixtures::rotation_v(r, q);
          EXPECT_NEAR(listed, want, 1e-3 + 1e-4 * std::abs(want)) << component << " point " << columns[c];
          ++checked;
        }
      }
    }
  }
  EXPECT_EQ(checked, 2 * kNlmax * 4);
  // The direction stars: on the second picture, one star (three markers)
  // per section point and level, in the colour of the direction the wind
  // blows from, turned to geographic north at the point; the key after.
  const auto pictures = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pictures.size(), 2u);
  std::vector<int> colours;
  for (const auto &m : pictures[1].markers)
    for (std::size_t k = 0; k < m.points.size(); ++k) colours.push_back(m.colour);
  ASSERT_EQ(colours.size(), static_cast<std::size_t>(3 * (kNlmax * 4 + 13 * 6)));
  const int sector[] = {4, 88, 79, 7, 52, 25, 2, 20, 24, 3, 124, 5, 4};
  std::multiset<int> want, got(colours.begin(), colours.begin() + 3 * kNlmax * 4);
  for (int p = 1; p <= kNlmax; ++p) {
    const fixtures::Point q = point(p);
    double lat = 0., lon = 0.;
    fixtures::latlon(d, q.x, q.y, lat, lon);
    double dir = std::atan2(fixtures::rotation_v(r, q), fixtures::rotation_u(r, q)) * 180. / kPi -
                 ((lon - d.lon0) * d.rpk - d.beta) + 90.;
    if (dir < 0.) dir += 360.;
    else if (dir > 360.) dir -= 360.;
    dir = 360. - dir;
    for (int k = 0; k < 4 * 3; ++k) want.insert(sector[std::min(12, static_cast<int>(std::fmod(dir + 15., 360.) / 30.))]);
  }
  EXPECT_EQ(got, want);
}

TEST_F(E2E, TheSectionPositionMapDrawsTheWindAlongTheSectionAsArrows) {
  fixtures::ModelDescription d = description(true);
  const fixtures::Rotation r = fixtures::domain_rotation(d);
  fixtures::use_rotation(d, r);
  fixtures::write_model_file(d);
  const e2e::Run run =
      e2e::run_zephlot("_FILE1_'wind'\nLDATFILE=F\n" + section(30) + "LTRACECV=T\nLPRINT=T\nUMVM_K_3_CV__T_3600\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " Echelleph YLABEL 20 M/S").size(), 1u);
  // One picture: the map, with an arrow of (U, V) at each section point,
  // 64 metacode units per m/s (5120 / 80).
  const auto pictures = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pictures.size(), 1u);
  const auto values = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  const auto head = std::find_if(values.begin(), values.end(), [](const std::string &l) { return l.rfind("CLOSF  G:UMVM", 0) == 0; });
  ASSERT_NE(head, values.end());
  EXPECT_NE(head->find("NBVAL:    8"), std::string::npos) << *head;
  // The listed winds, and an arrow of each on the map.
  int found = 0;
  for (auto l = head; l != values.end(); ++l) {
    if (l->size() < 70 || l->find("E+") == std::string::npos || !std::isdigit(static_cast<unsigned char>((*l)[4]))) continue;
    const double u = std::stod(l->substr(5, 17)), v = std::stod(l->substr(22, 17));
    bool drawn = false;
    for (const auto &line : pictures[0].polylines)
      if (line.size() >= 2 && std::abs((line[1].x - line[0].x) * 32767. - 64. * u) < 1.5 &&
          std::abs((line[1].y - line[0].y) * 32767. - 64. * v) < 1.5)
        drawn = true;
    EXPECT_TRUE(drawn) << *l;
    ++found;
  }
  EXPECT_EQ(found, kNlmax);
}

// A section cut to one point at the edge of the domain has an empty
// window: the wind picture is refused before the package is given the
// window, as the scalar picture is (it used to reach GKS: error -113),
// and the next picture is drawn.
TEST_F(E2E, AWindSectionOfOnePointIsRefusedBeforeItsWindowIsSet) {
  write_uniform_wind(5., 0., 0.5);
  for (const char *request : {"UMVM_CV_", "ULMWM_CV_", "THM_CV__ON_ULMWM_CV_"}) {
    SCOPED_TRACE(request);
    const e2e::Run run = e2e::run_zephlot("_FILE1_'wind'\nLDATFILE=F\nNIDEBCOU=5 NJDEBCOU=" + std::to_string(kNj + 1) +
                                          " NLMAX=3 NLANGLE=90\n" + request +
                                          "\nNIDEBCOU=3 NJDEBCOU=3 NLMAX=8 NLANGLE=30\nULMWM_CV__T_3600\nQUIT\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(e2e::lines_with(run.lines, "GKS ERROR").empty()) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, " ; dessin abandonne").size(), 1u) << run.output;
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << "the next section is drawn";
    EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    for (const auto &j : run.journals) std::filesystem::remove(j);
    std::filesystem::remove("gmeta");
  }
}

}  // namespace
