// The program's versions of the vector drawing, the streamline set-up and
// drawing, and the one-call curve plot: reached by the package's own
// callers, drawing what the package draws but for their changes (vectors
// above the high cutoff kept with LVSUPSCA, the row band of the streamline
// grid, the colours of spectrum curves), and refusing a streamline grid
// without cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "tests/zephlot/graphics/metafile_test.hpp"
#include "zephlot/graphics/autograph.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/streamlines.hpp"
#include "zephlot/graphics/vectors.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_resolvcar_requests.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_call_counts.hpp"
#include "zephlot/records/saved_streamlines.hpp"

namespace {

namespace rc = modd_resolvcar;
using ctxt::Point;

constexpr float kVl = 0.1f, kVr = 0.9f, kVb = 0.1f, kVt = 0.9f;

int lines_with(const std::vector<std::string> &lines, const std::string &text) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string &l) { return l.find(text) != std::string::npos; }));
}

class PackageVersions : public metafile_test::MetafileTest {
 protected:
  void SetUp() override {
    MetafileTest::SetUp();
    rc::LVSUPSCA = false;
    rc::NSGD = 0;
    rc::NSEUIL = 0;
    rc::NVERBIA = 0;
    saved_streamlines::reset();
  }
  void TearDown() override {
    MetafileTest::TearDown();
    c_vvrset();
    c_strset();
  }
};

// A row of 5 x 4 vectors along x of magnitudes 1 to 20 on the identity
// mapping, the fourth of them missing in both components, the eighth in
// its second component only; the window leaves room for the longest
// arrows right of the grid.
class Vectors : public PackageVersions {
 protected:
  static constexpr int kM = 5, kN = 4;
  static constexpr float kWidth = 12.f, kHeight = 5.f;
  static constexpr float kMissing = 999.f;
  void SetUp() override {
    PackageVersions::SetUp();
    c_set(kVl, kVr, kVb, kVt, 0.f, kWidth, 0.f, kHeight, 1);
    for (int k = 0; k < kM * kN; ++k) u_[k] = static_cast<float>(k + 1), v_[k] = 0.f;
    u_[3] = v_[3] = kMissing;
    v_[7] = kMissing;
  }
  // The arrows drawn with VHC, one polyline each, tail at the grid point;
  // with LEGEND the reference arrow and its texts are drawn under the
  // viewport.
  ctxt::Picture draw(float vhc, bool legend = false) {
    c_vvseti("SET", 0);
    c_vvseti("VPO", 1);
    c_vvseti("SVF", 3);
    c_vvsetr("USV", kMissing);
    c_vvsetr("VSV", kMissing);
    c_vvsetr("VHC", vhc);
    if (!legend) {
      c_vvsetc("MNT", " ");
      c_vvsetc("MXT", " ");
    }
    float p = 0.f, wrk = 0.f;
    c_vvinit(u_, kM, v_, kM, &p, 0, kM, kN, &wrk, 0);
    vvectr_(u_, v_, &p, nullptr, nullptr, &wrk);
    Gint err = 0;
    Gclip clip{};
    ginq_clip(&err, &clip);
    clip_after_ = clip.clip_ind;
    c_vvgetr("VHC", &vhc_after_);
    c_vvgetr("VRM", &vrm_after_);
    c_vvgetr("VRL", &vrl_after_);
    return picture();
  }

 public:
  // Magnitude of the vector whose tail is at P (grid point (i, j) at user
  // (i, j)), or 0 when P is no grid point.
  float magnitude_at(Point p) const {
    const double x = (p.x - kVl) / (kVr - kVl) * kWidth, y = (p.y - kVb) / (kVt - kVb) * kHeight;
    const int i = static_cast<int>(std::lround(x)), j = static_cast<int>(std::lround(y));
    if (std::abs(x - i) > 1e-3 || std::abs(y - j) > 1e-3 || i < 1 || i > kM || j < 1 || j > kN) return 0.f;
    return u_[(j - 1) * kM + i - 1];
  }

 protected:
  float u_[kM * kN], v_[kM * kN];
  float vhc_after_ = 0.f, vrm_after_ = 0.f, vrl_after_ = 0.f;
  Gclip_ind clip_after_ = GIND_CLIP;
};

struct Arrow {
  float magnitude;
  double length;
};

