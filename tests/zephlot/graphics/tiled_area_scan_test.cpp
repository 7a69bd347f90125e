// The area scan: a field whose lines fit in the area map is scanned in one
// map whatever the side of the tiles; a field too large for the map is
// scanned in tiles (a tile too large for it split again), which fill what
// the scan of the whole field in one map fills: the same area identifiers,
// the same area covered by each, no band left unfilled along the tiles'
// edges where the special value is a contour level; CONPACK is left
// contouring the whole field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    cw::reset_tuning();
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
    cw::reset_tuning();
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
    c_cpsetr("SPV", special_);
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

  // The same identifiers of the areas a fill colours (of no negative
  // identifier: the scan of tiles keeps no other), each covering the same
  // area.
  static void expect_same_fills(const Fills &whole, const Fills &tiled) {
    auto coloured = [](const Fills &f) {
      std::set<std::vector<std::pair<int, int>>> ids;
      for (const auto &set : f.identifiers)
        if (std::none_of(set.begin(), set.end(), [](const auto &p) { return p.second < 0; })) ids.insert(set);
      return ids;
    };
    EXPECT_EQ(coloured(whole), coloured(tiled));
    for (const auto &[id, area] : whole.area) {
      if (id < 0) continue;
      ASSERT_TRUE(tiled.area.count(id)) << "identifier " << id;
      EXPECT_NEAR(tiled.area.at(id), area, 1e-6 * (1. + area)) << "identifier " << id;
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
  // The special value.
  float special_ = kSpecial;

  std::string said_;
  int zdm_ = 0, zdn_ = 0, ncl_ = 0;
  float xc1_ = -1.f;
};

TEST_F(TiledAreaScan, AFieldThatFitsInTheMapIsScannedInOneMapWhateverTheTiles) {
  const Fills whole = draw(1000);
  EXPECT_NE(said_.find("Col: MAP 1 6 5"), std::string::npos) << said_;
  const Fills squares = draw(9);
  EXPECT_EQ(squares.polygons, whole.polygons) << "the field was cut into tiles";
  tiling_ = zephlot::contour::Tiling::Rows;
  const Fills rows = draw(7);
  EXPECT_EQ(rows.polygons, whole.polygons) << "the field was cut into rows";
  open_ = false;
  EXPECT_EQ(differing_pixels(1, 2), "0");
  EXPECT_EQ(differing_pixels(1, 3), "0");
}

// The map holds the lines of a tile of 9 points, not those of the field.
constexpr int kShortMap = 12000;

TEST_F(TiledAreaScan, TilesOfAFieldTooLargeForTheMapFillWhatTheWholeFieldFills) {
  const Fills whole = draw(1000);
  const Fills tiled = draw(9, kShortMap);
  EXPECT_EQ(said_.find("non remplies"), std::string::npos) << said_;
  EXPECT_GT(tiled.polygons, whole.polygons) << "the field was not cut into tiles";
  expect_same_fills(whole, tiled);
  EXPECT_GT(whole.area.at(kLevels + 1), 0.) << "the highest interval is filled";
  // CONPACK contours the whole field again, with its levels.
  EXPECT_EQ(zdm_, kNx);
  EXPECT_EQ(zdn_, kNy);
  EXPECT_EQ(ncl_, kLevels);
  EXPECT_EQ(xc1_, 0.f);
  tiling_ = zephlot::contour::Tiling::Rows;
  const Fills rows = draw(7, kShortMap);
  EXPECT_GT(rows.polygons, whole.polygons) << "the field was not cut into rows";
  expect_same_fills(whole, rows);
}

TEST_F(TiledAreaScan, AMapTooShortForTheFieldIsSplitAndItsAreasFilled) {
  const Fills whole = draw(1000);
  // One tile for the whole field, in a map that cannot hold it.
  const Fills split = draw(1000, kShortMap);
  EXPECT_EQ(said_.find("non remplies"), std::string::npos) << said_;
  EXPECT_GT(split.polygons, whole.polygons);
  expect_same_fills(whole, split);
  EXPECT_EQ(zdm_, kNx);
  EXPECT_EQ(zdn_, kNy);
}

// A map a word shorter than what the field's lines held once scanned (the
// package's preprocessing takes more on the way): the scan that overflows
// it hands nothing over, leaves the user coordinates as they were, and the
// field is scanned in tiles instead.
TEST_F(TiledAreaScan, AMapThatOverflowsIsScannedAgainInTiles) {
  const Fills whole = draw(1000);
  int length = 0, high = 0, low = 0;
  ASSERT_EQ(std::sscanf(said_.c_str(), " Col: MAP 1 6 5 %d %d %d", &length, &high, &low), 3) << said_;
  const int used = low + (length - high);
  const Fills tiled = draw(9, used - 1);
  EXPECT_EQ(said_.find("non remplies"), std::string::npos) << said_;
  EXPECT_GT(tiled.polygons, whole.polygons) << "the field was not cut into tiles";
  expect_same_fills(whole, tiled);
}

// The special value a contour level that the field never takes: the
// package gives no colour to the areas on either side of a crossing of that
// level by the edge of a grid inside the picture, which the tiles' edges
// are; the whole field's edge lies on the viewport's.
TEST_F(TiledAreaScan, TilesLeaveNoBandUnfilledWhereTheSpecialValueIsALevel) {
  special_ = -8.f + 2.f * 4 + 0.5f;
  reshape_ = [](int, int, float v) { return v == kSpecial ? 3.f : v; };
  const Fills whole = draw(1000);
  const Fills tiled = draw(9, kShortMap);
  EXPECT_GT(tiled.polygons, whole.polygons) << "the field was not cut into tiles";
  expect_same_fills(whole, tiled);
}

}  // namespace
