// Colour, grey and hatched areas of fields larger than a tile of the area
// scan, drawn by runs of the program twice: as the program scans them, and
// with tiles larger than any field and an area map long enough for any of
// them, every field in one area map as the areas are defined. Rendered by
// ctrans at 800 x 800, the two pictures of each request are the same, pixel
// for pixel. Drawn once more with the package's own routine adding the
// edges to the area maps, every request gives the same metafile, polygon
// for polygon and point for point. The date and file name in the corners, which change with the
// clock, are left out; so are the isolines of the requests made for this
// test, which would hide the pixels where two areas meet. A field too large
// for the area map is scanned in tiles: no tile colours what the picture of
// one map leaves blank.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/metafile.hpp"
#include "fixtures/model_fixture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/graphics/areas.hpp"
#include "zephlot/main/zephlot_main.hpp"
#include "zephlot/records/modd_contour_work.hpp"

namespace {

namespace fs = std::filesystem;
namespace cw = modd_contour_work;

// The model grid of a case: physical points, levels and hourly times.
struct Grid {
  int nx = 100, ny = 80, nz = 6, times = 3;
  bool cartesian = false;
};

// A field of the weather-like sample over DESC's domain, changed by a case.
using Shape = std::function<double(const fixtures::ModelDescription &desc, const fixtures::Point &p)>;

double weather(const fixtures::ModelDescription &desc, const fixtures::Point &p) {
  return fixtures::weather_theta(desc)(p);
}

// A value between -1 and 1 that changes from one grid point to the next.
double noise(const fixtures::Point &p) {
  std::uint64_t h = static_cast<std::uint64_t>(std::llround(p.x)) * 0x9E3779B97F4A7C15ull ^
                    static_cast<std::uint64_t>(std::llround(p.y)) * 0xC2B2AE3D27D4EB4Full ^
                    static_cast<std::uint64_t>(std::llround(p.z * 10.)) * 0x165667B19E3779F9ull ^
                    static_cast<std::uint64_t>(std::llround(p.t));
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<double>(h % 20001) / 10000. - 1.;
}

double noisy(const fixtures::ModelDescription &desc, const fixtures::Point &p) { return weather(desc, p) + 0.7 * noise(p); }

// Position in the domain, 0 to 1 each way.
double across(const fixtures::ModelDescription &desc, const fixtures::Point &p) { return p.x / (desc.nimax * desc.dx); }
double up(const fixtures::ModelDescription &desc, const fixtures::Point &p) { return p.y / (desc.njmax * desc.dy); }

// The field with discs of the value V (a special value): one on the warm
// anomaly, one on the slope of the bands.
Shape with_discs(double v, Shape under = weather) {
  return [=](const fixtures::ModelDescription &desc, const fixtures::Point &p) {
    const double x = across(desc, p), y = up(desc, p);
    if ((x - 0.3) * (x - 0.3) + (y - 0.4) * (y - 0.4) < 0.004) return v;
    if ((x - 0.7) * (x - 0.7) + (y - 0.55) * (y - 0.55) < 0.002) return v;
    return under(desc, p);
  };
}

// The field flat at V inside a disc where it is below V (a plateau) or
// above it (a basin).
Shape flat_at(double v, bool plateau) {
  return [=](const fixtures::ModelDescription &desc, const fixtures::Point &p) {
    const double x = across(desc, p), y = up(desc, p), w = weather(desc, p);
    const bool inside = (x - 0.5) * (x - 0.5) + (y - 0.5) * (y - 0.5) < 0.02;
    return inside && (plateau ? w < v : w > v) ? v : w;
  };
}

// The field capped at V (no value above it) or floored at V.
Shape capped(double v) {
  return [=](const fixtures::ModelDescription &desc, const fixtures::Point &p) { return std::min(weather(desc, p), v); };
}
Shape floored(double v) {
  return [=](const fixtures::ModelDescription &desc, const fixtures::Point &p) { return std::max(weather(desc, p), v); };
}

struct Case {
  const char *name;
  Grid grid;
  Shape shape;
  // The directives after the attachment of the file.
  std::string request;
};

// The settings of the requests made for this test: no isolines, levels
// every half degree from 282 to 298.
const std::string kOwn = "LISO=F\nNIMNMX=1 XISOMIN=282. XISOMAX=298. XDIAINT=0.5\n";

// A vertical section along x at the middle row of G.
std::string section(const Grid &g, const std::string &settings) {
  const int j = g.ny / 2;
  return kOwn + "LDEFCV2IND=T NIDEBCV=2 NJDEBCV=" + std::to_string(j) + " NIFINCV=" + std::to_string(g.nx + 1) +
         " NJFINCV=" + std::to_string(j) + "\n" + settings + "\nTHM_CV__T_3600\n";
}
const Grid kPlane{90, 10, 30, 1}, kWidePlane{300, 6, 40, 1};

const std::vector<Case> &cases() {
  static const std::vector<Case> all = {
      // Requests as a user types them, isolines drawn over the areas.
      {"WarmRingAroundASpecialValue", {100, 80, 6}, weather, "LCOLAREA=T XSPVAL=292.5\nTHM_K_2_T_3600\n"},
      {"SpecialValueAtALevelOfACartesianField", {80, 70, 20, 2, true}, weather,
       "LCOLAREA=T XSPVAL=290.\nTHM_K_3_T_3600\n"},
      {"SectionInAHeightWindow", {80, 10, 12}, weather,
       "LCOLAREA=T\nLDEFCV2IND=T NIDEBCV=2 NJDEBCV=5 NIFINCV=79 NJFINCV=5\nXHMIN=0. XHMAX=2000.\nTHM_CV__T_3600\n"},
      {"XAgainstTime", {80, 10, 12, 8}, weather,
       "LCOLAREA=T\nNIINF=2 NISUP=69 NJINF=5 NJSUP=5\nTHM_K_2_PXT__T_3600_TO_28800\n"},
      // Horizontal fields of 65 to 300 points, smooth and noisy.
      {"Smooth65", {65, 65}, weather, kOwn + "LCOLAREA=T\nTHM_K_2_T_3600\n"},
      {"Noisy120", {120, 90}, noisy, kOwn + "LCOLAREA=T\nTHM_K_2_T_3600\n"},
      {"Noisy300", {300, 240}, noisy, kOwn + "LCOLAREA=T\nTHM_K_2_T_3600\n"},
      {"NoisyGrey", {150, 120}, noisy, kOwn + "LGREY=T\nTHM_K_2_T_3600\n"},
      {"NoisyHatching", {150, 120}, noisy, kOwn + "LHACH1=T\nTHM_K_2_T_3600\n"},
      // Special values below, between, at and above the levels.
      {"SpecialBelowTheLevels", {100, 80}, with_discs(200.), kOwn + "LCOLAREA=T XSPVAL=200.\nTHM_K_2_T_3600\n"},
      {"SpecialBetweenLevels", {100, 80}, with_discs(290.2), kOwn + "LCOLAREA=T XSPVAL=290.2\nTHM_K_2_T_3600\n"},
      {"SpecialAtALevel", {100, 80}, with_discs(292.5), kOwn + "LCOLAREA=T XSPVAL=292.5\nTHM_K_2_T_3600\n"},
      {"SpecialAboveTheLevels", {100, 80}, with_discs(999.), kOwn + "LCOLAREA=T XSPVAL=999.\nTHM_K_2_T_3600\n"},
      {"NoisySpecialAtALevel", {120, 90}, with_discs(291., noisy), kOwn + "LCOLAREA=T XSPVAL=291.\nTHM_K_2_T_3600\n"},
      // Plateaus and basins at a level, the field capped and floored at one.
      {"PlateauAtALevel", {100, 80}, flat_at(291.5, true), kOwn + "LCOLAREA=T\nTHM_K_2_T_3600\n"},
      {"BasinAtALevel", {100, 80}, flat_at(289., false), kOwn + "LCOLAREA=T\nTHM_K_2_T_3600\n"},
      {"CappedAtALevel", {100, 80}, capped(292.), kOwn + "LCOLAREA=T\nTHM_K_2_T_3600\n"},
      {"FlooredAtALevel", {100, 80}, floored(286.), kOwn + "LCOLAREA=T\nTHM_K_2_T_3600\n"},
      {"FlooredAtTheLowestLevel", {100, 80}, floored(282.), kOwn + "LCOLAREA=T\nTHM_K_2_T_3600\n"},
      // Vertical planes of 90 and 300 columns, with and without a window of
      // heights, in colour, grey and hatching.
      {"Section", kPlane, weather, section(kPlane, "LCOLAREA=T")},
      {"NoisySection", kPlane, noisy, section(kPlane, "LCOLAREA=T")},
      {"NoisySectionInAHeightWindow", kPlane, noisy, section(kPlane, "LCOLAREA=T XHMIN=0. XHMAX=2000.")},
      {"WideSection", kWidePlane, noisy, section(kWidePlane, "LCOLAREA=T")},
      {"WideSectionInAHeightWindow", kWidePlane, weather, section(kWidePlane, "LCOLAREA=T XHMIN=500. XHMAX=4000.")},
      {"GreySection", kPlane, noisy, section(kPlane, "LGREY=T")},
      {"HatchedSection", kPlane, noisy, section(kPlane, "LHACH1=T")},
      {"SectionSpecialAtALevel", kPlane, with_discs(292.5), section(kPlane, "LCOLAREA=T XSPVAL=292.5")},
      // Planes of x, y or height against time.
      {"XAgainstManyTimes", {150, 10, 12, 20}, noisy,
       kOwn + "LCOLAREA=T\nNIINF=2 NISUP=149 NJINF=5 NJSUP=5\nTHM_K_2_PXT__T_3600_TO_72000\n"},
      {"YAgainstTime", {10, 90, 12, 12}, noisy,
       kOwn + "LCOLAREA=T\nNIINF=5 NISUP=5 NJINF=2 NJSUP=89\nTHM_K_2_PYT__T_3600_TO_43200\n"},
      {"HeightAgainstTime", {20, 20, 30, 80}, noisy,
       kOwn + "LCOLAREA=T\nNIDEBCOU=2 NJDEBCOU=3 NLMAX=8 NLANGLE=0 NPROFILE=4\nTHM_PVT__T_3600_TO_288000\n"},
  };
  return all;
}

// A model file of the case's grid holding THM alone, the weather-like
// sample's levels and orography.
void write_model(const Case &c) {
  fixtures::ModelDescription d;
  d.base = "m";
  d.nimax = c.grid.nx;
  d.njmax = c.grid.ny;
  d.nkmax = c.grid.nz;
  d.cartesian = c.grid.cartesian;
  d.zhat = fixtures::atmosphere_levels(d.nkmax);
  std::vector<double> times;
  for (int t = 1; t <= c.grid.times; ++t) times.push_back(3600. * t);
  const Shape shape = c.shape;
  const fixtures::ModelDescription grid = d;
  d.groups = {fixtures::cart_group(
      "THM",
      {fixtures::Process{"THM", "K", "POTENTIAL TEMPERATURE", 1, [=](const fixtures::Point &p) { return shape(grid, p); }}},
      times)};
  fixtures::write_model_file(d);
}

// Every field in one area map.
void one_map_always() {
  cw::tile_points = cw::tile_rows = 1 << 20;
  cw::area_map_words = 40000000;
}

class AreaScanPictures : public fixtures::ScratchDirTest, public ::testing::WithParamInterface<Case> {
 protected:
  void TearDown() override {
    cw::reset_tuning();
    zephlot::areas::use_package_routine(false);
    ScratchDirTest::TearDown();
  }
};

// Runs the program on REQUEST, in a child process (a run attaches the
// model file for the rest of its process), and keeps its metafile as NAME.
void draw(const std::string &request, const std::string &name) {
  const std::string listing = name + ".out";
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!std::freopen(listing.c_str(), "w", stdout)) std::_Exit(97);
    std::istringstream in("_FILE1_'m'\nLDATFILE=F\n" + request + "QUIT\n");
    zephlot::directive_input().reset(in);
    const int status = zephlot::zephlot_main();
    std::fflush(nullptr);
    std::_Exit(status);
  }
  int status = -1;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << fixtures::slurp(listing);
  fs::rename("gmeta", name);
}

