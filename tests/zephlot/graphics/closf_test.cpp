// The end of frame: when it draws and advances, the levels of an
// animation, the section-position map with
// its bottom line, the arrow colour dialogue, the values block of the
// section wind and the reference arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "model_files/modd_coord.hpp"
#include "support/units.hpp"
#include "tests/zephlot/graphics/overlay_fixture.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/graphics/closf.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_closf.hpp"

extern "C" void getsi_(int *ix, int *iy);

namespace {

namespace rc = modd_resolvcar;
namespace mc = modd_memcv;
namespace pa = modn_para;

int count_lines(const std::vector<std::string> &lines, const std::string &text) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string &l) { return l.find(text) != std::string::npos; }));
}

// A request of one part: N indices, processes, times and model levels.
void request(int nb, int np, int nt, int nk) {
  rc::NSUPERDIA = 1;
  rc::NLOOPSUPER = 1;
  rc::NBNDIA(1) = nb;
  rc::NBPROCDIA(1) = np;
  rc::NBTIMEDIA(1, 1) = nt;
  rc::NBLVLKDIA(1, 1) = nk;
}

// The end of a picture of part KLOOP as the loop driver hands it: at the
// last time and the last picture of the part when LAST.
zephlot::FrameEnd end_of(int kloop, bool last) {
  zephlot::FrameEnd e;
  e.kloop = kloop;
  e.last_time = e.last_picture = last;
  return e;
}

// A short line drawn so that a picture is never empty.
void mark() {
  c_frstpt(overlay::grid_x(2), overlay::grid_y(2));
  c_vector(overlay::grid_x(3), overlay::grid_y(2));
  c_sflush();
}

class ClosfTest : public overlay::OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    journal_ = 60;
    ASSERT_EQ(support::units::open_text(journal_, "journal", "REPLACE"), support::units::kOk);
    rc::NDIR = journal_;
  }
  void TearDown() override {
    zephlot::directive_input().reset(std::cin);
    OverlayTest::TearDown();
  }
  std::vector<std::string> journal() {
    support::units::flush(journal_);
    return fixtures::lines_of(fixtures::slurp("journal"));
  }
  int journal_ = 0;
};

