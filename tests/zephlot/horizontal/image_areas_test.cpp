// The area stage of the horizontal image: the patterns and colours of the
// intervals between contour levels, what reaches the metafile (filled
// areas, pixel boxes, markers), the label bars beside or above the
// picture, the answers typed for patterns, colours and box sizes, and the
// line colours, legend and layer colours when no area is filled.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/zephlot/graphics/ctxt_view.hpp"
#include "tests/zephlot/horizontal/image_fixture.hpp"
#include "zephlot/records/modd_contour_work.hpp"
#include "zephlot/graphics/fill_callbacks.hpp"
#include "zephlot/records/colarea.hpp"
#include "zephlot/records/hacharea.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_resolvcar_requests.hpp"
#include "zephlot/records/modd_rsisocol.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/saved_image_fordiachro.hpp"
#include "zephlot/records/temh.hpp"

namespace {

using image_test::Field;
using image_test::ImageTest;
namespace rc = modd_resolvcar;
namespace nc = modn_ncar;
namespace ha = modd_hach;
namespace su = modd_super;

const zephlot::ImageRecord &drawn() { return zephlot::last_image(); }

class AreaTest : public ImageTest {
 protected:
  // The levels 1, 2, ..., N of the ramp 0 to 10 (mode 2, a level list).
  static void levels(int n) {
    nc::NIMNMX = 2;
    for (int k = 1; k <= n; ++k) rc::XISOLEV(k) = static_cast<float>(k) * 10.f / static_cast<float>(n + 1);
    rc::XISOLEV(n + 1) = 9999.f;
  }
  static void viewport(float right) {
    nc::LVPTUSER = true;
    nc::XVPTL = 0.05f, nc::XVPTR = right, nc::XVPTB = 0.05f, nc::XVPTT = 0.95f;
  }
  std::vector<ctxt::Picture> metafile() {
    c_frame();
    c_clsgks();
    return ctxt::pictures("gmeta");
  }
};


// ---- Hatching

TEST_F(AreaTest, DefaultHatchPatternsFollowTheLevelCount) {
  struct Case {
    int incl;
    std::vector<int> patterns;
  } cases[] = {
      {3, {0, 54, 52, 1}},
      {7, {0, 54, 52, 60, 14, 59, 58, 1}},
      {8, {0, 54, 54, 52, 60, 14, 59, 58, 1}},
      {11, {0, 54, 54, 52, 52, 60, 60, 14, 14, 59, 58, 1}},
      {15, {0, 54, 54, 54, 52, 52, 52, 60, 60, 60, 14, 14, 14, 59, 58, 1}},
      // Beyond 15 levels the run of 14 goes on: no pattern of an earlier
      // picture is left between it and the dot patterns.
      {17, {0, 54, 54, 54, 52, 52, 52, 60, 60, 60, 14, 14, 14, 14, 14, 59, 58, 1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.incl);
    fresh();
    for (int j = 1; j <= colarea::kSize; ++j) hacharea::set(j, 33);  // an earlier picture's patterns
    ha::LHACH1 = true;
    levels(c.incl);
    Field p = ramp(0.f, 10.f);
    draw(p);
    EXPECT_EQ(drawn().areas, "hatching");
    EXPECT_EQ(drawn().fills, c.patterns);
    EXPECT_EQ(drawn().label_bar.fills, c.patterns);
    EXPECT_EQ(drawn().label_bar.iftp, 2);
  }
}

TEST_F(AreaTest, AHatchedFirstLayerGetsItsBarBesideThePicture) {
  struct Case {
    float right;
    int incl;
    float xl, xr, yb;
    bool said;
  } cases[] = {
      {0.95f, 9, 0.955f, 1.f, 0.f, false},  // yb: the bottom of the picture
      {0.95f, 5, 0.955f, 1.f, 0.25f, false},  // a quarter up for few levels
      {0.85f, 5, 0.865f, 1.f, 0.f, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.right);
    fresh();
    ha::LHACH1 = true;
    viewport(c.right);
    levels(c.incl);
    Field p = ramp(0.f, 10.f);
    const auto out = draw(p);
    const auto &bar = drawn().label_bar;
    ASSERT_TRUE(drawn().bar);
    const float vb = rc::XCURVPTB, vt = rc::XCURVPTT;
    EXPECT_EQ(bar.ihov, 1);
    EXPECT_NEAR(bar.xl, c.xl, 1e-5);
    EXPECT_NEAR(bar.xr, c.xr, 1e-5);
    EXPECT_NEAR(bar.yb, vb + c.yb * (vt - vb), 1e-5);
    EXPECT_NEAR(bar.yt, vt, 1e-5);
    EXPECT_EQ(bar.fills.size(), static_cast<std::size_t>(c.incl + 1));
    EXPECT_EQ(bar.labels.size(), static_cast<std::size_t>(c.incl));
    EXPECT_EQ(lines_with(out, " ZVR < .9 ").size(), c.said ? 1u : 0u);
  }
}

TEST_F(AreaTest, LaterHatchedLayersShareTheSlotsAboveThePicture) {
  ha::LHACH2 = ha::LHACH3 = true;
  levels(6);
  su::LSUPER = true;
  su::NSUPER = 0;
  rc::NSUPERDIA = 3;
  Field p = ramp(0.f, 10.f);
  draw(p);  // layer 1: no hatching
  EXPECT_FALSE(drawn().bar);
  const float vl = rc::XCURVPTL, vr = rc::XCURVPTR, vt = rc::XCURVPTT;
  const float zvera = vr - (vr - vl) / 3.f, zinte = (zvera - 0.1f) / 2.f;
  draw(p);
  const zephlot::LabelBarRecord second = drawn().label_bar;
  draw(p);
  const zephlot::LabelBarRecord third = drawn().label_bar;
  EXPECT_EQ(second.ihov, 0);
  EXPECT_NEAR(second.xl, 0.1f, 1e-5);
  EXPECT_NEAR(second.xr, 0.1f + zinte - 0.01f, 1e-5);
  EXPECT_NEAR(third.xl, 0.1f + zinte, 1e-5);
  EXPECT_NEAR(third.xr, 0.1f + 2.f * zinte - 0.01f, 1e-5);
  for (const auto *b : {&second, &third}) {
    EXPECT_NEAR(b->yb, vt + 0.01f, 1e-5);
    EXPECT_NEAR(b->yt, vt + 0.04f, 1e-5);
    EXPECT_FLOAT_EQ(b->hsfb, 0.33f);
    EXPECT_EQ(b->lbab, 2);
  }
}

TEST_F(AreaTest, TypedHatchPatternsAreJournalledAndCountsBeyondTheTablesRefused) {
  ha::LHACH1 = ha::LHACHSEL = true;
  levels(3);
  open_journal();
  answers("4\n 9 0\n58 1\nNEXT\n");
  Field p = ramp(0.f, 10.f);
  auto out = draw(p);
  EXPECT_EQ(lines_with(out, " >>>>>>>VOUS DEVEZ FOURNIR ").size(), 1u);
  EXPECT_EQ(drawn().fills, (std::vector<int>{9, 0, 58, 1}));
  EXPECT_TRUE(drawn().isolines);
  std::string rest;
  ASSERT_TRUE(zephlot::directive_input().read_line(rest));
  EXPECT_EQ(rest, "NEXT");

  // More indices than the tables hold: refused, the picture abandoned.
  modd_alloc_fordiachro::LPBREAD = false;
  answers("301\n");
  out = draw(p);
  EXPECT_EQ(lines_with(out, " 301 indices annonces").size(), 1u) << out.size();
  EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
  EXPECT_TRUE(drawn().abandoned);
  EXPECT_FALSE(drawn().isolines);
  EXPECT_EQ(journal_text(), "  4\n9   0  58   1\n301\n");
}

// ---- Colour areas

TEST_F(AreaTest, ColourAreasTakeTheHueRampInReverseWithItsBar) {
  levels(3);
  nc::LCOLAREA = true;
  Field p = ramp(0.f, 10.f);
  draw(p);
  EXPECT_EQ(drawn().areas, "colour");
  EXPECT_EQ(drawn().fills, (std::vector<int>{6, 5, 4, 3}));
  const auto &bar = drawn().label_bar;
  EXPECT_EQ(bar.iftp, 1);
  EXPECT_EQ(bar.fills, drawn().fills);
  EXPECT_FLOAT_EQ(bar.wsfb, 0.15f);
  EXPECT_NEAR(bar.xl, 0.9f + 0.01f, 1e-5) << "a picture ending at 0.9: the bar ends at 1";
  EXPECT_NEAR(bar.xr, 1.f, 1e-5);
  ASSERT_EQ(bar.labels.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(bar.labels[k].size(), 8u);
    EXPECT_FLOAT_EQ(std::stof(bar.labels[k]), drawn().values[k]) << bar.labels[k];
  }
  EXPECT_TRUE(drawn().isolines) << "LISO: isolines over the areas";

  // Without LCOLBR the ramp keeps its order; LCOLZERO blanks an interval,
  // whose box is filled with the background.
  nc::LCOLBR = false;
  rc::LCOLZERO = true;
  rc::NCOLZERO = 1;
  draw(p);
  EXPECT_EQ(drawn().fills, (std::vector<int>{0, 4, 5, 6}));
  EXPECT_EQ(drawn().label_bar.fills.front(), 0);
  rc::NCOLZERO = 301;
  const auto out = draw(p);
  EXPECT_EQ(lines_with(out, "NCOLZERO=").size(), 1u) << "past the tables: said, not written";
  EXPECT_EQ(drawn().fills, (std::vector<int>{3, 4, 5, 6}));
}

TEST_F(AreaTest, ThreeHundredLevelsStayWithinTheTablesAndTheColourIndices) {
  struct Case {
    const char *name;
    bool *setting;
    bool lines;
  } cases[] = {{"colour", &nc::LCOLAREA, false}, {"grey", &ha::LGREY, false},
               {"hatching", &ha::LHACH1, false}, {"colour lines", &nc::LCOLINE, true}};
  Field p = ramp(0.f, 10.f);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    nc::LCOLAREA = ha::LGREY = ha::LHACH1 = nc::LCOLINE = false;
    nc::NIMNMX = 2;
    for (int k = 1; k <= 300; ++k) rc::XISOLEV(k) = static_cast<float>(k) / 30.f;  // no end value
    *c.setting = true;
    draw(p);
    EXPECT_EQ(drawn().count, 256) << "the most CONPACK takes";
    const std::vector<int> &used = c.lines ? drawn().line_colours : drawn().fills;
    EXPECT_EQ(used.size(), c.lines ? 256u : 257u);
    for (const int v : used) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 255) << "no colour index beyond the metafile's table";
    }
  }
}

