// User mapping 4 of CONPACK, VECTORS and STREAMLINES: reached by the
// packages' own code, placing data indices by the coordinate tables and
// never reading outside them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "zephlot/graphics/mapping.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/temh.hpp"
#include "zephlot/records/temv.hpp"

namespace {

constexpr int kMap = 4;

// Horizontal tables: columns at 0, 100, 300, 600, 1000 m; rows at 0, 50,
// 150, 300 m.
void horizontal_tables() {
  logi::LOGI.fill(false);
  logi::LOGI(2) = true;
  modd_resolvcar::LINTERPOLSTR = false;
  const float x[] = {0.f, 100.f, 300.f, 600.f, 1000.f};
  const float y[] = {0.f, 50.f, 150.f, 300.f};
  temh::NX = 5;
  temh::NY = 4;
  for (int i = 1; i <= 5; ++i) temh::X(i) = x[i - 1];
  for (int j = 1; j <= 4; ++j) temh::Y(j) = y[j - 1];
}

// Vertical plane of 4 columns at 0, 10, 20, 30 km and 5 levels; the ground
// rises by 100 m per column, the levels are 200 m apart above it.
void vertical_tables() {
  logi::LOGI.fill(false);
  logi::LOGI(1) = true;
  modd_resolvcar::LINTERPOLSTR = false;
  temv::NX = 4;
  temv::NZ = 5;
  for (int i = 1; i <= 4; ++i) {
    temv::X(i) = 10000.f * static_cast<float>(i - 1);
    for (int k = 1; k <= 5; ++k) temv::Z(i, k) = 100.f * static_cast<float>(i - 1) + 200.f * static_cast<float>(k - 1);
  }
}

std::pair<float, float> cpmpxy(float x, float y, int imap = kMap) {
  float xo = -1.f, yo = -1.f;
  cpmpxy_(&imap, &x, &y, &xo, &yo);
  return {xo, yo};
}

struct Case {
  float x, y, xo, yo;
};

TEST(Cpmpxy, HorizontalPlaneInterpolatesTheTables) {
  horizontal_tables();
  const std::vector<Case> cases = {
      {1.f, 1.f, 0.f, 0.f},          // first point
      {2.5f, 2.5f, 200.f, 100.f},    // half-way between columns and rows
      {5.f, 4.f, 1000.f, 300.f},     // last column and row: the next one is clamped
      {4.25f, 1.f, 700.f, 0.f},      //
      {0.5f, 0.5f, 0.f, 0.f},        // left of the first column: held at column 1
      {7.f, 9.f, 1000.f, 300.f},     // beyond the tables: held at the last entry
      {1e12f, -1e12f, 1000.f, 0.f},  // wild values do not overflow
  };
  for (const Case &c : cases) {
    const auto [xo, yo] = cpmpxy(c.x, c.y);
    EXPECT_FLOAT_EQ(xo, c.xo) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(yo, c.yo) << c.x << "," << c.y;
  }
}

TEST(Cpmpxy, OtherMappingNumbersLeaveTheResultsAlone) {
  horizontal_tables();
  for (int imap : {0, 1, 2, 3, 5, -4}) {
    const auto [xo, yo] = cpmpxy(2.f, 2.f, imap);
    EXPECT_EQ(xo, -1.f);
    EXPECT_EQ(yo, -1.f);
  }
}

TEST(Cpmpxy, VerticalPlaneIsBilinearInTheHeights) {
  vertical_tables();
  const std::vector<Case> cases = {
      {1.f, 1.f, 0.f, 0.f},
      {2.f, 3.f, 10000.f, 500.f},     // column 2, level 3: 100 + 400
      {1.5f, 2.f, 5000.f, 250.f},     // between columns 1 and 2 on level 2
      {1.5f, 2.5f, 5000.f, 350.f},    // and half-way up to level 3
      {4.f, 5.f, 30000.f, 1100.f},    // last column, top level
      {6.f, 8.f, 30000.f, 1100.f},    // beyond: held at the last column and level
  };
  for (const Case &c : cases) {
    const auto [xo, yo] = cpmpxy(c.x, c.y);
    EXPECT_FLOAT_EQ(xo, c.xo) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(yo, c.yo) << c.x << "," << c.y;
  }
}

TEST(Cpmpxy, FlatLevelsInterpolateAlongYOnly) {
  vertical_tables();
  for (int i = 1; i <= 4; ++i)
    for (int k = 1; k <= 5; ++k) temv::Z(i, k) = 1000.f * static_cast<float>(k);
  EXPECT_FLOAT_EQ(cpmpxy(1.3f, 2.25f).second, 2250.f);
  EXPECT_FLOAT_EQ(cpmpxy(3.9f, 2.25f).second, 2250.f);
}

// A time-distance diagram with the distance on the abscissa holds the point
// (column, row) at Z(row, column).
TEST(Cpmpxy, TimeDistanceDiagramReadsTheTableExchanged) {
  vertical_tables();
  temv::Z(3, 2) = 777.f;  // (row 3, column 2)
  temv::Z(2, 3) = 111.f;
  logi::LOGI(3) = true;
  logi::LOGI(4) = true;
  EXPECT_FLOAT_EQ(cpmpxy(2.f, 3.f).second, 777.f);
  logi::LOGI(4) = false;
  EXPECT_FLOAT_EQ(cpmpxy(2.f, 3.f).second, 111.f);
}

// Counts beyond the tables' size are held at the size: no read past 4000
// columns or 2500 levels.
TEST(Cpmpxy, CountsBeyondTheTablesAreHeldAtTheirSize) {
  vertical_tables();
  temv::NX = temv::kMaxPoints + 10;
  temv::NZ = temv::kMaxLevels + 10;
  temv::X(temv::kMaxPoints) = 123.f;
  temv::Z(temv::kMaxPoints, temv::kMaxLevels) = 456.f;
  const auto [xo, yo] = cpmpxy(4500.f, 3000.f);
  EXPECT_FLOAT_EQ(xo, 123.f);
  EXPECT_FLOAT_EQ(yo, 456.f);
  logi::LOGI(3) = logi::LOGI(4) = true;  // exchanged reading stays inside too
  cpmpxy(4500.f, 3000.f);
  horizontal_tables();
  temh::NX = temh::NY = 100000;
  temh::X(temh::kMaxPoints) = 9.f;
  EXPECT_FLOAT_EQ(cpmpxy(5000.f, 5000.f).first, 9.f);
  temh::NX = temh::NY = 0;  // empty tables read their first entry
  EXPECT_FLOAT_EQ(cpmpxy(3.f, 3.f).first, temh::X(1));
}

struct StumxyRun {
  float xus = -1.f, yus = -1.f;
  int ist = 99;
  std::vector<std::string> lines;
};

StumxyRun stumxy(float xda, float yda) {
  StumxyRun run;
  stmap_[0] = kMap;
  run.lines = fixtures::output_of([&] { stumxy_(&xda, &yda, &run.xus, &run.yus, &run.ist); });
  return run;
}

std::pair<float, float> stuixy(float xus, float yus, int &ist) {
  float xda = -5.f, yda = -5.f;
  stmap_[0] = kMap;
  ist = 99;
  stuixy_(&xus, &yus, &xda, &yda, &ist);
  return {xda, yda};
}

TEST(Stumxy, MapsLikeCpmpxyInBothPlanes) {
  for (bool vertical : {false, true}) {
    if (vertical)
      vertical_tables();
    else
      horizontal_tables();
    for (const auto &[x, y] : std::vector<std::pair<float, float>>{{1.f, 1.f}, {2.5f, 2.5f}, {1.5f, 3.25f}}) {
      const StumxyRun run = stumxy(x, y);
      const auto [xo, yo] = cpmpxy(x, y);
      EXPECT_FLOAT_EQ(run.xus, xo);
      EXPECT_FLOAT_EQ(run.yus, yo);
      EXPECT_EQ(run.ist, 0);
      EXPECT_TRUE(run.lines.empty());
    }
  }
}

TEST(Stumxy, ColumnOutsideTheTableIsReportedAndRounded) {
  horizontal_tables();
  StumxyRun run = stumxy(0.6f, 1.f);
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_NE(run.lines[0].find("**stumxy  AV IX= XDA bizarre IX IIMAX"), std::string::npos);
  EXPECT_NE(run.lines[1].find("**stumxy  AP IX=XDA bizarre IX"), std::string::npos);
  // I becomes 1, FX = -0.4: extrapolated from columns 1 and 2.
  EXPECT_FLOAT_EQ(run.xus, -40.f);
  EXPECT_EQ(run.ist, 0);

  vertical_tables();
  run = stumxy(0.3f, 2.f);  // rounds to 0: held at column 1
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_NE(run.lines[0].find("**stumxy  AV IX= XDA bizarre IX INX"), std::string::npos);
  EXPECT_NE(run.lines[1].find("**stumxy  AP IX= XDA bizarre IX"), std::string::npos);
  EXPECT_NE(run.lines[1].find(" 1"), std::string::npos) << run.lines[1];
  EXPECT_FLOAT_EQ(run.xus, -7000.f);

  run = stumxy(5.2f, 2.f);  // past the last column (4): rounds to 5, held at 4
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_FLOAT_EQ(run.xus, 30000.f);
}

TEST(Stumxy, RegularHeightsOfVerticalStreamlines) {
  vertical_tables();
  modd_resolvcar::LINTERPOLSTR = true;
  modd_resolvcar::NZSTR = 3;
  modd_resolvcar::XZSTR.resize(3);
  modd_resolvcar::XZSTR(1) = 0.f;
  modd_resolvcar::XZSTR(2) = 500.f;
  modd_resolvcar::XZSTR(3) = 2000.f;
  EXPECT_FLOAT_EQ(stumxy(2.f, 1.5f).yus, 250.f);
  EXPECT_FLOAT_EQ(stumxy(2.f, 2.5f).yus, 1250.f);
  EXPECT_FLOAT_EQ(stumxy(2.f, 9.f).yus, 2000.f);
  modd_resolvcar::NZSTR = 80;  // more than the table holds: held at its size
  EXPECT_FLOAT_EQ(stumxy(2.f, 9.f).yus, 2000.f);
}

TEST(Stuixy, InverseOfTheHorizontalMapping) {
  horizontal_tables();
  int ist = 0;
  const std::vector<Case> cases = {
      {0.f, 0.f, 1.f, 1.f}, {200.f, 100.f, 2.5f, 2.5f}, {1000.f, 300.f, 5.f, 4.f}, {700.f, 75.f, 4.25f, 2.25f}};
  for (const Case &c : cases) {
    const auto [xda, yda] = stuixy(c.x, c.y, ist);
    EXPECT_FLOAT_EQ(xda, c.xo);
    EXPECT_FLOAT_EQ(yda, c.yo);
    EXPECT_EQ(ist, 0);
  }
  // Outside the tables the outputs keep their values.
  const auto [xda, yda] = stuixy(-10.f, 5000.f, ist);
  EXPECT_EQ(xda, -5.f);
  EXPECT_EQ(yda, -5.f);
}

TEST(Stuixy, InverseOnTerrainLevels) {
  vertical_tables();
  modn_ncar::XSPVAL = 999.f;
  int ist = 0;
  // On a column, and between two columns: the inverse gives back the index.
  for (const auto &[x, y] : std::vector<std::pair<float, float>>{{2.f, 3.f}, {1.5f, 2.5f}, {3.25f, 4.5f}, {4.f, 3.f}}) {
    const auto [xu, yu] = cpmpxy(x, y);
    const auto [xda, yda] = stuixy(xu, yu, ist);
    EXPECT_FLOAT_EQ(xda, x);
    EXPECT_FLOAT_EQ(yda, y);
    EXPECT_EQ(ist, 0);
  }
  // Beyond the last abscissa.
  auto [xda, yda] = stuixy(30001.f, 500.f, ist);
  EXPECT_EQ(yda, 999.f);
  EXPECT_EQ(ist, -2);
  // Below the first physical level (level 2), on a column and between two.
  std::tie(xda, yda) = stuixy(10000.f, 150.f, ist);
  EXPECT_EQ(xda, 999.f);
  EXPECT_EQ(yda, 999.f);
  EXPECT_EQ(ist, 0);
  std::tie(xda, yda) = stuixy(15000.f, 200.f, ist);  // level 2 lies at 250 m there
  EXPECT_EQ(xda, 999.f);
  EXPECT_EQ(yda, 999.f);
  EXPECT_EQ(ist, 0);
}

TEST(Stuixy, OtherMappingSetsNothing) {
  horizontal_tables();
  float xus = 200.f, yus = 100.f, xda = -5.f, yda = -5.f;
  int ist = 99;
  stmap_[0] = 0;
  stuixy_(&xus, &yus, &xda, &yda, &ist);
  EXPECT_EQ(ist, 99);
  EXPECT_EQ(xda, -5.f);
}

TEST(Stumta, AngleOfTheGridComponents) {
  stmap_[0] = kMap;
  float d = 0.f, ta = -9.f;
  int ist = 99;
  float du = 0.f, dv = 1.f;
  stumta_(&d, &d, &d, &d, &d, &d, &du, &dv, &ta, &ist);
  EXPECT_FLOAT_EQ(ta, std::numbers::pi_v<float> / 2.f);
  EXPECT_EQ(ist, 0);
  du = -1.f;
  dv = 0.f;
  stumta_(&d, &d, &d, &d, &d, &d, &du, &dv, &ta, &ist);
  EXPECT_FLOAT_EQ(ta, std::numbers::pi_v<float>);
}

// The vector mapping needs the library open for its user-to-NDC
// conversion.
class VectorMapping : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    c_opngks();
    c_set(0.1f, 0.9f, 0.1f, 0.9f, 0.f, 1000.f, 0.f, 1000.f, 1);
    vvmap_[0] = kMap;
    const float sx = 0.01f, sy = 0.02f;
    std::memcpy(&vvmap_[13], &sx, sizeof sx);
    std::memcpy(&vvmap_[14], &sy, sizeof sy);
  }
  void TearDown() override {
    c_clsgks();
    ScratchDirTest::TearDown();
  }
  struct Vector {
    float x, y, xb, yb, xe, ye;
    int ist;
  };
  static Vector map(float x, float y, float u = 1.f, float v = 1.f) {
    Vector r{x, y, -1.f, -1.f, -1.f, -1.f, 99};
    float uvm = std::hypot(u, v);
    vvumxy_(&r.x, &r.y, &u, &v, &uvm, &r.xb, &r.yb, &r.xe, &r.ye, &r.ist);
    return r;
  }
  static int line_colour() {
    Gint err = 0, colour = -1;
    ginq_line_colr_ind(&err, &colour);
    return colour;
  }
};

