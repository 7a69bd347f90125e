// Start values of the settings.
#include "zephlot/main/inidef.hpp"

#include <gtest/gtest.h>

#include "model_files/modd_dim1.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace {
namespace nc = modn_ncar;

TEST(Inidef, ListsAndPointsStartEmpty) {
  // The arrays and the count are spoiled first, so the test passes only if inidef() writes them
  // itself instead of relying on how storage started or on an earlier test.
  modd_resolvcar::XISOLEV.fill(1.f);
  nc::XLATCAR.fill(1.f);
  modd_dim1::NISUP = 7;
  zephlot::inidef();
  EXPECT_EQ(modd_dim1::NIINF, 0);
  EXPECT_EQ(modd_dim1::NISUP, 0);
  EXPECT_EQ(modd_dim1::NJSUP, 0);
  ASSERT_EQ(modd_resolvcar::XISOLEV.size(), 300u);
  EXPECT_EQ(modd_resolvcar::XISOLEV(1), 9999.f);
  // Indices start at 1, so 1 and 300 are the two ends of the list, and a fill that stopped one
  // short would show here.
  EXPECT_EQ(modd_resolvcar::XISOLEV(300), 9999.f);
  // The first named point is stored, not drawn until NLPCAR says so.
  ASSERT_EQ(nc::XLATCAR.size(), 400u);
  EXPECT_EQ(nc::XLATCAR(1), 44.52f);
  EXPECT_EQ(nc::XLONCAR(1), 0.3f);
  EXPECT_EQ(nc::XLATCAR(2), 9999.f);
  EXPECT_EQ(nc::XLONCAR(400), 9999.f);
  EXPECT_EQ(nc::XICAR(1), 9999.f);
  EXPECT_EQ(nc::XJCAR(400), 9999.f);
  EXPECT_EQ(nc::NLPCAR, 0);
}

TEST(Inidef, GraphicsAndSectionSettings) {
  zephlot::inidef();
  EXPECT_EQ(nc::NULBLL, 1);
  EXPECT_EQ(nc::XSIZEL, 0.02f);
  EXPECT_EQ(nc::XSPVAL, 999.f);
  EXPECT_EQ(nc::NHI, -1);
  EXPECT_EQ(nc::NDOT, -21845);
  // The negative number is a signed 16-bit pattern: 65536 - 21845 = 43691 = 0xAAAB, so the mask
  // must give back exactly these bits.
  EXPECT_EQ(nc::NDOT & 0xFFFF, 0xAAAB);
  // The value is padded with blanks to 8 characters, and a bare Z would not compare equal.
  EXPECT_EQ(nc::CTYPHOR, "Z       ");
  EXPECT_TRUE(nc::LCOLBR);
  EXPECT_TRUE(nc::LTABCOLDEF);
  EXPECT_TRUE(nc::LISO);
  EXPECT_TRUE(nc::LDATFILE);
  EXPECT_FALSE(nc::LCOLAREA);
  EXPECT_FALSE(nc::LSPOT);
  EXPECT_EQ(nc::XAMX, 0.2f);
  EXPECT_EQ(nc::XVPTL, 0.1f);
  EXPECT_EQ(nc::XVPTPVL, 0.13f);
  EXPECT_EQ(nc::XVPTVT, 0.9f);
  EXPECT_EQ(nc::NIMNMX, -1);
  EXPECT_EQ(modn_para::XIDEBCOU, -999.f);
  EXPECT_EQ(modn_para::XJDEBCOU, -999.f);
  EXPECT_EQ(modn_para::XHMAX, 0.f);
}

TEST(Inidef, LineWidthsStartUnset) {
  // One width is changed beforehand to show that a second inidef() call puts it back to -1.
  modd_resolvcar::XLW3 = 2.f;
  zephlot::inidef();
  EXPECT_EQ(nc::XLWDEF, 1.0f);
  EXPECT_EQ(nc::XLWVDEF, 0.5f);
  EXPECT_EQ(nc::XLW, -1.f);
  EXPECT_EQ(nc::XLWV, -1.f);
  for (float w : {modd_resolvcar::XLW1, modd_resolvcar::XLW2, modd_resolvcar::XLW3, modd_resolvcar::XLW4})
    EXPECT_EQ(w, -1.f);
}

}  // namespace
