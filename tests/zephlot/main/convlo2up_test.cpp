// Upper-casing of joined directives: what keeps its case, the quote table,
// and the refusals.
#include "zephlot/main/convlo2up.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"

namespace {

namespace fd = modd_files_diachro;

struct Converted {
  std::string result;  // without trailing blanks
  std::size_t length;  // full length of the result
  std::vector<std::string> output;
};

Converted convert(const std::string &directive) {
  modd_alloc_fordiachro::LPBREAD = false;
  std::string source = directive;
  std::string result = "stale";
  Converted c;
  c.output = fixtures::output_of([&] { zephlot::convlo2up(source, result); });
  c.length = result.size();
  c.result = std::string(support::trim_right(result));
  return c;
}

struct Case {
  const char *directive;
  const char *expected;
  int quotes;  // expected NBGUIL
};

TEST(Convlo2up, KeepsWhatTheUserMeansLiterally) {
  const Case cases[] = {
      // Quoted texts keep their case, the rest is upper-cased.
      {"um _k_2 _file1_'Run1'", "UM _K_2 _FILE1_'Run1'", 2},
      // Two quote kinds pair up in order of position, whatever their kind.
      {"_file1_'a\" _file2_\"bB'", "_FILE1_'a\" _FILE2_\"bB'", 4},
      // A single character after the last quote is upper-cased too.
      {"_file1_'ab'x", "_FILE1_'ab'X", 2},
      // Title, point and variable-name keys: the whole line keeps its typed
      // case, only the key is upper-cased (keys are found in any case).
      {"ctitb1='My Title' um", "CTITB1='My Title' um", 0},
      {"Cnomcar='Paris' x", "CNOMCAR='Paris' x", 0},
      {"csymcar=+", "CSYMCAR=+", 0},
      {"cft1tit12=Abc", "CFT1TIT12=Abc", 0},
      {"cvarnpv3=ThM", "CVARNPV3=ThM", 0},
      // A stem followed by none of its keys falls through to the quote rule.
      {"ctitz='abc' x", "CTITZ='abc' X", 2},
      {"cvarnph9='aA' b", "CVARNPH9='aA' B", 2},
      // A per-variable list key keeps the variable name, quotes are not
      // counted and their text is upper-cased like the rest.
      {"xisolev_Thm=1,2 'aB'", "XISOLEV_Thm=1,2 'AB'", 0},
      {"xftmin_Um Vm=3", "XFTMIN_Um VM=3", 0},
      // Without "=" or blank after the name nothing is restored.
      {"xisolev_abc", "XISOLEV_ABC", 0},
      // Only a to z change; other bytes (accented letters) stay.
      {"t\xc3\xa9st", "T\xc3\xa9ST", 0},
      // Leading blanks are dropped by the left adjustment.
      {"  abc", "ABC", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.directive);
    const Converted got = convert(c.directive);
    EXPECT_EQ(got.result, c.expected);
    EXPECT_EQ(got.length, 2400u);
    EXPECT_EQ(fd::NBGUIL, c.quotes);
    EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
    EXPECT_TRUE(got.output.empty());
  }
}

TEST(Convlo2up, RecordsQuotePositionsAndTheEndMarker) {
  convert("um _k_2 _file1_'Run1'");
  ASSERT_EQ(fd::NBGUIL, 2);
  EXPECT_EQ(fd::NMGUIL(1), 16);
  EXPECT_EQ(fd::NMGUIL(2), 21);
  EXPECT_EQ(fd::NMGUIL(3), 22);

  const Converted blank = convert("");
  EXPECT_EQ(blank.result, "");
  EXPECT_EQ(blank.length, 2400u);
  EXPECT_EQ(fd::NBGUIL, 0);
  EXPECT_EQ(fd::NMGUIL(1), 1);
}

TEST(Convlo2up, RefusesAnOddQuoteCount) {
  const Converted got = convert("um _file1_'a' _file2_'b");
  EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
  EXPECT_EQ(got.result, "");
  EXPECT_EQ(got.length, 2400u);
  EXPECT_EQ(fd::NBGUIL, 3);
  ASSERT_EQ(got.output.size(), 1u);
  EXPECT_EQ(got.output[0],
            "  NB DE GUILLEMETS ET(/OU) DE QUOTES IMPAIR. VERIFIEZ LA SYNTAXE DE VOS INSTRUCTIONS D ENTREE");
}

TEST(Convlo2up, RefusesMoreQuotesThanTheTableHolds) {
  std::string many;
  for (int i = 0; i < 89; ++i) many += "'a'";  // 178 quotes: the most that fit
  const Converted fits = convert(many);
  EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
  EXPECT_EQ(fd::NBGUIL, 178);
  EXPECT_EQ(fd::NMGUIL(179), static_cast<int>(many.size()) + 1);
  EXPECT_EQ(fits.result, many);

  const Converted refused = convert(many + "'b'");  // 180 quotes
  EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
  EXPECT_EQ(refused.result, "");
  EXPECT_EQ(fd::NBGUIL, 0);
  ASSERT_EQ(refused.output.size(), 1u);
  EXPECT_NE(refused.output[0].find("SUPERIEUR A"), std::string::npos) << refused.output[0];
  EXPECT_NE(refused.output[0].find("180"), std::string::npos) << refused.output[0];
}

}  // namespace
