// Geographic helpers of the program: geographic to conformal conversion,
// wind direction and wind rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/grid_test_util.hpp"
#include "fixtures/scratch_dir.hpp"
#include "model_files/ini_cst.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_grid1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/mode_gridproj.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/data/geographic.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_memgriuv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/temh.hpp"

namespace {
namespace fd = modd_files_diachro;

class Conv2xy : public fixtures::ScratchDirTest {};

using namespace model_files;
using namespace zephlot;
using namespace grid_test;
using support::FArray;

// A Mercator grid with axes along east and north.
void east_north_grid() {
  ini_cst();
  modd_grid::XRPK = 0.f;
  modd_grid::XBETA = 0.f;
  modd_grid::XLAT0 = 0.f;
  modd_grid::XLON0 = 0.f;
  modd_grid::XLATORI = 0.f;
  modd_grid::XLONORI = 0.f;
  for (int i = 1; i <= 10; ++i) {
    temh::X(i) = 1000.f * static_cast<float>(i);
    temh::Y(i) = 2000.f * static_cast<float>(i);
  }
}

// Wind from the east gives 90, south 180, west 270, north 360 (not 0); a
// calm point 270; a missing component gives a missing direction, whatever
// the sign of the missing value, and leaves a missing U as it was.
TEST(Computedir, DirectionsOnAnEastNorthGrid) {
  struct Case {
    const char *name;
    float spval, u, v, want_u, want_v;
  };
  const Case cases[] = {
      {"from the east", 999.f, -5.f, 0.f, 270.f, 90.f},
      {"from the south", 999.f, 0.f, 5.f, 180.f, 180.f},
      {"from the west", 999.f, 5.f, 0.f, 90.f, 270.f},
      {"from the north", 999.f, 0.f, -5.f, 0.f, 360.f},
      {"calm", 999.f, 0.f, 0.f, 90.f, 270.f},
      {"from the north-east", 999.f, -3.f, -3.f, 315.f, 45.f},
      {"missing U", 999.f, 999.f, 4.f, 999.f, 999.f},
      {"missing V", 999.f, 4.f, 999.f, 4.f, 999.f},
      {"negative missing U", -999.f, -999.f, 4.f, -999.f, -999.f},
      {"negative missing V", -999.f, -4.f, -999.f, 356.f, -999.f},
  };
  east_north_grid();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    modn_ncar::XSPVAL = c.spval;
    FArray<float, 2> u(3, 2), v(3, 2);
    u.fill(c.u);
    v.fill(c.v);
    computedir(3, 2, 3, 2, 2, u, v);
    for (std::size_t k = 0; k < u.size(); ++k) {
      EXPECT_NEAR(u[k], c.want_u, 1e-4f);
      EXPECT_NEAR(v[k], c.want_v, 1e-4f);
    }
  }
}

// On a rotated conic projection the grid's y axis points away from north
// by (lon - LON0) K - BETA degrees: at the origin (longitude -5, K 0.5,
// BETA 10) a wind along +y blows from 180 - 12.5 degrees.
TEST(Computedir, ConicGridTurnsWithLongitude) {
  ini_cst();
  modd_grid::XRPK = 0.5f;
  modd_grid::XBETA = 10.f;
  modd_grid::XLAT0 = 45.f;
  modd_grid::XLON0 = 0.f;
  modd_grid::XLATORI = 45.f;
  modd_grid::XLONORI = -5.f;
  temh::X(1) = 0.f;
  temh::Y(1) = 0.f;
  FArray<float, 2> u(1, 1), v(1, 1);
  u(1, 1) = 0.f;
  v(1, 1) = 1.f;
  computedir(1, 1, 1, 1, 1, u, v);
  EXPECT_NEAR(v(1, 1), 167.5f, 1e-3f);
}

// In a vertical section the points are the section points of position 1,
// the same for every row.
TEST(Computedir, SectionPointsInAVerticalSection) {
  ini_cst();
  modd_grid::XRPK = 0.7f;
  modd_grid::XLAT0 = 45.f;
  modd_grid::XLON0 = 0.f;
  modd_grid::XBETA = 0.f;
  modd_grid::XLATORI = 45.f;
  modd_grid::XLONORI = 0.f;
  modd_resolvcar::LCV = true;
  modd_coord::XDSX.resize(20, 7);
  modd_coord::XDSY.resize(20, 7);
  for (int p = 1; p <= 20; ++p) {
    modd_coord::XDSX(p, 1) = 50000.f * static_cast<float>(p);
    modd_coord::XDSY(p, 1) = 0.f;
  }
  FArray<float, 2> u(4, 3), v(4, 3);
  u.fill(0.f);
  v.fill(1.f);
  computedir(4, 3, 4, 3, 3, u, v);
  for (int i = 1; i <= 4; ++i) {
    float lat = 0.f, lon = 0.f;
    sm_latlon_s(45.f, 0.f, 50000.f * static_cast<float>(1 + 3 * (i - 1)), 0.f, lat, lon);
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(v(i, j), 180.f + lon * 0.7f, 1e-3f) << i << " " << j;
  }
  // Points beyond the section tables are refused, not read.
  FArray<float, 2> a(8, 1), b(8, 1);
  EXPECT_THROW(computedir(8, 1, 8, 1, 3, a, b), std::out_of_range);
}

