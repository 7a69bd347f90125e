// The suffix of a composite wind name.
#include "zephlot/data/read_sufwind.hpp"

#include <gtest/gtest.h>

#include "zephlot/records/modd_resolvcar.hpp"

namespace {

// Runs zephlot::read_sufwind over a table of names and compares the count and the two-character,
// blank-padded suffix it leaves in modd_resolvcar; a name without an accepted suffix gives 0 and
// two blanks.
struct Case {
  const char *name;
  int count;
  const char *suffix;
};

TEST(ReadSufwind, SplitsTheSuffixAfterTheLongestBaseAtTheStart) {
  const Case cases[] = {
      {"UMVM", 0, "  "},     {"UMVM1", 1, "1 "},    {"UMVM12", 2, "12"},   {"VTT12", 2, "12"},
      {"DIRUTVT2", 1, "2 "}, {"DIRUMVM1", 1, "1 "}, {"DDUMVM7", 1, "7 "},  {"MUMVM", 0, "  "},
      {"ULMWM12", 2, "12"},  {"ULMWM1", 1, "1 "},   {"ULM1", 1, "1 "},     {"UMVM123", 0, "  "},
      {"THM", 0, "  "},      {"XUMVM1", 0, "  "},   {"UMVM1   ", 1, "1 "}, {"VTMAB", 2, "AB"},
  };
  for (const Case &c : cases) {
    // Both records start from values no row expects, so a call that leaves them untouched fails.
    modd_resolvcar::NSUFWIND = 9;
    modd_resolvcar::CSUFWIND = "zz";
    zephlot::read_sufwind(c.name);
    EXPECT_EQ(modd_resolvcar::NSUFWIND, c.count) << c.name;
    EXPECT_EQ(modd_resolvcar::CSUFWIND, c.suffix) << c.name;
  }
}

}  // namespace
