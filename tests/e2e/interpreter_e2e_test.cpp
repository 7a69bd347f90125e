// Settings directives in whole runs: each setting is confirmed, and a value
// that cannot be used drops its directive without ending the session.
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "support/format.hpp"

using e2e::E2E;

namespace {

// Compares whole lines, blanks included, so an echo with another value or spacing is not counted;
// each match adds 1 through the bool.
std::size_t count(const e2e::Run &run, const std::string &line) {
  std::size_t n = 0;
  for (const std::string &l : run.lines) n += l == line;
  return n;
}

TEST_F(E2E, SettingsLinesAreConfirmed) {
  const e2e::Run run = e2e::run_zephlot(
      "NIINF=2 NJINF=3\n"
      "XSPVAL=-1.5E+2\n"
      "NCOLSEGMS=3,5,9999\n"
      "LCOLAREA=T\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  // The echoes hold the values as read, not as typed: -1.5E+2 comes back as -150, and the list
  // 3,5,9999 as 3 and 5, without its closing 9999.
  for (const std::string &echo : {support::free_form({" NIINF FOURNI ", 2}), support::free_form({" NJINF FOURNI ", 3}),
                                  support::free_form({" VALEUR XSPVAL FOURNIE : ", -150.f}),
                                  support::free_form({" NCOLSEGMS FOURNI ", 3, 5}),
                                  support::free_form({"LCOLAREA", " FOURNI ", true})}) {
    EXPECT_EQ(count(run, echo), 1u) << echo;
  }
  // Five lines go in, QUIT among them, for four of these prompts.
  EXPECT_EQ(e2e::lines_with(run.lines, "  DIRECTIVE ? ").size(), 4u);
}

TEST_F(E2E, ARealTooLongDropsItsDirectiveAndTheSessionGoesOn) {
  // The 16-character value sits between two good settings, which shows where the line is cut:
  // NIINF before it stays applied, NZSTR after it is dropped, and NJINF on the next line is read.
  const e2e::Run run = e2e::run_zephlot(
      "NIINF=4 XSPVAL=1234567890123456 NZSTR=7\n"
      "NJINF=6\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(count(run, support::free_form({" PB AVEC LA VALEUR FOURNIE ", "1234567890123456",
                                           " ARRET PG. VERIFIEZ SA VALEUR "})),
            1u);
  EXPECT_EQ(count(run, support::free_form({" NIINF FOURNI ", 4})), 1u);
  // Part of the echo is enough here, as no value may be confirmed.
  EXPECT_TRUE(e2e::lines_with(run.lines, "NZSTR FOURNI").empty());
  EXPECT_TRUE(e2e::lines_with(run.lines, "XSPVAL FOURNIE").empty());
  EXPECT_EQ(count(run, support::free_form({" NJINF FOURNI ", 6})), 1u);
}

}  // namespace
