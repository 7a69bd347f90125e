// The program's AREDAM against the package's own (pkg_aredam_): the same
// edges added to two area maps, one by each routine, leave the two maps
// equal word for word after every call, with the same error where the
// package gives one. Hard cases one by one (points at one place, edges that
// go on from the last one, holes, groups, identifiers of every sign, edges
// along the viewport and the frame, points outside it, other mappings,
// maps that overflow, maps preprocessed or initialised again), edges of
// random walks on random mappings, and the maps CONPACK's CPCLAM makes of
// fields of every kind, with either routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "fixtures/scratch_dir.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/graphics/areas.hpp"
#include "zephlot/graphics/ncarg.hpp"

namespace {

using zephlot::areas::edge_calls;

// The package's error, if one is pending, which is cleared.
std::string taken_error() {
  int error = 0;
  if (c_nerro(&error) == 0) return "";
  std::string message(support::trim(c_semess(0)));
  c_errof();
  return message;
}

struct Mapping {
  float vl = .1f, vr = .9f, vb = .1f, vt = .9f, wl = 0.f, wr = 1.f, wb = 0.f, wt = 1.f;
  int mode = 1;
  void set() const { c_set(vl, vr, vb, vt, wl, wr, wb, wt, mode); }
};

// One call: an edge (its points in user coordinates), the map initialised
// again, or preprocessed.
struct Step {
  enum Kind { Edge, Initialise, Preprocess } kind = Edge;
  std::vector<float> x, y;
  int group = 3, left = 1, right = 2;
};
Step edge(std::vector<float> x, std::vector<float> y, int group = 3, int left = 1, int right = 2) {
  return {Step::Edge, std::move(x), std::move(y), group, left, right};
}
const Step kInitialise{Step::Initialise, {}, {}};
const Step kPreprocess{Step::Preprocess, {}, {}};

// Two maps of the same length, one built by each routine.
class MapPair {
 public:
  explicit MapPair(int words) : package_(static_cast<std::size_t>(words), -7), own_(package_) { initialise(); }

  std::string initialise() {
    c_arinam(package_.data(), static_cast<int>(package_.size()));
    const std::string said = taken_error();
    c_arinam(own_.data(), static_cast<int>(own_.size()));
    return compared(said, taken_error());
  }
  std::string preprocess() {
    c_arpram(package_.data(), 0, 0, 0);
    const std::string said = taken_error();
    c_arpram(own_.data(), 0, 0, 0);
    return compared(said, taken_error());
  }
  // "" when both maps are the same after the call, else what differs.
  std::string add(const Step &s) {
    if (s.kind == Step::Initialise) return initialise();
    if (s.kind == Step::Preprocess) return preprocess();
    std::vector<float> x = s.x, y = s.y;
    x.resize(std::max<std::size_t>(x.size(), 1));
    y.resize(x.size());
    int n = static_cast<int>(s.x.size()), group = s.group, left = s.left, right = s.right;
    pkg_aredam_(package_.data(), x.data(), y.data(), &n, &group, &left, &right);
    const std::string said = taken_error();
    aredam_(own_.data(), x.data(), y.data(), &n, &group, &left, &right);
    return compared(said, taken_error());
  }

 private:
  std::string compared(const std::string &package_said, const std::string &own_said) const {
    if (package_said != own_said) return "package: \"" + package_said + "\", program: \"" + own_said + "\"";
    const auto at = std::mismatch(package_.begin(), package_.end(), own_.begin());
    if (at.first == package_.end()) return "";
    return "word " + std::to_string(at.first - package_.begin() + 1) + ": package " + std::to_string(*at.first) +
           ", program " + std::to_string(*at.second);
  }
  std::vector<int> package_, own_;
};

class AreaEdges : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    c_opngks();
    c_entsr(&recovery_, 1);
    zephlot::areas::use_package_routine(false);
  }
  void TearDown() override {
    zephlot::areas::use_package_routine(false);
    int ignored = 0;
    c_entsr(&ignored, recovery_);
    c_clsgks();
    ScratchDirTest::TearDown();
  }
  int recovery_ = 0;
};

struct Case {
  const char *name;
  std::vector<Step> steps;
  // Whether some edge goes through the program's index (else every call
  // goes to the package's routine).
  bool indexed = true;
  Mapping mapping{};
  int words = 20000;
};

