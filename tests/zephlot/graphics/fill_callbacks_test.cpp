// The fill routines of the area maps and the label bar: the hatch pattern
// table, what each fill routine draws for an area (pattern, colour, or
// nothing for identifiers outside the tables), the label bar's box fill
// reached by the package's LBLBAR, and the larger labels of narrow
// vertical bars.
#include "zephlot/graphics/fill_callbacks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fixtures/scratch_dir.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/colarea.hpp"
#include "zephlot/records/genf.hpp"
#include "zephlot/records/hacharea.hpp"

namespace {

TEST(HatchPatterns, TheTableGivesEachPatternItsSpacingAngleAndDots) {
  struct Case {
    int p;
    float spacing;
    int angle, dots;
  } cases[] = {
      {0, 0.f, 0, 0},       {1, 0.f, 0, 0},        {2, 0.02f, 0, 1},     {5, 0.0025f, 0, 1},
      {6, 0.009f, 45, 0},   {9, 0.009f, -45, 0},   {11, 0.0045f, 135, 0}, {17, 0.0045f, 45, 1},
      {24, 0.009f, 0, 1},   {30, 0.0045f, 0, 1},   {34, 0.00045f, 0, 0}, {41, 0.008f, -45, 0},
      {49, 0.016f, 45, 0},  {50, 0.001f, 135, 1},  {57, 0.008f, 135, 1}, {58, 0.001f, 135, 1},
      {65, 0.008f, 135, 1}, {66, 0.f, 0, 0},       {-1, 0.f, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.p);
    const zephlot::HatchPattern row = zephlot::hatch_pattern(c.p);
    EXPECT_FLOAT_EQ(row.spacing, c.spacing);
    EXPECT_EQ(row.angle, c.angle);
    EXPECT_EQ(row.dots, c.dots);
  }
  EXPECT_FALSE(zephlot::doubled_markers(57));
  EXPECT_TRUE(zephlot::doubled_markers(58));
  EXPECT_TRUE(zephlot::doubled_markers(65));
  EXPECT_EQ(zephlot::INDHACHREF.front(), 0);
  EXPECT_EQ(zephlot::INDHACHREF[7], 1);
  EXPECT_EQ(zephlot::INDHACHREF.back(), 35);
}

class FillTest : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    colarea::reset();
    hacharea::reset();
    c_opngks();
    // As ARSCAM leaves it for its fill routine: the user coordinates are
    // fractions of the frame.
    c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  }
  void TearDown() override {
    if (zephlot::gks::operating_state() > 0) c_clsgks();
    ScratchDirTest::TearDown();
  }
  ctxt::Picture close_and_read() {
    c_frame();
    c_clsgks();
    const auto pictures = ctxt::pictures("gmeta");
    return pictures.empty() ? ctxt::Picture{} : pictures.front();
  }

  // The square 0.2..0.6 as ARSCAM hands an area: closed, with its group
  // and area identifier pairs.
  using Fill = int (*)(float *, float *, int *, int *, int *, int *);
  static void area(Fill fill, std::vector<int> ids, std::vector<int> groups) {
    std::vector<float> x{0.2f, 0.6f, 0.6f, 0.2f, 0.2f}, y{0.2f, 0.2f, 0.6f, 0.6f, 0.2f};
    int n = 5, nai = static_cast<int>(ids.size());
    fill(x.data(), y.data(), &n, ids.data(), groups.data(), &nai);
  }
};

// Directions of the polylines of a picture, in degrees from 0 to 180.
std::set<int> directions(const ctxt::Picture &p) {
  std::set<int> angles;
  for (const auto &line : p.polylines) {
    if (line.size() < 2) continue;
    const double dx = line.back().x - line.front().x, dy = line.back().y - line.front().y;
    int a = static_cast<int>(std::lround(std::atan2(dy, dx) * 180. / 3.14159265358979));
    angles.insert((a + 180) % 180);
  }
  return angles;
}

TEST_F(FillTest, HatchingFollowsThePatternOfTheAreaIdentifier) {
  hacharea::set(1, 0);
  hacharea::set(2, 1);
  hacharea::set(3, 9);
  area(zephlot::sfillh, {1}, {3});  // blank
  ctxt::Picture blank = close_and_read();
  EXPECT_TRUE(blank.polygons.empty());
  EXPECT_TRUE(blank.polylines.empty());

  c_opngks();
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  area(zephlot::sfillh, {2}, {3});  // solid foreground
  ctxt::Picture solid = close_and_read();
  ASSERT_EQ(solid.polygons.size(), 1u);
  EXPECT_EQ(solid.polygons[0].fill, 1);
  EXPECT_EQ(solid.polygons[0].points.size(), 4u) << "the closing point is left out";

  c_opngks();
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  area(zephlot::sfillh, {3}, {3});  // crossed lines at 45 and 135 degrees, 0.009 apart
  ctxt::Picture crossed = close_and_read();
  EXPECT_EQ(directions(crossed), (std::set<int>{45, 135}));
  // A square of 0.4 holds about 0.4 * sqrt(2) / 0.009 lines of each set.
  const double expected = 2. * 0.4 * std::sqrt(2.) / 0.009;
  EXPECT_NEAR(static_cast<double>(crossed.polylines.size()), expected, 0.1 * expected);
}

