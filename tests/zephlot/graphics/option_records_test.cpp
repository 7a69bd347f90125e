// Start values of the graphics option records: those the records hold and
// those the defaults routine sets.
#include <gtest/gtest.h>

#include <vector>

#include "zephlot/main/inidef.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

TEST(OptionRecords, TickCountsPerPlotKind) {
  using namespace modd_ctl_axes_and_styl;
  struct Case {
    int xmj, xmn, ymj, ymn, exmj, exmn, eymj, eymn;
  };
  const std::vector<Case> cases = {
      {NCHITVXMJ, NCHITVXMN, NCHITVYMJ, NCHITVYMN, 5, 1, 4, 1},
      {NCHPCITVXMJ, NCHPCITVXMN, NCHPCITVYMJ, NCHPCITVYMN, 0, 0, 0, 0},
      {NCVITVXMJ, NCVITVXMN, NCVITVYMJ, NCVITVYMN, 5, 1, 10, 1},
      {NFTITVXMJ, NFTITVXMN, NFTITVYMJ, NFTITVYMN, 5, 2, 5, 2},
      {NFT1ITVXMJ, NFT1ITVXMN, NFT1ITVYMJ, NFT1ITVYMN, 5, 1, 5, 1},
      {NMASKITVXMJ, NMASKITVXMN, NMASKITVYMJ, NMASKITVYMN, 5, 1, 5, 1},
      {NPVITVXMJ, NPVITVXMN, NPVITVYMJ, NPVITVYMN, 4, 1, 0, 1},
      {NXYITVXMJ, NXYITVXMN, NXYITVYMJ, NXYITVYMN, 5, 1, 5, 1},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case &c = cases[k];
    EXPECT_EQ(c.xmj, c.exmj) << "kind " << k;
    EXPECT_EQ(c.xmn, c.exmn) << "kind " << k;
    EXPECT_EQ(c.ymj, c.eymj) << "kind " << k;
    EXPECT_EQ(c.ymn, c.eymn) << "kind " << k;
  }
  EXPECT_EQ(XSZTITXL, 0.f);
  EXPECT_FALSE(LINDAX || LGEOG || LTITFTUSER || LFTSTYLUSER || LFT1STYLUSER);
}

TEST(OptionRecords, TitleSizesAndPositionsLeaveTheRoutinesOwn) {
  using namespace modd_tit;
  for (float v : {XSZTITT1, XSZTITB3, XSZTITVAR8, XSZTITYM, XPOSTITT2, XYPOSTITB1, XPOSTITVAR1, XYPOSTITVAR8})
    EXPECT_EQ(v, 0.f);
  EXPECT_EQ(CTITT1.size(), 100u);
  EXPECT_EQ(CTITVAR8.size(), 40u);
  EXPECT_EQ(modd_title::CLEGEND.size(), 110u);
  EXPECT_EQ(modd_title::CLEGEND2.size(), 100u);
}

TEST(OptionRecords, DefaultsOfTheXyViewportAndTheIndexPoints) {
  using namespace modn_ncar;
  LVPTXYUSER = true;
  XVPTXYL = XVPTXYR = XVPTXYB = XVPTXYT = 0.5f;
  NIJCAR = 3;
  zephlot::inidef();
  EXPECT_FALSE(LVPTXYUSER);
  for (float v : {XVPTXYL, XVPTXYR, XVPTXYB, XVPTXYT}) EXPECT_EQ(v, 0.f);
  EXPECT_EQ(NIJCAR, 0);
  EXPECT_EQ(NIOFFM, 1);
  EXPECT_EQ(NIOFFP, 1);
  EXPECT_EQ(NIFDC, 1);
  EXPECT_EQ(NIGRNC, 1);
  EXPECT_EQ(NISKIP, 1);
}

}  // namespace