TEST_F(ClosfTest, TimeDistanceDiagramsAndEarlierPartsGetNothing) {
  // Each case: closf for parts 1..calls of a 3-part horizontal request with
  // the domain box; what is drawn before the next mark.
  struct Case {
    const char *name;
    bool lpxt, lpyt;
    int calls;
    std::size_t pictures;
    int box_lines;
  };
  const Case cases[] = {
      {"x-time", true, false, 3, 1, 0},
      {"y-time", false, true, 3, 1, 0},
      {"parts 1 and 2", false, false, 2, 1, 0},
      {"last part", false, false, 3, 2, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    request(1, 1, 1, 1);
    rc::NSUPERDIA = 3;
    rc::LCH = true, rc::LCV = false;
    rc::LPXT = c.lpxt, rc::LPYT = c.lpyt;
    rc::LDOMAIN = true;
    rc::NDOMAINL = 2, rc::NDOMAINR = 4, rc::NDOMAINB = 2, rc::NDOMAINT = 4;
    overlay::open_graphics();
    mark();
    for (int k = 1; k <= c.calls; ++k) zephlot::closf(end_of(k, true));
    mark();
    const auto pictures = finish();
    ASSERT_EQ(pictures.size(), c.pictures);
    const auto boxes = std::count_if(pictures[0].lines.begin(), pictures[0].lines.end(),
                                     [](const overlay::Line &l) { return l.points.size() == 5; });
    EXPECT_EQ(boxes, c.box_lines);
  }
}

TEST_F(ClosfTest, EveryPictureIsAdvancedAndOnlyAPlainOneSaysSoAtTraceLevelMinusTen) {
  // One part at its last level and last time, no segment store open: the
  // animations play nothing back but still advance the picture.
  struct Case {
    const char *name;
    bool lanimk, lanimt;
    int frame_lines;
  };
  const Case cases[] = {
      {"no animation", false, false, 1},
      {"levels animated", true, false, 0},
      {"times animated", false, true, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    request(1, 1, 1, 1);
    rc::NLOOPK = 1;
    rc::LCH = true, rc::LCV = false;
    rc::LANIMK = c.lanimk, rc::LANIMT = c.lanimt;
    rc::NVERBIA = -10;
    overlay::open_graphics();
    mark();
    const auto out = fixtures::output_of([] { zephlot::closf(end_of(1, true)); });
    mark();
    rc::NVERBIA = 0;
    EXPECT_EQ(finish().size(), 2u);
    EXPECT_EQ(count_lines(out, " CCCCCLOSF FRAME"), c.frame_lines);
  }
}

// Under LANIMK the end of frame ends the segment of the picture; the
// levels recorded are played back by the loop driver. Without a segment
// store (here none is open) they are drawn straight into one picture,
// which the last level ends.
TEST_F(ClosfTest, ALevelOfAnAnimationOnlyEndsItsSegment) {
  struct Case {
    const char *name;
    bool level_animated, last_level;
    std::size_t pictures;
  };
  const Case cases[] = {
      {"a level before the last", true, false, 1},
      {"the last level, without a store", true, true, 2},
      {"a picture outside a level loop", false, true, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    request(1, 1, 1, 3);
    rc::LCH = true, rc::LCV = false;
    rc::LANIMK = true;
    overlay::open_graphics();
    mark();
    zephlot::FrameEnd end = end_of(1, true);
    end.level_animated = c.level_animated, end.last_level = c.last_level;
    zephlot::closf(end);
    mark();
    EXPECT_EQ(finish().size(), c.pictures);
  }
}

TEST_F(ClosfTest, TheBottomLineSaysHowTheSectionWasGiven) {
  namespace cv = modd_defcv;
  pa::NIDEBCOU = 3, pa::NJDEBCOU = 4, pa::NLMAX = 20, pa::NLANGLE = 45;
  auto l = zephlot::section_line_texts();
  EXPECT_EQ(l.header, "Indices de grille I,J :  ");
  EXPECT_EQ(l.start, "(   3,   4)              ");
  EXPECT_EQ(l.end, "(NLMAX=  20,ANG= 45)     ");
  pa::XIDEBCOU = 1500.f, pa::XJDEBCOU = -250.5f;
  l = zephlot::section_line_texts();
  EXPECT_EQ(l.header, "Coordonnees conformes :  ");
  EXPECT_EQ(l.start, "(   1500.00,   -250.50)  ");
  cv::LDEFCV2CC = true, cv::LDEFCV2LL = true;
  cv::XIDEBCVLL = 45.5f, cv::XJDEBCVLL = -3.25f, cv::XIFINCVLL = 46.f, cv::XJFINCVLL = 2.f;
  l = zephlot::section_line_texts();
  EXPECT_EQ(l.header, "Latitude,Longitude :     ");
  EXPECT_EQ(l.start, "( 45.50, -3.25)          ");
  EXPECT_EQ(l.end, "( 46.00,  2.00)          ");
}

// The request and the state of a section-position map after two section
// pictures: two traces, the section wind at five points.
void map_request(bool wind) {
  request(1, 1, 2, 1);
  rc::LCV = true;
  rc::LCH = wind;
  rc::LUMVM = wind;
  mc::LTRACECV = true;
  mc::NTRACECV = 2;
  mc::XTRACECV(1, 1) = 1000.f, mc::XYTRACECV(1, 1) = 1000.f, mc::XTRACECV(2, 1) = 9000.f, mc::XYTRACECV(2, 1) = 8000.f;
  mc::XTRACECV(1, 2) = 2000.f, mc::XYTRACECV(1, 2) = 7000.f, mc::XTRACECV(2, 2) = 10000.f, mc::XYTRACECV(2, 2) = 1000.f;
  pa::NIDEBCOU = 2, pa::NJDEBCOU = 2, pa::NLMAX = 5, pa::NLANGLE = 30;
  modd_coord::XDSX.resize(5, 7);
  modd_coord::XDSY.resize(5, 7);
  rc::XTEMCVU.resize(5, 1);
  rc::XTEMCVV.resize(5, 1);
  for (int i = 1; i <= 5; ++i) {
    modd_coord::XDSX(i, 1) = 1000.f * i, modd_coord::XDSY(i, 1) = 500.f * i;
    rc::XTEMCVU(i, 1) = 10.f * i, rc::XTEMCVV(i, 1) = -2.f * i;
  }
  mc::CDIRCUR = "UMVM_K_2_CV_";
  mc::CDIRCUR.resize(mc::kDirectiveLength, ' ');
}

TEST_F(ClosfTest, TheSectionPositionMapFollowsTheLastSectionPicture) {
  map_request(false);
  overlay::open_graphics();
  mark();
  zephlot::closf(end_of(1, false));
  EXPECT_EQ(saved_closf::INBTRACECV, 1);
  mark();
  zephlot::closf(end_of(1, true));
  EXPECT_EQ(saved_closf::INBTRACECV, 0);
  EXPECT_EQ(mc::NTRACECV, 0);
  EXPECT_FALSE(modn_ncar::LVPTUSER) << "the viewport switch is put back";
  const auto pictures = finish();
  // Two section pictures, then the map.
  ASSERT_GE(pictures.size(), 3u);
  const auto &map = pictures[2];
  // Markers: circle and cross at both ends of the two traces, then those of
  // the bottom line.
  ASSERT_GE(map.markers.size(), 6u);
  const auto &m = map.markers;
  EXPECT_EQ(m[0].type, 4);
  EXPECT_EQ(m[1].type, 5);
  EXPECT_EQ(m[2].type, 4);
  EXPECT_EQ(m[3].type, 5);
  EXPECT_NEAR(m[m.size() - 2].at.x, 0.35, 1e-3);
  EXPECT_NEAR(m[m.size() - 2].at.y, 0.04, 1e-3);
  EXPECT_EQ(m[m.size() - 2].type, 4);
  EXPECT_NEAR(m[m.size() - 1].at.x, 0.7, 1e-3);
  EXPECT_EQ(m[m.size() - 1].type, 5);
  // A picture that is not a section picture clears the trace list.
  overlay::open_graphics();
  mc::NTRACECV = 2;
  rc::LCV = false;
  rc::LCH = true;
  zephlot::closf(end_of(1, true));
  EXPECT_EQ(mc::NTRACECV, 0);
  finish();
}

TEST_F(ClosfTest, WindAlongASectionIsListedInTheValuesFileWithTheArrowColourAnswered) {
  map_request(true);
  rc::LPRINT = true;
  modn_ncar::LCOLINE = true;
  modn_ncar::NISKIP = 2;
  rc::CGROUP = "UMVM            ";
  std::istringstream input("3\nNEXT_K_2\n");
  zephlot::directive_input().reset(input);
  overlay::open_graphics();
  mark();
  zephlot::closf(end_of(1, false));
  const auto out = fixtures::output_of([] { zephlot::closf(end_of(1, true)); });
  EXPECT_EQ(count_lines(out, " couleur fleches ? 1=noir 2=rouge 3=vert 4=bleu ... "), 1);
  EXPECT_EQ(count_lines(out, "LPRINT=T --> Les valeurs seront mises dans le fichier FICVAL"), 1);
  EXPECT_EQ(saved_closf::ICO, 3);
  EXPECT_EQ(journal(), (std::vector<std::string>{"  3"}));
  EXPECT_FALSE(rc::XTEMCVU.allocated()) << "the section wind is released";
  std::string next;
  ASSERT_TRUE(zephlot::directive_input().read_line(next));
  EXPECT_EQ(next, "NEXT_K_2");
  finish();
  support::units::close_all();
  const auto ficval = fixtures::lines_of(fixtures::slurp("FICVAL"));
  const std::vector<std::string> want = {
      "CLOSF  G:UMVM" + std::string(12 + 4 + 1, ' ') + "NBVAL:    3 NLMAX:    5 NISKIP:    2",
      "UMVM_K_2_CV_" + std::string(58, ' '),
      "nidebcou   2 njdebcou   2 nlmax    5 nlangle  30",
      " " + std::string(78, '*'),
      std::string(15, ' ') + "U" + std::string(17, ' ') + "V" + std::string(17, ' ') + "X" + std::string(17, ' ') + "Y",
      " " + std::string(78, '*'),
      "    1   0.10000000E+02  -0.20000000E+01   0.10000000E+04   0.50000000E+03",
      "    2   0.30000000E+02  -0.60000000E+01   0.30000000E+04   0.15000000E+04",
      "    3   0.50000000E+02  -0.10000000E+02   0.50000000E+04   0.25000000E+04",
      " " + std::string(78, '*'),
  };
  EXPECT_EQ(ficval, want);
}

// The map draws one arrow per section point in the direction of the wind
// (U along x, V along y, negative here), U KLEN / SPEED by V KLEN / SPEED
// metacode units long; a point whose wind is missing gets neither an arrow
// nor a line of the listing.
TEST_F(ClosfTest, TheSectionPositionMapDrawsTheWindArrowsButNotTheMissingOnes) {
  map_request(true);
  rc::LPRINT = true;
  modn_ncar::NISKIP = 1;
  rc::XTEMCVV(3, 1) = modn_ncar::XSPVAL;
  rc::CGROUP = "UMVM            ";
  overlay::open_graphics();
  mark();
  zephlot::closf(end_of(1, false));
  fixtures::output_of([] { zephlot::closf(end_of(1, true)); });
  // The section pictures of a wind along a section are finished by the map.
  const auto pictures = finish();
  ASSERT_EQ(pictures.size(), 1u);
  const auto &map = pictures[0];
  support::units::close_all();
  const auto ficval = fixtures::lines_of(fixtures::slurp("FICVAL"));
  ASSERT_FALSE(ficval.empty());
  EXPECT_NE(ficval[0].find("NBVAL:    4"), std::string::npos) << ficval[0];
  EXPECT_EQ(std::count_if(ficval.begin(), ficval.end(),
                          [](const std::string &l) { return l.rfind("    3 ", 0) == 0 && l.find("E+04") != std::string::npos; }),
            1)
      << "points 1, 2, 4, 5 are listed as arrows 1 to 4";
  int klen = 0;
  float speed = 0.f;
  overlay::open_graphics();
  zephlot::echelleph(klen, speed);
  c_clsgks();
  const double unit = static_cast<double>(klen) / speed / 32767.;  // frame fraction per m/s
  int arrows = 0;
  for (int i = 1; i <= 5; ++i) {
    bool found = false;
    for (const auto &line : map.lines)
      if (line.points.size() >= 2 && std::abs(line.points[1].x - line.points[0].x - 10. * i * unit) < 2e-4 &&
          std::abs(line.points[1].y - line.points[0].y + 2. * i * unit) < 2e-4)
        found = true;
    EXPECT_EQ(found, i != 3) << "section point " << i;
    arrows += found;
  }
  EXPECT_EQ(arrows, 4);
}

TEST_F(ClosfTest, ArrowColourAnswersThatAreNotColoursAreHandled) {
  struct Case {
    const char *name;
    const char *input;
    int ico;
    std::vector<std::string> journal;
    const char *message;
    const char *given_back;
  };
  const Case cases[] = {
      {"the next directive", "GPE_K_2\n", 1, {}, " de mettre les fleches en couleur en fournissant un indice", "GPE_K_2"},
      {"beyond the colour table", "300\n", 1, {"300"}, "hors de la table des couleurs (0 a 255)", nullptr},
      {"end of input", "", 1, {}, "plus de reponse possible", nullptr},
      {"a number that is no integer", "3.5\n", 1, {}, " de mettre les fleches en couleur en fournissant un indice", "3.5"},
      {"a null value", ",\n", 1, {}, " de mettre les fleches en couleur en fournissant un indice", ","},
      {"blank lines before the answer", "\n  \n4\n", 4, {"  4"}, " couleur fleches ? 1=noir", nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ::unsetenv("VARTTY");
    map_request(true);
    request(1, 1, 1, 1);
    modn_ncar::LCOLINE = true;
    saved_closf::ICO = 1;
    std::istringstream input(c.input);
    zephlot::directive_input().reset(input);
    support::units::close(journal_);
    ASSERT_EQ(support::units::open_text(journal_, "journal", "REPLACE"), support::units::kOk);
    overlay::open_graphics();
    const auto out = fixtures::output_of([] { zephlot::closf(end_of(1, true)); });
    EXPECT_EQ(count_lines(out, c.message), 1);
    EXPECT_EQ(saved_closf::ICO, c.ico);
    EXPECT_EQ(journal(), c.journal);
    std::string next;
    const bool more = zephlot::directive_input().read_line(next);
    EXPECT_EQ(more, c.given_back != nullptr);
    if (c.given_back) {
      EXPECT_EQ(next, c.given_back);
    }
    c_clsgks();
  }
}

TEST_F(ClosfTest, TheReferenceArrowHasTheLengthAndLabelOfItsSettings) {
  overlay::open_graphics();
  int klen = 0;
  float speed = 0.f;
  auto out = fixtures::output_of([&] { zephlot::echelleph(klen, speed); });
  // Defaults: 40 ISX plotter units per quarter, labelled 20 m/s, ISX the
  // scale of the plotter resolution.
  int ix = 0, iy = 0;
  getsi_(&ix, &iy);
  EXPECT_EQ(klen, 160 * (1 << (15 - ix)));
  EXPECT_FLOAT_EQ(speed, 80.f);
  EXPECT_EQ(count_lines(out, " Echelleph YLABEL 20 M/S"), 1);
  // A tenth of the viewport width standing for 15 m/s, in the metacode
  // units (0 to 32767 over the frame) in which fleche draws the winds.
  mc::XVRLPH = 0.1f, mc::XVHCPH = 15.f;
  out = fixtures::output_of([&] { zephlot::echelleph(klen, speed); });
  auto metacode_x = [](float fx) {
    int ix = 0, iy = 0;
    c_fl2int(c_cfux(fx), c_cfuy(overlay::kVb), &ix, &iy);
    return ix;
  };
  EXPECT_EQ(klen, 4 * (metacode_x(overlay::kVl + 0.1f * (overlay::kVr - overlay::kVl)) - metacode_x(overlay::kVl)));
  EXPECT_NEAR(klen / 4, 0.08 * 32767, 2);
  EXPECT_FLOAT_EQ(speed, 60.f);
  EXPECT_EQ(count_lines(out, " Echelleph YLABEL 15 M/S"), 1);
  // Both reference arrows start at (VR - 0.15, VB - 0.03) of the frame and
  // point right, KLEN / 4 metacode units long.
  const auto pictures = finish();
  ASSERT_EQ(pictures.size(), 1u);
  std::vector<std::vector<ctxt::Point>> arrows;
  for (const auto &line : pictures[0].lines)
    if (line.points.size() >= 2 && std::abs(line.points[0].x - (overlay::kVr - 0.15)) < 1e-3 &&
        std::abs(line.points[0].y - (overlay::kVb - 0.03)) < 1e-3)
      arrows.push_back(line.points);
  ASSERT_EQ(arrows.size(), 2u);
  EXPECT_NEAR((arrows[0][1].x - arrows[0][0].x) * 32767., 160 * (1 << (15 - ix)) / 4, 2.);
  EXPECT_NEAR((arrows[1][1].x - arrows[1][0].x) * 32767., klen / 4, 2.);
}

}  // namespace
