/*
 * Compares the output of a Fortran-style formatter with exact strings, so one misplaced blank or
 * digit fails a row. Tables with one item per format go through check(), while tables of several
 * items or records run their own loops over format() and format_records(). Malformed formats,
 * items of the wrong kind and items that no descriptor can take must throw FormatError. The last
 * fixture sends formatted and free-form lines through a numbered unit to a real file, closes the
 * unit, then reads the file back.
 */
#include "support/format.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "support/units.hpp"

namespace fs = std::filesystem;
using support::FormatError;
using support::Item;

namespace {

struct Case {
  const char *format;
  Item item;
  std::string expected;
};

// Hands each item over as a list of one, so a row tests a single data edit descriptor. A mismatch
// does not stop the loop. Several rows may share a format, so the strings printed with a failure
// are what tell them apart.
void check(const std::vector<Case> &cases) {
  for (const Case &c : cases) {
    EXPECT_EQ(support::format(c.format, {c.item}), c.expected) << c.format;
  }
}

// n must not be negative: the cast would turn it into a huge size and the string constructor would
// throw.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The sign counts towards the width: -1000 needs five positions, so I4 gives four asterisks, while
// -999 just fits. The number after the point is the least count of digits, filled with zeros on
// the left. Width 0 takes exactly the positions needed.
TEST(FormatInteger, WidthsMinimumDigitsAndOverflow) {
  check({
      {"(I4)", 5, "   5"},
      {"(I4)", -999, "-999"},
      {"(I4)", 12345, "****"},
      {"(I4)", -1000, "****"},
      {"(I2)", 0, " 0"},
      {"(i3)", 7, "  7"},
      {"(I4.3)", -5, "-005"},
      {"(I4.4)", -5, "****"},   // "-0005" needs five positions
      {"(I2.2)", 5, "05"},
      {"(I3.0)", 0, "   "},     // a zero with no minimum digits is blanks
      {"(I0)", -123, "-123"},
      {"(I0.5)", 12, "00012"},
      {"(I11)", INT_MIN, "-2147483648"},
      {"(I4  )", 12, "  12"},
  });
}

// The zero before the point is the first thing given up when the field is tight. -0.50 needs five
// positions, so F4.2 gives -.50; F3.2 cannot hold even that and gives asterisks. Width 0 takes the
// short form at once, hence .50 and not 0.50.
TEST(FormatFixed, RoundingAndZeroForms) {
  check({
      {"(F8.0)", 0.0f, "      0."},
      {"(F2.0)", 0.0f, "0."},
      {"(F1.0)", 0.0f, "*"},          // the zero before "." is needed when there are no decimals
      {"(F4.2)", 0.5f, "0.50"},
      {"(F3.2)", 0.5f, ".50"},        // no room for the leading zero
      {"(F4.2)", -0.5f, "-.50"},
      {"(F3.2)", -0.5f, "***"},
      {"(F5.2)", -0.001f, "-0.00"},   // negative values keep their sign when rounded to zero
      {"(F5.2)", -0.0f, "-0.00"},
      {"(F8.0)", -0.4f, "     -0."},
      {"(F5.2)", 0.125f, " 0.12"},    // exact ties go to the even digit
      {"(F5.2)", 0.375f, " 0.38"},
      {"(F2.0)", 2.5f, "2."},
      {"(F2.0)", 3.5f, "4."},
      {"(F8.1)", 0.25, "     0.2"},
      {"(F5.2)", 0.135f, " 0.14"},    // stored as 0.13500000536...
      {"(F8.2)", 1.005f, "    1.00"}, // stored as 1.00499999523...
      {"(F8.2)", 2.675, "    2.67"},  // stored as 2.67499999999999982...
      {"(F4.1)", 9.96f, "10.0"},
      {"(F6.3)", 12.4567f, "12.457"},
      {"(F6.3)", -2.4567f, "-2.457"},
      {"(F6.3)", 123.4567f, "******"},
      {"(F8.0)", 1234567.0f, "1234567."},
      {"(F8.0)", 123456789.0f, "********"},
      {"(F12.4)", 1e-10f, "      0.0000"},
      {"(F0.2)", 0.5f, ".50"},
      {"(F0.2)", -12.5f, "-12.50"},
      {"(f 8 . 2)", 3.25f, "    3.25"},  // blanks inside a format are ignored
  });
}

// The mantissa lies between 0.1 and 1, so 12345 is 0.12E+05. Its leading zero is dropped when the
// width is short; with a minus sign eight positions are still needed, and E7.2 overflows. 1e100 is
// 0.1 times 10 to the 101, whose exponent takes the place of the E, while 1e-100 has exponent -99
// and keeps it. An explicit exponent width is strict: E1 cannot hold the 11 of 1e10.
TEST(FormatExponent, MantissaExponentAndOverflow) {
  check({
      {"(E8.2)", 0.0f, "0.00E+00"},
      {"(E8.2)", 12345.0f, "0.12E+05"},
      {"(E8.2)", -12345.0f, "-.12E+05"},
      {"(E7.2)", 12345.0f, ".12E+05"},
      {"(E7.2)", -12345.0f, "*******"},
      {"(E8.2)", 0.125f, "0.12E+00"},
      {"(E8.2)", -0.0f, "-.00E+00"},
      {"(E10.3)", 0.99994f, " 0.100E+01"},  // rounding carries into the exponent
      {"(E15.8)", 1.0f, " 0.10000000E+01"},
      {"(E15.8)", 1e-38f, " 0.99999994E-38"},
      {"(E15.8)", 3.4e38f, " 0.34000000E+39"},
      {"(E14.7)", 123.456789, " 0.1234568E+03"},
      {"(E10.3)", 1e100, " 0.100+101"},  // three exponent digits replace the E
      {"(E10.3)", 1e-100, " 0.100E-99"},
      {"(E12.3E3)", 1e100, "  0.100E+101"},
      {"(E12.3E1)", 1e10, "************"},
      {"(E7.2E1)", -0.005f, "-.50E-2"},
      {"(E7.2E1)", 0.005f, "0.50E-2"},
  });
}

// From 0.1 up to 1e8 the value appears in fixed form with eight significant digits, followed by
// four blanks where the exponent would stand. 123.456 has three digits before the point, so five
// follow it. Outside that range the E form is used, and 1e100 overflows because E2 allows two
// exponent digits.
TEST(FormatGeneral, FreeFormRealOverItsRanges) {
  check({
      {"(G15.8E2)", 999.0f, "  999.00000    "},
      {"(G15.8E2)", 0.0f, "  0.0000000    "},
      {"(G15.8E2)", -0.0f, " -0.0000000    "},
      {"(G15.8E2)", 1.0f, "  1.0000000    "},
      {"(G15.8E2)", -1.0f, " -1.0000000    "},
      {"(G15.8E2)", 0.5f, " 0.50000000    "},
      {"(G15.8E2)", 0.1f, " 0.10000000    "},
      // Lower boundary: 0.1 after rounding to eight digits.
      {"(G15.8E2)", 0.09999999951, " 0.10000000    "},
      {"(G15.8E2)", 0.09999999949, " 0.99999999E-01"},
      {"(G15.8E2)", 1e-5f, " 0.99999997E-05"},
      {"(G15.8E2)", -1e-5f, "-0.99999997E-05"},
      {"(G15.8E2)", 123.456f, "  123.45600    "},
      {"(G15.8E2)", -12345.678f, " -12345.678    "},
      {"(G15.8E2)", 9.99999999, "  10.000000    "},
      {"(G15.8E2)", 12345678.0f, "  12345678.    "},
      // Upper boundary: 1e8 after rounding to eight digits.
      {"(G15.8E2)", 99999999.0, "  99999999.    "},
      {"(G15.8E2)", 99999999.49, "  99999999.    "},
      {"(G15.8E2)", 99999999.5, " 0.10000000E+09"},
      {"(G15.8E2)", 1e8f, " 0.10000000E+09"},
      {"(G15.8E2)", 123456789.0f, " 0.12345679E+09"},
      {"(G15.8E2)", 3.4e38f, " 0.34000000E+39"},
      {"(G15.8E2)", 1e100, "***************"},
  });
}

// The choice of form is made after rounding to the digits asked for. With two digits 99.5 is a tie
// that rounds up to 100, which no longer fits the fixed range and becomes 0.10E+03; 98.5 ties down
// to 98. The four blanks count towards the width, so G6.3 leaves two positions for 1.00 and
// overflows. Integers, logicals and texts use the whole width, without those blanks.
TEST(FormatGeneral, OtherWidthsAndKinds) {
  check({
      {"(G12.4)", 1e100, "  0.1000+101"},
      {"(G12.4)", 5.0f, "   5.000    "},
      {"(G9.2)", 99.5f, " 0.10E+03"},
      {"(G9.2)", 98.5f, "  98.    "},
      {"(G9.2)", 0.0f, "  0.0    "},
      {"(G11.2)", 0.05f, "   0.50E-01"},
      {"(G6.3)", 1.0f, "******"},
      {"(G12.3E1)", 1e20f, "************"},
      {"(G10.3)", 5, "         5"},
      {"(G10.3)", true, "         T"},
      {"(G10.3)", "ab", "        ab"},
  });
}

// The long spelling is used when it fits, then the short one, then asterisks. -Infinity needs nine
// positions, so F8.2 falls back to -Inf. A G field puts NaN at its right edge, without the four
// trailing blanks of a fixed number.
TEST(FormatSpecial, NanAndInfinities) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  check({
      {"(F8.2)", nan, "     NaN"},
      {"(F2.2)", nan, "**"},
      {"(G15.8E2)", nan, blanks(12) + "NaN"},
      {"(F8.2)", inf, "Infinity"},
      {"(F8.2)", -inf, "    -Inf"},
      {"(F9.2)", -inf, "-Infinity"},
      {"(F3.2)", inf, "Inf"},
      {"(F3.2)", -inf, "***"},
      {"(E10.3)", inf, "  Infinity"},
  });
}

