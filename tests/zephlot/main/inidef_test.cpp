// Start values of the settings.
#include "zephlot/main/inidef.hpp"

#include <gtest/gtest.h>

#include "model_files/modd_dim1.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace {

TEST(Inidef, ListsAndPointsStartEmpty) {
  modd_resolvcar::XISOLEV.fill(1.f);
  modn_ncar::XLATCAR.fill(1.f);
  modd_dim1::NISUP = 7;
  zephlot::inidef();
  EXPECT_EQ(modd_dim1::NIINF, 0);
  EXPECT_EQ(modd_dim1::NISUP, 0);
  EXPECT_EQ(modd_dim1::NJSUP, 0);
  ASSERT_EQ(modd_resolvcar::XISOLEV.size(), 300u);
  EXPECT_EQ(modd_resolvcar::XISOLEV(1), 9999.f);
  EXPECT_EQ(modd_resolvcar::XISOLEV(300), 9999.f);
  // The first named point is stored, not drawn until NLPCAR says so.
  ASSERT_EQ(modn_ncar::XLATCAR.size(), 400u);
  EXPECT_EQ(modn_ncar::XLATCAR(1), 44.52f);
  EXPECT_EQ(modn_ncar::XLONCAR(1), 0.3f);
  EXPECT_EQ(modn_ncar::XLATCAR(2), 9999.f);
  EXPECT_EQ(modn_ncar::XLONCAR(400), 9999.f);
  EXPECT_EQ(modn_ncar::XICAR(1), 9999.f);
  EXPECT_EQ(modn_ncar::XJCAR(400), 9999.f);
  EXPECT_EQ(modn_ncar::NLPCAR, 0);
}

TEST(Inidef, GraphicsAndSectionSettings) {
  zephlot::inidef();
  using namespace modn_ncar;
  EXPECT_EQ(NULBLL, 1);
  EXPECT_EQ(XSIZEL, 0.02f);
  EXPECT_EQ(XSPVAL, 999.f);
  EXPECT_EQ(NHI, -1);
  EXPECT_EQ(NDOT, -21845);
  EXPECT_EQ(NDOT & 0xFFFF, 0xAAAB);
  EXPECT_EQ(CTYPHOR, "Z       ");
  EXPECT_TRUE(LCOLBR);
  EXPECT_TRUE(LTABCOLDEF);
  EXPECT_TRUE(LISO);
  EXPECT_TRUE(LDATFILE);
  EXPECT_FALSE(LCOLAREA);
  EXPECT_FALSE(LSPOT);
  EXPECT_EQ(XAMX, 0.2f);
  EXPECT_EQ(XVPTL, 0.1f);
  EXPECT_EQ(XVPTPVL, 0.13f);
  EXPECT_EQ(XVPTVT, 0.9f);
  EXPECT_EQ(NIMNMX, -1);
  EXPECT_EQ(modn_para::XIDEBCOU, -999.f);
  EXPECT_EQ(modn_para::XJDEBCOU, -999.f);
  EXPECT_EQ(modn_para::XHMAX, 0.f);
}

TEST(Inidef, LineWidthsStartUnset) {
  modd_resolvcar::XLW3 = 2.f;
  zephlot::inidef();
  EXPECT_EQ(modn_ncar::XLWDEF, 1.0f);
  EXPECT_EQ(modn_ncar::XLWVDEF, 0.5f);
  EXPECT_EQ(modn_ncar::XLW, -1.f);
  EXPECT_EQ(modn_ncar::XLWV, -1.f);
  for (float w : {modd_resolvcar::XLW1, modd_resolvcar::XLW2, modd_resolvcar::XLW3, modd_resolvcar::XLW4})
    EXPECT_EQ(w, -1.f);
}

}  // namespace
