// The title directives, called as the cascade calls them: the directive
// without trailing blanks and the position of its keyword.
#include "zephlot/main/load_tit.hpp"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/capture.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/records/modd_tit.hpp"

namespace {

using support::fit;

struct Result {
  int position;
  std::vector<std::string> out;
};

Result title(const std::string &directive, const std::string &key) {
  Result r{static_cast<int>(directive.find(key)) + 1, {}};
  r.out = fixtures::output_of([&] { zephlot::load_tit(directive, r.position); });
  return r;
}

TEST(LoadTit, StoresTheQuotedTextInItsCaseAndServesTheDirective) {
  const Result r = title("CTITT1='Run A' UM _K_2", "CTIT");
  EXPECT_EQ(r.position, 999);
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(modd_tit::CTITT1, fit("Run A", 100));
  EXPECT_EQ(modd_tit::CTITT2, std::string(100, ' '));
}

TEST(LoadTit, CutsToTheSlotLength) {
  const std::string text = "abcdefghij0123456789ABCDEFGHIJ0123456789klmno";  // 45 characters
  title("CTITXL=\"" + text + "\"", "CTIT");
  EXPECT_EQ(modd_tit::CTITXL, text.substr(0, 40));
  title("CTITVAR8='" + text + "'", "CTIT");
  EXPECT_EQ(modd_tit::CTITVAR8, text.substr(0, 40));
}

TEST(LoadTit, DoubleQuotesComeFirstSoATitleMayHoldAnApostrophe) {
  title("CTITB1=\"it's a test\"", "CTIT");
  EXPECT_EQ(modd_tit::CTITB1, fit("it's a test", 100));
  title("CTITB2='it''s'", "CTIT");
  EXPECT_EQ(modd_tit::CTITB2, fit("it", 100));
}

TEST(LoadTit, ATitleWithoutQuotesIsBlankWithTheMessage) {
  modd_tit::CTITB2 = fit("before", 100);
  const Result r = title("CTITB2=ABC", "CTIT");
  EXPECT_EQ(r.position, 999);
  EXPECT_EQ(modd_tit::CTITB2, std::string(100, ' '));
  EXPECT_EQ(r.out, (std::vector<std::string>{"  Le TITRE doit etre entre guillemets ou quotes. Corrigez le et ",
                                              "  Rentrez le a nouveau "}));
}

TEST(LoadTit, ATitleWithoutItsClosingQuoteRunsToTheEnd) {
  const Result r = title("CTITT3='Run B   ", "CTIT");
  EXPECT_EQ(r.position, 999);
  EXPECT_EQ(modd_tit::CTITT3, fit("Run B", 100));
  ASSERT_EQ(r.out.size(), 1u);
  EXPECT_NE(r.out[0].find("fermant"), std::string::npos);
}

TEST(LoadTit, KeysThatAreNoSlotLeaveTheDirectiveToTheInterpreter) {
  const Result r = title("CTITALL='x'", "CTIT");
  EXPECT_EQ(r.position, 1);
  EXPECT_TRUE(r.out.empty());
}

TEST(LoadTit, TheDefaultSwitch) {
  struct Case {
    std::string directive;
    bool before, after;
    bool reset;  // every slot holds DEFAULT
  };
  const Case cases[] = {
      {"LTITDEF=T", false, true, true},
      {"LTITDEF=.TRUE.", false, true, true},
      {"LTITDEF = T", false, true, true},
      {"LTITDEF=.FALSE.", true, false, false},
      {"LTITDEF=F", true, false, false},
      {"LTITDEF", true, true, false},
      {"LTITDEF", false, false, false},
      {"LTITDEF=X", false, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.directive + (c.before ? " from true" : " from false"));
    modd_tit::LTITDEF = c.before;
    modd_tit::CTITT1 = fit("Run A", 100);
    modd_tit::CTITXR = fit("x", 40);
    const Result r = title(c.directive, "LTITDEF");
    EXPECT_EQ(r.position, 1) << "the cascade goes on with its title test";
    EXPECT_EQ(modd_tit::LTITDEF, c.after);
    EXPECT_EQ(modd_tit::CTITT1, fit(c.reset ? "DEFAULT" : "Run A", 100));
    EXPECT_EQ(modd_tit::CTITXR, fit(c.reset ? "DEFAULT" : "x", 40));
  }
}

}  // namespace