TEST(Computedir, PointsBeyondTheTablesAreRefused) {
  east_north_grid();
  FArray<float, 2> u(3, 3), v(3, 3);
  EXPECT_THROW(computedir(3, 3, 3, 3, 2000, u, v), std::out_of_range);
  EXPECT_THROW(computedir(4, 3, 3, 3, 1, u, v), std::out_of_range);
}

// Rotation: at 90 degrees U := V and V := -U exactly; both components are
// brought to the mass points first unless both are there.
TEST(Rota, RotationByTheDirectionOfThePlot) {
  struct Case {
    const char *name;
    bool horizontal;  // LCH with LULM, XANGULVT
    bool two_points;  // LDEFCV2CC, XANGLECV
    float angle;      // degrees (NLANGLE, XANGULVT) or radians (XANGLECV)
    float cos_a, sin_a;
  };
  const Case cases[] = {
      {"NLANGLE 90", false, false, 90.f, 0.f, 1.f},
      {"NLANGLE 180", false, false, 180.f, -1.f, 0.f},
      {"NLANGLE 0", false, false, 0.f, 1.f, 0.f},
      {"XANGULVT 90 on a horizontal plot", true, false, 90.f, 0.f, 1.f},
      {"XANGULVT 270", true, false, 270.f, 0.f, -1.f},
      {"section by two points", false, true, 0.5f, std::cos(0.5f), std::sin(0.5f)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    modd_memgriuv::NGRIU = 1;
    modd_memgriuv::NGRIV = 1;
    modd_resolvcar::LCH = c.horizontal;
    modd_resolvcar::LULM = c.horizontal;
    modd_resolvcar::LCV = false;
    modd_resolvcar::XANGULVT = c.horizontal ? c.angle : 33.f;
    modd_defcv::LDEFCV2CC = c.two_points;
    modd_defcv::XANGLECV = c.two_points ? c.angle : 1.f;
    modn_para::NLANGLE = static_cast<int>(c.angle);
    FArray<float, 2> u(3, 2), v(3, 2);
    for (std::size_t k = 0; k < u.size(); ++k) {
      u[k] = 1.5f + static_cast<float>(k);
      v[k] = -2.25f * static_cast<float>(k);
    }
    const FArray<float, 2> u0 = u, v0 = v;
    const auto lines = fixtures::output_of([&] { rota(u, v); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], support::free_form({" ** Rota  NGRIU=", 1, " NGRIV=", 1,
                                            " pas de repositionnement sur la grille de masse (deja fait) GRP=",
                                            std::string(16, ' ')}));
    for (std::size_t k = 0; k < u.size(); ++k) {
      if (c.cos_a == 0.f) {
        EXPECT_EQ(u[k], c.sin_a * v0[k]);
        EXPECT_EQ(v[k], -c.sin_a * u0[k]);
      } else {
        EXPECT_FLOAT_EQ(u[k], u0[k] * c.cos_a + v0[k] * c.sin_a);
        EXPECT_FLOAT_EQ(v[k], v0[k] * c.cos_a - u0[k] * c.sin_a);
      }
    }
  }
}

TEST(Rota, ComponentsAreBroughtToTheMassPoints) {
  modd_memgriuv::NGRIU = 1;
  modd_memgriuv::NGRIV = 3;
  modn_para::NLANGLE = 0;
  FArray<float, 2> u(4, 3), v(4, 3);
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 4; ++i) {
      u(i, j) = static_cast<float>(i * i);
      v(i, j) = static_cast<float>(10 * j * j + i);
    }
  const auto lines = fixtures::output_of([&] { rota(u, v); });
  EXPECT_TRUE(lines.empty());
  // U: means along I, the last extrapolated; V: means along J.
  const std::vector<float> um = {2.5f, 6.5f, 12.5f, 18.5f};
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(u(i, j), um[i - 1]);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_FLOAT_EQ(v(i, 1), 25.f + static_cast<float>(i));
    EXPECT_FLOAT_EQ(v(i, 2), 65.f + static_cast<float>(i));
    EXPECT_FLOAT_EQ(v(i, 3), 105.f + static_cast<float>(i));
  }
  // Two points along an axis: no element outside the arrays.
  FArray<float, 2> u2(2, 1), v2(2, 1);
  u2(1, 1) = 1.f;
  u2(2, 1) = 3.f;
  rota(u2, v2);
  EXPECT_FLOAT_EQ(u2(1, 1), 2.f);
  EXPECT_FLOAT_EQ(u2(2, 1), 4.f);
}

