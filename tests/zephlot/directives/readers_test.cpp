// The value readers of the settings keywords and the number converters.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "support/format.hpp"
#include "zephlot/directives/careal.hpp"
#include "zephlot/directives/directive_error.hpp"
#include "zephlot/directives/resolvi.hpp"
#include "zephlot/directives/resolviarray.hpp"
#include "zephlot/directives/resolvl.hpp"
#include "zephlot/directives/resolvx.hpp"
#include "zephlot/directives/resolvxisolev.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

using fixtures::output_of;
// Feeds short settings lines to the readers and compares the value left in the caller's variable,
// and the lines printed, with tables of expected results. The keyword readers run inside
// output_of, which hands the printed lines back as strings. The column argument counts from 1 and
// points at the start of the keyword. Unusable input shows in different ways: resolvi stores the
// constant below, resolvx and resolvl leave the variable alone, resolviarray ends its list, and a
// real of more than 15 characters throws DirectiveDropped.
constexpr int kUnset = 999999999;
// Eleven blanks between the equal sign and a value: a reader that gave up after ten would miss the
// value.
const std::string kTenBlanksAndOne(11, ' ');

TEST(Resolvi, ReadsTheFirstDigitsAfterTheEqualSign) {
  struct Case {
    std::string line;
    int column;
    int value;
    std::string message;  // start of the one message line, empty for none
  };
  // Eight digits are the longest value accepted: 12345678 is read, 123456789 is refused. Other
  // characters before the digits are skipped, so A7 gives 7, and 1.5 gives 1 because the point
  // ends the digits. With nothing of its own, NIINF takes the 4 of NJINF.
  const std::vector<Case> cases = {
      {"NIINF=-12", 1, -12, ""},
      {"NIINF=+12", 1, 12, ""},
      {"NIINF= 1.5", 1, 1, ""},
      {"NIINF=A7", 1, 7, ""},
      {"NIINF= NJINF=4", 1, 4, ""},
      {"NIINF=12345678", 1, 12345678, ""},
      {"NIINF=" + kTenBlanksAndOne + "3", 1, 3, ""},
      {"A=1 NIINF=5", 5, 5, ""},
      {"NIINF=123456789", 1, kUnset,
       "  PB AVEC LA VALEUR FOURNIE  =123456789 VERIFIEZ LA ET RENTREZ LA A NOUVEAU (8 chiffres MAXIMUM)"},
      {"NIINF=123456780", 1, kUnset, "  PB AVEC LA VALEUR FOURNIE  =123456780 "},
      {"NIINF=3 NJINF=123456789", 1, 3, ""},  // nine digits of another value do not count
      {"NIINF=", 1, kUnset, "  ABSENCE DE VALEUR. VERIFIEZ ET RENTREZ LA A NOUVEAU "},
      {"NIINF", 1, kUnset, "  ABSENCE DE VALEUR."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    // No case expects -5, so a reader that failed to store anything would be noticed.
    int value = -5;
    const auto out = output_of([&] { zephlot::resolvi(c.line, c.column, value); });
    EXPECT_EQ(value, c.value);
    if (c.message.empty()) {
      EXPECT_TRUE(out.empty());
    } else {
      // Has to be an ASSERT: out[0] is read next and would not exist in an empty vector.
      ASSERT_EQ(out.size(), 1u);
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      EXPECT_EQ(out[0].rfind(c.message, 0), 0u) << out[0];
    }
  }
}

TEST(Resolvx, ReadsTheFirstRunOfNumberCharacters) {
  struct Case {
    std::string line;
    float value;
    bool message;
  };
  // The comma ends the run, so 3,5 gives 3. The 16 characters of XVHC belong to a later setting
  // and do not trigger the length limit.
  const std::vector<Case> cases = {
      {"XSPVAL=-1.5E+2", -150.f, false},
      {"XSPVAL= 3,5", 3.f, false},
      {"XSPVAL  =1.E20", 1.e20f, false},
      {"XSPVAL=" + kTenBlanksAndOne + "2.5", 2.5f, false},
      {"XSPVAL=1.5 NIINF=3", 1.5f, false},
      {"XSPVAL=123456789012345", 123456789012345.f, false},  // 15 characters
      {"XSPVAL=1.5 XVHC=1234567890.12345", 1.5f, false},
      // No number: the setting keeps its value, with a message.
      {"XSPVAL=", 7.f, true},
      {"XSPVAL= LEGVECT=T", 7.f, true},  // a lone E
      {"XSPVAL=1.2.3", 7.f, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    // The cases with a message expect this same 7 back, which shows that the variable was not
    // touched.
    float value = 7.f;
    const auto out = output_of([&] { zephlot::resolvx(c.line, 1, value); });
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(out.size(), c.message ? 1u : 0u);
  }
}

TEST(Resolvx, ARunLongerThanFifteenCharactersDropsTheDirective) {
  float value = 7.f;
  std::vector<std::string> out;
  bool dropped = false;
  out = output_of([&] {
    // Caught inside the lambda so that output_of returns normally and the lines printed before the
    // throw can still be checked.
    try {
      zephlot::resolvx("XSPVAL=1234567890123456 NIINF=2", 1, value);
    } catch (const zephlot::DirectiveDropped &) {
      dropped = true;
    }
  });
  EXPECT_TRUE(dropped);
  EXPECT_EQ(value, 7.f);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], "  PB AVEC LA VALEUR FOURNIE 1234567890123456 ARRET PG. VERIFIEZ SA VALEUR ");
  EXPECT_EQ(out[1], "  *PB valeur reelle de plus de 15 caracteres ; directive ignoree");
}

