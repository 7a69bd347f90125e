// The interpreter frame: remembering, "_IDEM", the settings handlers in
// their order and the dropping of a directive with an unusable value.
#include "tests/zephlot/directives/interpret.hpp"
#include "zephlot/directives/caresolv.hpp"

#include <gtest/gtest.h>

#include <set>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "model_files/modd_dim1.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/directives/carmemory.hpp"
#include "zephlot/directives/settings_table.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace {
namespace rc = modd_resolvcar;
namespace cv = modd_defcv;

using directives_test::interpret;
using directives_test::fourni;
using directives_test::valeur;

using support::free_form;



// Feeds directive lines to the interpreter and checks what it echoes and then what it leaves in
// the records. Remembering is observed from outside: with NVERBIA at 1 the store prints a trace
// that the tests look for. Other tests prepare that memory directly through carmemory, whose modes
// 1, 3 and 2 store a line, handle its group and recall the rest. The last two tests compare the
// keyword table and the settings table in both directions, so a keyword added to one needs its
// counterpart in the other.
TEST(Caresolv, PrintsTheFirstPositionsOfXft1minAndXft1maxForEveryDirective) {
  const auto out = fixtures::output_of([] { zephlot::caresolv("GRP_K_2 XFT1MAX=3"); });
  ASSERT_FALSE(out.empty());
  // XFT1MIN is absent and gives 0. XFT1MAX starts at the ninth character, counted from 1, after
  // the seven of GRP_K_2 and a blank.
  EXPECT_EQ(out[0], free_form({" ***CARESOLV INDXFT1MIN,INDXFT1MAX ", 0, 9}));
}

// Whether the interpreter stored LINE as the last plot request (seen in the
// trace of the store).
bool stores(const std::string &line) {
  // The trace is printed only in verbose mode, which is switched off again right after the call to
  // keep later output free of it.
  rc::NVERBIA = 1;
  const auto out = interpret(line);
  rc::NVERBIA = 0;
  // The length in the trace is the fixed 2400 of the memory, not that of the line.
  const std::string trace = free_form({" *** CARMEMORY 1 ILENC YCAR ", 2400, support::trim(line)});
  return std::find(out.begin(), out.end(), trace) != out.end();
}

// A line carrying a setting such as LCOLAREA is not remembered, with or without a plot request in
// front. LFT3C and LFT4C are exceptions: a request that has them is stored.
TEST(Caresolv, RemembersOnlyLinesWithoutSettings) {
  EXPECT_TRUE(stores("  GRPA_K_2_T_3600"));
  EXPECT_FALSE(stores("GRPB_K_3 LCOLAREA=T"));
  EXPECT_TRUE(stores("GRPC_K_4 LFT3C=T"));
  EXPECT_TRUE(stores("GRPC_K_4 LFT4C=T"));
  EXPECT_FALSE(stores("LCOLAREA=T"));
  EXPECT_TRUE(stores("XSPVAL   =1.5"));  // three blanks: no keyword
}

