// Listings of a horizontal image in the values file: the plotted values in
// blocks of five columns and the plot coordinates of the window.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "tests/zephlot/horizontal/image_fixture.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_tit.hpp"

namespace {

using image_test::Field;
using image_test::ImageTest;
namespace rc = modd_resolvcar;

// Fixture for listings read back from FICVAL in the working directory. A test sets the print
// switches first, then calls draw_window(), which draws and returns the program's messages, and
// last ficval(), which reads the file that the drawing left.
class ListingTest : public ImageTest {
 protected:
  // The base set-up runs first, so the values assigned here are the ones in force. They feed the
  // headings that the tests compare literally: TH follows G:, the title follows P:, and 3600.f
  // reads as "T:   3600.s".
  void SetUp() override {
    ImageTest::SetUp();
    rc::CGROUP = support::fit("TH", 16);
    rc::CTITGAL = support::fit("THETA", 40);
    modn_ncar::CTYPHOR = "K       ";
    modd_alloc_fordiachro::CTITRE.resize(1);
    modd_alloc_fordiachro::CTITRE(1) = support::fit("POTENTIAL TEMPERATURE", 100);
    modd_alloc_fordiachro::XTRAJT.resize(1, 1);
    modd_alloc_fordiachro::XTRAJT(1, 1) = 3600.f;
    rc::NLOOPP = 1;
    modd_pt_for_ch_fordiachro::NLOOPT = 1;
  }
  // The lines of FICVAL without their trailing blanks.
  static std::vector<std::string> ficval() {
    // Trimming lets the expected lines be written without trailing blanks; leading blanks are kept
    // and do count in the comparisons. Each element is a string of its own, independent of the
    // loop's temporaries.
    std::vector<std::string> lines;
    for (const std::string &l : fixtures::lines_of(fixtures::slurp("FICVAL")))
      lines.emplace_back(support::trim_right(l));
    return lines;
  }
  // Draws the field 10 i + j over a window of IL by JL points from (2, 2).
  std::vector<std::string> draw_window(int il, int jl) {
    // The bounds are inclusive and start at 2, so the last one is the count plus one: 7 columns
    // give 2 to 8. A listing therefore labels window point i as i + 1.
    window(2, il + 1, 2, jl + 1);
    // Both indices start at 1 and the value shows its own position: window point (5, 2) holds 52,
    // which is listed under column 6 in row 3.
    Field p = field(il, jl, [](int i, int j) { return static_cast<float>(10 * i + j); });
    return draw(p);
  }
};

// Opens and closes each block of values. The rule under the column numbers differs: it starts with
// a period instead of a blank.
const std::string kStars78 = " " + std::string(78, '*');

TEST_F(ListingTest, ValuesOfSevenColumnsComeInTwoBlocksTopRowFirst) {
  rc::LPRINT = true;
  const auto out = draw_window(7, 2);
  EXPECT_EQ(lines_with(out, " LPRINT=T --> Les valeurs seront mises dans le fichier FICVAL ").size(), 1u);
  const auto trace = lines_with(out, " ** image, ILOOP,NLOOPT, SIZE(PTAB,1) ");
  ASSERT_EQ(trace.size(), 1u);
  // The three numbers are the loop index, NLOOPT and the first extent of the field, here its 7
  // columns.
  EXPECT_NE(trace[0].find("1           1           7"), std::string::npos) << trace[0];
  // Seven columns split into 5 + 2, hence "iter  2". Rows run from the top down, 3 before 2, and
  // the second block repeats the column heading from 7 on. The two star lines in a row are the end
  // of one block and the start of the next.
  const std::vector<std::string> want = {
      "CH  G:TH               P:POTENTIAL TEMPERATURE     T:   3600.s",
      "THETA                                   (NIINF-NISUP,NJINF-NJSUP)",
      "niinf   2 njinf   2 nisup   8 njsup   3   K      2",
      "NBVAL en I    7  NBVAL en J    2   iter  2",
      kStars78,
      " J   I->       2               3               4               5               6",
      "." + std::string(78, '*'),
      "   3    0.1200000E+02  0.2200000E+02  0.3200000E+02  0.4200000E+02  0.5200000E+02",
      "   2    0.1100000E+02  0.2100000E+02  0.3100000E+02  0.4100000E+02  0.5100000E+02",
      kStars78,
      kStars78,
      " J   I->       7               8",
      "." + std::string(78, '*'),
      "   3    0.6200000E+02  0.7200000E+02",
      "   2    0.6100000E+02  0.7100000E+02",
      kStars78,
  };
  EXPECT_EQ(ficval(), want);
}

TEST_F(ListingTest, ValuesOfTenAndFiveColumnsFillTheirBlocks) {
  rc::LPRINT = true;
  // Both widths are exact multiples of five, where a wrong rounding would add an empty block: 10
  // columns must give 2 blocks and 5 columns 1.
  struct Case {
    int il, blocks;
    const char *counts;
  } cases[] = {{10, 2, "NBVAL en I   10  NBVAL en J    1   iter  2"}, {5, 1, "NBVAL en I    5  NBVAL en J    1   iter  1"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.il);
    // Lines are counted from the top of FICVAL, so the file and the units still connected are both
    // dropped before the next drawing.
    std::remove("FICVAL");
    support::units::close_all();
    // One row is not enough for isolines, but the listing is written.
    draw_window(c.il, 1);
    const auto lines = ficval();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], c.counts);
    EXPECT_EQ(lines_with(lines, " J   I-> ").size(), static_cast<std::size_t>(c.blocks));
    // Four heading lines, then five per block: stars, column numbers, rule, the single row, stars.
    // That makes 14 lines for 10 columns and 9 for 5.
    EXPECT_EQ(lines.size(), 4u + 5u * c.blocks);
    EXPECT_EQ(lines_with(lines, "   2    0.").size(), static_cast<std::size_t>(c.blocks));
  }
}

