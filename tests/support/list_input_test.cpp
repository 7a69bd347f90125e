#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/format.hpp"

namespace {

// The values of a list as one text: "~" for a null value, quoted texts in
// apostrophes, values separated by "|".
std::string show(const std::vector<support::ListValue> &values) {
  std::string s;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k) s += '|';
    const auto &v = values[k];
    s += v.null ? "~" : v.quoted ? "'" + v.text + "'" : v.text;
  }
  return s;
}

TEST(SplitList, SeparatorsRepeatsNullsSlashAndQuotes) {
  struct Case {
    const char *text;
    const char *expected;
  } cases[] = {
      {"1 2 3", "1|2|3"},
      {"1,2,3", "1|2|3"},
      {"  1 ,  2 ,3  ", "1|2|3"},
      {"1\t2\n3", "1|2|3"},
      {"", ""},
      {"   ", ""},
      // Nulls: nothing between separators or before the first one; the end
      // of the text after a separator is no null.
      {" ,2,,3*7", "~|2|~|7|7|7"},
      {"1 , , 2* /  9", "1|~|~|~"},
      {"1,2,", "1|2"},
      {"1,2,,", "1|2|~"},
      {"3*", "~|~|~"},
      // A slash ends the list, also inside an undelimited text.
      {"/", ""},
      {"5 / 6", "5"},
      {"ab/c, x", "ab"},
      // Quoted texts keep blanks, commas and slashes; doubled quotes.
      {"'a/b,c' d", "'a/b,c'|d"},
      {"'it''s', \"say \"\"hi\"\"\"", "'it's'|'say \"hi\"'"},
      {"2*'a b'", "'a b'|'a b'"},
      {"''", "''"},
      {"'open", "'open'"},  // an unclosed quote takes the rest of the text
      // Undelimited texts; no repeat without a count from 1 to 100000.
      {"1.5D3 .TRUE. abc", "1.5D3|.TRUE.|abc"},
      {"a*b", "a*b"},
      {"0*5", "0*5"},
      {"100001*5", "100001*5"},
      {"*5", "*5"},
  };
  for (const auto &c : cases) EXPECT_EQ(show(support::split_list(c.text)), c.expected) << c.text;
  EXPECT_EQ(support::split_list("100000*0").size(), 100000u);
}