std::vector<Arrow> arrows(const ctxt::Picture &pic, const Vectors &v) {
  std::vector<Arrow> out;
  for (const auto &line : pic.polylines) {
    if (line.empty()) continue;
    const float m = v.magnitude_at(line.front());
    if (m == 0.f) continue;
    double tip = line.front().x;
    for (const Point &p : line) tip = std::max(tip, p.x);
    out.push_back({m, tip - line.front().x});
  }
  return out;
}

TEST_F(Vectors, AboveTheCutoffOnlyWithLvsupscaAndOnTheSameLinearRule) {
  struct Case {
    bool lvsupsca;
    float vhc;
    int drawn;           // arrows drawn
    float largest;       // their largest magnitude
  };
  // Magnitudes 1 to 20 less the two missing vectors (4 and 8); the cutoff
  // 10 leaves 1 to 10 but 4 and 8.
  const Case cases[] = {
      {false, -10.f, 8, 10.f},
      {true, -10.f, 18, 20.f},
      {true, 10.f, 18, 20.f},
      {true, 0.f, 18, 20.f},
      {false, 0.f, 18, 20.f},
  };
  double unit_length = 0.;
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "LVSUPSCA " << c.lvsupsca << " VHC " << c.vhc);
    TearDown();
    SetUp();
    rc::LVSUPSCA = c.lvsupsca;
    const auto drawn = arrows(draw(c.vhc), *this);
    ASSERT_EQ(static_cast<int>(drawn.size()), c.drawn);
    float largest = 0.f;
    for (const Arrow &a : drawn) {
      largest = std::max(largest, a.magnitude);
      EXPECT_NE(a.magnitude, kMissing);
      // One length per unit of magnitude for every arrow of the picture.
      EXPECT_NEAR(a.length / a.magnitude, drawn.front().length / drawn.front().magnitude, 2e-4) << a.magnitude;
    }
    EXPECT_EQ(largest, c.largest);
    // The cutoff stands for the same length as without LVSUPSCA.
    if (c.vhc == -10.f) {
      if (unit_length == 0.) unit_length = drawn.front().length / drawn.front().magnitude;
      EXPECT_NEAR(drawn.front().length / drawn.front().magnitude, unit_length, 2e-4);
    }
    EXPECT_EQ(vhc_after_, c.vhc) << "the caller's parameters are put back";
    EXPECT_EQ(vrm_after_, 0.f);
    EXPECT_EQ(vrl_after_, 0.f);
  }
}

TEST_F(Vectors, TheReferenceArrowIsTheSameWithOrWithoutLvsupsca) {
  auto legend = [&](bool lvsupsca) {
    TearDown();
    SetUp();
    rc::LVSUPSCA = lvsupsca;
    std::vector<std::vector<Point>> below;
    for (const auto &line : draw(-10.f, true).polylines)
      if (!line.empty() && line.front().y < kVb) below.push_back(line);
    return below;
  };
  const auto without = legend(false), with = legend(true);
  ASSERT_FALSE(without.empty());
  ASSERT_EQ(with.size(), without.size());
  for (std::size_t k = 0; k < with.size(); ++k) {
    ASSERT_EQ(with[k].size(), without[k].size());
    for (std::size_t m = 0; m < with[k].size(); ++m) {
      EXPECT_DOUBLE_EQ(with[k][m].x, without[k][m].x);
      EXPECT_DOUBLE_EQ(with[k][m].y, without[k][m].y);
    }
  }
}

// The arrows are drawn clipped to the frame whatever clipping the caller
// set, so that the longest, which run past the right edge, are cut there;
// the text blocks of the smallest and largest vector under the frame are
// drawn unclipped; the caller's clipping is given back.
TEST_F(Vectors, TheArrowsAreCutAtTheFrameAndTheTextBlocksAreNot) {
  for (const Gclip_ind caller : {GIND_NO_CLIP, GIND_CLIP}) {
    SCOPED_TRACE(caller);
    TearDown();
    SetUp();
    c_vvsetr("VRL", 0.9f);  // the largest arrow 0.9 of the viewport long
    gset_clip_ind(caller);
    const ctxt::Picture pic = draw(0.f, true);
    EXPECT_EQ(clip_after_, caller);
    ASSERT_EQ(pic.line_clips.size(), pic.polylines.size());
    int arrows = 0, beyond = 0, legend = 0;
    for (std::size_t k = 0; k < pic.polylines.size(); ++k) {
      const auto &line = pic.polylines[k];
      if (line.empty()) continue;
      const ctxt::Clip &c = pic.line_clips[k];
      if (magnitude_at(line.front()) != 0.f) {
        ++arrows;
        for (const Point &q : line) beyond += q.x > kVr + 1e-3 ? 1 : 0;
        EXPECT_TRUE(c.on);
        EXPECT_NEAR(c.lo.x, kVl, 1e-4);
        EXPECT_NEAR(c.hi.x, kVr, 1e-4);
        EXPECT_NEAR(c.lo.y, kVb, 1e-4);
        EXPECT_NEAR(c.hi.y, kVt, 1e-4);
      } else if (line.front().y < kVb) {
        ++legend;
        EXPECT_FALSE(c.on) << "a text block under the frame";
      }
    }
    EXPECT_EQ(arrows, 18);
    EXPECT_GT(beyond, 0) << "some arrows reach past the frame";
    EXPECT_GT(legend, 0);
  }
}

