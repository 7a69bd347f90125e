// The area scan of a field in tiles gives the fills of the scan of the
// whole field in one area map: the same area identifiers, the same area
// covered by each, the same picture pixel for pixel without isolines over
// it (where two areas meet, the pixels of their common edge take the
// colour of the one filled last: the pieces come in the whole field's
// order); a map too short for the whole field is split and its areas still
// filled; CONPACK is left contouring the whole field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/metafile.hpp"
#include "fixtures/scratch_dir.hpp"
#include "zephlot/graphics/contour_work.hpp"
#include "zephlot/graphics/fill_callbacks.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/modd_contour_work.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/temh.hpp"

namespace {

namespace cw = modd_contour_work;
using zephlot::contour::scan_areas;

constexpr int kNx = 61, kNy = 47, kLevels = 9;
constexpr float kSpecial = 999.f;

// What the fill routine was handed inside the viewport: per contour-area
// identifier the area covered (in fractions of the frame), and every set of
// (group, area identifier) pairs of the contour group of a polygon (the
// tiles' maps hold no vertical strips, the group the fill routines do not
// read).
struct Fills {
  std::map<int, double> area;
  std::set<std::vector<std::pair<int, int>>> identifiers;
  int polygons = 0;
};
Fills *recorded = nullptr;

int record_fill(float *x, float *y, int *n, int *iaai, int *iagi, int *nagi) {
  std::vector<std::pair<int, int>> ids;
  int id = -100;
  for (int k = 0; k < *nagi; ++k) {
    if (iagi[k] == 4 && iaai[k] < 0) return 0;  // outside the viewport's strips
    if (iagi[k] != zephlot::kContourGroup) continue;
    ids.emplace_back(iagi[k], iaai[k]);
    id = iaai[k];
  }
  // Outside the viewport (0.1 to 0.9 of the frame), where no strip tells it.
  for (int k = 0; k < *n; ++k)
    if (x[k] < 0.1f - 1e-4f || x[k] > 0.9f + 1e-4f || y[k] < 0.1f - 1e-4f || y[k] > 0.9f + 1e-4f) return 0;
  std::sort(ids.begin(), ids.end());
  recorded->identifiers.insert(ids);
  ++recorded->polygons;
  double a = 0.;
  for (int k = 0; k + 1 < *n; ++k) a += static_cast<double>(x[k]) * y[k + 1] - static_cast<double>(x[k + 1]) * y[k];
  recorded->area[id] += std::abs(a) / 2.;
  if (id >= 1 && *n > 3) {
    gset_fill_colr_ind(id + 1);
    int points = *n - 1;
    gfa_(&points, x, y);
  }
  return 0;
}

// A field of hills and hollows over columns and rows unevenly spaced, with
// a hole of missing values, a flat plateau and a corner of missing values
// as large as a tile.
std::vector<float> field() {
  std::vector<float> z(static_cast<std::size_t>(kNx) * kNy);
  for (int j = 1; j <= kNy; ++j)
    for (int i = 1; i <= kNx; ++i) {
      float v = 10.f * std::sin(0.21f * i) * std::cos(0.17f * j) + 0.1f * static_cast<float>(i + j);
      if ((i - 20) * (i - 20) + (j - 30) * (j - 30) < 30) v = kSpecial;
      if (i >= 40 && i <= 52 && j >= 5 && j <= 18) v = 4.5f;
      if (i >= 50 && j >= 36) v = kSpecial;
      z[static_cast<std::size_t>(j - 1) * kNx + (i - 1)] = v;
    }
  return z;
}

class TiledAreaScan : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    cw::reset();
    logi::LOGI.fill(false);
    logi::LOGI(2) = true;
    modd_resolvcar::LINTERPOLSTR = false;
    temh::NX = kNx;
    temh::NY = kNy;
    for (int i = 1; i <= kNx; ++i) temh::X(i) = 1000.f * static_cast<float>(i - 1) + 7.f * static_cast<float>(i * i);
    for (int j = 1; j <= kNy; ++j) temh::Y(j) = 1500.f * static_cast<float>(j - 1) - 3.f * static_cast<float>(j * j);
    c_opngks();
    open_ = true;
  }
  void TearDown() override {
    if (open_) c_clsgks();
    cw::reset();
    ScratchDirTest::TearDown();
  }

  // One picture of the field's areas scanned in tiles of TILE points a side
  // (or TILE rows high) with an area map of WORDS words.
  Fills draw(int tile, int words = cw::kAreaMap) {
    cw::tile_points = tile;
    cw::tile_rows = tile;
    cw::area_map_words = words;
    Fills fills;
    recorded = &fills;
    int wkid = 1;
    for (int index = 2; index <= kLevels + 2; ++index) {
      float r = static_cast<float>(index % 3) / 2.f, g = static_cast<float>(index % 4) / 3.f,
            b = static_cast<float>(index) / (kLevels + 2.f);
      gscr_(&wkid, &index, &r, &g, &b);
    }
    c_set(0.1f, 0.9f, 0.1f, 0.9f, temh::X(1), temh::X(kNx), temh::Y(1), temh::Y(kNy), 1);
    c_cprset();
    c_cpseti("MAP", 4);
    c_cpseti("SET", 0);
    c_cpsetr("SPV", kSpecial);
    c_cpseti("CLS", 0);
    c_cpseti("NCL", kLevels);
    for (int l = 1; l <= kLevels; ++l) {
      c_cpseti("PAI", l);
      c_cpsetr("CLV", -8.f + 2.f * static_cast<float>(l - 1) + 0.5f);
      c_cpseti("AIB", l);
      c_cpseti("AIA", l + 1);
    }
    std::vector<float> z = field();
    if (reshape_)
      for (int j = 1; j <= kNy; ++j)
        for (int i = 1; i <= kNx; ++i) {
          float &v = z[static_cast<std::size_t>(j - 1) * kNx + (i - 1)];
          v = reshape_(i, j, v);
        }
    c_cprect(z.data(), kNx, kNx, kNy, cw::ZRWRK.data(), static_cast<int>(cw::ZRWRK.size()), cw::IWRK.data(),
             static_cast<int>(cw::IWRK.size()));
    gset_fill_int_style(GSTYLE_SOLID);
    said_.clear();
    for (const std::string &line : fixtures::output_of([&] { scan_areas(z.data(), record_fill, "Col", "test", true, tiling_); }))
      said_ += line + "\n";
    c_cpgeti("ZDM", &zdm_);
    c_cpgeti("ZDN", &zdn_);
    c_cpgeti("NCL", &ncl_);
    c_cpgetr("XC1", &xc1_);
    c_frame();
    recorded = nullptr;
    return fills;
  }

  // The same identifiers inside the viewport, each covering the same area.
  // What no fill colours (the special values, identifier -1) may differ by
  // slivers one step of the area map wide (a millionth of the frame) along
  // the viewport's edge: without the strips, no edge of the viewport cuts
  // them off.
  static void expect_same_fills(const Fills &whole, const Fills &tiled) {
    EXPECT_EQ(whole.identifiers, tiled.identifiers);
    EXPECT_EQ(whole.area.size(), tiled.area.size());
    const double sliver = 4 * 0.8 * 1e-6;
    for (const auto &[id, area] : whole.area) {
      ASSERT_TRUE(tiled.area.count(id)) << "identifier " << id;
      EXPECT_NEAR(tiled.area.at(id), area, 1e-6 * (1. + area) + (id < 0 ? sliver : 0.)) << "identifier " << id;
    }
  }

  // Whether frames A and B (from 1) of the metafile are the same pixels.
  static std::string differing_pixels(int a, int b) {
    c_clsgks();
    const std::string cmd = "ctrans -d sun -res 800x800 gmeta > frames.ras 2>/dev/null && convert 'frames.ras[" +
                            std::to_string(a - 1) + "]' a.png && convert 'frames.ras[" + std::to_string(b - 1) +
                            "]' b.png";
    if (std::system(cmd.c_str()) != 0) return "not rendered";
    const std::string out = fixtures::command_output("compare -metric AE a.png b.png null: 2>&1");
    return out.substr(0, out.find_first_of("\n "));
  }
  bool open_ = false;
  zephlot::contour::Tiling tiling_ = zephlot::contour::Tiling::Squares;
  // Changes made to the field's value V at (I, J), when set.
  std::function<float(int, int, float)> reshape_;

  std::string said_;
  int zdm_ = 0, zdn_ = 0, ncl_ = 0;
  float xc1_ = -1.f;
};