// A text longer than its field keeps its leftmost characters, a shorter one is moved to the right
// edge, and A without a width takes the length of the item.
TEST(FormatText, LogicalsAndTexts) {
  check({
      {"(L3)", false, "  F"},
      {"(L1)", true, "T"},
      {"(A3)", "abcdef", "abc"},
      {"(A8)", "abc", "     abc"},
      {"(A)", " x y ", " x y "},
      {"(a2)", std::string("xyz"), "xy"},
  });
}

// Position edits only move the place of the next character, and text written there replaces what
// it meets: after abcdef, T2 puts XY over b and c. TL10 from column 4 stops at column 1. A
// Hollerith count takes the characters after the H as they are, commas included, so 3HA,B is the
// text A,B.
TEST(FormatLine, LiteralsPositionsAndGroups) {
  using V = std::vector<Item>;
  struct LineCase {
    const char *format;
    V items;
    std::string expected;
  } cases[] = {
      {"(1X,78(1H*))", {}, " " + std::string(78, '*')},
      {"('.',79(1H*))", {}, "." + std::string(79, '*')},
      {"(55('*'))", {}, std::string(55, '*')},
      {"('LAT=',F6.2,' LON=',F6.2)", {45.123f, -1.999f}, "LAT= 45.12 LON= -2.00"},
      {"('niinf',i4,' njinf',i4)", {3, 12}, "niinf   3 njinf  12"},
      {"(A,T2,A)", {"abcdef", "XY"}, "aXYdef"},
      {"(A,TL2,A)", {"abcdef", "XY"}, "abcdXY"},
      {"(A,TL10,A)", {"abc", "Z"}, "Zbc"},
      {"(A,TR2,A)", {"ab", "XY"}, "ab  XY"},
      {"(A,10X)", {"ab"}, "ab"},  // trailing skips do not lengthen the line
      {"(2X,A29,79X)", {"proj"}, blanks(27) + "proj"},
      {"(1X,4(I4,1H,),I2)", {1, 2, 3, 4, 5}, "    1,   2,   3,   4, 5"},
      {"(A14,I3,X,I3)", {"x", 1, 2}, blanks(13) + "x  1   2"},
      {"(2I3, 1x ,'it''s')", {1, 2}, "  1  2 it's"},
      {"(\" q\"\"d\",3HA,B)", {}, " q\"dA,B"},
      {"(' OPEN DIACHRONIC FILE ',I2.2,A,A28)", {7, "=", "f"}, " OPEN DIACHRONIC FILE 07=" + blanks(27) + "f"},
      {"(I4,1X,5(1X,E14.7))",
       {3, 1.0f, -2.5f, 1e-20f, 3.4e38f, 0.0f},
       "   3   0.1000000E+01 -0.2500000E+01  0.1000000E-19  0.3400000E+39  0.0000000E+00"},
      {"(1X,A8,' *',F6.2,' *',F6.2)", {"NAME", 1.5f, -10.25f}, "     NAME *  1.50 *-10.25"},
      {"(I4))", {7}, "   7"},  // text after the closing parenthesis has no effect
  };
  for (const auto &c : cases) EXPECT_EQ(support::format(c.format, c.items), c.expected) << c.format;
}