// The package's own callers reach the program's versions.
TEST_F(PackageVersions, ThePackagesCallersReachTheProgramsVersions) {
  c_set(kVl, kVr, kVb, kVt, 1.f, 6.f, 1.f, 5.f, 1);
  constexpr int m = 6, n = 5;
  float u[m * n], v[m * n];
  for (int k = 0; k < m * n; ++k) u[k] = 1.f + static_cast<float>(k % m), v[k] = 0.5f;
  const int vectors = saved_call_counts::vvectr;
  float spv[2] = {0.f, 0.f};
  c_velvct(u, m, v, m, m, n, 0.f, 0.f, 1, 0, 0, spv);
  EXPECT_EQ(saved_call_counts::vvectr, vectors + 1) << "VELVCT";
  c_frame();

  const int inits = saved_call_counts::stinit, streams = saved_call_counts::stream;
  float work[2 * m * n];
  ::testing::internal::CaptureStdout();
  c_ezstrm(u, v, work, m, n);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(saved_call_counts::stinit, inits + 1) << "EZSTRM";
  EXPECT_EQ(saved_call_counts::stream, streams + 1) << "EZSTRM";

  const int curves = saved_call_counts::ezxy;
  float x[3] = {1.f, 2.f, 3.f}, y[3] = {2.f, 1.f, 3.f};
  c_agseti("FRAME.", 2);
  c_ezxy(x, y, 3, "");
  EXPECT_EQ(saved_call_counts::ezxy, curves + 1) << "the C binding of EZXY";
}

// A 6 x 40 grid on the identity mapping with a wind blowing up and right
// everywhere; the streamlines are read back in data coordinates.
class Streamlines : public PackageVersions {
 protected:
  static constexpr int kM = 6, kN = 40;
  void SetUp() override {
    PackageVersions::SetUp();
    c_set(kVl, kVr, kVb, kVt, 1.f, static_cast<float>(kM), 1.f, static_cast<float>(kN), 1);
    u_.assign(kM * kN, 1.f);
    v_.assign(kM * kN, 2.f);
    c_stseti("SET", 0);
  }
  // Sets up and draws with the work length LW (0: 4 M N); the lines printed.
  std::vector<std::string> draw(int sgd, int lw = 0) {
    c_stseti("SGD", sgd);
    int lu = kM, m = kM, n = kN, lp = 0, length = lw ? lw : 4 * kM * kN;
    work_.assign(4 * kM * kN, 0.f);
    float p = 0.f;
    return fixtures::output_of([&] {
      stinit_(u_.data(), &lu, v_.data(), &lu, &p, &lp, &m, &n, work_.data(), &length);
      stream_(u_.data(), v_.data(), &p, nullptr, stumsl_, work_.data());
    });
  }
  // Lowest and highest data row reached by the streamlines.
  std::pair<double, double> rows_reached() {
    double low = 1e9, high = -1e9;
    for (const auto &line : picture().polylines)
      for (const Point &p : line) {
        const double row = 1. + (p.y - kVb) / (kVt - kVb) * (kN - 1);
        low = std::min(low, row), high = std::max(high, row);
      }
    return {low, high};
  }
  std::vector<float> u_, v_, work_;
};