TEST_F(ListingTest, DatesAreListedWhenKnownAndReportedMissingOtherwise) {
  rc::LPRINT = true;
  rc::LPRDAT = true;
  // XPRDAT has no values yet, so the first drawing must give the message and leave the date table
  // out.
  auto out = draw_window(2, 2);
  EXPECT_EQ(lines_with(out, "**IMAGE XPRDAT NON ALLOUE.Dates non ecrites ds FICVAL .").size(), 1u);
  EXPECT_TRUE(lines_with(ficval(), " J   An  M  J  Sec.").empty());

  std::remove("FICVAL");
  support::units::close_all();
  rc::XPRDAT.resize(16, 1);
  // Four dates of year, month, day and seconds, in the order of the table's columns: current,
  // model, experiment, segment. They differ in day or seconds, so a swapped pair would show in the
  // row checked below.
  const float dates[16] = {2024, 7, 14, 43200, 2024, 7, 14, 0, 2024, 7, 13, 0, 2024, 7, 14, 3600};
  for (int k = 1; k <= 16; ++k) rc::XPRDAT(k, 1) = dates[k - 1];
  draw_window(2, 2);
  const auto lines = ficval();
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[4], " " + std::string(75, '*'));
  EXPECT_EQ(lines[5], "     Dates courante   *     modele      *   experience    *      segment");
  EXPECT_EQ(lines[8], "   1 2024  7 14 43200 *2024  7 14     0 *2024  7 13     0 *2024  7 14  3600");
}