TEST_F(FillTest, AreasOutsideTheTablesOrTheContourGroupStayBlank) {
  for (int j = 1; j <= colarea::kSize; ++j) colarea::set(j, 4), hacharea::set(j, 1);
  EXPECT_FALSE(colarea::set(301, 4));
  EXPECT_FALSE(hacharea::set(0, 4));
  area(zephlot::ccolr, {301}, {3});     // past the tables
  area(zephlot::ccolr, {-1}, {3});      // the special-value area
  area(zephlot::ccolr, {5}, {4});       // no contour-group pair
  area(zephlot::sfillh, {301}, {3});
  area(zephlot::sfillh, {0}, {3});
  area(zephlot::sfill, {5}, {4});
  const ctxt::Picture p = close_and_read();
  EXPECT_TRUE(p.polygons.empty());
  EXPECT_TRUE(p.polylines.empty());
}

TEST_F(FillTest, ColourAreasTakeTheirIndexAndTheLastContourPairDecides) {
  colarea::set(2, 7);
  colarea::set(3, 0);
  colarea::set(4, 12);
  area(zephlot::ccolr, {9, 2}, {4, 3});
  area(zephlot::ccolr, {3}, {3});         // colour 0: unfilled
  area(zephlot::ccolr, {2, 4}, {3, 3});   // the last pair of group 3
  const ctxt::Picture p = close_and_read();
  ASSERT_EQ(p.polygons.size(), 2u);
  EXPECT_EQ(p.polygons[0].fill, 7);
  EXPECT_EQ(p.polygons[1].fill, 12);
}

TEST_F(FillTest, TheMaskRoutineHatchesOnlyIdentifierTwo) {
  area(zephlot::sfill, {1}, {3});
  area(zephlot::sfill, {2}, {3});
  const ctxt::Picture p = close_and_read();
  EXPECT_EQ(directions(p), std::set<int>{45});
  const double expected = 0.4 * std::sqrt(2.) / 0.008;
  EXPECT_NEAR(static_cast<double>(p.polylines.size()), expected, 0.1 * expected);
}

TEST_F(FillTest, DoubledMarkerPatternsDrawDotsAtTwiceTheSize) {
  hacharea::set(1, 57);
  hacharea::set(2, 58);
  area(zephlot::sfillh, {1}, {3});
  Gint err = 0;
  Gdouble size = 0.;
  ginq_marker_size(&err, &size);
  EXPECT_EQ(size, 1.) << "the marker size is put back";
  const ctxt::Picture normal = close_and_read();
  c_opngks();
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  area(zephlot::sfillh, {2}, {3});
  ginq_marker_size(&err, &size);
  EXPECT_EQ(size, 1.);
  const ctxt::Picture doubled = close_and_read();
  auto dots = [](const ctxt::Picture &p) {
    std::size_t n = 0;
    for (const auto &m : p.markers) n += m.points.size();
    return n;
  };
  // Dots 0.008 apart against 0.001 apart: about 64 times as many.
  ASSERT_GT(dots(normal), 0u);
  EXPECT_GT(dots(doubled), 30 * dots(normal));
  EXPECT_EQ(std::system("ctrans -d CTXT gmeta 2>/dev/null | grep -q 'scaled size.*2.00'"), 0)
      << "the dots of pattern 58 are drawn with the marker size 2";
}

// Dot patterns, in areas and in the boxes of a label bar, are drawn in the
// line colour of the hatching whatever marker colour was left before.
TEST_F(FillTest, HatchDotsTakeTheLineColourOfTheHatching) {
  hacharea::set(1, 57);
  gset_marker_colr_ind(4);
  gset_line_colr_ind(1);
  area(zephlot::sfillh, {1}, {3});
  int iftp = 2, n = 5, pattern = 3;
  std::vector<float> x{0.7f, 0.9f, 0.9f, 0.7f, 0.7f}, y{0.2f, 0.2f, 0.4f, 0.4f, 0.2f};
  gset_marker_colr_ind(4);
  lbfill_(&iftp, x.data(), y.data(), &n, &pattern);
  gset_marker_colr_ind(4);
  gset_line_colr_ind(2);
  area(zephlot::sfillh, {1}, {3});
  const ctxt::Picture p = close_and_read();
  ASSERT_FALSE(p.markers.empty());
  std::map<int, std::size_t> dots;
  for (const auto &m : p.markers) dots[m.colour] += m.points.size();
  EXPECT_EQ(dots.count(4), 0u) << "no dot in the marker colour left before";
  EXPECT_GT(dots[1], 0u);
  EXPECT_GT(dots[2], 0u);
}