// When the descriptors run out while items remain, a new record starts at the last top-level
// group. In the first row the opening record takes 1, 2 and 3, and each later one starts again at
// 2(1X,I2) and takes two. A colon stops the output at once if no item is left, which drops the
// second asterisk.
TEST(FormatRecords, ReversionSlashesAndRunningOut) {
  using V = std::vector<Item>;
  using R = std::vector<std::string>;
  struct RecordCase {
    const char *format;
    V items;
    R expected;
  } cases[] = {
      // Reversion to the last top-level group, with its repeat count.
      {"(I4,2(1X,I2))", {1, 2, 3, 4, 5, 6, 7}, {"   1  2  3", "  4  5", "  6  7"}},
      {"(I4,(1X,I2))", {1, 2, 3, 4}, {"   1  2", "  3", "  4"}},
      {"(I4,2(1X,I2,'|'),'end')", {1, 2, 3, 4, 5, 6, 7}, {"   1  2|  3|end", "  4|  5|end", "  6|  7|end"}},
      {"(I2,2(I2),I3)", {1, 2, 3, 4, 5, 6}, {" 1 2 3  4", " 5 6"}},
      // No group: back to the start of the format.
      {"(I3)", {1, 2, 3}, {"  1", "  2", "  3"}},
      // Items running out: literals up to the next data edit descriptor.
      {"(3(I2,'*'))", {1, 2}, {" 1* 2*"}},
      {"(3(I2,:,'*'))", {1, 2}, {" 1* 2"}},
      {"(1X,'V=',I3,' end')", {}, {" V="}},
      {"('  K  I->   ',I4,6X,4(6X,I4,6X))", {1, 2}, {"  K  I->      1" + blanks(12) + "   2"}},
      {"(10(1X,8(A8,'*'),/))",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
       {" " + [] {
          std::string s;
          // A8 sets each one-character text at its right edge, giving seven blanks and the digit
          // before the literal asterisk.
          for (char c = '1'; c <= '8'; ++c) s += blanks(7) + c + "*";
          return s;
        }(),
        blanks(8) + "9*"}},
      // Slashes end records; a record may be empty.
      {"('a',/,'b',/)", {}, {"a", "b", ""}},
      {"('a',2/,'b')", {}, {"a", "", "b"}},
      {"(I2/I2)", {1, 2}, {" 1", " 2"}},
  };
  for (const auto &c : cases) EXPECT_EQ(support::format_records(c.format, c.items), c.expected) << c.format;
  // The single-string form joins the records with newlines and adds none after the last.
  EXPECT_EQ(support::format("(I2/I2)", {1, 2}), " 1\n 2");
}