TEST_F(VectorMapping, HorizontalPlanePlacesTheNearestPoint) {
  horizontal_tables();
  modd_pvt::LCOLPVT = false;
  modd_pvt::NCOLUVG = 5;
  const Vector v = map(2.4f, 3.6f, 2.f, 3.f);  // nearest point (2, 4): 100, 300 m
  EXPECT_EQ(v.ist, 0);
  EXPECT_FLOAT_EQ(v.x, 100.f);
  EXPECT_FLOAT_EQ(v.y, 300.f);
  EXPECT_NEAR(v.xb, 0.18f, 1e-6);
  EXPECT_NEAR(v.yb, 0.34f, 1e-6);
  EXPECT_NEAR(v.xe, 0.18f + 0.02f, 1e-6);
  EXPECT_NEAR(v.ye, 0.34f + 0.06f, 1e-6);
  EXPECT_EQ(line_colour(), 5);
  // Halves round away from zero; indices outside the tables are held.
  EXPECT_FLOAT_EQ(map(1.5f, 1.f).x, 100.f);
  EXPECT_FLOAT_EQ(map(9.f, 9.f).x, 1000.f);
  EXPECT_FLOAT_EQ(map(-3.f, 0.f).x, 0.f);
}

TEST_F(VectorMapping, ProfileKeepsItsOwnColumnAtTheMiddleOfTheSection) {
  vertical_tables();
  modd_resolvcar::LPV = true;
  modd_resolvcar::NPROFILE = 3;
  modn_para::NLMAX = 4;
  modn_para::XHMIN = 0.f;
  modn_para::XHMAX = 1000.f;
  const Vector kept = map(3.f, 2.f);
  EXPECT_EQ(kept.ist, 0);
  EXPECT_FLOAT_EQ(kept.x, 15000.f);
  EXPECT_FLOAT_EQ(kept.y, 400.f);  // Z(3, 2)
  const Vector dropped = map(2.f, 2.f);
  EXPECT_EQ(dropped.ist, -1);
  EXPECT_EQ(dropped.xb, -1.f);
}