// Boxes of a label bar drawn by the package's LBLBAR reach the program's
// box fill: fill type 1 fills in the box's colour (0 included), another
// type hatches with the box's pattern (0 blank).
TEST_F(FillTest, ThePackagesLabelBarCallsTheProgramsBoxFill) {
  const char *none[] = {" "};
  int colours[3] = {0, 5, 9};
  c_lblbar(1, 0.1f, 0.3f, 0.1f, 0.9f, 3, 0.5f, 1.f, colours, 1, none, 1, 0);
  ctxt::Picture p = close_and_read();
  ASSERT_EQ(p.polygons.size(), 3u);
  EXPECT_EQ(p.polygons[0].fill, 0);
  EXPECT_EQ(p.polygons[1].fill, 5);

  c_opngks();
  int patterns[3] = {0, 1, 9};
  c_lblbar(1, 0.1f, 0.3f, 0.1f, 0.9f, -3, 1.f, 1.f, patterns, 2, none, 1, 0);
  p = close_and_read();
  ASSERT_EQ(p.polygons.size(), 1u) << "pattern 1 only is solid";
  EXPECT_EQ(p.polygons[0].fill, 1);
  EXPECT_EQ(directions(p), (std::set<int>{45, 135})) << "pattern 9 in the third box";
}

// Extent of the label strokes of a vertical bar whose boxes end at BOX_RIGHT.
struct Extent {
  double left = 1., right = 0., bottom = 1., top = 0.;
};
Extent label_strokes(const ctxt::Picture &p, double box_right) {
  Extent e;
  for (const auto &line : p.polylines)
    if (std::all_of(line.begin(), line.end(), [&](const ctxt::Point &q) { return q.x > box_right + 1e-4; }))
      for (const auto &q : line) {
        e.left = std::min(e.left, q.x), e.right = std::max(e.right, q.x);
        e.bottom = std::min(e.bottom, q.y), e.top = std::max(e.top, q.y);
      }
  return e;
}

TEST_F(FillTest, NarrowVerticalBarsWithShortLabelsGetTheLabelsOfABarOfSixHundredths) {
  const std::vector<std::string> labels{"290.    ", "292.    ", "294.    "};
  const std::vector<int> fills{3, 4, 5, 6};
  auto draw = [&](int width, float xleb, float xreb, bool own) {
    genf::NWIDTH = width;
    if (own) {
      zephlot::lblbar_fordiachro(1, xleb, xreb, 0.1f, 0.9f, 4, 0.15f, 1.f, fills, 1, labels, 1);
    } else {
      std::vector<const char *> t;
      for (const auto &l : labels) t.push_back(l.c_str());
      std::vector<int> f = fills;
      c_lblbar(1, xleb, xreb, 0.1f, 0.9f, 4, 0.15f, 1.f, f.data(), 1, t.data(), 3, 1);
    }
    ctxt::Picture p = close_and_read();
    c_opngks();
    return p;
  };
  const ctxt::Picture narrow = draw(6, 0.5f, 0.55f, true);
  const ctxt::Picture package = draw(6, 0.5f, 0.55f, false);
  const ctxt::Picture wide = draw(6, 0.5f, 0.56f, false);
  const ctxt::Picture long_labels = draw(8, 0.5f, 0.55f, true);

  // The boxes stay those of the bar given.
  ASSERT_EQ(narrow.polygons.size(), 4u);
  ASSERT_EQ(package.polygons.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k)
    for (std::size_t q = 0; q < narrow.polygons[k].points.size(); ++q) {
      EXPECT_NEAR(narrow.polygons[k].points[q].x, package.polygons[k].points[q].x, 1e-4);
      EXPECT_NEAR(narrow.polygons[k].points[q].y, package.polygons[k].points[q].y, 1e-4);
    }
  const double box_right = 0.5 + 0.15 * 0.05;
  const Extent n = label_strokes(narrow, box_right), pk = label_strokes(package, box_right);
  const Extent w = label_strokes(wide, 0.5 + 0.15 * 0.06), l = label_strokes(long_labels, box_right);
  // Labels as large as those of a 0.06 bar, larger than the package's own
  // for 0.05, starting right of the boxes.
  EXPECT_NEAR(n.right - n.left, w.right - w.left, 2e-4);
  EXPECT_GT(n.right - n.left, 1.1 * (pk.right - pk.left));
  // They start right of the boxes, as far from them as on a 0.06 bar.
  EXPECT_GT(n.left, box_right);
  EXPECT_NEAR(n.left - box_right, w.left - (0.5 + 0.15 * 0.06), 2e-4);
  EXPECT_NEAR(n.bottom, w.bottom, 2e-4);
  // Labels formatted 8 wide keep the package's size.
  EXPECT_NEAR(l.right - l.left, pk.right - pk.left, 2e-4);

  // A bar that ends at the frame's edge: labels that stay inside it.
  const ctxt::Picture edge = draw(6, 0.955f, 1.f, true);
  const Extent e = label_strokes(edge, 0.955 + 0.15 * 0.045);
  EXPECT_GT(e.right, e.left);
  EXPECT_LE(e.right, 1.0);
  const ctxt::Picture between = draw(6, 0.93f, 0.98f, true);
  const Extent b = label_strokes(between, 0.93 + 0.15 * 0.05);
  EXPECT_LE(b.right, 1.0);
  EXPECT_GT(b.right - b.left, 1.05 * (pk.right - pk.left)) << "larger, as far as the frame allows";
}

}  // namespace