// A star of edges through the middle, each from a point of a circle.
std::vector<Step> star() {
  std::vector<Step> s;
  for (int k = 0; k < 12; ++k) {
    const float a = 0.5236f * static_cast<float>(k);
    s.push_back(edge({.5f + .3f * std::cos(a), .5f, .5f - .2f * std::sin(a)}, {.5f + .3f * std::sin(a), .5f, .5f}, 3,
                     k % 3 + 1, k % 4 + 1));
  }
  return s;
}
// The points of a grid of 5 x 5, row by row, column by column and back,
// each edge from one point to the next.
std::vector<Step> grid_points() {
  std::vector<Step> s;
  std::vector<std::pair<float, float>> p;
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) p.emplace_back(.2f + .15f * static_cast<float>(i), .2f + .15f * static_cast<float>(j));
  for (int pass = 0; pass < 3; ++pass)
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
      const std::size_t a = pass == 1 ? p.size() - 1 - k : k, b = pass == 1 ? a - 1 : k + 1;
      const std::size_t c = pass == 2 ? (k * 7) % p.size() : b;
      s.push_back(edge({p[a].first, p[c].first}, {p[a].second, p[c].second}, 3 + pass % 2, 1, 2));
    }
  return s;
}
std::vector<Step> many_groups() {
  std::vector<Step> s;
  for (int g = -3; g <= 40; ++g) s.push_back(edge({.1f + .02f * static_cast<float>(g + 3), .7f}, {.2f, .6f}, g, 1, g));
  return s;
}
// Edges until the map of 400 words has no room for the next.
std::vector<Step> until_full() {
  std::vector<Step> s;
  for (int k = 0; k < 12; ++k) s.push_back(edge({.1f, .5f, .9f}, {.1f + .05f * static_cast<float>(k), .5f, .3f}, 3, k, 1));
  return s;
}

const Mapping kWholeFrame{0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1};
const Mapping kReversed{.05f, .95f, .2f, .8f, 1.f, 0.f, 5.f, -3.f, 1};
const Mapping kMirroredAcross{.1f, .9f, .15f, .85f, 1.f, 0.f, 0.f, 1.f, 1};
const Mapping kUpsideDown{.1f, .9f, .15f, .85f, 0.f, 1.f, 1.f, 0.f, 1};