TEST_F(Streamlines, TheBandOfRowsFollowsSgdNsgdAndNseuil) {
  struct Case {
    int nsgd, sgd, nseuil;
    int first, last;
  };
  const Case cases[] = {
      {0, 2, 5, 1, kN},       // no band
      {1, 2, 5, 1, kN},       // no border found
      {2, 2, 5, 1, 6},        // the lower layers: rows 1 to NSEUIL + 1
      {2, 1, 5, 5, kN},       // the upper layers: rows NSEUIL to N
      {0, 1, 12, 12, kN},     // 'SGD' 1 whatever NSGD holds
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "NSGD " << c.nsgd << " SGD " << c.sgd << " NSEUIL " << c.nseuil);
    TearDown();
    SetUp();
    rc::NSGD = c.nsgd;
    rc::NSEUIL = c.nseuil;
    const auto out = draw(c.sgd);
    EXPECT_TRUE(out.empty()) << out.front();
    EXPECT_EQ(saved_streamlines::first_row, c.first);
    EXPECT_EQ(saved_streamlines::last_row, c.last);
    // The lines stay in the band (their arrowheads within half a row), and
    // reach both its ends (within a cell).
    const auto [low, high] = rows_reached();
    EXPECT_GE(low, c.first - 0.5);
    EXPECT_LE(high, c.last + 0.5);
    EXPECT_LT(low, c.first + 1.5);
    EXPECT_GT(high, c.last - 1.5);
    // The caller's y coordinates of the rows are put back.
    float yc1 = -1.f, ycn = -1.f;
    c_stgetr("YC1", &yc1);
    c_stgetr("YCN", &ycn);
    EXPECT_EQ(yc1, 0.f);
    EXPECT_EQ(ycn, 0.f);
  }
}

TEST_F(Streamlines, TheWorkArrayOfABandHoldsItsRowsOnly) {
  rc::NSGD = 2;
  rc::NSEUIL = 5;
  int recovery = 0, on = 1;
  c_entsr(&recovery, on);
  draw(2, 2 * kM * 6);
  EXPECT_EQ(c_nerro(&recovery), 0);
  draw(2, 2 * kM * 6 - 1);
  EXPECT_EQ(c_nerro(&recovery), 2);
  EXPECT_NE(std::string(c_semess(0)).find("STINIT - WRK ARRAY DIMENSION EXCEEDED"), std::string::npos);
  c_errof();
  c_entsr(&recovery, 0);
}

TEST_F(Streamlines, AGridWithoutCellsIsRefusedAndNothingIsDrawn) {
  struct Case {
    const char *what;
    int nsgd, sgd, nseuil, n;
  };
  const Case cases[] = {
      {"one row", 0, 2, 0, 1},
      {"a band of one row", 2, 2, 0, kN},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    rc::NSGD = c.nsgd;
    rc::NSEUIL = c.nseuil;
    c_stseti("SGD", c.sgd);
    int lu = kM, m = kM, n = c.n, lp = 0, length = 4 * kM * kN;
    work_.assign(length, 0.f);
    float p = 0.f;
    const auto out = fixtures::output_of([&] {
      stinit_(u_.data(), &lu, v_.data(), &lu, &p, &lp, &m, &n, work_.data(), &length);
      stream_(u_.data(), v_.data(), &p, nullptr, stumsl_, work_.data());
    });
    EXPECT_EQ(lines_with(out, "il en faut 2 au moins dans chaque direction : pas de lignes de courant"), 1);
    EXPECT_EQ(lines_with(out, " STREAM : aucune grille de lignes de courant preparee par STINIT : rien n'est trace"), 1);
    EXPECT_FALSE(saved_streamlines::ready);
    EXPECT_TRUE(picture().polylines.empty());
  }
}

TEST_F(Streamlines, ABandBeyondTheGridIsHeldWithinIt) {
  rc::NSGD = 0;
  rc::NSEUIL = 0;  // 'SGD' 1 with no border row given
  const auto out = draw(1);
  EXPECT_EQ(lines_with(out, " STINIT : bande de lignes "), 1);
  EXPECT_EQ(saved_streamlines::first_row, 1);
  EXPECT_EQ(saved_streamlines::last_row, kN);
}

TEST_F(Streamlines, TraceLinesOnlyWithNverbia) {
  for (int verbosity : {0, 1}) {
    SCOPED_TRACE(verbosity);
    rc::NVERBIA = verbosity;
    const auto out = draw(2);
    EXPECT_EQ(lines_with(out, " **stinit AV ISGD,IYD1,IYDN NSEUIL "), verbosity);
    EXPECT_EQ(lines_with(out, " **stinit ISGD,IYD1,IYDN "), verbosity);
  }
  rc::NVERBIA = 0;
}

