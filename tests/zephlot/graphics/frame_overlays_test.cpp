// The end-of-frame overlays: domain box, user segments and section traces,
// in the end-of-frame and the dispatcher's forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/mode_gridproj.hpp"
#include "tests/zephlot/graphics/overlay_fixture.hpp"
#include "zephlot/graphics/frame_overlays.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

namespace rc = modd_resolvcar;
using overlay::frac_x;
using overlay::frac_y;
using overlay::grid_x;
using overlay::grid_y;
using zephlot::OverlayCaller;

constexpr double kEps = 2e-4;

// Counts matching lines, not occurrences: a line holding the text twice adds one. The search is
// for a substring, so the expected texts can leave out numbers and padding that surround them.
int count_lines(const std::vector<std::string> &lines, const std::string &text) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string &l) { return l.find(text) != std::string::npos; }));
}

// Segment table entries: kind and point.
struct Entry {
  int kind;
  float a, b;
};
// Loads the shared one-based table from row 1. The kinds of all rows are zeroed first, because a
// row left over from an earlier case would otherwise prolong the last polyline. Only the kinds are
// cleared, so old coordinates stay behind rows of kind 0. There must be no more entries than
// kMaxSegmentRows.
void set_table(const std::vector<Entry> &entries) {
  for (int i = 1; i <= rc::kMaxSegmentRows; ++i) rc::NSEGMS(i) = 0;
  int i = 0;
  for (const Entry &e : entries) {
    ++i;
    rc::NSEGMS(i) = e.kind;
    rc::XSEGMS(i, 1) = e.a, rc::XSEGMS(i, 2) = e.b;
    // Trace points need no projection, so their conformal position is stored here. For kinds 1 and
    // -1 it is draw_user_segments that fills XCONFSEGMS, which the tests below read back.
    if (e.kind == 2) rc::XCONFSEGMS(i, 1) = e.a, rc::XCONFSEGMS(i, 2) = e.b;
  }
}

using OverlaysTest = overlay::OverlayTest;

TEST_F(OverlaysTest, DomainBoxFollowsItsGridEdgesAndClampsEdgesOffTheGrid) {
  struct Case {
    int l, r, b, t;
    int el, er, eb, et;  // edges drawn
    int messages;
  };
  const Case cases[] = {
      {2, 5, 3, 7, 2, 5, 3, 7, 0},
      {1, 1, 1, 1, 1, 1, 1, 1, 0},          // the default: a box at the first point
      {0, 500, -3, 10, 1, 12, 1, 10, 3},    // three edges off the grid
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.l * 1000 + c.r);
    rc::NDOMAINL = c.l, rc::NDOMAINR = c.r, rc::NDOMAINB = c.b, rc::NDOMAINT = c.t;
    // Graphics are opened and finished within each case, so the metafile read back holds exactly
    // one picture and its only line is this box.
    overlay::open_graphics();
    const auto out = fixtures::output_of([] { zephlot::draw_domain_box(); });
    EXPECT_EQ(count_lines(out, "HORS DE LA GRILLE"), c.messages);
    const auto pictures = finish();
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_EQ(pictures[0].lines.size(), 1u);
    const auto &p = pictures[0].lines[0].points;
    ASSERT_EQ(p.size(), 5u);
    const double xl = frac_x(grid_x(c.el)), xr = frac_x(grid_x(c.er));
    const double yb = frac_y(grid_y(c.eb)), yt = frac_y(grid_y(c.et));
    // The box goes round from the lower left corner by the right, and the first corner is repeated
    // to close it: five points, even for the box shrunk to one grid point.
    const double want[5][2] = {{xl, yb}, {xr, yb}, {xr, yt}, {xl, yt}, {xl, yb}};
    for (int k = 0; k < 5; ++k) {
      EXPECT_NEAR(p[k].x, want[k][0], kEps) << k;
      EXPECT_NEAR(p[k].y, want[k][1], kEps) << k;
    }
  }
}