TEST_F(AreaTest, AnAreaOfManyHolesGetsPolygonBuffersLongEnough) {
  // A field of small highs and lows over 300 x 300 points: the area between
  // two levels is one polygon with hundreds of holes, longer than the
  // start length of the polygon buffers, when the field is scanned in one
  // area map.
  modd_contour_work::tile_rows = 1000;
  grid(300, 300);
  Field p = field(300, 300, [](int i, int j) { return std::sin(1.3f * static_cast<float>(i)) * std::sin(1.3f * static_cast<float>(j)); });
  nc::LCOLAREA = true;
  levels(1);
  rc::XISOLEV(1) = 0.f;
  const auto out = draw(p);
  EXPECT_TRUE(lines_with(out, "surfaces non remplies").empty());
  EXPECT_GT(modd_contour_work::ZXWRK.size(), 50000u);
  EXPECT_EQ(drawn().areas, "colour");
}

// Whether the point (X, Y) lies inside the polygon.
bool inside(const std::vector<ctxt::Point> &poly, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > y) != (poly[j].y > y) &&
        x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  return in;
}

TEST_F(AreaTest, FilledAreasReachTheMetafileAndLeaveMissingValuesBlank) {
  levels(4);
  nc::LCOLAREA = true;
  modn_ncar::LDATFILE = false;
  Field p = ramp(0.f, 10.f);
  // A block of missing values in the middle of the window.
  for (int j = 4; j <= 7; ++j)
    for (int i = 5; i <= 8; ++i) p(i, j) = nc::XSPVAL;
  draw(p);
  const float vl = rc::XCURVPTL, vr = rc::XCURVPTR, vb = rc::XCURVPTB, vt = rc::XCURVPTT;
  const auto pictures = metafile();
  ASSERT_EQ(pictures.size(), 1u);
  const ctxt::Picture &pic = pictures[0];
  // The ramp: hues in indices 3 to 7 (light grey in 2).
  for (int index = 2; index <= 7; ++index) EXPECT_EQ(pic.colours.count(index), 1u) << index;
  // Fills inside the picture in the five colours, and the five boxes of the bar.
  std::set<int> area_colours, bar_colours;
  for (const auto &poly : pic.polygons) {
    const bool in_picture = std::all_of(poly.points.begin(), poly.points.end(), [&](const ctxt::Point &q) {
      return q.x >= vl - 1e-3 && q.x <= vr + 1e-3 && q.y >= vb - 1e-3 && q.y <= vt + 1e-3;
    });
    (in_picture ? area_colours : bar_colours).insert(poly.fill);
    // The centre of the missing block is in no filled area.
    const double cx = vl + (vr - vl) * (6.5 - 1.) / 11., cy = vb + (vt - vb) * (5.5 - 1.) / 9.;
    if (in_picture) {
      EXPECT_FALSE(inside(poly.points, cx, cy)) << "fill " << poly.fill;
    }
  }
  EXPECT_EQ(area_colours, (std::set<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(bar_colours, (std::set<int>{3, 4, 5, 6, 7}));
}

TEST_F(AreaTest, PixelBoxesAskTheirSizeAndSkipMissingValues) {
  levels(3);
  nc::LCOLAREA = nc::LSPOT = true;
  modn_ncar::LDATFILE = false;
  open_journal();
  Field p = ramp(0.f, 10.f);
  p(2, 2) = nc::XSPVAL;
  answers("n\n");
  auto out = draw(p);
  EXPECT_EQ(drawn().areas, "boxes");
  EXPECT_FALSE(drawn().isolines) << "no isolines over pixel boxes";
  EXPECT_EQ(lines_with(out, "LSPOT: taille differente de la maille?").size(), 1u);
  EXPECT_TRUE(lines_with(out, "indiquez nx et ny").empty());
  const float vl = rc::XCURVPTL, vr = rc::XCURVPTR;
  auto pictures = metafile();
  ASSERT_EQ(pictures.size(), 1u);
  auto boxes = [&](const ctxt::Picture &pic) {
    std::vector<const ctxt::Polygon *> v;
    for (const auto &poly : pic.polygons)
      if (poly.points.size() == 5 && poly.points[0].x < vr) v.push_back(&poly);
    return v;
  };
  const auto half = boxes(pictures[0]);
  EXPECT_EQ(half.size(), 12u * 10u - 1u);
  const double mesh = (vr - vl) / 11.;
  ASSERT_FALSE(half.empty());
  EXPECT_NEAR(half[0]->points[2].x - half[0]->points[0].x, mesh, 1e-3) << "half a mesh each side";

  c_opngks();
  answers("y\n0 0\n");
  out = draw(p);
  EXPECT_EQ(lines_with(out, "indiquez nx et ny (2 entiers) ?").size(), 1u);
  pictures = metafile();
  const auto sized = boxes(pictures[0]);
  ASSERT_FALSE(sized.empty());
  // 50 boxes across a window of 12 points of half a mesh each way.
  EXPECT_NEAR(sized[0]->points[2].x - sized[0]->points[0].x, 12. * mesh / 50., 1e-3);
  EXPECT_GE(pictures[0].polylines.size(), sized.size()) << "outlined";
  EXPECT_EQ(journal_text(), "  n\n  y\n  0\n  0\n");

  // No answer at all: said, and the picture abandoned.
  c_opngks();
  answers("");
  modd_alloc_fordiachro::LPBREAD = false;
  out = draw(p);
  EXPECT_EQ(lines_with(out, "fin des entrees a la question LSPOT").size(), 1u);
  EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
}

TEST_F(AreaTest, MarkersTakeTheColourOfTheirClass) {
  levels(3);
  nc::LCOLAREA = true;
  modd_mask3d::LMARKER = true;
  nc::LCOLBR = false;
  Field p = ramp(0.f, 10.f);
  p(1, 1) = nc::XSPVAL;
  draw(p);
  EXPECT_EQ(drawn().areas, "markers");
  const auto pictures = metafile();
  ASSERT_EQ(pictures.size(), 1u);
  std::map<int, int> per_colour;
  for (const auto &m : pictures[0].markers) per_colour[m.colour] += static_cast<int>(m.points.size());
  // Columns 1..12 of 0 to 10: levels 2.5, 5, 7.5 split them 3, 3, 3, 3.
  EXPECT_EQ(per_colour, (std::map<int, int>{{3, 3 * 10 - 1}, {4, 30}, {5, 30}, {6, 30}}));
}

TEST_F(AreaTest, TypedColoursReadFromTheTerminalWhenTheInputEnds) {
  levels(2);
  nc::LCOLAREA = nc::LCOLAREASEL = true;
  std::ofstream("tty") << "7 8 9\n";
  ::setenv("VARTTY", "tty", 1);
  open_journal();
  answers("3\n");
  Field p = ramp(0.f, 10.f);
  const auto out = draw(p);
  ::unsetenv("VARTTY");
  EXPECT_EQ(lines_with(out, " <<< TABCOLDEF >>>").size(), 1u);
  EXPECT_EQ(lines_with(out, "  INTERACTIF : Entrez la valeur des indices de couleur").size(), 1u);
  EXPECT_EQ(drawn().fills, (std::vector<int>{7, 8, 9})) << "typed colours are not reversed";
  EXPECT_EQ(journal_text(), "  3\n7   8   9\n");
}

TEST_F(AreaTest, GreyAreasTakeTheGreyRamp) {
  levels(4);
  ha::LGREY = true;
  nc::LISO = false;
  Field p = ramp(0.f, 10.f);
  draw(p);
  EXPECT_EQ(drawn().areas, "grey");
  EXPECT_EQ(drawn().fills, (std::vector<int>{7, 6, 5, 4, 3}));
  EXPECT_EQ(drawn().label_bar.iftp, 1);
  EXPECT_FALSE(drawn().isolines) << "LISO=F: no isolines over the greys";
  // A later layer over the greys gets no areas.
  su::LSUPER = true;
  su::NSUPER = 1;
  draw(p);
  EXPECT_TRUE(drawn().areas.empty());
  EXPECT_TRUE(drawn().isolines);
}

// ---- Line colours when no area is filled

TEST_F(AreaTest, ColouredLinesGetAColourPerLevelAndTheirLegend) {
  levels(4);
  nc::LCOLINE = true;
  Field p = ramp(0.f, 10.f);
  draw(p);
  EXPECT_EQ(drawn().line_colours, (std::vector<int>{6, 5, 4, 3}));
  ASSERT_EQ(drawn().legend.size(), 4u);
  const float vb = rc::XCURVPTB, vt = rc::XCURVPTT, vr = rc::XCURVPTR;
  const float step = (vt - vb - 0.009f) / 3.f;
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const auto &t = drawn().legend[k];
    EXPECT_EQ(t.colour, drawn().line_colours[k]);
    EXPECT_NEAR(t.y, vb + 0.004f + static_cast<float>(k) * step, 1e-5);
    EXPECT_NEAR(t.x, vr + std::min(1.f - vr, 0.2f) / 10.f, 1e-5);
    EXPECT_FLOAT_EQ(std::stof(t.text), drawn().values[k]);
  }
  EXPECT_FLOAT_EQ(drawn().legend[0].size, 0.009f) << "a picture ending at 0.9";

  struct Size {
    int incl;
    float size;
  } sizes[] = {{1, 0.015f}, {24, 0.015f}, {25, 0.012f}, {30, 0.009f}};
  viewport(0.85f);
  for (const Size &s : sizes) {
    SCOPED_TRACE(s.incl);
    levels(s.incl);
    draw(p);
    ASSERT_EQ(drawn().legend.size(), static_cast<std::size_t>(s.incl));
    EXPECT_FLOAT_EQ(drawn().legend[0].size, s.size);
    EXPECT_NEAR(drawn().legend[0].y, rc::XCURVPTB + 0.004f, 1e-5);
  }

  // One colour for all levels, and no legend.
  modd_rsisocol::LCOLISONE = true;
  modd_rsisocol::NCOLISONE1 = 4;
  levels(3);
  draw(p);
  EXPECT_EQ(drawn().line_colours, (std::vector<int>{4, 4, 4}));
  EXPECT_TRUE(drawn().legend.empty());
}

TEST_F(AreaTest, SuperposedLayersOfColouredLinesTakeTheirLayerColour) {
  struct Case {
    const char *name;
    bool colour_first;
    std::vector<int> colours;  // of layers 2 to 5
  } cases[] = {
      {"over isolines", false, {4, 3, 7, 9}},
      {"over colour areas", true, {2, 4, 3, 9}},
  };
  Field p = ramp(0.f, 10.f);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    levels(3);
    nc::LCOLINE = true;
    nc::LCOLAREA = c.colour_first;
    su::LSUPER = true;
    su::NSUPER = 0;
    rc::NSUPERDIA = 5;
    draw(p);
    if (c.colour_first) {
      EXPECT_EQ(drawn().areas, "colour");
    }
    std::vector<int> colours;
    for (int layer = 2; layer <= 5; ++layer) {
      draw(p);
      colours.push_back(drawn().layer_colour);
      EXPECT_TRUE(drawn().line_colours.empty());
    }
    EXPECT_EQ(colours, c.colours);
  }
}