TEST(StreamlineBand, EndingTheBandLeavesNoBorder) {
  struct Case {
    int before, after;
  };
  for (const Case &c : {Case{2, 1}, Case{1, 1}, Case{0, 0}}) {
    rc::NSGD = c.before;
    rc::NSEUIL = 7;
    zephlot::end_streamline_band();
    EXPECT_EQ(rc::NSGD, c.after) << c.before;
    EXPECT_EQ(rc::NSEUIL, 7);
  }
}

// The curve of spectra in colour; the axes are drawn in the colour in
// force (7 here).
class Curves : public PackageVersions {
 protected:
  std::set<int> colours_drawn(bool lcoline, const char *type, int nloopn, bool phase, int set_flag = 1) {
    modn_ncar::LCOLINE = lcoline;
    modd_type_and_lh::CTYPE = type;
    rc::NLOOPN = nloopn;
    rc::LPHALO = phase;
    rc::LPHAO = false;
    c_agseti("FRAME.", 2);
    c_agseti("SET.", set_flag);
    gset_line_colr_ind(7);
    float x[23], y[23];
    for (int k = 0; k < 23; ++k) x[k] = static_cast<float>(k), y[k] = static_cast<float>(k * k % 7);
    const auto out = fixtures::output_of([&] { c_ezxy(x, y, 23, ""); });
    printed_ = out;
    width_after_ = zephlot::gks::line_width();
    colour_after_ = zephlot::gks::line_colour();
    const auto pic = picture();
    return std::set<int>(pic.line_colours.begin(), pic.line_colours.end());
  }
  void TearDown() override {
    modn_ncar::LCOLINE = false;
    modd_type_and_lh::CTYPE = "    ";
    rc::LPHALO = false;
    c_agseti("SET.", 1);
    c_agseti("FRAME.", 1);
    PackageVersions::TearDown();
  }
  std::vector<std::string> printed_;
  double width_after_ = 0.;
  int colour_after_ = 0;
};

TEST_F(Curves, SpectraInColourOnlyWithLcoline) {
  struct Case {
    bool lcoline;
    const char *type;
    int nloopn;
    bool phase;
    int curve;  // colour of the curve; 7 when it keeps the colour in force
  };
  const Case cases[] = {
      {true, "SPXY", 1, false, 3}, {true, "SPXY", 2, false, 2}, {true, "SPXY", 3, false, 1},
      {true, "SPXY", 1, true, 4},  {false, "SPXY", 1, false, 7}, {true, "CART", 1, false, 7},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " LCOLINE " << c.lcoline << " N " << c.nloopn << " phase " << c.phase);
    TearDown();
    SetUp();
    const bool coloured = c.curve != 7;
    const std::set<int> used = colours_drawn(c.lcoline, c.type, c.nloopn, c.phase);
    EXPECT_TRUE(used.count(7)) << "the background";
    EXPECT_TRUE(used.count(c.curve)) << "the curve";
    EXPECT_EQ(used.size(), coloured ? 2u : 1u);
    EXPECT_EQ(lines_with(printed_, " LSPO,LOSPLO,LSPLO,LPHALO,LPHAO "), coloured ? 1 : 0);
    if (coloured) {
      EXPECT_EQ(width_after_, 1.);
      EXPECT_EQ(colour_after_, 1);
    }
  }
}

TEST_F(Curves, ANegativeSetDrawsTheBackgroundOnlyAndFrameOneAdvances) {
  const std::set<int> used = colours_drawn(true, "SPXY", 1, false, -1);
  EXPECT_FALSE(used.count(3)) << "no curve";
  TearDown();
  SetUp();
  const int frames = saved_call_counts::frame;
  modd_type_and_lh::CTYPE = "CART";
  c_agseti("FRAME.", 1);
  c_agseti("SET.", 1);
  float x[3] = {1.f, 2.f, 3.f}, y[3] = {2.f, 1.f, 3.f};
  rc::NVERBIA = 1;
  const auto out = fixtures::output_of([&] { c_ezxy(x, y, 3, ""); });
  rc::NVERBIA = 0;
  EXPECT_EQ(saved_call_counts::frame, frames + 1);
  EXPECT_EQ(lines_with(out, " EZXY ISET IFRA CTYPE LCOLINE"), 1);
}

}  // namespace