// The frames of metafile NAME as images NAME.K.png, K from 0; their count.
int render(const std::string &name) {
  const int frames = fixtures::metafile_frames(name);
  const std::string raster = name + ".ras";
  std::system(("ctrans -d sun -res 800x800 " + name + " > " + raster + " 2>/dev/null").c_str());
  for (int k = 0; k < frames; ++k)
    std::system(("convert '" + raster + "[" + std::to_string(k) + "]' " + name + "." + std::to_string(k) + ".png").c_str());
  return frames;
}

std::string png(const std::string &name, int frame) { return name + "." + std::to_string(frame) + ".png"; }

// How many pixels of images A and B differ.
std::string differing_pixels(const std::string &a, const std::string &b) {
  const std::string out = fixtures::command_output("compare -metric AE " + a + " " + b + " null: 2>&1");
  return out.substr(0, out.find_first_of(" \n"));
}

// How many pixels are coloured in image A and white in image B.
std::string coloured_over_white(const std::string &a, const std::string &b) {
  return fixtures::command_output("convert " + b + " -fill black +opaque white white.png && convert " + a +
                                  " -fill black -opaque white -fill white +opaque black coloured.png && convert "
                                  "white.png coloured.png -compose multiply -composite -format '%[fx:mean*w*h]' info:");
}

