// The horizontal section of a field window: model levels, and surfaces of
// altitude, pressure, potential temperature, potential vorticity and SV3
// found in analytic columns of a small hand-made grid; the constant-field
// texts left in CONPACK; the staggering of the coordinate to the field's
// grid position; the stability flag.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "fixtures/capture.hpp"
#include "model_files/ini_cst.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_grid1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/plots/horizontal/interp_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

using support::FArray;
namespace rc = modd_resolvcar;
namespace pt = modd_pt_for_ch_fordiachro;
namespace m3 = modd_mask3d;
namespace d1 = modd_dim1;

constexpr float kSpval = 999.f;
const std::string kConstant = "CONSTANT FIELD - VALUE IS $ZDV$";

// Grid: 3 x 2 physical points, 4 physical levels, halo 1: 5 x 4 x 6 points.
// Window: the physical points (2..4, 2..3). Model level k lies at height
// 100 (k - 2) m: level 1 at -100 m below the ground, level 2 at the ground,
// levels 2..5 physical, level 6 above the top.
constexpr int kIIU = 5, kIJU = 4, kIKU = 6;
constexpr int kNI = 3, kNJ = 2;

float height(int k) { return 100.f * static_cast<float>(k - 2); }

class InterpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d1::NIMAX = 3, d1::NJMAX = 2, d1::NKMAX = 4;
    modd_parameters::JPHEXT = 1;
    d1::NIINF = 2, d1::NISUP = 4, d1::NJINF = 2, d1::NJSUP = 3;
    modd_nmgrid::NMGRID = 1;
    modn_ncar::XSPVAL = kSpval;
    modn_ncar::CTYPHOR = support::fit("K", 8);
    rc::LCHREEL = false, rc::XLOOPZ = 0.f, rc::LINTERPTOP = false, rc::NVERBIA = 0;
    rc::LPR = rc::LTK = rc::LEV = false;
    m3::LSV3 = m3::LXYZ = m3::LXYZ00 = m3::LMSKTOP = false;
    modd_type_and_lh::LKCP = false;
    modd_type_and_lh::NIL = modd_type_and_lh::NJL = modd_type_and_lh::NKL = 1;
    pt::NLOOPT = 1;
    pt::LTHSTAB = true;
    auto &zz = modd_grid1::XZZ;
    zz.resize(kIIU, kIJU, kIKU);
    for (int k = 1; k <= kIKU; ++k)
      for (int j = 1; j <= kIJU; ++j)
        for (int i = 1; i <= kIIU; ++i) zz(i, j, k) = height(k);
  }

  // The window of a field f(i, j, k) of grid indices, levels KD..KF.
  static FArray<float, 3> window(const std::function<float(int, int, int)> &f, int kd = 1, int kf = kIKU) {
    FArray<float, 3> p(kNI, kNJ, kf - kd + 1);
    for (int k = kd; k <= kf; ++k)
      for (int j = 1; j <= kNJ; ++j)
        for (int i = 1; i <= kNI; ++i) p(i, j, k - kd + 1) = f(i + 1, j + 1, k);
    return p;
  }
  // A whole-grid field of one time, f(i, j, k).
  static FArray<float, 6> whole(const std::function<float(int, int, int)> &f) {
    FArray<float, 6> a(kIIU, kIJU, kIKU, 1, 1, 1);
    for (int k = 1; k <= kIKU; ++k)
      for (int j = 1; j <= kIJU; ++j)
        for (int i = 1; i <= kIIU; ++i) a(i, j, k, 1, 1, 1) = f(i, j, k);
    return a;
  }
  static std::string cft() {
    char text[101] = {};
    c_cpgetc("CFT", text, 100);
    return std::string(support::trim_right(text));
  }
  // Runs the extraction, its lines captured.
  FArray<float, 2> section(int klref, const FArray<float, 3> &ptab, int kd = 1, int kf = kIKU) {
    FArray<float, 2> zstab;
    lines = fixtures::output_of([&] { zephlot::interp_fordiachro(klref, kd, kf, ptab, zstab); });
    return zstab;
  }
  std::vector<std::string> lines;
};

// A field whose value tells the point: 1000 k + 10 i + j.
float tag(int i, int j, int k) { return 1000.f * k + 10.f * i + j; }