TEST_F(Conv2xy, ConversionWithAGridInMemory) {
  fixtures::ModelDescription desc;
  desc.base = "geo_conv";
  load(desc);
  modd_resolvcar::LCONV2XY = true;
  modd_resolvcar::NLATLON = 1;
  float x0 = 0.f, y0 = 0.f;
  sm_xyhat_s(modd_grid::XLATORI, modd_grid::XLONORI, 45.2f, 5.3f, x0, y0);
  struct Case {
    int code;
    float want_lat, want_lon;
  };
  for (const Case &c : {Case{11, x0, 5.3f}, Case{12, y0, 5.3f}, Case{21, 45.2f, x0}, Case{22, 45.2f, y0},
                        Case{0, 45.2f, 5.3f}}) {
    SCOPED_TRACE(c.code);
    float lat = 45.2f, lon = 5.3f, x = -1.f, y = -1.f;
    const auto lines = fixtures::output_of([&] { conv2xy(lat, lon, x, y, c.code); });
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
    EXPECT_EQ(lat, c.want_lat);
    EXPECT_EQ(lon, c.want_lon);
  }
  modd_resolvcar::NLATLON = 0;
  float lat = 45.2f, lon = 5.3f, x = -1.f, y = -1.f;
  conv2xy(lat, lon, x, y, 11);
  EXPECT_EQ(lat, 45.2f);
  EXPECT_EQ(x, -1.f);
}

// Without a grid and without another file that has one: three lines and
// LCONV2XY cleared, positions unchanged.
TEST_F(Conv2xy, NoGridHeaderAnywhere) {
  modd_resolvcar::LCONV2XY = true;
  modd_resolvcar::NLATLON = 1;
  fd::NBFILES = 1;
  float lat = 45.f, lon = 5.f, x = -1.f, y = -1.f;
  const auto lines = fixtures::output_of([&] { conv2xy(lat, lon, x, y, 11); });
  EXPECT_EQ(lines, (std::vector<std::string>{"  Absence d'entete dans les differents fichiers ouverts",
                                             "  Impossibilite de convertir les coordonnees geographiques en conformes ",
                                             "  LCONV2XY remis a .FALSE. "}));
  EXPECT_FALSE(modd_resolvcar::LCONV2XY);
  EXPECT_EQ(lat, 45.f);
  EXPECT_EQ(x, -1.f);
}

// Without a grid in memory the grid of another attached file is borrowed
// for the conversion, then the head of the current file is read again; the
// window and the type of the group being drawn are kept.
TEST_F(Conv2xy, BorrowsTheGridOfAnotherAttachedFile) {
  fixtures::write_zdx_file("geo_nogrid.zdx", group_list({"G1"}));
  open_model("geo_nogrid");
  fixtures::ModelDescription desc;
  desc.base = "geo_grid";
  fixtures::write_model_file(desc);
  open_model(desc.base);
  fd::NBFILES = 2;
  fd::CFILEDIAS(1) = support::fit("geo_nogrid", 28);
  fd::NUMFILES(1) = 4;
  fd::CFILEDIAS(2) = support::fit("geo_grid", 28);
  fd::NUMFILES(2) = 7;
  fd::NUMFILECUR = 4;
  modd_dim1::NIINF = 2;
  modd_dim1::NISUP = 5;
  modd_resolvcar::LCONV2XY = true;
  modd_resolvcar::NLATLON = 1;
  modd_type_and_lh::CTYPE = "SSOL";

  float lat = 45.f, lon = 5.f, x = 0.f, y = 0.f;
  const auto lines = fixtures::output_of([&] { conv2xy(lat, lon, x, y, 22); });
  EXPECT_EQ(modd_type_and_lh::CTYPE, "SSOL");
  EXPECT_TRUE(modd_resolvcar::LCONV2XY);
  float x0 = 0.f, y0 = 0.f;
  sm_xyhat_s(static_cast<float>(desc.latori), static_cast<float>(desc.lonori), 45.f, 5.f, x0, y0);
  EXPECT_EQ(x, x0);
  EXPECT_EQ(y, y0);
  EXPECT_EQ(lon, y0);
  // The current file's head was read again: no grid header there.
  EXPECT_EQ(modd_dim1::NIMAX, 0);
  EXPECT_TRUE(has_line(lines, " CSTORAGE_TYPE =MT"));
  EXPECT_EQ(modd_dim1::NIINF, 2);
  EXPECT_EQ(modd_dim1::NISUP, 5);
}

}  // namespace