// A text is read for a number of values: the reading stops there, and a
// repeat count beyond the values still wanted is no repeat (a plain text
// that no number reader takes), so that no count of the text can make a
// read hold more values than it asked for.
TEST(ListReader, YieldsOnlyTheValuesItIsReadFor) {
  struct Case {
    const char *text;
    std::size_t wanted;
    const char *expected;
  } cases[] = {
      {"1 2 3", 2, "1|2"},
      {"3*7 8", 4, "7|7|7|8"},
      {"3*7 8", 3, "7|7|7"},
      {"3*7 8", 2, "3*7|8"},
      {"100000*0 5", 1, "100000*0"},
      {"2* 4", 2, "~|~"},
      {"3* 4", 2, "3*|4"},
      {", 2", 1, "~"},
      {"1 2", 0, ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(show(support::split_list(c.text, c.wanted)), c.expected) << c.text << " for " << c.wanted;
    support::ListReader reader(c.text, c.wanted);
    std::vector<support::ListValue> one_by_one;
    for (support::ListValue v; reader.next(v);) one_by_one.push_back(v);
    EXPECT_EQ(show(one_by_one), c.expected) << c.text << " one by one";
  }
  // A line of 3,000 items of 100,000 repeats each: never more than the
  // values asked for (all of a text: 100,000), whatever the line says.
  std::string line;
  for (int k = 0; k < 3000; ++k) line += "100000*0 ";
  EXPECT_EQ(support::split_list(line).size(), support::kMaxListValues);
  EXPECT_EQ(show(support::split_list(line, 1)), "100000*0");
  support::ListReader reader(line);
  std::size_t n = 0;
  for (support::ListValue v; reader.next(v);) ++n;
  EXPECT_EQ(n, support::kMaxListValues);
}

TEST(ReadInteger, SignsDigitsAndRange) {
  struct Case {
    const char *text;
    bool ok;
    std::int64_t value;
  } cases[] = {
      {"5", true, 5},
      {"+3", true, 3},
      {"-42", true, -42},
      {" 7 ", true, 7},
      {"007", true, 7},
      {"9223372036854775807", true, std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", false, 0},
      {"99999999999999999999", false, 0},
      {"1.5", false, 0},
      {"1e3", false, 0},
      {"", false, 0},
      {"+", false, 0},
      {"- 5", false, 0},
      {"abc", false, 0},
      {"5x", false, 0},
  };
  for (const auto &c : cases) {
    std::int64_t v = -77;
    EXPECT_EQ(support::read_integer(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -77) << c.text;
  }
  int i = -77;
  EXPECT_FALSE(support::read_integer("2147483648", i));
  EXPECT_EQ(i, -77);
  EXPECT_TRUE(support::read_integer("-2147483648", i));
  EXPECT_EQ(i, std::numeric_limits<int>::min());
}

TEST(ReadReal, ExponentFormsAndNearestFloat) {
  struct Case {
    const char *text;
    float value;
  } cases[] = {
      {"1.5", 1.5f},       {"1.5E3", 1500.f},  {"1.5e+3", 1500.f}, {"1.5D3", 1500.f},   {"1.5d-3", 0.0015f},
      {"1.5+3", 1500.f},   {"1.5-3", 0.0015f}, {".5", 0.5f},       {"5.", 5.f},         {"+3", 3.f},
      {"-.25", -0.25f},    {"0.1", 0.1f},      {" 2 ", 2.f},       {"16777217", 16777216.f},
      {"3.4028235E38", std::numeric_limits<float>::max()},
      {"1E-40", 1e-40f},  // subnormal
      // Just above the midpoint of 1 and the next float: read directly as a
      // float, not through a double (which would round to the midpoint).
      {"1.00000005960464477539062500001", std::nextafter(1.0f, 2.0f)},
  };
  for (const auto &c : cases) {
    float v = -77.f;
    EXPECT_TRUE(support::read_real(c.text, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  // Underflow gives a zero of the same sign; overflow is no value.
  float v = -77.f;
  EXPECT_TRUE(support::read_real("-1e-50", v));
  EXPECT_EQ(v, 0.f);
  EXPECT_TRUE(std::signbit(v));
  v = -77.f;
  EXPECT_FALSE(support::read_real("1e39", v));
  EXPECT_EQ(v, -77.f);
  double d = 0;
  EXPECT_TRUE(support::read_real("1.5D300", d));
  EXPECT_EQ(d, 1.5e300);
  EXPECT_TRUE(support::read_real("0.1", d));
  EXPECT_EQ(d, 0.1);
  EXPECT_FALSE(support::read_real("1e400", d));
}

TEST(ReadReal, TextsThatAreNoNumber) {
  const char *bad[] = {"", "  ", "abc", ".", "-.", "1.5E", "1.5E+", "1.5+", "1.2.3", "1,5", "E5",
                       "--1", "1.5x", "1.5E3.0", "inf", "nan", "0x10", "1 5"};
  for (const char *t : bad) {
    float v = -77.f;
    EXPECT_FALSE(support::read_real(t, v)) << t;
    EXPECT_EQ(v, -77.f) << t;
  }
}

// A reader of several variables: nulls leave them as they were.
TEST(ListInput, NullsKeepTheVariables) {
  float x[5] = {-1, -1, -1, -1, -1};
  const auto values = support::split_list("1, ,2*2.5D0 / 9");
  ASSERT_EQ(values.size(), 4u);
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (!values[k].null) {
      ASSERT_TRUE(support::read_real(values[k].text, x[k]));
    }
  }
  EXPECT_EQ(x[0], 1.f);
  EXPECT_EQ(x[1], -1.f);
  EXPECT_EQ(x[2], 2.5f);
  EXPECT_EQ(x[3], 2.5f);
  EXPECT_EQ(x[4], -1.f);
}

}  // namespace