TEST_F(AreaTest, LayersOverColourAreasAreToldApartByLineTypes) {
  struct Case {
    const char *name;
    bool inverse, hatched_second;
    std::vector<int> types;  // of layers 2 to 5
  } cases[] = {
      {"plain", false, false, {1, 3, 2, 1}},
      {"LINVPTIR", true, false, {1, 2, 3, 1}},
      {"LHACH2", false, true, {1, 1, 2, 1}},
  };
  Field p = ramp(0.f, 10.f);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    levels(3);
    nc::LCOLAREA = true;
    rc::LINVPTIR = c.inverse;
    ha::LHACH2 = c.hatched_second;
    su::LSUPER = true;
    su::NSUPER = 0;
    draw(p);
    std::vector<int> types;
    for (int layer = 2; layer <= 5; ++layer) {
      draw(p);
      types.push_back(drawn().line_type);
    }
    // Layer 2 is hatched with LHACH2: its isolines keep the solid line.
    EXPECT_EQ(types, c.types);
  }
}

// Levels a twentieth of a kelvin apart: the labels of the bar carry the
// digits that tell them apart, each reading back as its level.
TEST_F(AreaTest, BarLabelsOfDistinctLevelsReadAsDistinctValues) {
  nc::NIMNMX = 2;
  for (int k = 1; k <= 21; ++k) rc::XISOLEV(k) = 290.f + 0.05f * static_cast<float>(k - 1);
  rc::XISOLEV(22) = 9999.f;
  nc::LCOLAREA = true;
  Field p = ramp(289.9f, 291.1f);
  draw(p);
  const auto &bar = drawn().label_bar;
  ASSERT_EQ(bar.labels.size(), 21u);
  for (std::size_t k = 0; k < bar.labels.size(); ++k) {
    SCOPED_TRACE(bar.labels[k]);
    EXPECT_NEAR(std::stod(bar.labels[k]), drawn().values[k], 0.0005);
    if (k > 0) {
      EXPECT_NE(bar.labels[k], bar.labels[k - 1]);
    }
  }
  EXPECT_EQ(bar.labels[1], "290.05  ");
}

}  // namespace