TEST(FormatErrors, BadFormatsAreFaults) {
  const char *bad[] = {
      "I4",          "(I4",          "(Q4)",     "(I)",       "(F8)",      "(F8.)",   "(E8.0)",
      "(G0.3)",      "(2'ab')",      "('abc)",   "(5Hab)",    "(,I4)",     "(I4,,I2)", "(I4,)",
      "(0(I4))",     "(T0)",         "(1P,E12.5)", "(L)",     "(A0)",      "(E8.2E)", "",
  };
  // A format is refused even when its beginning could take the item, as the I4 of (I4,) could.
  for (const char *f : bad) EXPECT_THROW(support::format(f, {1}), FormatError) << f;
  try {
    support::format("(I4,Q)", {1});
    // Reached only if nothing was thrown; without it the message checks would be skipped and the
    // test would pass.
    FAIL();
  } catch (const FormatError &e) {
    EXPECT_NE(std::string(e.what()).find("(I4,Q)"), std::string::npos) << e.what();
    // Positions count from 1, the opening parenthesis included, which makes Q the fifth character.
    EXPECT_NE(std::string(e.what()).find("position 5"), std::string::npos) << e.what();
  }
}

TEST(FormatErrors, ItemsOfTheWrongKindAreFaults) {
  struct KindCase {
    const char *format;
    Item item;
  } cases[] = {
      {"(I4)", 1.5f}, {"(I4)", true}, {"(F8.2)", 3}, {"(E8.2)", "x"},
      {"(L2)", 1},    {"(A4)", 2},    {"(A4)", 2.0},
  };
  for (const auto &c : cases) EXPECT_THROW(support::format(c.format, {c.item}), FormatError) << c.format;
  try {
    // I4 takes the 1, so the fault arises at the second item, an integer meeting F8.2. Items are
    // counted from 1 in the message.
    support::format("(I4,F8.2)", {1, 2});
    FAIL();
  } catch (const FormatError &e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("item 2"), std::string::npos) << m;
    EXPECT_NE(m.find("F8.2"), std::string::npos) << m;
  }
  // Items left over with no data edit descriptor to take them.
  EXPECT_THROW(support::format("(I4,2(1X,'a'))", {1, 2}), FormatError);
  // No descriptor here takes data even on the first pass. In the format above, I4 takes the 1, but
  // reversion leads to a group that could never use up the 2.
  EXPECT_THROW(support::format("(1X,'a')", {1}), FormatError);
}

