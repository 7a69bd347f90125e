// The cascade of directives handled before the parser: which routine a
// directive reaches, told by what each routine prints (traces on) or sets.
#include "zephlot/main/cascade.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/main/convlo2up.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_traj3d.hpp"

namespace {

using support::fit;

// Drives one directive at a time through upper-casing and the cascade, and gives each test the
// printed lines and the directive buffer. The records it acts on are globals: what one run sets is
// still there for the next, so the tests set the values they depend on.
class Cascade : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    // The names that reached() gives rest on trace lines, so traces are on by default; tests that
    // count every printed line, or read only the records, set this back to 0.
    modd_resolvcar::NVERBIA = 1;
  }

  // Upper-cases TYPED as the main routine does and runs the cascade on it.
  std::vector<std::string> run(const std::string &typed) {
    std::string source = typed;
    std::string result(zephlot::kDirectiveLength, ' ');
    zephlot::convlo2up(source, result);
    directive = result;
    std::string work(zephlot::kDirectiveLength, ' ');
    return fixtures::output_of([&] { zephlot::directive_cascade(directive, work); });
  }

  // Buffer of the last run, kept after the call so that a test can look at it; each run replaces
  // it.
  std::string directive;
};

// The text may stand anywhere in a line, so blanks at its ends count as part of the marker. No
// output gives false.
bool has(const std::vector<std::string> &out, const std::string &text) {
  for (const std::string &l : out)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

// The routine that served the directive, from its output.
std::string reached(const std::vector<std::string> &out) {
  // The tests run from top to bottom and the first marker found gives the name, so an output
  // holding several markers is named after the earliest one here.
  if (has(out, " load_expr :") || has(out, "** load_expr ")) return "load_expr";
  // The message asking for an open file is not enough on its own: when an HCARIN line comes with
  // it, the output belongs to one of the conversions and must fall through to their tests below.
  if (has(out, " NIINF:") || has(out, "Controle des graduations") ||
      (has(out, " Vous devez ouvrir le fichier") && !has(out, " HCARIN ")))
    return "prints";
  if (has(out, " CGROUPSV3 FOURNI ")) return "CGROUPSV3";
  if (has(out, " CTRAJ_GROUP FOURNI ")) return "CTRAJ_GROUP";
  if (has(out, " **CONVIJ2XY HCARIN ")) return "convij2xy";
  if (has(out, " **CONVALLIJ2LL HCARIN ")) return "convallij2ll";
  if (has(out, " **CONVXY2IJ HCARIN ")) return "convxy2ij";
  if (has(out, "AV EXTRACT_AND_OPEN_FILES")) return "interpreter";
  if (has(out, " ***CARESOLV INDXFT1MIN,INDXFT1MAX ")) return "points";
  if (has(out, " J XSEGMS(J,:) ")) return "load_segments";
  if (has(out, " CFMTAXEX=") || has(out, " CFMTAXEY=") || has(out, " CFMTRTRAJ=")) return "load_fmtaxes";
  // The blank before SAV keeps the next marker from matching inside " NOSAV :", so the two
  // switches are told apart whatever their order.
  if (has(out, " NOSAV :")) return "NOSAV";
  if (has(out, " SAV :")) return "SAV";
  // "unknown" means that lines were printed but none held a marker. No case expects it, so it
  // shows up as a failure with the directive in the trace.
  return out.empty() ? "silent" : "unknown";
}

TEST_F(Cascade, TheFirstMatchingTestServesTheDirective) {
  struct Case {
    const char *typed;
    const char *routine;
  };
  // Neighbouring rows differ in one detail that changes the route: *EXPR1=UM defines an expression
  // while UM(*EXPR1)_K_2 uses one, and NOSAV alone is a switch while NOSAV UM is a request. Rows
  // with two directives, such as CNOMCAR with XSEGM, fix which one wins.
  const Case cases[] = {
      {"*EXPR1=UM", "load_expr"},
      {"/expr3=vm", "load_expr"},
      {"RM*EXPR1", "silent"},        // a removal prints nothing
      {"RM/EXPR2 PRINT", "silent"},  // not PRINT
      {"UM(*EXPR1)_K_2", "interpreter"},  // an expression used by a request
      {"PRINT GROUP", "prints"},
      {"print nam", "prints"},
      {"UM_K_2 LPRINT", "interpreter"},
      {"CONVIJ2XY PRINT NITV", "prints"},
      {"CGROUPSV3='SV3ORIG'", "CGROUPSV3"},
      {"CGROUPSV3='A' CTRAJ_GROUP='B'", "CGROUPSV3"},
      {"CTRAJ_GROUP='TRAJ1'", "CTRAJ_GROUP"},
      {"CONVIJ2XY XSEGM=1,2,9999.", "convij2xy"},
      {"CONVALLIJ2LL", "convallij2ll"},
      {"CONVXY2IJ", "convxy2ij"},
      {"CNOMCAR='Paris' XSEGM=1,2,9999.", "points"},
      {"CSYMCAR='+'", "points"},
      {"XSEGM=45.,5.,9999. CFMTAXEX='(F5.0)'", "load_segments"},
      {"ISEGM=1,1,9999.", "load_segments"},
      {"CFMTAXEY='(E9.2)' CTITT1='x'", "load_fmtaxes"},
      {"CFMTRTRAJ='(F5.1)'", "load_fmtaxes"},
      {"CTITT1='Run A' UM_K_2", "silent"},
      {"LTITDEF=F", "silent"},
      {"LTITDEF=F UM_K_2", "silent"},
      {"CTITALL='x' UM_K_2", "interpreter"},
      {"UM_MSKTOP_", "interpreter"},
      {"NOSAV", "NOSAV"},
      {"NOSAVE", "NOSAV"},
      {"SAV", "SAV"},
      {"SAVE", "SAV"},
      {"NOSAV UM", "interpreter"},
      {"UM_K_2", "interpreter"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    // SetUp runs once for the whole table, so the flag is lowered before each row to keep one
    // row's failure out of the next.
    modd_alloc_fordiachro::LPBREAD = false;
    const auto out = run(c.typed);
    EXPECT_EQ(reached(out), c.routine);
  }
}

TEST_F(Cascade, FailuresOfTheRoutinesThatCanFailAreCleared) {
  for (const char *typed : {"CONVIJ2XY", "CNOMCAR='A'", "CSYMCAR='+'", "UM_K_2_T_1234567890"}) {
    SCOPED_TRACE(typed);
    modd_files_diachro::NBGUIL = 7;
    run(typed);
    EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
  }
  // The loop ends on a request, so the point name is run again to make the value of NBGUIL checked
  // below the one that this directive leaves.
  run("CNOMCAR='A'");
  EXPECT_EQ(modd_files_diachro::NBGUIL, 0);
}

TEST_F(Cascade, GroupNamesOfMasksAndTrajectories) {
  // Quoted text keeps its case although the directive is upper-cased, and the name is printed at
  // its full width: 7 letters and 9 blanks make 16.
  EXPECT_EQ(run("CGROUPSV3='sv3orig'"), (std::vector<std::string>{"  CGROUPSV3 FOURNI sv3orig         "}));
  EXPECT_EQ(modd_mask3d::CGROUPSV3, fit("sv3orig", 16));
  EXPECT_EQ(run("CTRAJ_GROUP=\"TRAJ1\""), (std::vector<std::string>{"  CTRAJ_GROUP FOURNI TRAJ1           "}));
  EXPECT_EQ(modd_traj3d::CTRAJ_GROUP, fit("TRAJ1", 16));
  // Text after the closing quote is not part of the name; without quotes
  // the word after the "=" is; a long name is cut to 16 characters.
  run("CGROUPSV3='SV3' UM");
  EXPECT_EQ(modd_mask3d::CGROUPSV3, fit("SV3", 16));
  // Without quotes the name is upper-cased with the rest, so sv3bis is stored as SV3BIS.
  run("CGROUPSV3=sv3bis UM");
  EXPECT_EQ(modd_mask3d::CGROUPSV3, fit("SV3BIS", 16));
  run("CTRAJ_GROUP='ABCDEFGHIJKLMNOPQRST'");
  EXPECT_EQ(modd_traj3d::CTRAJ_GROUP, "ABCDEFGHIJKLMNOP");
}

TEST_F(Cascade, TitlesAndTheDefaultSwitch) {
  modd_tit::LTITDEF = true;
  run("LTITDEF=F CTITB1='Essai 1'");
  EXPECT_FALSE(modd_tit::LTITDEF);
  EXPECT_EQ(modd_tit::CTITB1, fit("Essai 1", 100));
  run("CTITT2='Run A' UM_K_2");
  EXPECT_EQ(modd_tit::CTITT2, fit("Run A", 100));
  // Turning the default titles on again also wipes the user's: CTITB1, set to Essai 1 above, must
  // read DEFAULT.
  run("LTITDEF=T");
  EXPECT_TRUE(modd_tit::LTITDEF);
  EXPECT_EQ(modd_tit::CTITB1, fit("DEFAULT", 100));
  EXPECT_EQ(modd_tit::CTITVAR3, fit("DEFAULT", 40));
}

TEST_F(Cascade, FormatsAndSegments) {
  modd_resolvcar::NVERBIA = 0;
  run("CFMTAXEY='(e9.2)'");
  EXPECT_EQ(modd_resolvcar::CFMTAXEY, fit("(e9.2)", 10));
  run("XSEGM=45.,5.,46.,6.,9999.");
  // The list holds the pairs (45, 5) and (46, 6), ended by 9999. The second pair stands in row 3,
  // one further than its rank, so its second coordinate, 6, is at (3, 2).
  EXPECT_EQ(modd_resolvcar::NSEGMS(2), 1);
  EXPECT_EQ(modd_resolvcar::XSEGMS(3, 2), 6.f);
}

TEST_F(Cascade, AMaskAtTheTopLevelIsAskedAtLevelTwo) {
  // The request names no level, so _K_2 is appended after its final underscore, which gives the
  // double underscore in the expected text. A request with its own level, as _K_3 below, is left
  // as typed.
  auto out = run("UM_MSKTOP_");
  EXPECT_TRUE(has(out, "  **zephlot . directive generee volontairement :UM_MSKTOP__K_2"));
  EXPECT_TRUE(has(out, " ****ZEPHLOT AV EXTRACT_AND_OPEN_FILES UM_MSKTOP__K_2"));
  out = run("UM_MSKTOP__K_3");
  EXPECT_FALSE(has(out, "generee volontairement"));
  EXPECT_TRUE(has(out, " ****ZEPHLOT AV EXTRACT_AND_OPEN_FILES UM_MSKTOP__K_3"));
  // A full buffer: the level token is cut at 2400 characters.
  run(std::string(2396, 'A') + "_MSKTOP_");
  EXPECT_EQ(directive.size(), 2400u);
}

TEST_F(Cascade, TheMetafileIsSwitchedOnlyWhenItCanBe) {
  // With traces on, the switches would print their own lines as well, and the checks for one
  // message or for no output would fail.
  modd_resolvcar::NVERBIA = 0;
  auto out = run("NOSAV");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("pas encore ouvert"), std::string::npos) << out[0];
  out = run("SAV");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("pas encore ouvert"), std::string::npos) << out[0];

  c_opngks();  // the metafile, workstation 1, open and active
  ASSERT_EQ(zephlot::gks::active_workstation_count(), 1);
  // From here the order matters: each switch is asked twice, under its short and long names. The
  // first call changes the count of active workstations silently (1 to 0, then 0 to 1); the second
  // finds nothing to change and only prints its message.
  EXPECT_TRUE(run("NOSAV").empty());
  EXPECT_EQ(zephlot::gks::active_workstation_count(), 0);
  out = run("NOSAVE");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("deja arrete"), std::string::npos) << out[0];
  EXPECT_TRUE(run("SAVE").empty());
  EXPECT_EQ(zephlot::gks::active_workstation_count(), 1);
  out = run("SAV");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("deja en cours"), std::string::npos) << out[0];
  EXPECT_EQ(zephlot::gks::active_workstation_count(), 1);
  // The open metafile is state of the whole process, not of the fixture, so it is closed here
  // before another test runs.
  c_clsgks();
}

}  // namespace