const std::vector<Case> &cases() {
  static const std::vector<Case> all = {
      {"AnEdgeOfThreePoints", {edge({.2f, .5f, .8f}, {.3f, .6f, .3f})}},
      {"ZigzagsBackAndForth",
       {edge({.1f, .9f, .2f, .8f, .3f, .7f, .4f, .6f}, {.1f, .2f, .3f, .4f, .5f, .6f, .7f, .8f}),
        edge({.6f, .4f, .7f, .3f}, {.8f, .1f, .9f, .15f})}},
      {"RepeatedPoints", {edge({.2f, .2f, .5f, .5f, .5f, .8f, .8f}, {.3f, .3f, .6f, .6f, .6f, .3f, .3f})}},
      {"AnEdgeGoingOnFromTheLastOne",
       {edge({.1f, .2f}, {.1f, .2f}), edge({.2f, .3f}, {.2f, .1f}), edge({.3f, .3f, .4f}, {.1f, .1f, .4f}, 3, 2, 1)}},
      {"AnEdgeFromTheLastPointOfAnotherGroup",
       {edge({.1f, .2f}, {.1f, .2f}, 4), edge({.2f, .3f}, {.2f, .1f}, 3), edge({.3f, .4f}, {.1f, .1f}, 4)}},
      {"EdgesOfOnePointAndOfOnePlace",
       {edge({.3f}, {.3f}), edge({.3f, .30000001f}, {.3f, .3f}), edge({.3f, .4f}, {.3f, .4f}), edge({.4f}, {.4f}),
        edge({.4f, .4f}, {.4f, .4f}), edge({}, {}), edge({.4f, .5f}, {.4f, .2f})}},
      {"CollinearPoints", {edge({.1f, .3f, .5f, .7f, .9f}, {.5f, .5f, .5f, .5f, .5f}), edge({.5f, .5f, .5f}, {.1f, .5f, .9f})}},
      {"EdgesThroughOnePoint", star()},
      {"GridPointsInEveryOrder", grid_points()},
      {"AHoleInAnArea",
       {edge({.1f, .1f, .9f, .9f, .1f}, {.1f, .9f, .9f, .1f, .1f}, 3, 0, 1),
        edge({.4f, .4f, .6f, .6f, .4f}, {.4f, .6f, .6f, .4f, .4f}, 3, 1, 2)}},
      {"ManyGroups", many_groups()},
      {"IdentifiersOfEverySign",
       {edge({.2f, .3f}, {.2f, .3f}, 3, -5, 0), edge({.3f, .4f}, {.3f, .2f}, 3, 1 << 28, -1),
        edge({.4f, .5f}, {.2f, .3f}, 5, 7, 7), edge({.5f, .6f}, {.3f, .2f}, 3, 7, 1 << 28)}},
      {"IdentifiersTooLargeForTheIndex",
       {edge({.2f, .3f}, {.2f, .3f}, (1 << 28) + 1, 1, 2), edge({.3f, .4f}, {.3f, .2f}, 3, -(1 << 29), (1 << 29) + 3)},
       false},
      {"AGroupWhoseCodeIsTheMapsLength", {edge({.2f, .3f}, {.2f, .3f}, 10000, 1, 2)}, false},
      {"EdgesAlongTheViewport", {edge({0.f, 0.f, 1.f, 1.f, 0.f}, {0.f, 1.f, 1.f, 0.f, 0.f}, 3, -1, 1),
                                 edge({0.f, .5f, 1.f}, {.5f, .5f, .5f}, 3, 1, 2)}},
      {"EdgesAlongTheFrame",
       {edge({0.f, 0.f, 1.f, 1.f, 0.f}, {0.f, 1.f, 1.f, 0.f, 0.f}, 3, -1, 1), edge({.2f, .5f}, {.2f, .5f}),
        edge({0.f, .5f, 1.f}, {.5f, .5f, .5f}, 3, 1, 2), edge({.5f, .7f}, {.5f, .8f})},
       true,
       kWholeFrame},
      {"PointsOutsideTheFrame",
       {edge({.2f, .5f}, {.2f, .5f}), edge({-.5f, .5f, .5f, 1.5f}, {.5f, .5f, .5f, 2.f}),
        edge({.3f, 1.4f, .6f, -.4f, .2f}, {.3f, .5f, .7f, .6f, .2f}), edge({.3f, .4f}, {.4f, .3f})}},
      {"AReversedWindow", {edge({.2f, .5f, .8f}, {.3f, .6f, .3f}), edge({.9f, .1f}, {4.f, -2.f})}, true, kReversed},
      {"AWindowMirroredAcross", {edge({.2f, .5f, .8f}, {.3f, .6f, .3f}, 3, 5, 6), edge({.8f, .9f}, {.3f, .1f}, 3, 6, 7)},
       true, {.1f, .9f, .1f, .9f, 1.f, 0.f, 0.f, 1.f, 1}},
      {"AWindowMirroredUpsideDown", {edge({.2f, .5f, .8f}, {.3f, .6f, .3f}, 3, 5, 6), edge({.8f, .9f}, {.3f, .1f}, 3, 6, 7)},
       true, {.1f, .9f, .1f, .9f, 0.f, 1.f, 1.f, 0.f, 1}},
      {"ALogarithmicYAxis", {edge({.2f, .5f, .8f}, {1.f, 10.f, 100.f})}, false, {.1f, .9f, .1f, .9f, 0.f, 1.f, 1.f, 1000.f, 2}},
      {"ALogarithmicXAxis", {edge({1.f, 10.f, 100.f}, {.2f, .5f, .8f})}, false, {.1f, .9f, .1f, .9f, 1.f, 1000.f, 0.f, 1.f, 3}},
      {"LogarithmicAxes", {edge({1.f, 10.f, 100.f}, {2.f, 5.f, 8.f})}, false, {.1f, .9f, .1f, .9f, 1.f, 1000.f, 1.f, 10.f, 4}},
      {"AMapThatOverflows", until_full(), true, {}, 400},
      {"AMapTooSmallForTheFrame", {edge({.2f, .5f}, {.2f, .5f}), edge({.2f, .5f}, {.2f, .5f})}, false, {}, 60},
      {"EdgesAfterPreprocessing",
       {edge({.1f, .1f, .9f, .9f, .1f}, {.1f, .9f, .9f, .1f, .1f}, 3, 0, 1), edge({.2f, .8f}, {.5f, .5f}, 3, 1, 2),
        kPreprocess, edge({.5f, .5f}, {.2f, .8f}, 3, 1, 2), kInitialise, edge({.5f, .6f}, {.2f, .8f}, 3, 1, 2)}},
      {"AMapInitialisedAgain",
       {edge({.2f, .5f}, {.2f, .5f}), kInitialise, edge({.5f, .2f}, {.5f, .2f}), edge({.2f, .3f}, {.2f, .9f}, 4)}},
  };
  return all;
}

class AreaEdgeCases : public AreaEdges, public ::testing::WithParamInterface<Case> {};