TEST_F(InterpTest, ModelLevelsAndTheirBoundaries) {
  const FArray<float, 3> p = window(tag, 2, 5);  // levels 2..5 held
  FArray<float, 2> s = section(3, p, 2, 5);
  ASSERT_EQ(s.extent(1), kNI);
  ASSERT_EQ(s.extent(2), kNJ);
  EXPECT_EQ(s(1, 1), tag(2, 2, 3));
  EXPECT_EQ(s(3, 2), tag(4, 3, 3));
  EXPECT_EQ(cft(), kConstant);

  struct Case {
    int klref;
    bool kcp;
    std::string text;  // expected CFT
    float first;       // expected s(1, 1)
  };
  const Case cases[] = {
      {1, false, "UNDER IKB or 1st recorded LEVEL", kSpval},
      {1, true, kConstant, tag(2, 2, 2)},  // compressed along K: its single level
      {6, false, "OVER IKE or last recorded LEVEL", kSpval},
  };
  for (const Case &c : cases) {
    modd_type_and_lh::LKCP = c.kcp;
    s = section(c.klref, p, 2, 5);
    EXPECT_EQ(cft(), c.text) << c.klref;
    EXPECT_EQ(s(1, 1), c.first) << c.klref;
    if (!c.kcp) {
      EXPECT_EQ(s(3, 2), kSpval);
    }
  }
  modd_type_and_lh::LKCP = false;
  s = section(4, window([](int, int, int) { return kSpval; }, 2, 5), 2, 5);
  EXPECT_EQ(cft(), "No Value");
  EXPECT_EQ(s(2, 1), kSpval);
}

TEST_F(InterpTest, AlwaysLinesAreWrittenWhateverTheTraceLevel) {
  rc::XLOOPZ = 1500.f;
  section(3, window(tag));
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find(" *** Interp KLREF, XLOOPZ "), std::string::npos);
  EXPECT_NE(lines[0].find("1500.0000"), std::string::npos);
}

// Altitude: the value is linear in height, 2 z + i, so the interpolation is
// exact; below the first physical level and above the last there is none.
TEST_F(InterpTest, AltitudeSurfaceAndItsLimits) {
  modn_ncar::CTYPHOR = support::fit("Z", 8);
  const FArray<float, 3> p = window([](int i, int, int k) { return 2.f * height(k) + i; });
  struct Case {
    float z;
    bool found;
  };
  const Case cases[] = {
      {150.f, true},   // between levels 3 and 4
      {200.f, true},   // exactly level 4: the bracket (3, 4) gives its value
      {0.f, true},     // the first physical level itself
      {250.f, true},   // between levels 4 and 5 (the last physical one)
      {300.f, true},   // the last physical level, reached from the bracket (4, 5)
      {-50.f, false},  // between level 1 (below the ground) and level 2
      {350.f, false},  // between the last physical level and the top
  };
  rc::LCHREEL = true;
  for (const Case &c : cases) {
    rc::XLOOPZ = c.z;
    const FArray<float, 2> s = section(static_cast<int>(c.z), p);
    for (int j = 1; j <= kNJ; ++j)
      for (int i = 1; i <= kNI; ++i) {
        if (c.found) {
          EXPECT_NEAR(s(i, j), 2.f * c.z + (i + 1), 1e-3f) << c.z;
        } else {
          EXPECT_EQ(s(i, j), kSpval) << c.z;
        }
      }
    EXPECT_EQ(cft(), c.found ? kConstant : "<IKB or 1st recorded LEVEL or >IKE LEVEL") << c.z;
  }
  // Without LCHREEL the level is KLREF.
  rc::LCHREEL = false;
  rc::XLOOPZ = 0.f;
  EXPECT_NEAR(section(100, p)(1, 1), 202.f, 1e-3f);
}

// A missing value at either end of the bracket gives a missing point, also
// when the bracket is a single level (the top level held, ZXP = ZXM).
TEST_F(InterpTest, MissingValuesOfTheField) {
  modn_ncar::CTYPHOR = support::fit("Z", 8);
  FArray<float, 3> p = window([](int, int, int k) { return height(k); });
  p(1, 1, 4) = kSpval;  // level 4 of point (2, 2)
  FArray<float, 2> s = section(150, p);
  EXPECT_EQ(s(1, 1), kSpval);
  EXPECT_NEAR(s(2, 1), 150.f, 1e-3f);
  // Level 3 alone held (KD = KF = 3): the bracket is that level, ZXP = ZXM,
  // and only an exact match gives its value p1.
  p = window([](int, int, int k) { return height(k); }, 3, 3);
  EXPECT_NEAR(section(100, p, 3, 3)(2, 2), 100.f, 1e-3f);
  EXPECT_EQ(section(101, p, 3, 3)(2, 2), kSpval);
  p(2, 2, 1) = kSpval;
  s = section(100, p, 3, 3);
  EXPECT_EQ(s(2, 2), kSpval);
  EXPECT_NEAR(s(1, 2), 100.f, 1e-3f);
}