TEST_F(TiledAreaScan, TilesFillWhatTheWholeFieldFills) {
  const Fills whole = draw(1000);
  EXPECT_NE(said_.find("Col: MAP 1 6 5"), std::string::npos) << said_;
  const Fills tiled = draw(9);
  EXPECT_GT(tiled.polygons, whole.polygons) << "the field was not cut into tiles";
  expect_same_fills(whole, tiled);
  EXPECT_GT(whole.area.at(kLevels + 1), 0.) << "the highest interval is filled";
  // CONPACK contours the whole field again, with its levels.
  EXPECT_EQ(zdm_, kNx);
  EXPECT_EQ(zdn_, kNy);
  EXPECT_EQ(ncl_, kLevels);
  EXPECT_EQ(xc1_, 0.f);

  // The two pictures are the same, pixel for pixel.
  open_ = false;
  EXPECT_EQ(differing_pixels(1, 2), "0");
}

TEST_F(TiledAreaScan, RowsAsWideAsTheFieldFillWhatTheWholeFieldFills) {
  const Fills whole = draw(1000);
  tiling_ = zephlot::contour::Tiling::Rows;
  const Fills rows = draw(7);
  EXPECT_GT(rows.polygons, whole.polygons) << "the field was not cut into rows";
  expect_same_fills(whole, rows);
  open_ = false;
  EXPECT_EQ(differing_pixels(1, 2), "0");
}