TEST_P(AreaEdgeCases, LeaveTheMapThePackagesRoutineLeaves) {
  const Case &c = GetParam();
  c.mapping.set();
  MapPair maps(c.words);
  const zephlot::areas::EdgeCalls before = edge_calls();
  for (std::size_t k = 0; k < c.steps.size(); ++k) ASSERT_EQ(maps.add(c.steps[k]), "") << "call " << k + 1;
  EXPECT_EQ(edge_calls().own > before.own, c.indexed);
}

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Edges, AreaEdgeCases, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Edges as contour lines are, in random walks with points on a coarse grid
// now and then (points at one place), repeated points, edges of one point,
// some outside the frame, on random viewports and windows (some reversed,
// some the whole frame), in random groups with identifiers of every sign;
// the map initialised again now and then, two maps in turn, maps that
// overflow.
TEST_F(AreaEdges, RandomEdgesLeaveTheMapThePackagesRoutineLeaves) {
  std::mt19937 random(47);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  const zephlot::areas::EdgeCalls before = edge_calls();
  for (int trial = 0; trial < 40; ++trial) {
    Mapping m;
    m.vl = trial % 7 == 0 ? 0.f : .02f + .2f * unit(random);
    m.vr = trial % 7 == 0 ? 1.f : .78f + .2f * unit(random);
    m.vb = .02f + .2f * unit(random), m.vt = .78f + .2f * unit(random);
    m.wl = 100.f * unit(random) - 50.f, m.wr = m.wl + .5f + 300.f * unit(random);
    m.wb = 1000.f * unit(random), m.wt = m.wb + 1.f + 5000.f * unit(random);
    if (trial % 3 == 1) std::swap(m.wl, m.wr);
    if (trial % 5 == 2) std::swap(m.wb, m.wt);
    m.set();
    // Now and then maps short enough to overflow.
    const int words = trial % 5 == 4 ? 300 + static_cast<int>(random() % 4000) : 30000;
    MapPair first(words), second(words);
    const int coarse = 2 + static_cast<int>(random() % 12);
    float cx = .5f, cy = .5f;
    for (int call = 0; call < 250; ++call) {
      MapPair &maps = trial % 4 == 3 && call % 2 == 1 ? second : first;
      Step s = edge({}, {}, 1 + static_cast<int>(random() % 4), static_cast<int>(random() % 7) - 2,
                    static_cast<int>(random() % 7) - 2);
      const int n = random() % 9 == 0 ? 1 : 2 + static_cast<int>(random() % 10);
      float u = 0.f, v = 0.f;
      for (int k = 0; k < n; ++k) {
        if (k > 0 && random() % 6 == 0) {
          // the point before again
        } else if (random() % 3 == 0) {
          u = static_cast<float>(random() % (coarse + 1)) / static_cast<float>(coarse);
          v = static_cast<float>(random() % (coarse + 1)) / static_cast<float>(coarse);
        } else {
          cx = std::clamp(cx + .1f * (unit(random) - .5f), random() % 50 == 0 ? -.3f : 0.f, 1.f);
          cy = std::clamp(cy + .1f * (unit(random) - .5f), 0.f, random() % 50 == 0 ? 1.3f : 1.f);
          u = cx, v = cy;
        }
        s.x.push_back(m.wl + (m.wr - m.wl) * u);
        s.y.push_back(m.wb + (m.wt - m.wb) * v);
      }
      if (random() % 97 == 0) s = kInitialise;
      ASSERT_EQ(maps.add(s), "") << "trial " << trial << ", call " << call + 1;
    }
  }
  EXPECT_GT(edge_calls().own - before.own, 5000);
  EXPECT_GT(edge_calls().package - before.package, 100);
}

// A field of CONPACK with hills and hollows, noise, a hole of special
// values and a plateau at a level.
std::vector<float> field(int m, int n, float noise, float special) {
  std::mt19937 random(static_cast<unsigned>(m * 1000 + n));
  std::uniform_real_distribution<float> unit(-1.f, 1.f);
  std::vector<float> z(static_cast<std::size_t>(m) * n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < m; ++i) {
      float v = 10.f * std::sin(.21f * static_cast<float>(i)) * std::cos(.17f * static_cast<float>(j)) +
                .1f * static_cast<float>(i + j) + noise * unit(random);
      if (special != 0.f && (i - m / 3) * (i - m / 3) + (j - n / 2) * (j - n / 2) < m * n / 40) v = special;
      if (i > m / 2 && i < 3 * m / 4 && j < n / 4) v = 4.5f;
      z[static_cast<std::size_t>(j) * m + i] = v;
    }
  return z;
}