TEST(Resolvl, TakesTheFirstTOrFAndEchoesTheLineUpToTheEqualSign) {
  struct Case {
    std::string line;
    int column;
    // Where a T or F is found, start is the opposite of value, so the result must come from the
    // reader. In the last case both are true, because nothing is stored.
    bool start, value;
    std::string echo;
  };
  // The search goes on past the value: in LCOLAREA=1 NIFDC=2 the first T or F after the equal sign
  // is the F of NIFDC, hence false.
  const std::vector<Case> cases = {
      {"LCOLAREA=.TRUE.", 1, false, true, " LCOLAREA FOURNI  T"},
      {"LCOLAREA=FALSE", 1, true, false, " LCOLAREA FOURNI  F"},
      {"GRP_K_2 LCOLAREA=T", 9, false, true, " GRP_K_2 LCOLAREA FOURNI  T"},
      {"LCOLAREA=1 NIFDC=2", 1, true, false, " LCOLAREA FOURNI  F"},
      {"LCOLAREA=" + kTenBlanksAndOne + "T", 1, false, true, " LCOLAREA FOURNI  T"},
      {"LCOLAREA=1", 1, true, true,
       "  PB AVEC LA VALEUR FOURNIE DE LCOLAREA  LCOLAREA=1 VERIFIEZ SA VALEUR "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    bool value = c.start;
    const auto out = output_of([&] { zephlot::resolvl(c.line, c.column, value); });
    EXPECT_EQ(value, c.value);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], c.echo);
  }
}