// Pressure 101325 exp(-z / 8000) interpolated in log10: the height, linear
// in log p, comes back exactly.
TEST_F(InterpTest, PressureSurfaceInTheLogarithm) {
  modn_ncar::CTYPHOR = support::fit("P", 8);
  rc::LPR = true;
  auto pressure = [](int, int, int k) { return 101325.f * std::exp(-height(k) / 8000.f); };
  pt::XPRES = whole(pressure);
  const FArray<float, 3> p = window([](int, int, int k) { return height(k); });
  const float hpa = 1000.f;
  const float z = -8000.f * std::log(100.f * hpa / 101325.f);  // about 105 m
  FArray<float, 2> s = section(static_cast<int>(hpa), p);
  EXPECT_NEAR(s(1, 1), z, 0.05f);
  EXPECT_NEAR(s(3, 2), z, 0.05f);
  EXPECT_EQ(cft(), kConstant);
  // A missing pressure, or one that is not positive, is no coordinate: the
  // brackets that use it are passed over.
  pt::XPRES(2, 2, 3, 1, 1, 1) = kSpval;
  pt::XPRES(3, 2, 3, 1, 1, 1) = -5.f;
  s = section(static_cast<int>(hpa), p);
  EXPECT_EQ(s(1, 1), kSpval);
  EXPECT_EQ(s(2, 1), kSpval);
  EXPECT_NEAR(s(3, 1), z, 0.05f);
}

// A bracket whose pressure rises with height is interpolated with its own
// difference: the value is still the linear one between the two levels.
TEST_F(InterpTest, PressureRisingWithinTheBracket) {
  modn_ncar::CTYPHOR = support::fit("P", 8);
  rc::LPR = true;
  pt::XPRES = whole([](int, int, int k) { return k == 3 ? 90000.f : (k == 4 ? 95000.f : 80000.f - 1000.f * k); });
  // Columns: p(2) = 78000, p(3) = 90000, p(4) = 95000: the bracket (3, 4)
  // holds 920 hPa with pressure rising.
  const FArray<float, 3> p = window([](int, int, int k) { return 10.f * k; });
  const FArray<float, 2> s = section(920, p);
  // (2, 3) is passed over: 920 hPa lies outside [780, 900].
  const float t = std::log10(92000.f), lm = std::log10(90000.f), lp = std::log10(95000.f);
  const float expected = ((lp - t) * 30.f + (t - lm) * 40.f) / (lp - lm);
  EXPECT_NEAR(s(1, 1), expected, 1e-3f);
  EXPECT_GT(s(1, 1), 30.f);
  EXPECT_LT(s(1, 1), 40.f);
}

// Potential temperature 290 + 0.01 z; a column whose theta falls with
// height anywhere in the section clears LTHSTAB, whichever point comes last.
TEST_F(InterpTest, PotentialTemperatureAndItsStability) {
  modn_ncar::CTYPHOR = support::fit("T", 8);
  rc::LTK = true;
  auto theta = [](int, int, int k) { return 290.f + 0.01f * height(k); };
  pt::XTH = whole(theta);
  const FArray<float, 3> p = window([](int, int, int k) { return height(k); });
  FArray<float, 2> s = section(291, p);
  EXPECT_NEAR(s(2, 2), 100.f, 1e-2f);
  EXPECT_TRUE(pt::LTHSTAB);
  // The first point of the search (2, 2) is unstable, the last one (4, 3)
  // stable: the whole section is flagged.
  pt::XTH(2, 2, 2, 1, 1, 1) = 292.f;  // theta falls from 292 (level 2) to 290 (level 3)
  pt::XTH(2, 2, 3, 1, 1, 1) = 290.f;
  s = section(291, p);
  EXPECT_FALSE(pt::LTHSTAB);
  // A section without any interpolated point keeps the flag.
  section(400, p);
  EXPECT_FALSE(pt::LTHSTAB);
  pt::XTH = whole(theta);
  section(291, p);
  EXPECT_TRUE(pt::LTHSTAB);
}