// A line starts with one blank. Texts follow each other with nothing between them, while a number
// or logical is set off by a blank. The 5 after a text has twelve blanks before it: the text's own
// last one, the separator and ten that fill an eleven-position field.
TEST(FreeForm, TextsNumbersAndLogicals) {
  using V = std::vector<Item>;
  struct FreeCase {
    V items;
    std::string expected;
  } cases[] = {
      {{" ENTREZ VOS DIRECTIVES "}, "  ENTREZ VOS DIRECTIVES "},
      {{" NIINF FOURNI ", 5}, "  NIINF FOURNI" + blanks(12) + "5"},
      {{"A", "B"}, " AB"},
      {{"X=", 1.0f}, " X=   1.0000000    "},
      {{" V", 999.0f, " N", 3}, "  V   999.00000     N" + blanks(11) + "3"},
      {{true, false}, "  T F"},
      {{INT_MIN}, "  -2147483648"},
      {{-0.0f}, "   -0.0000000    "},
      {{1e-5f}, "   0.99999997E-05"},
      // Beyond the usual fields: written whole rather than as asterisks.
      {{static_cast<long long>(-12345678901)}, "  -12345678901"},
      {{1e100}, "  0.10000000E+101"},
      {{}, " "},
  };
  for (const auto &c : cases) EXPECT_EQ(support::free_form(c.items), c.expected);
}

// The process id in the directory name keeps test programs running at the same time out of each
// other's files.
class FormatWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("format_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    file_ = (dir_ / "out.txt").string();
  }
  void TearDown() override {
    // Connections outlive a test, so they are closed here, before the directory with their file is
    // removed.
    support::units::close_all();
    fs::remove_all(dir_);
  }
  // Stream buffer iterators keep blanks and newlines, which the comparison needs. A file that
  // cannot be opened reads as an empty string.
  std::string slurp() const {
    std::ifstream in(file_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
  std::string file_;
};

TEST_F(FormatWrite, RecordsAndFreeLinesGoToTheUnit) {
  namespace u = support::units;
  ASSERT_EQ(u::open_text(40, file_, "REPLACE"), u::kOk);
  EXPECT_EQ(support::write_formatted(40, "(I2,/,'x')", {1}), u::kOk);
  EXPECT_EQ(support::write_free(40, {" N", 2}), u::kOk);
  const std::vector<Item> items = {true};
  EXPECT_EQ(support::write_formatted(40, "(L2)", items), u::kOk);
  // Closed before the file is read, so that the comparison does not depend on lines still held in
  // a buffer.
  ASSERT_EQ(u::close(40), u::kOk);
  EXPECT_EQ(slurp(), " 1\nx\n  N" + blanks(11) + "2\n T\n");
  // Writing to a unit that was not opened is reported by a status, not by an exception.
  EXPECT_EQ(support::write_free(41, {"lost"}), u::kNotConnected);
  EXPECT_EQ(support::write_formatted(41, "('lost')", {}), u::kNotConnected);
}

}  // namespace
