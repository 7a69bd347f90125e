// The line of a vertical section: its points, distances and shortenings by
// direction, two-point sections, the refused origins, the trace memory.
#include "zephlot/plots/vertical/veriflen_fordiachro.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "section_fixture.hpp"
#include "zephlot/plots/vertical/memcv.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_memcv.hpp"

namespace {

namespace co = modd_coord;
namespace pa = modn_para;
namespace cv = modd_defcv;
namespace lh = modd_type_and_lh;
namespace mc = modd_memcv;
namespace rc = modd_resolvcar;
using section_test::grid;
using section_test::lines_with;
using section_test::start_and_angle;

std::vector<std::string> run() {
  return fixtures::output_of([] { zephlot::veriflen_fordiachro(); });
}

// A start-and-angle section leaves the field, in each direction: the point
// on the last column or row is kept and reported as a limit; a point past
// the window's west or south bound is dropped (kept with LPOINTG when the
// field holds the halo); a cosine or sine of exactly 0 never moves x or y.
TEST(Veriflen, AStartAndAngleSectionIsShortenedWhereItLeavesTheField) {
  struct Case {
    const char *what;
    int nil, nih, njl, njh;
    bool pointg;
    int i, j, angle;
    int nlmax;       // kept
    const char *message;
  };
  const Case cases[] = {
      {"east to the last column", 2, 13, 2, 11, false, 3, 4, 0, 11, " Out of TRACE window, X limit reached after"},
      {"north to the last row", 2, 13, 2, 11, false, 3, 4, 90, 8, " Out of TRACE window, Y limit reached  after"},
      {"west past the first column", 1, 14, 1, 12, false, 10, 4, 180, 9, "X boundary reached after"},
      {"west, halo kept", 1, 14, 1, 12, true, 10, 4, 180, 11, "X boundary reached after"},
      {"south past the first row", 1, 14, 1, 12, false, 5, 8, 270, 7, "Y  boundary reached after"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    grid(12, 10, 4);
    lh::NIL = c.nil, lh::NIH = c.nih, lh::NJL = c.njl, lh::NJH = c.njh;
    rc::LPOINTG = c.pointg;
    start_and_angle(c.i, c.j, c.angle, 20);
    const auto out = run();
    EXPECT_EQ(pa::NLMAX, c.nlmax);
    EXPECT_FALSE(lines_with(out, c.message).empty()) << testing::PrintToString(out);
    EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
    const float cs = std::cos(static_cast<float>(c.angle) * 3.1415927f / 180.f);
    const float sn = std::sin(static_cast<float>(c.angle) * 3.1415927f / 180.f);
    for (int p = 1; p <= pa::NLMAX; ++p) {
      // One mesh per step along an axis; the other coordinate stays put.
      EXPECT_FLOAT_EQ(co::XDS(p, 1), 1000.f * static_cast<float>(p - 1)) << p;
      if (c.angle == 0 || c.angle == 180)
        EXPECT_EQ(co::XDSY(p, 1), co::XXY(c.j, 1)) << p;
      else
        EXPECT_EQ(co::XDSX(p, 1), co::XXX(c.i, 1)) << p;
      EXPECT_NEAR(co::XDSX(p, 1), co::XXX(c.i, 1) + 1000.f * static_cast<float>(p - 1) * std::round(cs), 1e-3) << p;
      EXPECT_NEAR(co::XDSY(p, 1), co::XXY(c.j, 1) + 1000.f * static_cast<float>(p - 1) * std::round(sn), 1e-3) << p;
    }
  }
}

// Each grid position starts at its own staggered point of the start column
// and row; the step of an oblique section is the cell's diagonal projected
// on the direction.
TEST(Veriflen, AnObliqueSectionStepsByTheProjectedDiagonalOnEveryGridPosition) {
  grid(12, 10, 4);
  start_and_angle(3, 3, 30, 6);
  run();
  const float step = 1000.f * (std::cos(30.f * 3.1415927f / 180.f) + std::sin(30.f * 3.1415927f / 180.f));
  EXPECT_EQ(pa::NLMAX, 6);
  for (int g = 1; g <= 7; ++g) {
    EXPECT_EQ(co::XDSX(1, g), co::XXX(3, g)) << g;
    EXPECT_EQ(co::XDSY(1, g), co::XXY(3, g)) << g;
    for (int p = 2; p <= 6; ++p) EXPECT_NEAR(co::XXDS(p - 1, g), step, 1e-2) << g << " " << p;
  }
}

// Two end points: the section runs from the first and ends on the second,
// the step that passes it brought back onto it.
TEST(Veriflen, ATwoPointSectionEndsOnItsEndPoint) {
  grid(12, 10, 4);
  cv::LDEFCV2 = true;
  cv::XIDEBCV = 1500.f, cv::XJDEBCV = 2500.f, cv::XIFINCV = 7300.f, cv::XJFINCV = 2500.f;
  run();
  EXPECT_TRUE(cv::LDEFCV2CC);
  EXPECT_EQ(cv::XANGLECV, 0.f);
  EXPECT_EQ(pa::NLMAX, 7);
  EXPECT_EQ(co::XDSX(7, 1), 7300.f);
  EXPECT_EQ(co::XDSY(7, 1), 2500.f);
  EXPECT_NEAR(co::XDS(7, 1), 5800.f, 1e-2);
  EXPECT_EQ(pa::XIDEBCOU, 1500.f);
  // End points by indices outside the grid are refused before any table
  // is read.
  grid(12, 10, 4);
  cv::LDEFCV2IND = true;
  cv::NIDEBCV = 2, cv::NJDEBCV = 2, cv::NIFINCV = 40, cv::NJFINCV = 5;
  const auto out = run();
  EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
  EXPECT_FALSE(lines_with(out, " -> DIRECTIVE ABANDONNEE : REDEFINISSEZ L' ORIGINE DE LA COUPE ").empty());
}

// An origin outside the field says why in each direction and abandons the
// section (LPBREAD) instead of ending the program: the call returns.
TEST(Veriflen, AnOriginOutsideTheFieldIsRefusedAndTheRunGoesOn) {
  struct Case {
    int i, j;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {50, 4, {" NIDEBCOU EN DEHORS DES LIMITES en X "}},
      {50, 60, {" NIDEBCOU EN DEHORS DES LIMITES en X ", " NJDEBCOU EN DEHORS DES LIMITES en Y "}},
  };
  for (const Case &c : cases) {
    grid(12, 10, 4);
    start_and_angle(c.i, c.j, 0, 5);
    const auto out = run();
    EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
    std::vector<std::string> expected = c.lines;
    expected.push_back(" -> DIRECTIVE ABANDONNEE : REDEFINISSEZ L' ORIGINE DE LA COUPE ");
    std::vector<std::string> said;
    for (const std::string &l : out)
      for (const std::string &e : expected)
        if (l.find(e) != std::string::npos) said.push_back(e);
    EXPECT_EQ(said, expected);
  }
  // In metres: the bounds of the field are given.
  grid(12, 10, 4);
  pa::XIDEBCOU = -5000.f, pa::XJDEBCOU = 1000.f, pa::NLANGLE = 0, pa::NLMAX = 4;
  const auto out = run();
  ASSERT_EQ(lines_with(out, " XIDEBCOU EN DEHORS DES LIMITES en X ").size(), 1u);
  EXPECT_NE(lines_with(out, " XIDEBCOU")[0].find("-1000.0000"), std::string::npos);
}

// A section that asks for more points than the tables hold is cut to them.
TEST(Veriflen, ARequestedLengthBeyondTheTablesIsCutToThem) {
  grid(12, 10, 4);
  start_and_angle(3, 3, 45, 100000);
  const auto out = run();
  EXPECT_FALSE(lines_with(out, " NLMAX DEMANDE ").empty());
  EXPECT_LE(pa::NLMAX, zephlot::section_capacity(14, 12));
  EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
}

// The trace memory keeps distinct traces; with LTRACECV each new trace
// also goes to the segment list, after a free entry.
TEST(Memcv, RemembersDistinctTracesAndTheirSegments) {
  grid(12, 10, 4);
  mc::NTRACECV = 0;
  mc::LTRACECV = true;
  rc::NSEGMS.fill(0);
  start_and_angle(3, 3, 0, 5);
  run();
  zephlot::memcv();
  zephlot::memcv();  // the same section: nothing changes
  ASSERT_EQ(mc::NTRACECV, 1);
  EXPECT_EQ(mc::XTRACECV(1, 1), co::XXX(3, 1));
  EXPECT_EQ(mc::XTRACECV(2, 1), co::XXX(7, 1));
  EXPECT_EQ(mc::XYTRACECV(2, 1), co::XXY(3, 1));
  start_and_angle(3, 5, 90, 4);
  run();
  zephlot::memcv();
  ASSERT_EQ(mc::NTRACECV, 2);
  const std::vector<int> kinds = {rc::NSEGMS(1), rc::NSEGMS(2), rc::NSEGMS(3), rc::NSEGMS(4), rc::NSEGMS(5),
                                  rc::NSEGMS(6), rc::NSEGMS(7)};
  EXPECT_EQ(kinds, (std::vector<int>{0, 2, 2, 0, 2, 2, 0}));
  EXPECT_EQ(rc::XCONFSEGMS(6, 2), co::XXY(8, 1));
  // Another grid position gives another trace for a start in indices.
  modd_nmgrid::NMGRID = 2;
  zephlot::memcv();
  EXPECT_EQ(mc::NTRACECV, 3);
  // A full segment list keeps what it holds.
  for (int k = 1; k <= rc::kMaxSegmentRows; ++k) rc::NSEGMS(k) = 1;
  modd_nmgrid::NMGRID = 3;
  const auto out = fixtures::output_of([] { zephlot::memcv(); });
  EXPECT_EQ(mc::NTRACECV, 4);
  EXPECT_FALSE(lines_with(out, "la liste des segments est pleine").empty());
}

}  // namespace