// The coordinate is moved from the mass points to the field's grid position
// along the staggered directions: for a coordinate linear in the indices,
// each step shifts it by half a mesh (the first point extrapolated exactly).
TEST_F(InterpTest, StaggeringOfTheCoordinatePerGridPosition) {
  modn_ncar::CTYPHOR = support::fit("T", 8);
  rc::LTK = true;
  auto theta = [](float i, float j, float k) { return 300.f + i + 2.f * j + 10.f * k; };
  pt::XTH = whole([&](int i, int j, int k) { return theta(i, j, k); });
  const FArray<float, 3> p = window([](int, int, int k) { return static_cast<float>(k); });
  const float target = 345.f;
  struct Shift {
    int grid;
    float si, sj, sk;
  };
  const Shift shifts[] = {{1, 0, 0, 0}, {2, 0.5f, 0, 0}, {3, 0, 0.5f, 0}, {4, 0, 0, 0.5f},
                          {5, 0.5f, 0.5f, 0}, {6, 0.5f, 0, 0.5f}, {7, 0, 0.5f, 0.5f}};
  for (const Shift &sh : shifts) {
    modd_nmgrid::NMGRID = sh.grid;
    const FArray<float, 2> s = section(static_cast<int>(target), p);
    for (int j = 1; j <= kNJ; ++j)
      for (int i = 1; i <= kNI; ++i) {
        const float gi = i + 1.f - sh.si, gj = j + 1.f - sh.sj;
        // theta(gi, gj, k - sk) = target, solved for k.
        const float k = (target - 300.f - gi - 2.f * gj) / 10.f + sh.sk;
        EXPECT_NEAR(s(i, j), k, 1e-4f) << "grid " << sh.grid << " point " << i << "," << j;
      }
  }
}

// A missing coordinate is never averaged into a number: after the step
// along I the two u points beside it have no coordinate either.
TEST_F(InterpTest, StaggeringKeepsMissingCoordinatesMissing) {
  modn_ncar::CTYPHOR = support::fit("T", 8);
  rc::LTK = true;
  pt::XTH = whole([](int, int, int k) { return 290.f + 0.01f * height(k); });
  for (int k = 1; k <= kIKU; ++k) pt::XTH(3, 2, k, 1, 1, 1) = kSpval;  // the column (3, 2)
  const FArray<float, 3> p = window([](int, int, int k) { return height(k); });
  FArray<float, 2> s = section(291, p);
  EXPECT_NEAR(s(1, 1), 100.f, 1e-2f);
  EXPECT_EQ(s(2, 1), kSpval);
  EXPECT_NEAR(s(3, 1), 100.f, 1e-2f);
  modd_nmgrid::NMGRID = 2;  // u points: (3, 2) and (4, 2) both use it
  s = section(291, p);
  EXPECT_NEAR(s(1, 1), 100.f, 1e-2f);
  EXPECT_EQ(s(2, 1), kSpval);
  EXPECT_EQ(s(3, 1), kSpval);
  EXPECT_NEAR(s(3, 2), 100.f, 1e-2f);
}

// SV3 values 1, 3, 1, 3 on the physical levels: the surface 2 is crossed
// three times; upward the lowest crossing wins, from the top down
// (LINTERPTOP) the highest one that a physical bracket holds.
TEST_F(InterpTest, SearchDirection) {
  modn_ncar::CTYPHOR = support::fit("V", 8);
  m3::LSV3 = true;
  pt::XTH = whole([](int, int, int k) { return (k % 2 == 0) ? 1.f : 3.f; });
  const FArray<float, 3> p = window([](int, int, int k) { return static_cast<float>(k); });
  struct Case {
    bool top;
    float level;  // fractional level of the crossing found
  };
  const Case cases[] = {{false, 2.5f}, {true, 4.5f}};
  for (const Case &c : cases) {
    rc::LINTERPTOP = c.top;
    const FArray<float, 2> s = section(2, p);
    EXPECT_NEAR(s(2, 1), c.level, 1e-5f) << c.top;
  }
  // The search from the top is for PV and SV3 levels only.
  modn_ncar::CTYPHOR = support::fit("T", 8);
  m3::LSV3 = false;
  rc::LTK = true;
  rc::LINTERPTOP = true;
  EXPECT_NEAR(section(2, p)(2, 1), 2.5f, 1e-5f);
}