TEST_P(AreaScanPictures, AreDrawnAsFromOneAreaMap) {
  const Case &c = GetParam();
  write_model(c);
  draw(c.request, "scan");
  one_map_always();
  draw(c.request, "whole");
  const int frames = render("scan");
  ASSERT_GE(frames, 1);
  ASSERT_EQ(render("whole"), frames);
  for (int k = 0; k < frames; ++k)
    EXPECT_EQ(differing_pixels(png("scan", k), png("whole", k)), "0") << "frame " << k + 1;
}

// The first line where the clear-text views of metafiles A and B differ,
// or "" when they are the same.
std::string first_difference(const std::string &a, const std::string &b) {
  std::istringstream ta(fixtures::command_output("ctrans -d CTXT " + a + " 2>/dev/null")),
      tb(fixtures::command_output("ctrans -d CTXT " + b + " 2>/dev/null"));
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool more_a = static_cast<bool>(std::getline(ta, la)), more_b = static_cast<bool>(std::getline(tb, lb));
    if (!more_a && !more_b) return line > 1 ? "" : "no text";
    if (more_a != more_b || la != lb) return "line " + std::to_string(line) + ": \"" + la + "\" against \"" + lb + "\"";
  }
}

TEST_P(AreaScanPictures, AreThoseOfThePackagesOwnRoutineForEdges) {
  const Case &c = GetParam();
  write_model(c);
  draw(c.request, "scan");
  zephlot::areas::use_package_routine(true);
  draw(c.request, "package");
  EXPECT_EQ(first_difference("scan", "package"), "");
}

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Fields, AreaScanPictures, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// A section in a window of heights (the grid's top beyond the viewport, the
// ground above its bottom) too large for an area map that holds a tile:
// what lies outside a tile's grid, in the band below the first level or in
// other tiles, stays blank.
TEST_F(AreaScanPictures, NoTileColoursWhatOneMapLeavesBlank) {
  const Case &c = *std::find_if(cases().begin(), cases().end(),
                                [](const Case &k) { return std::string(k.name) == "SectionInAHeightWindow"; });
  write_model(c);
  cw::area_map_words = 7000;
  draw(c.request, "tiles");
  one_map_always();
  draw(c.request, "whole");
  ASSERT_EQ(render("tiles"), 1);
  ASSERT_EQ(render("whole"), 1);
  EXPECT_EQ(coloured_over_white(png("tiles", 0), png("whole", 0)), "0");
}

// The same section in tiles, maps that overflow scanned again in smaller
// ones: the metafile of the package's own routine for edges.
TEST_F(AreaScanPictures, TilesAreThoseOfThePackagesOwnRoutineForEdges) {
  const Case &c = *std::find_if(cases().begin(), cases().end(),
                                [](const Case &k) { return std::string(k.name) == "NoisySectionInAHeightWindow"; });
  write_model(c);
  cw::area_map_words = 7000;
  draw(c.request, "tiles");
  zephlot::areas::use_package_routine(true);
  draw(c.request, "package");
  EXPECT_EQ(first_difference("tiles", "package"), "");
}

}  // namespace
