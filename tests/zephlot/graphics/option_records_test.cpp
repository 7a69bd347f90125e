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

// Nothing here calls inidef, so the counts are checked as the records hold them when the test
// runs.
TEST(OptionRecords, TickCountsPerPlotKind) {
  namespace ax = modd_ctl_axes_and_styl;
  // One row per plot kind: the four counts read from the records, then the four expected in the
  // same order, major and minor in x, then in y.
  struct Case {
    int xmj, xmn, ymj, ymn, exmj, exmn, eymj, eymn;
  };
  const std::vector<Case> cases = {
      {ax::NCHITVXMJ, ax::NCHITVXMN, ax::NCHITVYMJ, ax::NCHITVYMN, 5, 1, 4, 1},
      {ax::NCHPCITVXMJ, ax::NCHPCITVXMN, ax::NCHPCITVYMJ, ax::NCHPCITVYMN, 0, 0, 0, 0},
      {ax::NCVITVXMJ, ax::NCVITVXMN, ax::NCVITVYMJ, ax::NCVITVYMN, 5, 1, 10, 1},
      {ax::NFTITVXMJ, ax::NFTITVXMN, ax::NFTITVYMJ, ax::NFTITVYMN, 5, 2, 5, 2},
      {ax::NFT1ITVXMJ, ax::NFT1ITVXMN, ax::NFT1ITVYMJ, ax::NFT1ITVYMN, 5, 1, 5, 1},
      {ax::NMASKITVXMJ, ax::NMASKITVXMN, ax::NMASKITVYMJ, ax::NMASKITVYMN, 5, 1, 5, 1},
      {ax::NPVITVXMJ, ax::NPVITVXMN, ax::NPVITVYMJ, ax::NPVITVYMN, 4, 1, 0, 1},
      {ax::NXYITVXMJ, ax::NXYITVXMN, ax::NXYITVYMJ, ax::NXYITVYMN, 5, 1, 5, 1},
  };
  // The rows carry no name, so a failure gives the index: "kind 1" is the NCHPCITV row, expected
  // all 0. EXPECT lets the remaining counts and rows run after a mismatch.
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case &c = cases[k];
    EXPECT_EQ(c.xmj, c.exmj) << "kind " << k;
    EXPECT_EQ(c.xmn, c.exmn) << "kind " << k;
    EXPECT_EQ(c.ymj, c.eymj) << "kind " << k;
    EXPECT_EQ(c.ymn, c.eymn) << "kind " << k;
  }
  EXPECT_EQ(ax::XSZTITXL, 0.f);
  // One flag that is true is enough to fail this, and the message does not tell which.
  EXPECT_FALSE(ax::LINDAX || ax::LGEOG || ax::LTITFTUSER || ax::LFTSTYLUSER || ax::LFT1STYLUSER);
}

TEST(OptionRecords, TitleSizesAndPositionsLeaveTheRoutinesOwn) {
  namespace tit = modd_tit;
  for (float v : {tit::XSZTITT1, tit::XSZTITB3, tit::XSZTITVAR8, tit::XSZTITYM, tit::XPOSTITT2, tit::XYPOSTITB1,
                  tit::XPOSTITVAR1, tit::XYPOSTITVAR8})
    EXPECT_EQ(v, 0.f);
  // Only the lengths are compared here, not the text held.
  EXPECT_EQ(tit::CTITT1.size(), 100u);
  EXPECT_EQ(tit::CTITVAR8.size(), 40u);
  EXPECT_EQ(modd_title::CLEGEND.size(), 110u);
  EXPECT_EQ(modd_title::CLEGEND2.size(), 100u);
}

TEST(OptionRecords, DefaultsOfTheXyViewportAndTheIndexPoints) {
  namespace nc = modn_ncar;
  // Values other than the expected ones go in first; otherwise records already at false and 0
  // would pass even if inidef left them alone.
  nc::LVPTXYUSER = true;
  nc::XVPTXYL = nc::XVPTXYR = nc::XVPTXYB = nc::XVPTXYT = 0.5f;
  nc::NIJCAR = 3;
  zephlot::inidef();
  EXPECT_FALSE(nc::LVPTXYUSER);
  for (float v : {nc::XVPTXYL, nc::XVPTXYR, nc::XVPTXYB, nc::XVPTXYT}) EXPECT_EQ(v, 0.f);
  EXPECT_EQ(nc::NIJCAR, 0);
  // These five were not changed beforehand, unlike NIJCAR, which has to come back from 3 to 0.
  EXPECT_EQ(nc::NIOFFM, 1);
  EXPECT_EQ(nc::NIOFFP, 1);
  EXPECT_EQ(nc::NIFDC, 1);
  EXPECT_EQ(nc::NIGRNC, 1);
  EXPECT_EQ(nc::NISKIP, 1);
}

}  // namespace