// PV of about -2 south of the equator is turned positive there: the
// surface 2 is found in both hemispheres.
TEST_F(InterpTest, PotentialVorticityInTheSouthernHemisphere) {
  namespace co = modd_coord;
  modn_ncar::CTYPHOR = support::fit("E", 8);
  rc::LEV = true;
  model_files::ini_cst();
  modd_grid::XRPK = 0.f, modd_grid::XLAT0 = 0.f, modd_grid::XLON0 = 0.f, modd_grid::XBETA = 0.f;
  modd_grid::XLATORI = 0.f, modd_grid::XLONORI = 0.f;
  co::XXX.resize(kIIU, 7);
  co::XXY.resize(kIJU, 7);
  for (int g = 1; g <= 7; ++g) {
    for (int i = 1; i <= kIIU; ++i) co::XXX(i, g) = 10000.f * i;
    // Rows 1 and 2 south of the equator, 3 and 4 north of it.
    for (int j = 1; j <= kIJU; ++j) co::XXY(j, g) = 50000.f * (j - 2.5f);
  }
  auto pv = [](int, int j, int k) {
    const float magnitude = 1.f + 0.01f * height(k);  // 2 at level 3 (100 m)
    return j <= 2 ? -magnitude : magnitude;
  };
  pt::XTH = whole(pv);
  const FArray<float, 3> p = window([](int, int, int k) { return height(k); });
  const FArray<float, 2> s = section(2, p);
  for (int i = 1; i <= kNI; ++i) {
    EXPECT_NEAR(s(i, 1), 100.f, 1e-2f) << "south, point " << i;
    EXPECT_NEAR(s(i, 2), 100.f, 1e-2f) << "north, point " << i;
  }
  bool traced = false;
  for (const auto &l : lines) traced = traced || l.find(" interpol *** NLOOPT ") != std::string::npos;
  EXPECT_TRUE(traced);
}

TEST_F(InterpTest, ConstantFieldTextsOfTheMaskedModes) {
  modn_ncar::CTYPHOR = support::fit("V", 8);
  m3::LSV3 = true;
  pt::XTH = whole([](int, int, int k) { return static_cast<float>(k); });
  const FArray<float, 3> p = window(tag);
  section(50, p);
  EXPECT_EQ(cft(), "No value");
  section(3, p);
  EXPECT_EQ(cft(), kConstant);
}

// The masked top: the value at the highest masked level of each column,
// with the mask of the time drawn, found by its time in seconds.
TEST_F(InterpTest, MaskTopTakesTheHighestMaskedLevelOfTheTimeDrawn) {
  namespace al = modd_alloc_fordiachro;
  m3::LMSKTOP = true;
  // The mask of 10800 s only; the field's second time is 10800 s.
  m3::LMASK3.resize(kIIU, kIJU, kIKU, 1);
  m3::LMASK3.fill(false);
  m3::XMASK3T = {10800.f};
  m3::LMASK3(2, 2, 2, 1) = true;
  m3::LMASK3(2, 2, 4, 1) = true;
  m3::LMASK3(3, 2, 3, 1) = true;
  al::XTRAJT.resize(2, 1);
  al::XTRAJT(1, 1) = 3600.f, al::XTRAJT(2, 1) = 10800.f;
  pt::NLOOPT = 2;
  const FArray<float, 2> s = section(6, window(tag));
  EXPECT_EQ(s(1, 1), tag(2, 2, 4));
  EXPECT_EQ(s(2, 1), tag(3, 2, 3));
  EXPECT_EQ(s(3, 1), kSpval);  // no masked level
  EXPECT_EQ(cft(), kConstant);
  // At 3600 s there is no mask: nothing is masked.
  pt::NLOOPT = 1;
  const FArray<float, 2> none = section(6, window(tag));
  EXPECT_EQ(none(1, 1), kSpval);
  EXPECT_EQ(none(2, 1), kSpval);
  al::XTRAJT.deallocate();
  m3::LMASK3.deallocate();
  m3::XMASK3T.clear();
}

// An empty window: nothing is written and nothing is read.
TEST_F(InterpTest, EmptyWindow) {
  const FArray<float, 3> p(0, kNJ, kIKU);
  section(3, p);
  EXPECT_EQ(cft(), "No Value");
  modn_ncar::CTYPHOR = support::fit("Z", 8);
  section(100, p);
  EXPECT_EQ(cft(), kConstant);
}

}  // namespace