TEST(Resolviarray, ReadsItsOwnListOnly) {
  struct Case {
    std::string line;
    std::vector<int> values;  // then 9999 to the end
    int messages;
  };
  // A bare 9999 is a valid empty list and stays silent, whereas an absent value also gives count 0
  // but with a message. The end mark is compared as a whole number: 19999 is an ordinary item.
  const std::vector<Case> cases = {
      {"ICOLNOM=2,3,9999", {2, 3}, 0},
      {"ICOLNOM=2,3,9999.", {2, 3}, 0},
      {"ICOLNOM=2,3", {2, 3}, 0},
      {"ICOLNOM=9999", {}, 0},
      {"ICOLNOM=2, 3 ,4", {2, 3, 4}, 0},
      {"ICOLNOM=" + kTenBlanksAndOne + "5,6", {5, 6}, 0},
      // The commas and the 9999 of later settings do not count.
      {"ICOLNOM=2,3 XPORTRAD1=50,100,9999.", {2, 3}, 0},
      {"ICOLNOM=2,3 NCOLSEGMS=1,2,3", {2, 3}, 0},
      {"ICOLNOM=-2,+3,19999", {-2, 3, 19999}, 0},
      // An item that is not an integer ends the list, with a message.
      {"ICOLNOM=2,3,NIINF=4", {2, 3}, 1},
      {"ICOLNOM=2,X,4", {2}, 1},
      {"ICOLNOM=", {}, 1},
      {"ICOLNOM", {}, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    std::array<int, 8> values;
    // Filled with -1 so that the 9999 expected behind the values must have been written by the
    // reader.
    values.fill(-1);
    int count = -1;
    const auto out = output_of([&] { zephlot::resolviarray(c.line, 1, values, count); });
    EXPECT_EQ(count, static_cast<int>(c.values.size()));
    // Runs over all eight slots, not just the count: for 2,3 the slots 2 to 7 must hold 9999.
    for (std::size_t k = 0; k < values.size(); ++k)
      EXPECT_EQ(values[k], k < c.values.size() ? c.values[k] : 9999) << "value " << k + 1;
    EXPECT_EQ(static_cast<int>(out.size()), c.messages);
  }
}

TEST(Resolviarray, AListLongerThanItsArrayIsCutWithOneMessage) {
  // Only the middle four slots are passed on. The -7 at either end are guards that change if the
  // reader writes outside its span.
  std::array<int, 6> storage;
  storage.fill(-7);
  int count = 0;
  const auto out = output_of([&] {
    zephlot::resolviarray("NCOLSEGMS=1,2,3,4,5,6,7,9999", 1, std::span<int>(storage.data() + 1, 4), count);
  });
  EXPECT_EQ(count, 4);
  EXPECT_EQ(storage, (std::array<int, 6>{-7, 1, 2, 3, 4, -7}));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("liste trop longue"), std::string::npos) << out[0];
}

TEST(Resolviarray, TracesAboveLevelFour) {
  modd_resolvcar::NVERBIA = 5;
  std::array<int, 4> values;
  int count = 0;
  const auto out = output_of([&] { zephlot::resolviarray("ICOLNOM=2,3", 1, values, count); });
  ASSERT_EQ(out.size(), 1u);
  // The traced line holds the count 2 and then the values 2 and 3, without the 9999 that fill the
  // rest of the array.
  EXPECT_EQ(out[0], support::free_form({" RESOLVIARRAY ", 2, 2, 3}));
}

TEST(Resolvxisolev, ReadsLevelListsFollowedByTheirEnd) {
  std::array<float, 5> values;
  output_of([&] { zephlot::resolvxisolev("XISOLEV=1,2,9999.", 1, values); });
  EXPECT_EQ(values, (std::array<float, 5>{1.f, 2.f, 9999.f, 9999.f, 9999.f}));
  // Uses the same array again, so the 1 and 2 of the first call must be overwritten by the end
  // value.
  output_of([&] { zephlot::resolvxisolev("XISOLEV=9999.", 1, values); });
  EXPECT_EQ(values, (std::array<float, 5>{9999.f, 9999.f, 9999.f, 9999.f, 9999.f}));
}

TEST(Converters, ReadOneNumberOrLeaveTheValue) {
  struct Case {
    std::string text;
    bool real_ok;
    float real;
    bool int_ok;
    int integer;
  };
  // Where a converter refuses the text, the expected number is the 0 its variable started with. A
  // text such as -1.5 is a real but is refused as an integer, not truncated, while 3,4 stops at
  // the comma and gives 3 to both.
  const std::vector<Case> cases = {
      {"5", true, 5.f, true, 5},
      {" -1.5 ", true, -1.5f, false, 0},
      {"2.5E-3", true, 2.5e-3f, false, 0},
      {"+12", true, 12.f, true, 12},
      {"3,4", true, 3.f, true, 3},
      {"", false, 0.f, false, 0},
      {"   ", false, 0.f, false, 0},
      {"AB", false, 0.f, false, 0},
      {"'7'", false, 0.f, false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("[" + c.text + "]");
    float x = 0.f;
    int i = 0;
    EXPECT_EQ(zephlot::careal(c.text, x), c.real_ok);
    EXPECT_EQ(x, c.real);
    EXPECT_EQ(zephlot::carint(c.text, i), c.int_ok);
    EXPECT_EQ(i, c.integer);
  }
}

}  // namespace