TEST_F(VectorMapping, WithClippingOffVectorsOutsideTheHeightWindowAreDropped) {
  vertical_tables();
  modd_resolvcar::LPV = false;
  modn_para::XHMIN = 100.f;
  modn_para::XHMAX = 600.f;
  modd_pvt::LCOLPVT = true;
  modd_pvt::NCOLUVG = 1;
  modd_pvt::NCOL2DUV.resize(4, 5);
  modd_pvt::NCOL2DUV.fill(1);
  modd_pvt::NCOL2DUV(2, 3) = 7;
  gset_clip_ind(GIND_NO_CLIP);
  gset_line_colr_ind(12);
  const Vector above = map(2.f, 5.f);  // 900 m
  EXPECT_EQ(above.ist, -1);
  EXPECT_EQ(line_colour(), 12) << "a dropped vector changes no colour";
  const Vector inside = map(2.f, 3.f);  // 500 m
  EXPECT_EQ(inside.ist, 0);
  EXPECT_EQ(line_colour(), 7);
  // With clipping on the window does not drop it.
  gset_clip_ind(GIND_CLIP);
  EXPECT_EQ(map(2.f, 5.f).ist, 0);
}

// Each mapping routine is reached by its package's own code: a contour,
// vector and streamline plot in mapping 4 on a horizontal plane.
class PackagesReachTheMappings : public fixtures::ScratchDirTest {
 protected:
  static constexpr int kM = 5, kN = 4;
  void SetUp() override {
    ScratchDirTest::SetUp();
    horizontal_tables();
    modd_pvt::LCOLPVT = false;
    modd_pvt::NCOLUVG = 1;
    c_opngks();
    c_set(0.1f, 0.9f, 0.1f, 0.9f, 0.f, 1000.f, 0.f, 300.f, 1);
    for (int j = 0; j < kN; ++j)
      for (int i = 0; i < kM; ++i) {
        z_[j * kM + i] = static_cast<float>(i * i + 3 * j);
        u_[j * kM + i] = 1.f + static_cast<float>(j);
        v_[j * kM + i] = 0.5f * static_cast<float>(i) - 1.f;
      }
  }
  void TearDown() override {
    c_clsgks();
    ScratchDirTest::TearDown();
  }
  float z_[kM * kN], u_[kM * kN], v_[kM * kN];
};