TEST_F(ListingTest, CoordinatesOfEveryWindowShape) {
  rc::LPRINTXY = true;
  const std::string stars = " " + std::string(73, '*');
  // One point, a window higher than wide, one wider than high, and a square. X stands on the left
  // and Y on the right; once the shorter axis is used up, its half of the row stays blank. A
  // single point has neither upper-bound label nor closing stars.
  struct Case {
    int il, jl;
    std::vector<std::string> rows;
  } cases[] = {
      {1, 1, {"NIINF(   2   1      0.00000000E+00     NJINF(   2   1      0.00000000E+00"}},
      {3, 5,
       {"NIINF(   2   1      0.00000000E+00     NJINF(   2   1      0.00000000E+00",
        "             2      0.10000000E+04                  2      0.10000000E+04",
        "NISUP(   4   3      0.20000000E+04                  3      0.20000000E+04",
        "                                                    4      0.30000000E+04",
        "                                       NJSUP(   6   5      0.40000000E+04", stars}},
      {5, 3,
       {"NIINF(   2   1      0.00000000E+00     NJINF(   2   1      0.00000000E+00",
        "             2      0.10000000E+04                  2      0.10000000E+04",
        "             3      0.20000000E+04     NJSUP(   4   3      0.20000000E+04",
        "             4      0.30000000E+04", "NISUP(   6   5      0.40000000E+04", stars}},
      {3, 3,
       {"NIINF(   2   1      0.00000000E+00     NJINF(   2   1      0.00000000E+00",
        "             2      0.10000000E+04                  2      0.10000000E+04",
        "NISUP(   4   3      0.20000000E+04     NJSUP(   4   3      0.20000000E+04", stars}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.il) + "x" + std::to_string(c.jl));
    std::remove("FICVAL");
    support::units::close_all();
    draw_window(c.il, c.jl);
    const auto lines = ficval();
    // Seven lines precede the coordinates. This check also makes the indexing below and the copy
    // from the seventh line on valid.
    ASSERT_EQ(lines.size(), 7u + c.rows.size());
    EXPECT_EQ(lines[0], "CH XY  G:TH               P:POTENTIAL TEMPERATURE     T:   3600.s");
    EXPECT_EQ(lines[1], "THETA                                   (NIINF-NISUP,NJINF-NJSUP)");
    EXPECT_EQ(lines[2], "niinf   2 njinf   2 nisup" + std::string(support::format("(I4)", {c.il + 1})) + " njsup" +
                            std::string(support::format("(I4)", {c.jl + 1})) + " K      2");
    EXPECT_EQ(lines[4], stars);
    EXPECT_EQ(lines[5], "                          X                                      Y");
    EXPECT_EQ(lines[6], stars);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.end()), c.rows);
  }
}

TEST_F(ListingTest, BothListingsGoToOneFileValuesFirst) {
  rc::LPRINT = true;
  rc::LPRINTXY = true;
  rc::LMINUS = true;
  // With LMINUS set, this title takes the place of CTITGAL in the second heading line.
  modd_tit::CTITB3 = support::fit("TH DIFFERENCE", 100);
  const auto out = draw_window(2, 2);
  EXPECT_EQ(lines_with(out, "Les valeurs seront mises dans le fichier FICVAL").size(), 1u) << "attached once";
  const auto lines = ficval();
  ASSERT_GE(lines.size(), 12u);
  // The fourth character tells the headings apart: a blank for the values, an X for the
  // coordinates. Finding the blank on the first line proves that the values come first.
  EXPECT_EQ(lines[0].substr(0, 4), "CH  ");
  EXPECT_EQ(lines[1], "TH DIFFERENCE" + std::string(42, ' ') + "(NIINF-NISUP,NJINF-NJSUP)");
  EXPECT_EQ(lines_with(lines, "CH XY  G:").size(), 1u);
  EXPECT_EQ(lines_with(lines, "CH  G:").size(), 1u);
}

TEST_F(ListingTest, AValuesFileThatCannotBeOpenedGivesAMessageAndNoListing) {
  rc::LPRINT = true;
  rc::LPRINTXY = true;
  // A directory of that name cannot be opened as a file for writing, which forces the failure
  // without touching permissions.
  std::filesystem::create_directory("FICVAL");
  const auto out = draw_window(3, 3);
  // Two listings are asked for, so the message may come more than once.
  EXPECT_GE(lines_with(out, " Le fichier FICVAL ne peut pas etre ouvert").size(), 1u);
  EXPECT_TRUE(lines_with(out, " LPRINT=T --> ").empty());
  EXPECT_GT(zephlot::last_image().count, 0) << "the picture is still drawn";
}

}  // namespace