struct Contouring {
  const char *name;
  int m, n;
  float noise = 0.f, special = 0.f;
  int levels = 12, strips = 1, group = 3;
  Mapping mapping{};
  int words = 2000000;
  bool indexed = true;
};

class ContourMaps : public AreaEdges, public ::testing::WithParamInterface<Contouring> {
 protected:
  // The map CPCLAM makes of the case's field(s), with the package's
  // routine or the program's; the error said.
  std::vector<int> contour_map(bool package, std::string &said) {
    const Contouring &c = GetParam();
    zephlot::areas::use_package_routine(package);
    c.mapping.set();
    std::vector<int> map(static_cast<std::size_t>(c.words), -7);
    c_arinam(map.data(), c.words);
    for (int pass = 0; pass < (c.group == 0 ? 2 : 1); ++pass) {
      std::vector<float> z = field(c.m, c.n, c.noise, c.special);
      std::vector<float> real(400000);
      std::vector<int> integer(200000);
      c_cprset();
      c_cpseti("SET", 0);
      c_cpsetr("SPV", c.special);
      c_cpseti("CLS", c.levels);
      c_cpseti("NVS", c.strips);
      c_cpseti("GIC", c.group == 0 ? 3 + 2 * pass : c.group);
      c_cpseti("GIS", c.group == 0 ? 4 + 2 * pass : c.group + 1);
      c_cpsetr("XC1", c.mapping.wl);
      c_cpsetr("XCM", c.mapping.wr);
      c_cpsetr("YC1", c.mapping.wb);
      c_cpsetr("YCN", c.mapping.wt);
      c_cprect(z.data(), c.m, c.m, c.n, real.data(), static_cast<int>(real.size()), integer.data(),
               static_cast<int>(integer.size()));
      c_cpclam(z.data(), real.data(), integer.data(), map.data());
      said += taken_error();
    }
    zephlot::areas::use_package_routine(false);
    return map;
  }
};

TEST_P(ContourMaps, AreTheMapsOfThePackagesRoutine) {
  std::string package_said, own_said;
  const std::vector<int> package = contour_map(true, package_said);
  const zephlot::areas::EdgeCalls before = edge_calls();
  const std::vector<int> own = contour_map(false, own_said);
  EXPECT_EQ(own_said, package_said);
  const auto at = std::mismatch(package.begin(), package.end(), own.begin());
  EXPECT_TRUE(at.first == package.end()) << "word " << at.first - package.begin() + 1;
  EXPECT_EQ(edge_calls().own > before.own, GetParam().indexed);
}

void PrintTo(const Contouring &c, std::ostream *os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Fields, ContourMaps,
    ::testing::Values(Contouring{"Smooth", 120, 90}, Contouring{"Noisy", 150, 150, 3.f},
                      Contouring{"TallAndNoisy", 40, 300, 2.f, 0.f, 24}, Contouring{"WithSpecialValues", 100, 80, .5f, 999.f},
                      Contouring{"SpecialValueAtALevel", 100, 80, 1.f, 4.5f, 9},
                      Contouring{"ManyStrips", 90, 70, 1.f, 999.f, 12, 7}, Contouring{"NoStrips", 90, 70, 1.f, 0.f, 12, 0},
                      Contouring{"ManyLevels", 80, 60, 0.f, 0.f, 200},
                      Contouring{"TwoFieldsInOneMap", 70, 60, 1.f, 999.f, 12, 2, 0},
                      Contouring{"OtherGroups", 70, 60, 1.f, 0.f, 12, 3, 11},
                      Contouring{"AReversedWindow", 90, 70, 1.f, 999.f, 12, 1, 3, kReversed},
                      Contouring{"AWindowMirroredAcross", 90, 70, 1.f, 999.f, 12, 1, 3, kMirroredAcross},
                      Contouring{"AWindowUpsideDown", 90, 70, 1.f, 4.5f, 9, 1, 3, kUpsideDown},
                      Contouring{"TheWholeFrame", 90, 70, 1.f, 999.f, 12, 1, 3, kWholeFrame},
                      Contouring{"LogarithmicAxes", 60, 50, 1.f, 0.f, 12, 1, 3, {.1f, .9f, .1f, .9f, 1.f, 60.f, 1.f, 50.f, 4}},
                      Contouring{"AMapThatOverflows", 150, 150, 3.f, 999.f, 12, 1, 3, {}, 60000},
                      Contouring{"ATinyMapThatOverflows", 30, 30, 1.f, 0.f, 12, 1, 3, {}, 500}),
    [](const ::testing::TestParamInfo<Contouring> &info) { return std::string(info.param.name); });

}  // namespace