TEST_F(PackagesReachTheMappings, ConpackCallsCpmpxy) {
  const long before = zephlot::mapping_calls().cpmpxy;
  float rwrk[5000];
  int iwrk[1000];
  c_cpseti("MAP", 4);
  c_cpseti("SET", 0);
  c_cprect(z_, kM, kM, kN, rwrk, 5000, iwrk, 1000);
  c_cpback(z_, rwrk, iwrk);
  c_cpcldr(z_, rwrk, iwrk);
  c_frame();
  EXPECT_GT(zephlot::mapping_calls().cpmpxy, before + 10);
}

TEST_F(PackagesReachTheMappings, VectorsCallsVvumxy) {
  const long before = zephlot::mapping_calls().vvumxy;
  c_vvseti("MAP", 4);
  c_vvseti("SET", 0);
  float p = 0.f, wrk = 0.f;
  c_vvinit(u_, kM, v_, kM, &p, 0, kM, kN, &wrk, 0);
  c_vvectr(u_, v_, &p, nullptr, nullptr, &wrk);
  c_frame();
  // One call per vector.
  EXPECT_GE(zephlot::mapping_calls().vvumxy, before + kM * kN);
}

TEST_F(PackagesReachTheMappings, StreamlinesCallsStumxyAndStuixy) {
  const auto before = zephlot::mapping_calls();
  c_stseti("MAP", 4);
  c_stseti("SET", 0);
  float p = 0.f;
  std::vector<float> wrk(2 * kM * kN);
  c_stinit(u_, kM, v_, kM, &p, 0, kM, kN, wrk.data(), static_cast<int>(wrk.size()));
  ::testing::internal::CaptureStdout();
  c_stream(u_, v_, &p, nullptr, nullptr, wrk.data());
  ::testing::internal::GetCapturedStdout();
  c_frame();
  EXPECT_GT(zephlot::mapping_calls().stumxy, before.stumxy);
  EXPECT_GT(zephlot::mapping_calls().stuixy, before.stuixy);
  EXPECT_GT(zephlot::mapping_calls().stumta, before.stumta);
}

}  // namespace
