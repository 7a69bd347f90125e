// Whole runs of the horizontal wind pictures on files whose wind is a
// solid-body rotation about the middle of the domain (U = -w (y - yc),
// V = w (x - xc)), read back from the clear-text view of the metafile:
// arrows whose directions and lengths follow the wind, with the minimum and
// reference arrows; the vectors above a negative high cutoff with
// LVSUPSCA; streamlines running round the centre; the wind
// direction as coloured stars with its key and its listing in FICVAL, the
// directions turned from the grid's axes to geographic north on a
// conformal grid; the speed and the direction at a level, as images and as
// curves along a section line; the arrows at a level along a section line;
// a wind layer over a coloured field.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"

using e2e::E2E;

namespace {

using ctxt::Point;

constexpr double kPi = std::numbers::pi;
// Plot window: the physical points of a 12 x 9 grid.
constexpr int kNi = 12, kNj = 9;

struct WindFile {
  fixtures::ModelDescription desc;
  fixtures::Rotation rotation;
};

WindFile write_wind_file(bool cartesian) {
  WindFile f;
  f.desc.base = "wind";
  f.desc.nimax = kNi, f.desc.njmax = kNj, f.desc.nkmax = 4;
  f.desc.cartesian = cartesian;
  f.rotation = fixtures::domain_rotation(f.desc);
  fixtures::use_rotation(f.desc, f.rotation);
  fixtures::write_model_file(f.desc);
  return f;
}

// The analytic wind at mass point (I, J) of the window (grid indices I + 1,
// J + 1).
struct Wind {
  double u, v;
};
Wind wind_at(const WindFile &f, int i, int j) {
  fixtures::Point p;
  p.x = fixtures::grid_x(f.desc, 1, i + 1);
  p.y = fixtures::grid_y(f.desc, 1, j + 1);
  return {fixtures::rotation_u(f.rotation, p), fixtures::rotation_v(f.rotation, p)};
}

// An arrow of the package: tail, shaft end, head, tip, head, shaft end.
struct Arrow {
  Point tail, tip;
  int colour = 1;
  double dx() const { return tip.x - tail.x; }
  double dy() const { return tip.y - tail.y; }
  double length() const { return std::hypot(dx(), dy()); }
};
std::vector<Arrow> arrows_of(const ctxt::Picture &pic) {
  std::vector<Arrow> out;
  for (std::size_t k = 0; k < pic.polylines.size(); ++k) {
    const auto &p = pic.polylines[k];
    if (p.size() == 6 && p[1].x == p[5].x && p[1].y == p[5].y) out.push_back({p[0], p[3], pic.line_colours[k]});
  }
  return out;
}

// The arrows of the plot (not those of the minimum and reference arrows
// under it) by the window point they start from, on the lattice of their
// tails (found from them unless FIT is false: a picture of the same window
// where every point has its arrow gave it).
struct Lattice {
  double x0 = 0., x1 = 0., y0 = 0., y1 = 0.;
  Point at(double i, double j) const {
    return {x0 + (i - 1.) / (kNi - 1) * (x1 - x0), y0 + (j - 1.) / (kNj - 1) * (y1 - y0)};
  }
};
constexpr double kBelowPlot = 0.09;
std::map<std::pair<int, int>, Arrow> plot_arrows(const std::vector<Arrow> &all, Lattice &lattice, bool fit = true) {
  std::vector<Arrow> plot;
  for (const Arrow &a : all)
    if (a.tail.y > kBelowPlot) plot.push_back(a);
  std::map<std::pair<int, int>, Arrow> out;
  if (plot.empty()) return out;
  if (fit) {
    lattice = {1e9, -1e9, 1e9, -1e9};
    for (const Arrow &a : plot) {
      lattice.x0 = std::min(lattice.x0, a.tail.x), lattice.x1 = std::max(lattice.x1, a.tail.x);
      lattice.y0 = std::min(lattice.y0, a.tail.y), lattice.y1 = std::max(lattice.y1, a.tail.y);
    }
  }
  for (const Arrow &a : plot) {
    const int i = 1 + static_cast<int>(std::lround((a.tail.x - lattice.x0) / (lattice.x1 - lattice.x0) * (kNi - 1)));
    const int j = 1 + static_cast<int>(std::lround((a.tail.y - lattice.y0) / (lattice.y1 - lattice.y0) * (kNj - 1)));
    out[{i, j}] = a;
  }
  return out;
}

double degrees(double a) { return a * 180. / kPi; }
// Difference of two angles in degrees, within -180 to 180.
double angle_between(double a, double b) { return std::remainder(a - b, 360.); }

const std::string kStart = "_FILE1_'wind'\nLDATFILE=F\n";

TEST_F(E2E, ArrowsFollowTheWindOnBothGridsWithTheMinimumAndReferenceArrows) {
  for (const bool cartesian : {false, true}) {
    SCOPED_TRACE(cartesian ? "Cartesian" : "conformal");
    const WindFile f = write_wind_file(cartesian);
    const e2e::Run run = e2e::run_zephlot(kStart + "UMVM_K_2_T_3600\nQUIT\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, " **imagev AV VVINIT ").size(), 1u);
    const auto pictures = ctxt::pictures(run.gmeta.string());
    ASSERT_EQ(pictures.size(), 1u);
    const auto all = arrows_of(pictures[0]);
    Lattice lattice;
    const auto plot = plot_arrows(all, lattice);
    // Every point of the window has its arrow (the wind is nowhere calm).
    ASSERT_EQ(plot.size(), static_cast<std::size_t>(kNi * kNj));
    // Direction of the wind along the grid's axes, whatever the grid: the
    // conformal plane is the map's plane; one length per m/s.
    double scale = 0., longest = 0.;
    for (const auto &[ij, a] : plot) {
      const Wind w = wind_at(f, ij.first, ij.second);
      const double speed = std::hypot(w.u, w.v);
      EXPECT_NEAR(angle_between(degrees(std::atan2(a.dy(), a.dx())), degrees(std::atan2(w.v, w.u))), 0., 1.5)
          << ij.first << "," << ij.second;
      if (scale == 0.) scale = a.length() / speed;
      EXPECT_NEAR(a.length() / speed, scale, 0.03 * scale) << ij.first << "," << ij.second;
      longest = std::max(longest, a.length());
    }
    // Under the plot, left: the minimum arrow, then the reference arrow, as
    // long as the longest one (the reference is the largest wind), both
    // pointing right.
    std::vector<Arrow> legend;
    for (const Arrow &a : all)
      if (a.tail.y <= kBelowPlot) legend.push_back(a);
    ASSERT_EQ(legend.size(), 2u);
    std::sort(legend.begin(), legend.end(), [](const Arrow &a, const Arrow &b) { return a.tail.x < b.tail.x; });
    EXPECT_LT(legend[0].tail.x, 0.1);
    EXPECT_GT(legend[1].tail.x, 0.14);
    EXPECT_NEAR(legend[1].length(), longest, 0.003);
    for (const Arrow &a : legend) EXPECT_NEAR(a.dy(), 0., 1e-4);
  }
}

TEST_F(E2E, ArrowsAboveANegativeHighCutoffOnlyWithLvsupsca) {
  const WindFile f = write_wind_file(false);
  // The largest wind of the window, and a cutoff of half of it.
  double largest = 0.;
  for (int i = 1; i <= kNi; ++i)
    for (int j = 1; j <= kNj; ++j) largest = std::max(largest, std::hypot(wind_at(f, i, j).u, wind_at(f, i, j).v));
  const double cutoff = 0.6 * largest;
  // A viewport that leaves room round the plot for the arrows longer than
  // the reference.
  const std::string settings =
      "XVHC=-" + std::to_string(cutoff) + "\nLVPTUSER=T\nXVPTL=0.25\nXVPTR=0.75\nXVPTB=0.25\nXVPTT=0.75\n";
  const e2e::Run run = e2e::run_zephlot(kStart + settings + "UMVM_K_2_T_3600\nLVSUPSCA=T\nUMVM_K_2_T_3600\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto pictures = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pictures.size(), 2u);
  int below = 0;
  for (int i = 1; i <= kNi; ++i)
    for (int j = 1; j <= kNj; ++j) below += std::hypot(wind_at(f, i, j).u, wind_at(f, i, j).v) <= cutoff;
  std::vector<double> scales;
  Lattice lattice;
  plot_arrows(arrows_of(pictures[1]), lattice);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "without LVSUPSCA" : "with LVSUPSCA");
    const auto plot = plot_arrows(arrows_of(pictures[k]), lattice, false);
    EXPECT_EQ(static_cast<int>(plot.size()), k == 0 ? below : kNi * kNj);
    double scale = 0.;
    for (const auto &[ij, a] : plot) {
      const Wind w = wind_at(f, ij.first, ij.second);
      if (scale == 0.) scale = a.length() / std::hypot(w.u, w.v);
      EXPECT_NEAR(a.length() / std::hypot(w.u, w.v), scale, 0.03 * scale);
    }
    scales.push_back(scale);
    // The reference arrow ("Scale") stands for the cutoff.
    std::vector<Arrow> legend;
    for (const Arrow &a : arrows_of(pictures[k]))
      if (a.tail.y <= kBelowPlot && a.tail.x > 0.14) legend.push_back(a);
    ASSERT_EQ(legend.size(), 1u);
    EXPECT_NEAR(legend[0].length(), cutoff * scale, 0.03 * cutoff * scale);
  }
  EXPECT_NEAR(scales[1], scales[0], 0.01 * scales[0]) << "the vectors above the cutoff keep the same scale";
}

TEST_F(E2E, StreamlinesRunAcrossTheRadiusOfTheRotation) {
  for (const bool cartesian : {false, true}) {
    SCOPED_TRACE(cartesian ? "Cartesian" : "conformal");
    const WindFile f = write_wind_file(cartesian);
    const e2e::Run run = e2e::run_zephlot(kStart + "LEGVECT=F\nUMVM_K_2_T_3600\nLSTREAM=T\nUMVM_K_2_T_3600\nQUIT\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto pictures = ctxt::pictures(run.gmeta.string());
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_TRUE(arrows_of(pictures[1]).empty()) << "no arrows with LSTREAM";
    // The centre on the plot, from the lattice of the arrows of the same
    // window.
    Lattice lattice;
    plot_arrows(arrows_of(pictures[0]), lattice);
    const double ci = 1. + (f.rotation.cx - fixtures::grid_x(f.desc, 1, 2)) /
                               (fixtures::grid_x(f.desc, 1, kNi + 1) - fixtures::grid_x(f.desc, 1, 2)) * (kNi - 1);
    const double cj = 1. + (f.rotation.cy - fixtures::grid_y(f.desc, 1, 2)) /
                               (fixtures::grid_y(f.desc, 1, kNj + 1) - fixtures::grid_y(f.desc, 1, 2)) * (kNj - 1);
    const Point centre = lattice.at(ci, cj);
    // Every piece of a streamline inside the plot runs across the radius
    // from the centre, as the wind does (away from the centre, where the
    // pieces are short against the radius); on the map the coast and the
    // latitude and longitude lines are no streamlines.
    int pieces = 0, across = 0;
    double worst = 0.;
    for (const auto &line : pictures[1].polylines) {
      if (line.size() < 12) continue;  // arrowheads, perimeter, ticks
      for (std::size_t k = 1; k < line.size(); ++k) {
        const Point &a = line[k - 1], &b = line[k];
        const double mx = 0.5 * (a.x + b.x) - centre.x, my = 0.5 * (a.y + b.y) - centre.y;
        const double sx = b.x - a.x, sy = b.y - a.y;
        const double r = std::hypot(mx, my), step = std::hypot(sx, sy);
        if (r < 0.08 || step < 2e-3 || mx + centre.x < lattice.x0 || mx + centre.x > lattice.x1 ||
            my + centre.y < lattice.y0 || my + centre.y > lattice.y1)
          continue;
        ++pieces;
        const double radial = std::abs(sx * mx + sy * my) / (step * r);  // sine of the angle to the tangent
        if (radial < std::sin(10. * kPi / 180.)) ++across;
        worst = std::max(worst, radial);
      }
    }
    ASSERT_GT(pieces, 100);
    if (cartesian) EXPECT_EQ(across, pieces) << "worst sine " << worst;
    else EXPECT_GT(across, 0.9 * pieces) << "worst sine " << worst;
  }
}

// Colour of the sector of direction D: 30-degree sectors centred on 0, 30,
// ... 330 degrees.
int sector_colour(double d) {
  const int colours[] = {4, 88, 79, 7, 52, 25, 2, 20, 24, 3, 124, 5, 4};
  const double shifted = std::fmod(d + 15., 360.);
  return colours[std::min(12, static_cast<int>(shifted / 30.))];
}

// Direction where the wind W blows from, turned from the grid's axes to
// geographic north at longitude LON of the conformal grid of DESC.
double direction_from(const fixtures::ModelDescription &desc, const Wind &w, double lon) {
  double d = degrees(std::atan2(w.v, w.u)) - ((lon - desc.lon0) * desc.rpk - desc.beta) + 90.;
  if (d < 0.) d += 360.;
  else if (d > 360.) d -= 360.;
  return 360. - d;
}

// The same at point (I, J) of the window.
double direction_at(const WindFile &f, int i, int j) {
  double lat = 0., lon = 0.;
  fixtures::latlon(f.desc, fixtures::grid_x(f.desc, 1, i + 1), fixtures::grid_y(f.desc, 1, j + 1), lat, lon);
  return direction_from(f.desc, wind_at(f, i, j), lon);
}

TEST_F(E2E, TheDirectionMapDrawsColouredStarsItsKeyAndItsListing) {
  const WindFile f = write_wind_file(false);
  // A window of 7 x 5 points: two blocks of columns in the listing.
  const e2e::Run run = e2e::run_zephlot(kStart + "NIINF=2 NISUP=8 NJINF=2 NJSUP=6\nLPRINT=T\nLPRINTXY=T\nNISKIP=3\n"
                                        "DIRUMVM_K_2_T_3600\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " imagev LDIRWIND  T").size(), 1u) << run.output;
  const auto pictures = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pictures.size(), 1u);
  const auto &pic = pictures[0];
  // Every point a star of three markers (whatever NISKIP), in the colour of
  // its sector; the key: six stars of each of the 13 sectors.
  std::vector<int> colours;  // of each marker, the points' stars first
  for (const auto &m : pic.markers)
    for (std::size_t k = 0; k < m.points.size(); ++k) colours.push_back(m.colour);
  ASSERT_EQ(colours.size(), static_cast<std::size_t>(3 * (7 * 5 + 13 * 6)));
  const auto values = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  // The listing: header, title, window, counts, then two blocks of the
  // directions, north first.
  ASSERT_GT(values.size(), 8u);
  EXPECT_EQ(values[0].rfind("CH  G:DIRUMVM", 0), 0u) << values[0];
  EXPECT_EQ(values[1], "WIND-DIRECTION" + std::string(26, ' ') + "(NIINF-NISUP,NJINF-NJSUP)");
  EXPECT_EQ(values[2], "niinf   2 njinf   2 nisup   8 njsup   6   K      2");
  EXPECT_EQ(values[3], "NBVAL en I    7  NBVAL en J    5   iter  2");
  EXPECT_EQ(values[4], " " + std::string(78, '*'));
  // Column numbers: I4 after 3 blanks, then 12 blanks and I4 each.
  auto columns = [](int first, int last) {
    std::string t = " J   I->    " + std::string(3, ' ') + std::to_string(first);
    for (int i = first + 1; i <= last; ++i) t += std::string(12, ' ') + "   " + std::to_string(i);
    return t;
  };
  EXPECT_EQ(values[5], columns(2, 6));
  std::vector<double> listed;
  for (int row = 0; row < 5; ++row) {
    const std::string &line = values[7 + row];
    EXPECT_EQ(std::stoi(line.substr(0, 4)), 6 - row);
    for (int c = 0; c < 5; ++c) {
      const double d = std::stod(line.substr(6 + 15 * c, 15));
      EXPECT_NEAR(d, direction_at(f, 1 + c, 5 - row), 0.05) << line;
    }
  }
  // The second block: columns 7 and 8.
  EXPECT_EQ(values[13], " " + std::string(78, '*'));
  EXPECT_EQ(values[14], columns(7, 8));
  // The coordinate listing follows.
  const auto xy = std::find_if(values.begin(), values.end(), [](const std::string &l) { return l.rfind("CH XY  G:", 0) == 0; });
  ASSERT_NE(xy, values.end());
  EXPECT_EQ(*(xy + 1), values[1]);
  // Colours of the stars: the sector of the direction at each point.
  std::set<int> sectors;
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 5; ++j) sectors.insert(sector_colour(direction_at(f, i, j)));
  const std::set<int> drawn(colours.begin(), colours.begin() + 3 * 7 * 5);
  EXPECT_EQ(drawn, sectors);
  // The key: six stars in each sector's colour, from north through east.
  const int key[] = {4, 88, 79, 7, 52, 25, 2, 20, 24, 3, 124, 5, 4};
  for (int k = 0; k < 13; ++k)
    for (int m = 0; m < 18; ++m) EXPECT_EQ(colours[3 * 7 * 5 + 18 * k + m], key[k]) << "sector " << k;
}

// The speed (MUMVM) and the direction (DDUMVM) of the wind at a level:
// images of the field computed from both components, listed with LPRINT.
TEST_F(E2E, TheSpeedAndTheDirectionOfTheWindAtALevelAreImagesOfTheirFields) {
  const WindFile f = write_wind_file(false);
  struct Case {
    const char *request;
    double (*expected)(const WindFile &, int, int);
  };
  const Case cases[] = {
      {"MUMVM_K_2_T_3600",
       [](const WindFile &w, int i, int j) { return std::hypot(wind_at(w, i, j).u, wind_at(w, i, j).v); }},
      {"DDUMVM_K_2_T_3600", direction_at},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.request);
    const e2e::Run run =
        e2e::run_zephlot(kStart + "NIINF=2 NISUP=6 NJINF=2 NJSUP=6\nLPRINT=T\n" + c.request + "\nQUIT\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
    // The listing of the 5 x 5 window, north first.
    const auto values = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
    ASSERT_GE(values.size(), 12u);
    EXPECT_EQ(values[3], "NBVAL en I    5  NBVAL en J    5   iter  1");
    for (int row = 0; row < 5; ++row) {
      const std::string &line = values[7 + row];
      ASSERT_EQ(std::stoi(line.substr(0, 4)), 6 - row) << line;
      for (int col = 0; col < 5; ++col)
        EXPECT_NEAR(std::stod(line.substr(6 + 15 * col, 15)), c.expected(f, 1 + col, 5 - row), 0.05) << line;
    }
  }
}

// A curve of the listing: the point number, the distance along the line,
// the value, the latitude and the longitude of each point.
struct SectionPoint {
  double distance, value, lat, lon;
};
std::map<std::string, std::vector<SectionPoint>> section_curves(const std::string &ficval) {
  std::map<std::string, std::vector<SectionPoint>> out;
  std::vector<SectionPoint> *curve = nullptr;
  for (const std::string &l : fixtures::lines_of(ficval)) {
    if (l.rfind("TRAXY  G:", 0) == 0) {
      curve = &out[l.substr(9, l.find(' ', 9) - 9)];
      continue;
    }
    int n = 0;
    SectionPoint p{};
    if (curve && std::sscanf(l.c_str(), "%d %lf %lf %lf %lf", &n, &p.distance, &p.value, &p.lat, &p.lon) == 5)
      curve->push_back(p);
  }
  return out;
}

// The speed and the direction of the wind at a level along a section line,
// of the M and the T wind: one curve each, of the speed and the direction
// of a uniform wind at every point of the line, here on a grid turned by
// 20 degrees from the projection's axes. The direction is that of the map
// of the same level at the ends of the line.
TEST_F(E2E, TheSpeedAndTheDirectionAtALevelAlongASectionLineAreThoseOfTheWind) {
  fixtures::ModelDescription desc;
  desc.base = "wind";
  desc.nkmax = 4;
  desc.beta = 20.;
  const Wind wind{3., 4.};
  const auto u = [&wind](const fixtures::Point &) { return wind.u; };
  const auto v = [&wind](const fixtures::Point &) { return wind.v; };
  for (fixtures::Group &g : desc.groups)
    for (fixtures::Process &p : g.processes) {
      if (p.title == "UM") p.value = u;
      if (p.title == "VM") p.value = v;
    }
  desc.groups.push_back(fixtures::cart_group("UT", {{"UT", "m/s", "WIND COMPONENT ALONG X", 2, u}}));
  desc.groups.push_back(fixtures::cart_group("VT", {{"VT", "m/s", "WIND COMPONENT ALONG Y", 3, v}}));
  fixtures::write_model_file(desc);
  const std::string section = "LDEFCV2IND=T NIDEBCV=2 NJDEBCV=2 NIFINCV=6 NJFINCV=6\n";
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\n" + section +
                                        "MUMVM_CV__K_2_T_3600\nMUTVT_CV__K_2_T_3600\nDDUMVM_CV__K_2_T_3600\n"
                                        "DDUTVT_CV__K_2_T_3600\nDIRUMVM_CV__K_2_T_3600\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 5);
  const auto curves = section_curves(fixtures::slurp(run.ficval.string()));
  ASSERT_EQ(curves.size(), 5u);
  for (const char *name : {"MUMVM", "MUTVT"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(curves.count(name));
    ASSERT_GE(curves.at(name).size(), 2u);
    for (const SectionPoint &p : curves.at(name)) EXPECT_NEAR(p.value, 5., 1e-4) << p.distance;
  }
  ASSERT_TRUE(curves.count("DDUMVM"));
  const auto &ddumvm = curves.at("DDUMVM");
  for (const char *name : {"DDUMVM", "DDUTVT", "DIRUMVM"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(curves.count(name));
    ASSERT_EQ(curves.at(name).size(), ddumvm.size());
    for (const SectionPoint &p : curves.at(name))
      EXPECT_NEAR(p.value, direction_from(desc, wind, p.lon), 0.01) << p.distance;
  }
  // The map of the same level lists the same directions at the ends of the
  // line, the points (2, 2) and (6, 6).
  const e2e::Run map =
      e2e::run_zephlot(kStart + "NIINF=2 NISUP=6 NJINF=2 NJSUP=6\nLPRINT=T\nDDUMVM_K_2_T_3600\nQUIT\n");
  ASSERT_EQ(map.status, 0) << map.output;
  const auto values = fixtures::lines_of(fixtures::slurp(map.ficval.string()));
  ASSERT_GE(values.size(), 12u);
  ASSERT_EQ(std::stoi(values[7].substr(0, 4)), 6) << values[7];
  ASSERT_EQ(std::stoi(values[11].substr(0, 4)), 2) << values[11];
  EXPECT_NEAR(std::stod(values[11].substr(6, 15)), ddumvm.front().value, 0.01) << values[11];
  EXPECT_NEAR(std::stod(values[7].substr(6 + 15 * 4, 15)), ddumvm.back().value, 0.01) << values[7];
}

// The arrows of the wind at a level along a section line, drawn on the map
// of the line's position: the components listed at each point of the line
// are the wind there.
TEST_F(E2E, TheArrowsAtALevelAlongASectionLineAreTheWindAtItsPoints) {
  const WindFile f = write_wind_file(false);
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nLTRACECV=T\n"
                                        "LDEFCV2IND=T NIDEBCV=2 NJDEBCV=2 NIFINCV=8 NJFINCV=6\n"
                                        "UMVM_CV__K_2_T_3600\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto values = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values[0].rfind("CLOSF  G:UMVM", 0), 0u) << values[0];
  int points = 0;
  for (const std::string &l : values) {
    int n = 0;
    double u = 0., v = 0.;
    fixtures::Point p;
    if (std::sscanf(l.c_str(), "%d %lf %lf %lf %lf", &n, &u, &v, &p.x, &p.y) != 5) continue;
    ++points;
    EXPECT_NEAR(u, fixtures::rotation_u(f.rotation, p), 1e-3) << l;
    EXPECT_NEAR(v, fixtures::rotation_v(f.rotation, p), 1e-3) << l;
  }
  EXPECT_GE(points, 2);
}

TEST_F(E2E, AWindLayerOverAColouredFieldDrawsItsArrowsInItsOwnColour) {
  write_wind_file(false);
  const e2e::Run run = e2e::run_zephlot(kStart + "LCOLAREA=T\nXVPTR=0.85\nNCOLUV2=3\nLEGVECT=F\n"
                                        "THM_K_2_T_3600_ON_UMVM_K_2_T_3600\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto pictures = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_FALSE(pictures[0].polygons.empty()) << "the colour areas of the first layer";
  Lattice lattice;
  const auto plot = plot_arrows(arrows_of(pictures[0]), lattice);
  EXPECT_EQ(plot.size(), static_cast<std::size_t>(kNi * kNj));
  for (const auto &[ij, a] : plot) EXPECT_EQ(a.colour, 3) << ij.first << "," << ij.second;
}

}  // namespace