TEST_F(OverlaysTest, SegmentRunsArePolylinesInTheirColoursInBothForms) {
  // Kinds 1, 1, 0, 1, 1: two polylines, colours NCOLSEGMS(1) and (2).
  modd_grid::XLATORI = 45.f, modd_grid::XLONORI = 5.f;
  // The same origin, 45 N and 5 E, is given to sm_xyhat_s below. The expected positions hold only
  // while these projection parameters and that call agree.
  modd_grid::XLAT0 = 45.f, modd_grid::XLON0 = 5.f, modd_grid::XRPK = 0.7f, modd_grid::XBETA = 0.f;
  for (OverlayCaller caller : {OverlayCaller::EndOfFrame, OverlayCaller::Dispatcher}) {
    SCOPED_TRACE(caller == OverlayCaller::EndOfFrame ? "end of frame" : "dispatcher");
    // The table is loaded again for each form, so that both start from the same rows. The kind 0
    // in row 3 separates the two polylines.
    set_table({{1, 45.01f, 5.01f}, {1, 45.05f, 5.08f}, {0, 0.f, 0.f}, {1, 45.03f, 5.02f}, {1, 45.06f, 5.06f}});
    rc::NCOLSEGM = 2;
    rc::NCOLSEGMS(1) = 3, rc::NCOLSEGMS(2) = 4;
    overlay::open_graphics();
    // A colour used by neither polyline, so that finding it again afterwards proves a restore and
    // not a leftover of the drawing.
    gset_line_colr_ind(7);
    const auto out = fixtures::output_of([caller] { zephlot::draw_user_segments(caller); });
    EXPECT_EQ(count_lines(out, " appel a TABCOL_FORDIACHRO pour le trace de poly"), 1);
    Gint err = 0, colour = 0;
    ginq_line_colr_ind(&err, &colour);
    EXPECT_EQ(colour, 7) << "the caller's colour is put back";
    const auto pictures = finish();
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_EQ(pictures[0].lines.size(), 2u);
    EXPECT_EQ(pictures[0].lines[0].colour, 3);
    EXPECT_EQ(pictures[0].lines[1].colour, 4);
    for (int n : {0, 1}) {
      ASSERT_EQ(pictures[0].lines[n].points.size(), 2u);
      // The first polyline starts in table row 1 and the second in row 4, after two points and the
      // separator.
      const int i = n == 0 ? 1 : 4;
      float x = 0.f, y = 0.f;
      model_files::sm_xyhat_s(45.f, 5.f, rc::XSEGMS(i, 1), rc::XSEGMS(i, 2), x, y);
      EXPECT_FLOAT_EQ(rc::XCONFSEGMS(i, 1), x);
      EXPECT_NEAR(pictures[0].lines[n].points[0].x, frac_x(x), kEps);
      EXPECT_NEAR(pictures[0].lines[n].points[0].y, frac_y(y), kEps);
    }
  }
}

// Colours are taken by polyline number, and polylines past the end of the list use its last
// colour. The superposition warning comes once per polyline coloured above 1, but the message
// about the list's length only once in all.
TEST_F(OverlaysTest, ColourWarningsAndColoursBeyondTheListAreSaidOnce) {
  modn_ncar::LCOLINE = true;
  std::vector<Entry> entries;
  for (int n = 0; n < 32; ++n) {  // 32 polylines of two grid-index points
    entries.push_back({-1, 2.f + n % 8, 2.f});
    entries.push_back({-1, 2.5f + n % 8, 3.f});
    entries.push_back({0, 0.f, 0.f});
  }
  set_table(entries);
  rc::NCOLSEGM = 30;
  for (int n = 1; n <= 30; ++n) rc::NCOLSEGMS(n) = 1;
  rc::NCOLSEGMS(2) = 5;
  // The 30th colour also serves polylines 31 and 32. Together with polyline 2 that makes the four
  // warnings counted below.
  rc::NCOLSEGMS(30) = 6;
  overlay::open_graphics();
  const auto out = fixtures::output_of([] { zephlot::draw_user_segments(OverlayCaller::EndOfFrame); });
  // Polyline 2 and the three from the 30th on have colours above 1.
  EXPECT_EQ(count_lines(out, " Avec LCOLAREA=T ou LCOLINE=T , attention a la superposition des couleurs"), 4);
  EXPECT_EQ(count_lines(out, " pour les segments preferez NCOLSEGMS= 0 ou 1 "), 4);
  EXPECT_EQ(count_lines(out, "plus de 30 polylignes"), 1);
  const auto pictures = finish();
  ASSERT_EQ(pictures.size(), 1u);
  ASSERT_EQ(pictures[0].lines.size(), 32u);
  EXPECT_EQ(pictures[0].lines[1].colour, 5);
  for (int n = 29; n < 32; ++n) EXPECT_EQ(pictures[0].lines[n].colour, 6) << n;
}

