// Whole runs of the vertical planes of fields the model reduced along one
// axis, and of sections that draw nothing or cannot be placed: what the
// listing of a plane says, the messages that say why nothing is drawn.
#include <algorithm>
#include <cmath>
#include <filesystem>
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

void clear_directory() {
  for (const auto &f : fs::directory_iterator(".")) fs::remove_all(f.path());
}

// A 12 x 10 x 4 file "run1" of the default groups, with THX, the potential
// temperature reduced along J (an x-z plane), and THY, reduced along I (a
// y-z plane).
fixtures::ModelDescription write_planes(bool cartesian = false) {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = 12, d.njmax = 10, d.nkmax = 4;
  d.cartesian = cartesian;
  fixtures::Group xz = fixtures::cart_group("THX", {fixtures::theta_process()});
  xz.box = {0, 5, 0, 0, 5, 0};
  xz.jcp = true;
  fixtures::Group yz = fixtures::cart_group("THY", {fixtures::theta_process()});
  yz.box = {6, 0, 0, 6, 0, 0};
  yz.icp = true;
  d.groups.push_back(xz);
  d.groups.push_back(yz);
  fixtures::write_model_file(d);
  return d;
}

}  // namespace

// The planes say which start setting selects their limits, and list the
// heights they are drawn with over the flat ground of a reduced field.
TEST_F(E2E, APlaneOfAReducedFieldListsTheHeightsItIsDrawnWith) {
  const fixtures::ModelDescription d = write_planes();
  ASSERT_EQ(d.nkmax + 2, static_cast<int>(fixtures::default_zhat(d.nkmax).size()));
  struct Case {
    const char *group, *axis, *start, *head;
  };
  const Case cases[] = {
      {"THX", " 2D Vertical // X ", " et definissez : NIDEBCOU=    NLMAX= ", "CV XZ G:THX"},
      {"THY", " 2D Vertical // Y ", " et definissez : NJDEBCOU=    NLMAX= ", "CV YZ G:THY"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.group);
    clear_directory();
    write_planes();
    const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'run1'\nLPRINTXY=T\n") + c.group + "_T_3600\nQUIT\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
    ASSERT_FALSE(e2e::lines_with(run.lines, c.axis).empty()) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, " et definissez : ").size(), 1u);
    EXPECT_EQ(e2e::lines_with(run.lines, c.start).size(), 1u) << run.output;
    ASSERT_FALSE(run.ficval.empty()) << run.output;
    const Lines f = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
    std::size_t n = 0;
    while (n < f.size() && f[n].rfind(c.head, 0) != 0) ++n;
    ASSERT_LT(n, f.size());
    // The ground under every point: flat.
    std::size_t rows = 0;
    for (std::size_t m = n; m < f.size() && f[m].rfind("ALTITUDES", 0) != 0; ++m) {
      if (f[m].size() < 10 || f[m][1] == '*' || f[m].find("RELIEF") != std::string::npos) continue;
      std::istringstream in(f[m].substr(5));
      int i = 0;
      double x = 0., ground = 1.;
      if (in >> i >> x >> ground) {
        EXPECT_EQ(ground, 0.) << f[m];
        ++rows;
      }
    }
    EXPECT_EQ(rows, 12u + 10u - (c.group[2] == 'X' ? 10u : 12u)) << "one row per point";
    // The heights: those of the levels over flat ground, level by level.
    const std::vector<double> zhat = fixtures::default_zhat(d.nkmax);
    std::size_t checked = 0;
    for (std::size_t m = n; m < f.size(); ++m) {
      if (f[m].rfind("ALTITUDES", 0) != 0) continue;
      for (std::size_t r = m + 4; r < f.size() && f[r].size() > 5 && f[r][1] != '*'; ++r) {
        std::istringstream in(f[r]);
        int k = 0;
        in >> k;
        if (k < 1 || k >= static_cast<int>(zhat.size())) continue;
        // The mass level between the w levels k and k+1.
        const double expected = 0.5 * (zhat[static_cast<std::size_t>(k - 1)] + zhat[static_cast<std::size_t>(k)]);
        for (double z; in >> z; ++checked) EXPECT_NEAR(z, expected, 1e-3 * std::abs(expected) + 1e-3) << "level " << k;
      }
    }
    EXPECT_GT(checked, 0u);
  }
}