// Regions flat at a contour level, in tiles small enough to lie wholly in
// them: the plateau of the field at a level, with lower values around it
// (tiles whose largest value is the level, which the package leaves
// without the level's line); a basin at a level with higher values around
// it (tiles flat at the level, the plateau moved off its level); the field
// capped at a level, its largest value (no line at the level in the whole
// field, and the package's flat tiles put above it); the field floored at
// a level, its smallest value (a dry region at a level of 0, scanned in
// tiles). The fills are those of the whole field's scan.
TEST_F(TiledAreaScan, RegionsFlatAtALevelFillAsInTheWholeField) {
  const float level = -8.f + 2.f * 4 + 0.5f;
  const std::vector<std::pair<const char *, std::function<float(int, int, float)>>> cases = {
      {"plateau", [](int, int, float v) { return v; }},
      {"basin",
       [level](int i, int j, float v) {
         const int ring = std::max({10 - i, i - 30, 10 - j, j - 30});
         if (v == 4.5f) return v + 0.3f;
         return ring <= 0 ? level : ring <= 2 ? level + 1.f : v;
       }},
      {"capped", [level](int, int, float v) { return v == kSpecial ? v : std::min(v, level); }},
      {"floored", [level](int, int, float v) { return v == 4.5f ? v + 0.3f : std::max(v, level); }}};
  for (const auto &[name, shape] : cases)
    for (const auto tiling : {zephlot::contour::Tiling::Squares, zephlot::contour::Tiling::Rows}) {
      SCOPED_TRACE(std::string(name) + (tiling == zephlot::contour::Tiling::Rows ? ", rows" : ", squares"));
      reshape_ = shape;
      tiling_ = zephlot::contour::Tiling::Squares;
      const Fills whole = draw(1000);
      tiling_ = tiling;
      const Fills tiled = draw(5);
      expect_same_fills(whole, tiled);
      if (std::string(name) == "floored") {
        EXPECT_GT(tiled.polygons, whole.polygons) << "scanned whole, not in tiles";
      }
    }
}

TEST_F(TiledAreaScan, AMapTooShortForTheFieldIsSplitAndItsAreasFilled) {
  const Fills whole = draw(1000);
  // One tile for the whole field, in a map that cannot hold it.
  const Fills split = draw(1000, 12000);
  EXPECT_EQ(said_.find("non remplies"), std::string::npos) << said_;
  EXPECT_GT(split.polygons, whole.polygons);
  expect_same_fills(whole, split);
  EXPECT_EQ(zdm_, kNx);
  EXPECT_EQ(zdn_, kNy);
  open_ = false;
  EXPECT_EQ(differing_pixels(1, 2), "0");
}

}  // namespace

// Patterns are scanned in one map while the whole field fits in it (their
// hatch lines, cut at a tile's edge, could land a pixel off), and split only
// when it does not.
TEST_F(TiledAreaScan, PatternFillsAreScannedWholeWhileTheFieldFits) {
  const Fills whole = draw(1000);
  tiling_ = zephlot::contour::Tiling::WholeWhenItFits;
  const Fills patterns = draw(9);
  EXPECT_EQ(patterns.polygons, whole.polygons) << "the field was cut into tiles";
  expect_same_fills(whole, patterns);
  const Fills split = draw(9, 12000);
  EXPECT_GT(split.polygons, whole.polygons) << "a map too short was not split";
  expect_same_fills(whole, split);
}