TEST(Caresolv, IdemStandsForTheRememberedRequestWithoutItsGroup) {
  struct Case {
    std::string stored, line, result;
  };
  const std::vector<Case> cases = {
      {"GRPA_K_2_T_3600", "GRPB_IDEM", "GRPB_K_2_T_3600"},
      // Whatever followed "_IDEM" is gone, however long it was.
      {"GRPA_K_2", "GRPB_IDEM_T_3600", "GRPB_K_2"},
      {"GRPA_K_2", "GRPB_IDEM" + std::string(40, 'Z'), "GRPB_K_2"},
      // Nothing remembered yet: "_IDEM" and what follows are removed.
      {"", "GRPB_IDEM_T_1", "GRPB"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    std::string stored = c.stored;
    zephlot::carmemory(stored, 1);
    // The group must be in place before mode 3 runs, because that is the name taken off the stored
    // line: GRPA_K_2 leaves _K_2, which then follows GRPB.
    rc::CGROUPS(1) = support::fit("GRPA", 16);
    std::string ignored;
    zephlot::carmemory(ignored, 3);
    rc::NVERBIA = 1;
    const auto out = interpret(c.line);
    rc::NVERBIA = 0;
    // The substituted line has no settings: it is remembered in its new form.
    const std::string trace = free_form({" *** CARMEMORY 1 ILENC YCAR ", 2400, c.result});
    // Searched for among all the lines, since verbose mode may print other traces around it.
    EXPECT_NE(std::find(out.begin(), out.end(), trace), out.end()) << trace;
  }
}

TEST(Carmemory, RecallsWithoutTheGroupAndIgnoresOtherModes) {
  std::string text = "  GRPA_K_2   ";
  zephlot::carmemory(text, 1);
  // The leading blanks are deliberate: mode 3 also shifts the group name to the left, as the next
  // check shows.
  rc::CGROUPS(1) = "  GRPA          ";
  std::string unused;
  zephlot::carmemory(unused, 3);
  EXPECT_EQ(rc::CGROUPS(1), support::fit("GRPA", 16));
  // The recalled text fills the string at the length it comes with, here 10: four characters of
  // _K_2 and six blanks, with no x left.
  std::string recalled(10, 'x');
  zephlot::carmemory(recalled, 2);
  EXPECT_EQ(recalled, support::fit("_K_2", 10));
  std::string other = "abc";
  // A mode other than the known ones leaves the text as it was.
  zephlot::carmemory(other, 7);
  EXPECT_EQ(other, "abc");
  // A stored line is cut at 2400 characters.
  std::string longer(3000, 'A');
  zephlot::carmemory(longer, 1);
  // A blank group takes nothing off, so the recalled text shows the cut at 2400 and nothing else.
  rc::CGROUPS(1) = std::string(16, ' ');
  zephlot::carmemory(unused, 3);
  std::string all(2400, ' ');
  zephlot::carmemory(all, 2);
  EXPECT_EQ(all, std::string(2400, 'A'));
}

TEST(Caresolv, AppliesTheWindowSectionAndContourSettingsInHandlerOrder) {
  struct Case {
    std::string line;
    // The complete output in its order; an empty list means that the line must print nothing.
    std::vector<std::string> echoes;
  };
  // Two blanks before the equals sign are still accepted, as in the first XSPVAL row; with three
  // the setting is ignored. Without a value NIINF prints only the warning, whereas NSZLBX also
  // echoes 999999999.
  const std::vector<Case> cases = {
      // Handler order, not line order.
      {"NJINF=3 NIINF=5", {fourni("NIINF", 5), fourni("NJINF", 3)}},
      {"XSPVAL=2. NIINF=5 NCOLSEGMS=4,7", {fourni("NIINF", 5), valeur("XSPVAL", 2.f),
                                           free_form({" NCOLSEGMS FOURNI ", 4, 7})}},
      // Conditional and plain integer echoes with the sentinel.
      {"NIINF=", {free_form({" ABSENCE DE VALEUR. VERIFIEZ ET RENTREZ LA A NOUVEAU "})}},
      {"NSZLBX=", {free_form({" ABSENCE DE VALEUR. VERIFIEZ ET RENTREZ LA A NOUVEAU "}),
                   fourni("NSZLBX", 999999999)}},
      {"NIDEBCV=12", {valeur("NIDEBCV", 12)}},
      {"NSTYLINZEROPV=2", {valeur("NSTYLINZEROPV", 2)}},
      {"XIDEBCVLL=45.2", {valeur("XIDEBCVLL", 45.2f)}},
      {"XIDEBCV=4.5 XIFINCVLL=3.", {valeur("XIDEBCV", 4.5f), valeur("XIFINCVLL", 3.f)}},
      {"XSPVAL  =1.E20", {valeur("XSPVAL", 1.e20f)}},
      {"XSPVAL   =1.E20", {}},
      {"XISOMIN=1. XISOMAX=9. XDIAINT=2. XISOREF=5.",
       {valeur("XISOMIN", 1.f), valeur("XISOMAX", 9.f), valeur("XDIAINT", 2.f), valeur("XISOREF", 5.f)}},
      {"NISKIP=3 NISKIPVX=2 NISKIPVY=4 NHI=0 NIMNMX=1",
       {fourni("NISKIP", 3), fourni("NISKIPVY", 4), fourni("NISKIPVX", 2), fourni("NHI", 0), fourni("NIMNMX", 1)}},
      // A per-variable value leaves the global one of its stem alone.
      {"XISOMIN_TH=5. XISOMIN=1.", {valeur("XISOMIN_", 5.f)}},
      {"GRP_K_2", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(interpret(c.line), c.echoes);
  }
}

TEST(Caresolv, StoresTheValuesInTheirRecords) {
  interpret("NIINF=5 NJSUP=7 NLANGLE=30 NDOT=-4 XHMIN=100. XIDEBCOU=12.5 XSPVAL=-1.5E+2");
  EXPECT_EQ(modd_dim1::NIINF, 5);
  EXPECT_EQ(modd_dim1::NJSUP, 7);
  EXPECT_EQ(modn_para::NLANGLE, 30);
  EXPECT_EQ(modn_ncar::NDOT, -4);
  EXPECT_EQ(modn_para::XHMIN, 100.f);
  EXPECT_EQ(modn_para::XIDEBCOU, 12.5f);
  // The exponent is applied: -1.5 * 100 = -150.
  EXPECT_EQ(modn_ncar::XSPVAL, -150.f);

  interpret("NIINF=");
  // A keyword without a value does not keep the earlier 5; it stores the mark for an absent value.
  EXPECT_EQ(modd_dim1::NIINF, 999999999);

  interpret("XIDEBCVLL=45.2");
  EXPECT_EQ(cv::XIDEBCVLL, 45.2f);
  // XIDEBCV is the beginning of XIDEBCVLL, so the longer keyword must not be taken for the shorter
  // one.
  EXPECT_EQ(cv::XIDEBCV, 0.f);

  interpret("XISOMIN_TH=5.");
  EXPECT_EQ(rc::XISOMIN, 0.f);
}

TEST(Caresolv, SegmentColoursBehindTheGivenOnesAreOne) {
  interpret("NCOLSEGMS=3,5,9999");
  // The 9999 ends the list and is not counted, which leaves two colours.
  EXPECT_EQ(rc::NCOLSEGM, 2);
  EXPECT_EQ(rc::NCOLSEGMS(1), 3);
  EXPECT_EQ(rc::NCOLSEGMS(2), 5);
  for (int k = 3; k <= 30; ++k) EXPECT_EQ(rc::NCOLSEGMS(k), 1) << k;
  interpret("NCOLSEGMS=2");
  EXPECT_EQ(rc::NCOLSEGM, 1);
  // Slot 2 held 5 from the previous directive; a shorter list sets it back to 1.
  EXPECT_EQ(rc::NCOLSEGMS(2), 1);
  EXPECT_FALSE(rc::LSEGM);
  // More than 30 colours: the first 30 are kept, with a message.
  std::string many = "NCOLSEGMS=";
  // Colour k is k + 1, so the 32 values run from 2 to 33 and the thirtieth, the last one kept, is
  // 31.
  for (int k = 1; k <= 32; ++k) many += std::to_string(k + 1) + ",";
  many += "9999";
  const auto out = interpret(many);
  EXPECT_EQ(rc::NCOLSEGM, 30);
  EXPECT_EQ(rc::NCOLSEGMS(30), 31);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NE(out[0].find("liste trop longue"), std::string::npos);
}

TEST(Caresolv, SectionEndPointFormsExcludeEachOther) {
  // LDEFCV2LL wins although LDEFCV2 comes later in the line.
  interpret("LDEFCV2LL=T LDEFCV2=T");
  EXPECT_TRUE(cv::LDEFCV2LL);
  EXPECT_FALSE(cv::LDEFCV2);
  EXPECT_FALSE(cv::LDEFCV2IND);
  EXPECT_TRUE(cv::LDEFCV2CC);
  // Lowering a form that is not in use does not disturb the one that is.
  interpret("LDEFCV2IND=F");
  EXPECT_TRUE(cv::LDEFCV2LL);
  interpret("LDEFCV2LL=F");
  // LDEFCV2CC was up while one form was in use and goes down with the last of them.
  EXPECT_FALSE(cv::LDEFCV2CC);
}

TEST(Caresolv, LogicalSwitchesAndTheirGuards) {
  interpret("LINZEROPV=T NSTYLINZEROPV=2");
  EXPECT_TRUE(rc::LINZEROPV);
  EXPECT_EQ(rc::NSTYLINZEROPV, 2);
  const auto out = interpret("LSEGM=T LCOLAREA=T");
  // The second echo shows the line from its start up to the equals sign of LCOLAREA, and not the
  // keyword alone.
  EXPECT_EQ(out, (std::vector<std::string>{free_form({"LSEGM", " FOURNI ", true}),
                                           free_form({"LSEGM=T LCOLAREA", " FOURNI ", true})}));
  EXPECT_TRUE(modn_ncar::LCOLAREA);
}

TEST(Caresolv, AnUnusableValueDropsTheRestOfTheDirective) {
  modd_alloc_fordiachro::LPBREAD = false;
  // The value has 16 characters, one over the limit of 15. NIINF is handled before XSPVAL and is
  // therefore applied; NZSTR comes after the stop and is not.
  const auto out = interpret("NIINF=5 XSPVAL=1234567890123456 NZSTR=3");
  EXPECT_EQ(out, (std::vector<std::string>{
                     fourni("NIINF", 5),
                     free_form({" PB AVEC LA VALEUR FOURNIE ", "1234567890123456", " ARRET PG. VERIFIEZ SA VALEUR "}),
                     free_form({" *PB valeur reelle de plus de 15 caracteres ; directive ignoree"})}));
  EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
  EXPECT_EQ(rc::NSUPERDIA, 0);
  // The 3 of the directive never arrives, and XSPVAL likewise keeps its earlier value.
  EXPECT_EQ(rc::NZSTR, 80);
  EXPECT_EQ(modn_ncar::XSPVAL, 999.f);
}

// Every keyword the scan finds is acted on by some handler (VISU and
// NOVISU by the graphics window step, which runs on every call).
TEST(SettingsTable, EveryKeywordHasAHandler) {
  std::set<std::string_view> handled{"VISU", "NOVISU"};
  for (const auto &row : zephlot::settings_table())
    if (row.reader != zephlot::Reader::kNone || row.action) handled.insert(row.keyword);
  for (const auto &row : zephlot::keyword_table()) EXPECT_TRUE(handled.contains(row.keyword)) << row.keyword;
}

TEST(SettingsTable, EveryHandlerNamesAKeyword) {
  for (const auto &row : zephlot::settings_table()) {
    if (!row.keyword.empty()) {
      // The opposite direction: a negative index means that the scan does not know the keyword, so
      // its row could not be reached by it.
      EXPECT_GE(zephlot::keyword_index(row.keyword), 0) << row.keyword;
    }
  }
}

}  // namespace