TEST_F(OverlaysTest, GridIndexPointsArePlacedOnTheFieldsGridAtEveryPictureAndKeepTheirKind) {
  rc::LSEGM = true;
  // The table is set once, outside the loop. Each picture must therefore compute the positions
  // anew from the indices; if the first one turned the rows into another kind, the later cases
  // would keep the positions of the wrong grid.
  set_table({{-1, 4.5f, 7.25f}, {-1, 14.f, 0.5f}});
  const struct {
    OverlayCaller caller;
    // The end-of-frame form takes its grid from NMGRID, the dispatcher from NGRIDIA at process
    // NLOOPP. The two numbers differ in each case, so reading the wrong source shows up in the
    // abscissa.
    int nmgrid, process_grid, used;
  } cases[] = {
      {OverlayCaller::EndOfFrame, 2, 1, 2},  // the field's grid position
      {OverlayCaller::Dispatcher, 1, 2, 2},  // the current process's
      {OverlayCaller::EndOfFrame, 1, 2, 1},
  };
  for (const auto &c : cases) {
    modd_nmgrid::NMGRID = c.nmgrid;
    modd_alloc_fordiachro::NGRIDIA.resize(3);
    modd_alloc_fordiachro::NGRIDIA(2) = c.process_grid;
    rc::NLOOPP = 2;
    overlay::open_graphics();
    zephlot::draw_user_segments(c.caller);
    c_clsgks();
    // Halfway from I = 4 to 5, a quarter of the way from J = 7 to 8.
    EXPECT_FLOAT_EQ(rc::XCONFSEGMS(1, 1), 0.5f * (grid_x(4, c.used) + grid_x(5, c.used)));
    EXPECT_FLOAT_EQ(rc::XCONFSEGMS(1, 2), grid_y(7) + 0.25f * (grid_y(8) - grid_y(7)));
    // Beyond the grid: extrapolated from the last and the first cell.
    EXPECT_FLOAT_EQ(rc::XCONFSEGMS(2, 1), grid_x(11, c.used) + 3.f * overlay::kMesh);
    // J = 0.5 lies half a mesh before the first point. In the same way I = 14 lies three meshes
    // past point 11, two of them beyond the last point, 12.
    EXPECT_FLOAT_EQ(rc::XCONFSEGMS(2, 2), grid_y(1) - 0.5f * overlay::kMesh);
    EXPECT_EQ(rc::NSEGMS(1), -1) << "a grid-index point stays one";
  }
}

TEST_F(OverlaysTest, FourTraceEntriesAreThreePiecesAtTheEndOfFrameAndTwoLinesForTheDispatcher) {
  const std::vector<Entry> traces = {{2, 1000.f, 1000.f}, {2, 5000.f, 2000.f}, {2, 3000.f, 6000.f},
                                     {2, 8000.f, 7000.f}, {1, 45.f, 5.f}};
  // At the end of the frame each entry after the first closes one piece and opens the next, so
  // four entries give three pieces. The dispatcher takes the entries in separate pairs. In both
  // forms the fifth entry, of kind 1, belongs to no trace.
  struct Case {
    OverlayCaller caller;
    std::vector<std::vector<int>> lines;  // entries joined by each line
    int index_lines;
  };
  const Case cases[] = {
      {OverlayCaller::EndOfFrame, {{1, 2}, {2, 3}, {3, 4}}, 3},
      {OverlayCaller::Dispatcher, {{1, 2}, {3, 4}}, 0},
  };
  for (const Case &c : cases) {
    set_table(traces);
    overlay::open_graphics();
    gset_linewidth(1.5);
    const auto out = fixtures::output_of([&c] { zephlot::draw_section_traces(c.caller); });
    EXPECT_EQ(count_lines(out, "closf J="), c.index_lines);
    Gint err = 0;
    Gdouble width = 0.;
    ginq_linewidth(&err, &width);
    EXPECT_DOUBLE_EQ(width, 1.5) << "the line width is put back";
    const auto pictures = finish();
    ASSERT_EQ(pictures.size(), 1u);
    const auto &lines = pictures[0].lines;
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
      ASSERT_EQ(lines[n].points.size(), c.lines[n].size());
      for (std::size_t k = 0; k < lines[n].points.size(); ++k) {
        // The cases name entries from 1, as the table does, while the vector counts from 0.
        const int i = c.lines[n][k] - 1;
        EXPECT_NEAR(lines[n].points[k].x, frac_x(traces[i].a), kEps);
        EXPECT_NEAR(lines[n].points[k].y, frac_y(traces[i].b), kEps);
      }
    }
    // A circle at each start, a cross at each end.
    const auto &markers = pictures[0].markers;
    // Markers come in the order of the lines, two for each: index 2n is the start of line n and 2n
    // + 1 its end. That makes six at the end of the frame and four for the dispatcher, inner
    // points being marked twice in the former.
    ASSERT_EQ(markers.size(), 2 * c.lines.size());
    for (std::size_t n = 0; n < c.lines.size(); ++n) {
      EXPECT_EQ(markers[2 * n].type, 4);
      EXPECT_EQ(markers[2 * n + 1].type, 5);
      EXPECT_NEAR(markers[2 * n].at.x, frac_x(traces[c.lines[n][0] - 1].a), kEps);
    }
  }
}

}  // namespace