// What a section cannot draw is said: a Cartesian grid has no latitudes, an
// origin or an end in latitude and longitude outside the domain is said in
// degrees, a line whose points lie outside the grid leaves its frame empty
// with a word, a wind profile gets arrows in place of streamlines, and the
// section winds refuse the pressure ordinate.
TEST_F(E2E, WhatASectionCannotDrawIsSaid) {
  struct Case {
    bool cartesian;
    const char *settings, *request, *said;
  };
  const Case cases[] = {
      {true, "LDEFCV2LL=T XIDEBCVLL=44.7 XJDEBCVLL=4.7 XIFINCVLL=45. XJFINCVLL=5.", "THM_CV__T_3600",
       " LDEFCV2LL=T : une grille cartesienne n'a ni latitude ni longitude"},
      {false, "LDEFCV2LL=T XIDEBCVLL=60. XJDEBCVLL=4.7 XIFINCVLL=45. XJFINCVLL=5.", "THM_CV__T_3600",
       " XIDEBCVLL,XJDEBCVLL EN DEHORS DU DOMAINE    60.000000       4.6999998     (coins du domaine : ("},
      {false, "LDEFCV2LL=T XIDEBCVLL=44.7 XJDEBCVLL=4.7 XIFINCVLL=44.7 XJFINCVLL=20.", "THM_CV__T_3600",
       " XIFINCVLL,XJFINCVLL EN DEHORS DU DOMAINE    44.700001       20.000000     ; coupe arretee en "},
      {false, "LDEFCV2=T XIDEBCV=10000. XJDEBCV=10000. XIFINCV=-50000. XJFINCV=10000.", "THM_CV__T_3600",
       " imcou_fordiachro : coupe de "},
      {false, "NIDEBCOU=3 NJDEBCOU=3 NLMAX=6 NLANGLE=30\nPROFILE=3 LSTREAM=T", "UMVM_CV__PV__T_3600",
       " imcouv_fordiachro : pas de lignes de courant sur un profil (une seule colonne, NPROFILE=           3)"},
      {false, "NIDEBCOU=3 NJDEBCOU=3 NLMAX=6 NLANGLE=30\nLPRESY=T XPMIN=1000. XPMAX=600.", "UMVM_CV__T_3600",
       " imcouv_fordiachro : le vent d'une coupe se trace en altitude ; ordonnee en pression (LPRESY=T)"},
      {false, "NIDEBCOU=3 NJDEBCOU=3 NLMAX=6 NLANGLE=30\nLPRESY=T XPMIN=1000. XPMAX=600.", "DIRUMVM_CV__T_3600",
       " imcouv_fordiachro : le vent d'une coupe se trace en altitude ; ordonnee en pression (LPRESY=T)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.settings) + " " + c.request);
    clear_directory();
    write_planes(c.cartesian);
    const e2e::Run run =
        e2e::run_zephlot(std::string("_FILE1_'run1'\n") + c.settings + "\n" + c.request + "\nTHM_K_2_T_3600\nQUIT\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(e2e::lines_with(run.lines, c.said).size(), 1u) << run.output;
    EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    EXPECT_EQ(e2e::lines_with(run.lines, " THM_K_2_T_3600").size(), 2u) << "the session goes on";
  }
}

// The wind speed of a section on the pressure ordinate is cut against the
// pressures it is drawn on, and listed with them.
TEST_F(E2E, TheWindSpeedOfASectionIsCutAgainstThePressures) {
  write_planes();
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\nNIDEBCOU=3 NJDEBCOU=3 NLMAX=6 NLANGLE=30\nLPRESY=T XPMIN=1000. XPMAX=600. LPRINTXY=T\n"
      "MUMVM_CV__T_3600\nQUIT\n");
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  ASSERT_FALSE(run.ficval.empty()) << run.output;
  const Lines f = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  std::size_t n = 0;
  while (n < f.size() && f[n].rfind("ALTITUDES", 0) != 0) ++n;
  ASSERT_LT(n + 5, f.size());
  std::size_t checked = 0;
  for (std::size_t r = n + 4; r < f.size() && f[r].size() > 5 && f[r][1] != '*'; ++r) {
    std::istringstream in(f[r]);
    int k = 0;
    in >> k;
    for (double p; in >> p; ++checked) EXPECT_GT(p, 20000.) << "a pressure in Pa at level " << k;
  }
  EXPECT_GT(checked, 0u);
}

// On the log-pressure ordinate the colour areas fill the band of the
// physical levels down to the lowest one, also when the level above the
// model top lies beyond the top of the window, and the ground is hatched.
TEST_F(E2E, ColourAreasOnThePressureOrdinateReachTheLowestLevel) {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = 3, d.njmax = 3, d.nkmax = 2;
  // The potential temperature of the weather-like demo sample, whose
  // isolines cross the band of the section.
  const double lx = d.nimax * d.dx, ly = d.njmax * d.dy;
  const double cx = fixtures::xhat(d, 1) + 0.5 * (d.nimax + 1) * d.dx, cy = fixtures::yhat(d, 1) + 0.5 * (d.njmax + 1) * d.dy;
  const auto theta = [=](const fixtures::Point &p) {
    const double x = (p.x - cx) / lx, y = (p.y - cy) / ly;
    const double warm = std::exp(-(std::pow(x + 0.2, 2) + std::pow(y + 0.1, 2)) / 0.03);
    const double cold = std::exp(-(std::pow(x - 0.25, 2) + std::pow(y - 0.2, 2)) / 0.02);
    const double wave = std::sin(2. * 3.14159265358979 * x / 0.8) * std::cos(3.14159265358979 * y);
    return 288. + 0.004 * p.z + 0.5 * p.t / 3600. - 8. * y + 4. * warm - 3. * cold + wave;
  };
  for (fixtures::Group &g : d.groups)
    if (g.name == "THM")
      for (fixtures::Process &p : g.processes) p.value = theta;
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\nLCOLAREA=T LDEFCV2IND=T NIDEBCV=2 NJDEBCV=2 NIFINCV=4 NJFINCV=4\n"
      "LPRESY=T XPMIN=1000 XPMAX=900 LPRINTXY=T\nTHM_CV__T_3600\nQUIT\n");
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  ASSERT_FALSE(run.ficval.empty()) << run.output;
  // The pressures of the lowest physical level (level 2) at the points.
  const Lines f = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  std::vector<double> lowest;
  for (std::size_t n = 0; n < f.size(); ++n)
    if (f[n].rfind("   2 ", 0) == 0 && n > 0) {
      std::istringstream in(f[n]);
      int k = 0;
      in >> k;
      lowest.clear();
      for (double p; in >> p;) lowest.push_back(p);
    }
  ASSERT_EQ(lowest.size(), 3u);
  // Where the bottom-most of them lies in the frame: viewport 0.1 to 0.9,
  // 100000 Pa at its foot, 90000 Pa at its top, logarithmic.
  const double pmax = std::min(*std::max_element(lowest.begin(), lowest.end()), 100000.);
  const double expected = 0.1 + 0.8 * std::log(pmax / 100000.) / std::log(0.9);
  const std::vector<ctxt::Picture> pics = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pics.size(), 1u);
  double low = 1.;
  for (const ctxt::Polygon &p : pics[0].polygons)
    for (const ctxt::Point &q : p.points)
      if (q.x > 0.1 && q.x < 0.9 && p.fill > 1) low = std::min(low, q.y);
  EXPECT_LT(low, expected + 0.01) << "the colour areas stop above the lowest level";
  EXPECT_GT(pics[0].polylines.size(), 30u);
}
