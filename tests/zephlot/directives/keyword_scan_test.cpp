// The keyword scan: where each keyword is found, under its search rule.
#include "zephlot/directives/keyword_scan.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/fixed_text.hpp"

namespace {

using zephlot::KeywordPositions;
using zephlot::scan_keywords;

// Pads the line with blanks to 2400 columns and passes its used length separately, taken from the
// line as written, so a case can be typed at its natural width.
KeywordPositions scan(const std::string &line) {
  return scan_keywords(support::fit(line, 2400), static_cast<int>(support::len_trim(line)));
}

TEST(KeywordTable, HoldsEveryKeywordOnce) {
  const auto table = zephlot::keyword_table();
  // A fatal check, because the index 581 expected for LPATCH below holds only while the table has
  // 582 rows: indexes start at 0, and LPATCH is the last one.
  ASSERT_EQ(table.size(), 582u);
  std::set<std::string_view> seen;
  // insert() reports false in .second for a word already in the set, so a repeated keyword fails
  // here and is named in the message.
  for (const auto &row : table) EXPECT_TRUE(seen.insert(row.keyword).second) << row.keyword;
  int equals = 0;
  // The comparison counts as 1 or 0, so the sum is the number of keywords searched for together
  // with their "=".
  for (const auto &row : table) equals += row.rule == zephlot::SearchRule::kEquals;
  EXPECT_EQ(equals, 20);
  EXPECT_EQ(zephlot::keyword_index("NSZLBX"), 0);
  EXPECT_EQ(zephlot::keyword_index("LPATCH"), 581);
  // A word outside the table gives -1 here, while the same word used as an index on scan results
  // throws, as the last test checks.
  EXPECT_EQ(zephlot::keyword_index("OLSEGM"), -1);
}

TEST(KeywordScan, FindsEachKeywordByItsRule) {
  struct Case {
    std::string line;
    std::string keyword;
    // Column of the keyword, counted from 1, with 0 for not found. In "A XSPVALT=2 XSPVAL=3" the
    // longer word and its value fill columns 3 to 11, so the search passes over it and reports 13.
    int position;
  };
  const std::vector<Case> cases = {
      {"LCOLAREA=T", "LCOLAREA", 1},
      {"GRP_K_2 NIINF=2 NIINF=5", "NIINF", 9},  // the first occurrence counts
      // "=" forms: as many blanks as allowed, no more; the bare word never.
      {"XSPVAL=1.5", "XSPVAL", 1},
      {"XSPVAL =1.5", "XSPVAL", 1},
      {"XSPVAL  =1.5", "XSPVAL", 1},
      {"XSPVAL   =1.5", "XSPVAL", 0},
      {"LCOLAREA T", "LCOLAREA", 0},
      {"LCOLAREA =T", "LCOLAREA", 1},
      {"LCOLAREA  =T", "LCOLAREA", 0},
      {"LISOWHI   =T", "LISOWHI", 1},
      {"XLW   =2.", "XLW", 1},
      {"XLWPV1=3.", "XLW", 0},
      {"XLW1=3.", "XLW", 0},
      {"A XSPVALT=2 XSPVAL=3", "XSPVAL", 13},
      {"LINTERPTOP=T", "LINTERPTOP", 1},
      {"LINTERPTOP =T", "LINTERPTOP", 0},
      {"LTIMEUSER=T", "LTIMEUSER", 1},
      {"LTIMEUSER =T", "LTIMEUSER", 0},
      // Guards.
      {"XIDEBCVLL=45.2", "XIDEBCV", 0},
      {"XIDEBCVLL=45.2", "XIDEBCVLL", 1},
      {"XIDEBCV=4 XJDEBCVLL=2", "XIDEBCV", 1},
      {"XISOMIN_TH=2", "XISOMIN", 0},
      {"XISOMIN_TH=2", "XISOMIN_", 1},
      {"XISOMIN=1 XISOMIN_TH=2", "XISOMIN", 0},
      {"XFT1MAX_TH=2 XFT1MAX=3", "XFT1MAX", 0},
      {"NCOLSEGMS=3", "LSEGM", 0},
      {"NCOLSEGMS=3 LSEGM=T", "LSEGM", 0},
      {"LSEGM=T", "LSEGM", 1},
      {"XVPTXYL=0.1", "XYL", 0},
      {"XVPTXYL=0.1 XYL=0.5", "XYL", 0},
      {"XYL=0.5 A_XYLE", "XYL", 0},
      {"XYL=0.5", "XYL", 1},
      {"NSTYLINZEROPV=2", "LINZEROPV", 0},
      {"LINZEROPV=T NSTYLINZEROPV=2", "LINZEROPV", 1},
      {"LINZEROPV=T NSTYLINZEROPV=2", "NSTYLINZEROPV", 13},
      {"LPRINTXY=T", "LPRINT", 0},
      {"LPRINTXY=T LPRINT=F", "LPRINT", 12},
      {"LPRINT=F LPRINTXY=T", "LPRINT", 1},
      // No guard: found inside the longer keyword.
      {"LCOLINESEL=T", "LCOLINE", 1},
      // The window words count only as words of their own.
      {"NOVISU", "VISU", 0},
      {"NOVISU", "NOVISU", 1},
      {"GRPVISU_K_2", "VISU", 0},
      {"VISUAL_K_2", "VISU", 0},
      {"GRP_K_2 VISU", "VISU", 9},
      {"XNOVISU=1 NOVISU", "NOVISU", 11},
      // Keyword 1 of a numbered family is also found inside its siblings.
      {"NFT1COL12=4", "NFT1COL1", 1},
      {"NFT1COL12=4", "NFT1COL12", 1},
      {"NFT1COL12=4 NFT1COL1=2", "NFT1COL1", 1},
      {"XLWPV10=4.", "XLWPV1", 1},
      {"XSTYLPV15=2.", "XSTYLPV1", 1},
      {"NFT1STY11=2", "NFT1STY1", 1},
      {"XFT1LW12=1.5 XFT1LW1 =3.", "XFT1LW1", 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line + " / " + c.keyword);
    EXPECT_EQ(scan(c.line)[c.keyword], c.position);
  }
}

TEST(KeywordScan, FirstKeywordAndLinesWithoutSettings) {
  EXPECT_EQ(scan("LCOLAREA=T").first(), 1);
  EXPECT_EQ(scan("GRP_K_2 NIINF=3").first(), 9);
  // 999 is what first() gives when it has no keyword to report, so a caller cannot test for 0 as
  // it would with a single position.
  EXPECT_EQ(scan("GRP_K_2").first(), 999);
  // The 1199 blanks put NIINF at column 1200, inside the padded text, and first() is still
  // expected to give 999.
  EXPECT_EQ(scan(std::string(1199, ' ') + "NIINF=3").first(), 999);

  struct Case {
    std::string line;
    bool settings;
  };
  for (const Case &c : std::vector<Case>{{"GRP_K_2_T_3600", false},
                                         {"GRP_K_2 LFT3C=T", false},
                                         {"LFT4C=T", false},
                                         {"GRP_K_2 LFT3C=T NIINF=2", true},
                                         {"XSPVAL   =1.5", false},
                                         {"GRP_K_2 LCOLAREA=T", true}}) {
    SCOPED_TRACE(c.line);
    // Positions are 0 for absent keywords, so a nonzero sum means that some keyword besides LFT3C
    // and LFT4C was found. In "GRP_K_2 LFT3C=T NIINF=2" the position 17 of NIINF makes it so;
    // without NIINF the sum is 0.
    EXPECT_EQ(scan(c.line).sum_except({"LFT3C", "LFT4C"}) != 0, c.settings);
  }
}

TEST(KeywordScan, AskingForAWordThatIsNoKeywordIsAProgramFault) {
  EXPECT_THROW(scan("NIINF=2")["OLSEGM"], std::logic_error);
}

}  // namespace
