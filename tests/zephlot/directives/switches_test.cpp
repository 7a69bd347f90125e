// The axis division counts, the label dialogues, the second block of
// switches and the 3-D computations, through the interpreter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "tests/zephlot/directives/interpret.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/directives/caresolv.hpp"
#include "zephlot/main/install_program_routines.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_rsisocol.hpp"
#include "zephlot/records/modd_traj3d.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace {
namespace ax = modd_ctl_axes_and_styl;
namespace rc = modd_resolvcar;
namespace nc = modn_ncar;
namespace ha = modd_hach;
namespace m3 = modd_mask3d;
namespace tj = modd_traj3d;

using directives_test::interpret;

using support::free_form;
using Lines = std::vector<std::string>;


// An echo carries the whole text of the line up to the switch's own equals sign, not the keyword
// alone. For "LINDSP=T LMASK3D=T" the second echo therefore reads "LINDSP=T LMASK3D FOURNI" and
// then the value, so BEFORE_EQUAL must include whatever precedes the keyword.
std::string echo(const std::string &before_equal, bool v) { return free_form({before_equal, " FOURNI ", v}); }
// A fixed message goes through free_form as a single item, so any spacing free_form adds need not
// be written into the literals below.
std::string line(const std::string &text) { return free_form({text}); }

// ---- Axis division counts and the first switches.

TEST(AxisDivisionCounts, StoredAndEchoedInHandlerOrderUnlessGivenWithoutDigits) {
  // VARIABLE points at the global that LINE is expected to store into. OUT is the complete output,
  // in order, so an extra echo fails the case as surely as an absent one.
  struct Case {
    std::string line;
    Lines out;
    int *variable;
    int value;
  };
  const std::string no_value = line(" ABSENCE DE VALEUR. VERIFIEZ ET RENTREZ LA A NOUVEAU ");
  // An entry without digits prints the message in place of its echo, and its variable is expected
  // to read 999999999 afterwards. The line with three counts gives them in the reverse of the
  // order in which they are echoed.
  const std::vector<Case> cases = {
      {"NCHITVYMJ=7", {free_form({" NCHITVYMJ FOURNI ", 7})}, &ax::NCHITVYMJ, 7},
      {"NCVITVXMJ=", {no_value}, &ax::NCVITVXMJ, 999999999},
      // Kind after kind, X before Y, major before minor, whatever the line.
      {"NMASKITVYMN=3 NPVITVYMJ=2 NFT1ITVXMJ=9",
       {free_form({" NFT1ITVXMJ FOURNI ", 9}), free_form({" NPVITVYMJ FOURNI ", 2}),
        free_form({" NMASKITVYMN FOURNI ", 3})},
       &ax::NMASKITVYMN, 3},
      {"NCHPCITVXMN=4", {free_form({" NCHPCITVXMN FOURNI ", 4})}, &ax::NCHPCITVXMN, 4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(interpret(c.line), c.out);
    EXPECT_EQ(*c.variable, c.value);
  }
  // The pointer in the three-count case covers NMASKITVYMN alone. The two other counts of that
  // line are checked here, which works because the case after it gives neither of them.
  EXPECT_EQ(ax::NFT1ITVXMJ, 9);
  EXPECT_EQ(ax::NPVITVYMJ, 2);
}

TEST(FirstSwitches, SectionEndPointFormsInTheOrderOfTheLineAndOnLaterLines) {
  namespace cv = modd_defcv;
  // The flags persist from one directive to the next, so the three calls form a chain and cannot
  // be reordered. The first leaves the LL form chosen with CC on, the second goes back to the
  // plain form and drops LL but keeps CC, and the third turns all four off.
  interpret("LDEFCV2=T LDEFCV2LL=T");
  EXPECT_TRUE(cv::LDEFCV2LL);
  EXPECT_FALSE(cv::LDEFCV2);
  EXPECT_FALSE(cv::LDEFCV2IND);
  EXPECT_TRUE(cv::LDEFCV2CC);
  interpret("LDEFCV2=T");
  EXPECT_TRUE(cv::LDEFCV2CC);
  EXPECT_FALSE(cv::LDEFCV2LL);
  interpret("LDEFCV2=F");
  EXPECT_FALSE(cv::LDEFCV2 || cv::LDEFCV2LL || cv::LDEFCV2IND || cv::LDEFCV2CC);
}

TEST(FirstSwitches, PatchKeepsTheProcessTokenInTheGroupName) {
  interpret("LPATCH=T");
  // The names are blanked first so that one left by an earlier directive cannot satisfy the
  // comparison. LPATCH was given on its own directive and still holds for the next, where "_P_1"
  // stays in the name while "_K_2" does not.
  rc::CGROUPS.fill(std::string(16, ' '));
  interpret("GR_P_1_K_2");
  EXPECT_EQ(support::trim_right(rc::CGROUPS(1)), "GR_P_1");
}

// ---- The switches before and after the 3-D computations.

struct Switch {
  // KEYWORD is spelled as in a directive. VARIABLE points at the global itself, so a test can
  // clear and read back the whole block without naming each switch.
  const char *keyword;
  bool *variable;
};

// Every plain switch of the block, in handler order.
std::vector<Switch> plain_switches() {
  namespace rs = modd_rsisocol;
  // The order matters to the tests too: the variables found set are collected in list order, so
  // LCOLINE has to stay before LCOLINESEL and LTABCOLDEF before LTABCOLDEF2 for the expected pairs
  // to match.
  return {
      {"LINDSP", &rc::LINDSP}, {"LINDAX", &ax::LINDAX}, {"LCHREEL", &rc::LCHREEL}, {"LOGNEP", &rc::LOGNEP},
      {"LCOLISONE", &rs::LCOLISONE}, {"LCOLRSONE", &rs::LCOLRSONE}, {"LCOLRS1ONE", &rs::LCOLRS1ONE},
      {"LCOLINE", &nc::LCOLINE}, {"L24H", &rc::L24H}, {"LCONT", &rc::LCONT}, {"L2CONT", &rc::L2CONT},
      {"LRELIEF", &rc::LRELIEF}, {"LCONV2XY", &rc::LCONV2XY}, {"LCONVG2MASS", &rc::LCONVG2MASS},
      {"LCOLZERO", &rc::LCOLZERO}, {"L3D", &modn_para::L3D}, {"LMARKER", &m3::LMARKER}, {"LSPOT", &nc::LSPOT},
      {"LHEURX", &rc::LHEURX}, {"LMYHEURX", &rc::LMYHEURX}, {"LNOUVRS", &rc::LNOUVRS}, {"LHACH1", &ha::LHACH1},
      {"LHACH2", &ha::LHACH2}, {"LHACH3", &ha::LHACH3}, {"LHACH4", &ha::LHACH4}, {"LHACHSEL", &ha::LHACHSEL},
      {"LGREY", &ha::LGREY}, {"LPRDAT", &rc::LPRDAT}, {"LPRINT", &rc::LPRINT}, {"LPRINTXY", &rc::LPRINTXY},
      {"LPOINTG", &rc::LPOINTG}, {"LXYO", &rc::LXYO}, {"L2DBX", &rc::L2DBX}, {"L2DBY", &rc::L2DBY},
      {"LCOLUSER", &rc::LCOLUSER}, {"LTIMEUSER", &rc::LTIMEUSER}, {"LCOLUSERUV", &modd_pvt::LCOLUSERUV},
      {"LVECTMNMX", &nc::LVECTMNMX}, {"LISOWHI", &nc::LISOWHI}, {"LISOWHI2", &rc::LISOWHI2},
      {"LISOWHI3", &rc::LISOWHI3}, {"LCOLBR", &nc::LCOLBR}, {"LINVWB", &rc::LINVWB}, {"LINVPTIR", &rc::LINVPTIR},
      {"LDOMAIN", &rc::LDOMAIN}, {"LGEOG", &ax::LGEOG}, {"LBLFT1SUP", &rc::LBLFT1SUP}, {"LXYZ00", &m3::LXYZ00},
      {"LFT1LUSER", &rc::LFT1LUSER}, {"LFT3C", &rc::LFT3C}, {"LFT4C", &rc::LFT4C}, {"LFTCLIP", &rc::LFTCLIP},
      {"LFT1STYLUSER", &ax::LFT1STYLUSER}, {"LFTSTYLUSER", &ax::LFTSTYLUSER}, {"LCOLAREASEL", &nc::LCOLAREASEL},
      {"LCOLINESEL", &nc::LCOLINESEL}, {"LTABCOLDEF", &nc::LTABCOLDEF}, {"LTABCOLDEF2", &rc::LTABCOLDEF2},
      {"LMNMXUSER", &rc::LMNMXUSER}, {"LMNMXLOC", &rc::LMNMXLOC}, {"LULMVTMOLD", &rc::LULMVTMOLD},
      {"LVPTUSER", &nc::LVPTUSER}, {"LVPTVUSER", &nc::LVPTVUSER}, {"LVPTPVUSER", &nc::LVPTPVUSER},
      {"LVPTXYUSER", &nc::LVPTXYUSER}, {"LFACTIMP", &rc::LFACTIMP}, {"LFACTAXEX", &rc::LFACTAXEX},
      {"LFACTAXEY", &rc::LFACTAXEY}, {"LAXEXUSER", &rc::LAXEXUSER}, {"LAXEYUSER", &rc::LAXEYUSER},
      {"LFMTAXEX", &rc::LFMTAXEX}, {"LFMTRTRAJ", &rc::LFMTRTRAJ}, {"LFMTAXEY", &rc::LFMTAXEY},
  };
}

TEST(Switches, EachKeywordSetsItsOwnVariableOnly) {
  const auto all = plain_switches();
  // The sum pins the list at 73 entries, so one dropped or added by accident shows up here. A new
  // switch needs both its entry and this count.
  EXPECT_EQ(all.size(), 49u + 24u);
  for (const Switch &s : all) {
    SCOPED_TRACE(s.keyword);
    // The switches are globals that keep their values between directives. Without this clearing,
    // SET would also hold the switches of the previous turns.
    for (const Switch &o : all) *o.variable = false;
    const std::string key = s.keyword;
    const Lines out = interpret(key + "=T");
    // Reading back the whole block, not just the switch given, catches a keyword that is taken for
    // another one contained in it: "LISOWHI2=T" contains LISOWHI but must leave LISOWHI off.
    std::vector<std::string> set;
    for (const Switch &o : all)
      if (*o.variable) set.push_back(o.keyword);
    if (key == "LCOLINESEL") {
      // "LCOLINE" is found inside it and reads its value.
      EXPECT_EQ(set, (std::vector<std::string>{"LCOLINE", "LCOLINESEL"}));
      // Both echoes are the same text because each one shows what stands before the equals sign,
      // which is "LCOLINESEL" for the contained keyword as well.
      EXPECT_EQ(out, (Lines{echo(key, true), echo(key, true)}));
    } else if (key == "LFMTAXEX" || key == "LFMTAXEY") {
      // Without a format of the user's the axes keep their own until one
      // is given, as said.
      EXPECT_EQ(set, std::vector<std::string>{key});
      // Character 7, counted from 0, is the axis letter: "LFMTAXEX" gives "X" and so the format
      // name "CFMTAXEX", and "LFMTAXEY" gives "CFMTAXEY".
      const std::string format = "CFMTAXE" + key.substr(7);
      EXPECT_EQ(out, (Lines{echo(key, true), line(" " + key + "=T sans format " + format +
                                                  " : les etiquettes gardent leur format par defaut tant que " +
                                                  format + " n'en donne pas un")}));
    } else if (key == "LTABCOLDEF2") {
      // The scan sets LTABCOLDEF as soon as LTABCOLDEF2 is given.
      EXPECT_EQ(set, (std::vector<std::string>{"LTABCOLDEF", "LTABCOLDEF2"}));
      // LTABCOLDEF is turned on silently: two variables change but a single echo is printed.
      EXPECT_EQ(out, Lines{echo(key, true)});
    } else {
      EXPECT_EQ(set, std::vector<std::string>{key});
      EXPECT_EQ(out, Lines{echo(key, true)});
    }
  }
}

TEST(Switches, RunInHandlerOrder) {
  const Lines out = interpret("LFMTAXEY=F LCOLINESEL=T LINDSP=T");
  // The line is written in the reverse of handler order, so LINDSP is echoed first with the two
  // earlier settings in its text. The two equal lines in the middle come from LCOLINE, found
  // inside LCOLINESEL, and then from LCOLINESEL itself. LFMTAXEY comes last and, being off, prints
  // no remark about a format.
  EXPECT_EQ(out, (Lines{echo("LFMTAXEY=F LCOLINESEL=T LINDSP", true), echo("LFMTAXEY=F LCOLINESEL", true), echo("LFMTAXEY=F LCOLINESEL", true),
                        echo("LFMTAXEY", false)}));
  EXPECT_TRUE(nc::LCOLINE);
  EXPECT_TRUE(nc::LCOLINESEL);
}

TEST(Switches, DefaultTableSwitchGivenWithTheSecondTable) {
  // Starting from true makes the first check meaningful: the false can only come from the explicit
  // LTABCOLDEF=F, which wins over the setting implied by LTABCOLDEF2=T. The second directive gives
  // LTABCOLDEF2 alone, and the implied setting turns LTABCOLDEF on again.
  nc::LTABCOLDEF = true;
  interpret("LTABCOLDEF=F LTABCOLDEF2=T");
  EXPECT_FALSE(nc::LTABCOLDEF);
  EXPECT_TRUE(rc::LTABCOLDEF2);
  interpret("LTABCOLDEF2=T");
  EXPECT_TRUE(nc::LTABCOLDEF);
}

// ---- 3-D computations.

class Computations : public ::testing::Test {
 protected:
  // These records are globals that outlive a test. With every bound at 0 the box counts as not
  // given, so a test starts where a mask is refused and calls valid_box when the computation must
  // run. NPART and the computation switches are not reset here: the tests that need NPART set it
  // themselves, and the switches are expected to be cleared by the interpreter.
  void SetUp() override {
    m3::XXL = m3::XXH = m3::XYL = m3::XYH = m3::XZL = m3::XZH = 0.f;
    tj::XXPART.fill(0.f);
    modd_alloc_fordiachro::LPBREAD = false;
    zephlot::install_program_routines();
  }
  // Sets the upper bounds alone and relies on SetUp having put the lower ones at 0, which makes a
  // box of 5000 by 5000 by 3000 metres.
  static void valid_box() {
    m3::XXH = 5000.f;
    m3::XYH = 5000.f;
    m3::XZH = 3000.f;
  }
  // Covers the four mask switches. LFLUX3D and LTRAJ3D are computation switches too, but the tests
  // check them apart.
  static bool any_mask_switch() {
    return m3::LMASK3D || m3::LMASK3D_XY || m3::LMASK3D_XZ || m3::LMASK3D_YZ;
  }
};

// The refusal of a mask when no box was given. The plane switches add a reset line after it, while
// LMASK3D is cleared without one.
const Lines kNoBox = {line(" Definissez une fenetre (en metres) dans XXL= XXH= XYL= XYH= XZL= XZH="),
                      line(" Et rentrez a nouveau votre directive ")};
// The refusal shared by LFLUX3D and LTRAJ3D when there is no usable start position. Each adds its
// own reset line after these five.
const Lines kNoStart = {line(" Definissez d abord les positions initiales de vos particules"),
                        line(" par des tableaux XXPART= ....,9999. "), line("                  XYPART= ....,9999. "),
                        line(" et               XZPART= ....,9999. "), line(" Et rentrez a nouveau votre directive ")};
// Printed by the mask computation itself when it lacks its variables. Seeing it in an output
// therefore shows that the box was accepted and the computation was reached.
const std::string kMaskStub = line(" Absence de variable LGXM, SVM001, LGXT ou SVT001 .. Operation impossible");

// Concatenates the parts in the order given. An inner brace list becomes a Lines of its own, so a
// case can mix single echoes with shared blocks such as kNoBox.
Lines joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines &p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST_F(Computations, RefusalsDropTheRestOfTheLineAndClearTheirSwitches) {
  struct Case {
    std::string line;
    // The first X start position, which also decides NPART in the loop: 0 stands for no particle
    // at all, while -999 gives one particle whose position must still be refused.
    float first_start;
    Lines out;
  };
  const std::vector<Case> cases = {
      {"LINDSP=T LMASK3D=T LFT3C=T GRP_K_2", 0.f, joined({{echo("LINDSP", true), echo("LINDSP=T LMASK3D", true)}, kNoBox})},
      {"LMASK3D_XZ=T LFT3C=T GRP_K_2", 0.f,
       joined({{echo("LMASK3D_XZ", true)}, kNoBox, {line(" LMASK3D_XZ remis a .FALSE. ")}})},
      {"LMASK3D_XY=T LMASK3D_YZ=T LFT3C=T", 0.f,
       joined({{echo("LMASK3D_XY", true), echo("LMASK3D_XY=T LMASK3D_YZ", true)}, kNoBox,
               {line(" LMASK3D_XY remis a .FALSE. "), line(" LMASK3D_YZ remis a .FALSE. ")}})},
      {"LFLUX3D=T LFT3C=T GRP_K_2", -999.f,
       joined({{echo("LFLUX3D", true)}, kNoStart, {line(" LFLUX3D remis a .FALSE. ")}})},
      {"LTRAJ3D=T LFT3C=T GRP_K_2", -999.f,
       joined({{echo("LTRAJ3D", true)}, kNoStart, {line(" LTRAJ3D remis a .FALSE. ")}})},
      // No start position given yet: refused the same way, nothing
      // computed.
      {"LFLUX3D=T LFT3C=T GRP_K_2", 0.f,
       joined({{echo("LFLUX3D", true)}, kNoStart, {line(" LFLUX3D remis a .FALSE. ")}})},
      {"LTRAJ3D=T LFT3C=T GRP_K_2", 0.f,
       joined({{echo("LTRAJ3D", true)}, kNoStart, {line(" LTRAJ3D remis a .FALSE. ")}})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    // Cleared on each turn because the last directive of the previous turn sets it. Otherwise the
    // check that LFT3C=T was dropped from the refused line would fail.
    rc::LFT3C = false;
    tj::NPART = c.first_start == 0.f ? 0 : 1;
    tj::XXPART(1) = c.first_start;
    EXPECT_EQ(interpret(c.line), c.out);
    EXPECT_FALSE(any_mask_switch());
    EXPECT_FALSE(tj::LFLUX3D || tj::LTRAJ3D);
    EXPECT_FALSE(rc::LFT3C);  // later settings dropped
    // No request was recorded, so the GRP_K_2 at the end of a refused line was dropped along with
    // the settings. LPBREAD stays false as well, unlike after an unusable answer in a label
    // dialogue.
    EXPECT_EQ(rc::NSUPERDIA, 0);
    EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
    // The next directive is not refused in turn.
    EXPECT_EQ(interpret("LFT3C=T"), Lines{echo("LFT3C", true)});
  }
}

TEST_F(Computations, TheBoxOnTheSameLineIsStoredTooLate) {
  // The test for a box sees the bounds as they were before this directive, here the zeros from
  // SetUp. The box has to be given on an earlier directive than the computation, and storing the
  // bounds sooner in the interpreter would change this expected output.
  EXPECT_EQ(interpret("XXL=0. XXH=5000. XYL=0. XYH=5000. XZL=0. XZH=3000. LMASK3D=T"),
            joined({{echo("XXL=0. XXH=5000. XYL=0. XYH=5000. XZL=0. XZH=3000. LMASK3D", true)}, kNoBox}));
  EXPECT_FALSE(any_mask_switch());
}

// A computation that fails has said why; its switch is reset with the
// lines of a computation drawn, and the line goes on.
TEST_F(Computations, AFailedComputationResetsItsSwitchAsADrawnOneAndTheLineGoesOn) {
  valid_box();
  // SetUp left XXPART at 0, and with NPART at 1 that is an acceptable start. It is the count, not
  // the value 0, that tells a position given from none.
  tj::NPART = 1;  // a start point
  struct Case {
    std::string line;
    Lines out;
  };
  // Each case shows the echo, the reason for the failure, the reset lines and then the echo of
  // LFT3C, which proves that the line went on. LTRAJ_GROUP is echoed before LTRAJ3D although it
  // stands after it, since handler order decides. The count of 0 in the flux message is
  // right-aligned in a fixed width, so its blanks are significant.
  const std::vector<Case> cases = {
      {"LMASK3D=T LFT3C=T",
       {echo("LMASK3D", true), kMaskStub, line(" LMASK3D remis a .FALSE. Pour une nouvelle visualisation du masque"),
        line(" Rentrez a nouveau la directive LMASK3D=T . "), echo("LMASK3D=T LFT3C", true)}},
      {"LFLUX3D=T LFT3C=T",
       {echo("LFLUX3D", true), line(" Vous voulez tracer des lignes de flux stationnaires:"),
        line("il ne faut utiliser qu un seul fichier pour l instant et non            0"),
        line(" LFLUX3D remis a .FALSE. Pour une nouvelle visualisation "), line(" de lignes de flux"),
        line(" Rentrez a nouveau la directive LFLUX3D=T . "), echo("LFLUX3D=T LFT3C", true)}},
      {"LTRAJ3D=T LTRAJ_GROUP=T LFT3C=T",
       {echo("LTRAJ3D=T LTRAJ_GROUP", true), echo("LTRAJ3D", true),
        line(" Aucun fichier attache : pas de retro-trajectoire (attachez les fichiers par _FILE1_ ...)"),
        line(" LTRAJ3D remis a .FALSE. Pour une nouvelle visualisation "), line(" de particules"),
        line(" Rentrez a nouveau la directive LTRAJ3D=T . "), echo("LTRAJ3D=T LTRAJ_GROUP=T LFT3C", true)}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    // Starts false so that the true expected below comes from this line, the opposite of what a
    // refused line leaves.
    rc::LFT3C = false;
    EXPECT_EQ(interpret(c.line), c.out);
    EXPECT_FALSE(any_mask_switch());
    EXPECT_FALSE(tj::LFLUX3D || tj::LTRAJ3D);
    EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
    EXPECT_TRUE(rc::LFT3C);
  }
  // LTRAJ_GROUP is a setting and not a computation to run, so it stays on after LTRAJ3D has been
  // reset.
  EXPECT_TRUE(tj::LTRAJ_GROUP);
}

TEST_F(Computations, PlaneSwitchesAreClearedOnePerDirective) {
  valid_box();
  // Both planes are switched on, but one directive runs one computation and clears one switch, XY
  // before YZ. The YZ switch is left pending and is consumed by the next directive, which gives
  // nothing but a group. The third directive finds nothing pending and prints nothing.
  EXPECT_EQ(interpret("LMASK3D_XY=T LMASK3D_YZ=T"),
            (Lines{echo("LMASK3D_XY", true), echo("LMASK3D_XY=T LMASK3D_YZ", true), kMaskStub,
                   line(" LMASK3D_XY remis a .FALSE. ")}));
  EXPECT_FALSE(m3::LMASK3D_XY);
  EXPECT_TRUE(m3::LMASK3D_YZ);
  // The test runs on every directive, whatever it gives.
  EXPECT_EQ(interpret("GRP_K_2"), (Lines{kMaskStub, line(" LMASK3D_YZ remis a .FALSE. ")}));
  EXPECT_FALSE(any_mask_switch());
  EXPECT_EQ(interpret("GRP_K_2"), Lines{});
}

// ---- Label dialogues.

class Dialogue : public fixtures::ScratchDirTest {
 protected:
  // The unit on which the journal is opened. Storing it in rc::NDIR is what makes the dialogues
  // write their answers there.
  static constexpr int kUnit = 43;
  void SetUp() override {
    // The base SetUp comes before the open because journal.txt is a relative name and belongs in
    // the scratch directory.
    fixtures::ScratchDirTest::SetUp();
    ASSERT_EQ(support::units::open_text(kUnit, "journal.txt", "REPLACE"), 0);
    rc::NDIR = kUnit;
    modd_alloc_fordiachro::LPBREAD = false;
    // The end of the answers must not go on at a terminal.
    ::unsetenv("VARTTY");
  }
  void TearDown() override {
    // NDIR is withdrawn before its unit is closed, so nothing is journaled to a closed unit. The
    // directive input goes back to std::cin because input_ dies with the fixture and must not stay
    // in use after it.
    rc::NDIR = -1;
    support::units::close(kUnit);
    zephlot::directive_input().reset(std::cin);
    fixtures::ScratchDirTest::TearDown();
  }
  // Interprets LINE with ANSWERS as the input that follows it; returns
  // what is printed.
  Lines answer(const std::string &directive, const std::string &answers) {
    // Replacing the text does not reset the stream state, so clear() is needed once an earlier
    // call has read to the end. Both come before the stream is handed to the directive input, and
    // the directive itself is passed as an argument, leaving the stream to the answers.
    input_.str(answers);
    input_.clear();
    zephlot::directive_input().reset(input_);
    return interpret(directive);
  }
  // The rest of the input, unread.
  std::string unread() {
    // Reading consumes the rest, so a second call returns an empty string. Each line gets its
    // newline back, which lets the result be compared with the answers as written.
    std::string rest, l;
    while (zephlot::directive_input().read_line(l)) rest += l + "\n";
    return rest;
  }
  Lines journal() {
    // Lines still buffered on the unit would not be in the file yet, hence the flush. The result
    // is the whole journal since SetUp, so tests that loop note its length first and compare the
    // tail.
    support::units::flush(kUnit);
    return fixtures::lines_of(fixtures::slurp("journal.txt"));
  }
  std::istringstream input_;
};

std::vector<int> values(const support::FArray<int, 1> &list) { return std::vector<int>(list.begin(), list.end()); }

// The question holds the single Latin-1 byte for an accented a. The blank after the escape also
// ends it: a hexadecimal digit placed directly there would be read as part of the code.
const std::string kHowMany = line("Indiquez le nombre de isolignes \xE0 labeller");
std::string which(int n) { return free_form({"Indiquez les ", n, " valeurs"}); }

TEST_F(Dialogue, AsksForTheCountAndTheValuesAndJournalsBoth) {
  // LIST serves twice: its values are the ones expected in the record, and its size is the count
  // expected in NLBL2 and in the second question.
  struct Case {
    std::string answers;
    std::vector<int> list;
    Lines journal;
  };
  // In the last case "3*7 12345" is a repeat count: three values of 7 and one more make up the 4
  // announced. The journal receives the values rather than the typed text, so commas and repeats
  // are written out and the ignored 99 and 77 are absent.
  const std::vector<Case> cases = {
      {"3\n10 20 30\n", {10, 20, 30}, {"  3", "10  20  30"}},
      {"3\n10,20,30\n", {10, 20, 30}, {"  3", "10  20  30"}},
      // Over several lines, blank lines skipped, what follows the values ignored.
      {"\n2 99\n\n15\n-5 77\n", {15, -5}, {"  2", "15  -5"}},
      {"4\n3*7 12345\n", {7, 7, 7, 12345}, {"  4", "7 7 7 12345"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.answers);
    const std::size_t before = journal().size();
    // The extra NEXT line stands for the following directive. Finding it still unread afterwards
    // shows that the dialogue took its own answers and no more.
    const Lines out = answer("LBLUSER2=T", c.answers + "NEXT\n");
    EXPECT_EQ(out, (Lines{echo("LBLUSER2", true), kHowMany, which(static_cast<int>(c.list.size()))}));
    EXPECT_EQ(ha::NLBL2, static_cast<int>(c.list.size()));
    EXPECT_EQ(values(ha::XLBLUSER2), c.list);
    EXPECT_TRUE(ha::LBLUSER2);
    EXPECT_EQ(unread(), "NEXT\n");
    const Lines j = journal();
    EXPECT_EQ(Lines(j.begin() + static_cast<long>(before), j.end()), c.journal);
  }
  // Switched off: no question, the list is kept.
  EXPECT_EQ(answer("LBLUSER2=F", "1\n5\n"), Lines{echo("LBLUSER2", false)});
  EXPECT_EQ(values(ha::XLBLUSER2), (std::vector<int>{7, 7, 7, 12345}));
  EXPECT_EQ(unread(), "1\n5\n");
}

TEST_F(Dialogue, SeveralSwitchesAskInListOrderAndAZeroCountGivesAnEmptyList) {
  // LBLUSER1 is asked first although it is written last, so it takes "1" and "50" and LBLUSER3
  // takes "0". With a count of 0 the question for the values is still asked: the blank line is
  // read as its answer and journaled as an empty line, whereas a blank line before a value that is
  // needed is skipped.
  const Lines out = answer("LBLUSER3=T LBLUSER1=T", "1\n50\n0\n\n");
  EXPECT_EQ(out, (Lines{echo("LBLUSER3=T LBLUSER1", true), kHowMany, which(1), echo("LBLUSER3", true), kHowMany,
                        which(0)}));
  EXPECT_EQ(values(ha::XLBLUSER1), std::vector<int>{50});
  EXPECT_EQ(ha::NLBL3, 0);
  // An empty list is allocated with size 0, which differs from a list that was never given.
  EXPECT_TRUE(ha::XLBLUSER3.allocated());
  EXPECT_EQ(ha::XLBLUSER3.size(), 0u);
  EXPECT_EQ(journal(), (Lines{"  1", "50", "  0", ""}));
  EXPECT_EQ(unread(), "");

  // A negative count, like 0, gives an empty list.
  answer("LBLUSER2=T", "-2\n\n");
  // The count is stored as typed, so NLBL2 can be negative while the list has size 0. Code that
  // walks the list must not take the count for its size.
  EXPECT_EQ(ha::NLBL2, -2);
  EXPECT_TRUE(ha::XLBLUSER2.allocated());
  EXPECT_EQ(ha::XLBLUSER2.size(), 0u);
  EXPECT_EQ(unread(), "");
}

TEST_F(Dialogue, AnUnusableAnswerDropsTheDirectiveAndKeepsTheList) {
  struct Case {
    std::string answers;
    std::string message;
    Lines journal;
    std::string rest = "NEXT\n";  // the input left to the directives
  };
  // A line that starts with a word is left in the input and not journaled. The others are taken as
  // answers, journaled and then refused, "-abc" included because of its sign. The slash ends "20
  // /" with two of the three values read, and the empty place in "10,,30" counts as a value not
  // given.
  const std::vector<Case> cases = {
      // A word is no answer: it is read as the next directive.
      {"abc\n", free_form({" *PB pas de reponse a la question de ", "LBLUSER4"}), {}, "abc\nNEXT\n"},
      {"3\nNIINF=2\n", free_form({" *PB pas de reponse a la question de ", "LBLUSER4"}), {"  3"}, "NIINF=2\nNEXT\n"},
      {"-abc\n", free_form({" *PB reponse non entiere : ", "-abc"}), {"-abc"}},
      {"2.5\n", free_form({" *PB reponse non entiere : ", "2.5"}), {"2.5"}},
      {"301\n", free_form({" *PB plus de ", 300, " isolignes a labeller : ", 301}), {"301"}},
      {"3\n10 x 30\n", free_form({" *PB reponse non entiere : ", "x"}), {"  3", "10 x 30"}},
      {"3\n10\n20 /\n", free_form({" *PB valeurs manquantes dans la reponse : ", "20 /"}), {"  3", "10", "20 /"}},
      {"3\n10,,30\n", free_form({" *PB valeurs manquantes dans la reponse : ", "10,,30"}), {"  3", "10,,30"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.answers);
    // A valid dialogue first stores a known list of two values. Without it, the checks that a
    // refusal keeps the old count and list would prove nothing.
    answer("LBLUSER4=T", "2\n1 2\n");
    ASSERT_EQ(values(ha::XLBLUSER4), (std::vector<int>{1, 2}));
    const std::size_t before = journal().size();
    rc::LFT3C = false;
    const Lines out = answer("LBLUSER4=T LFT3C=T GRP_K_2", c.answers + "NEXT\n");
    ASSERT_GE(out.size(), 2u);
    // The lines are counted from the end because the number before them varies: a bad count is
    // refused after one question, bad values after two.
    EXPECT_EQ(out[out.size() - 2], c.message);
    EXPECT_EQ(out.back(), line(" LBLUSER4 remis a .FALSE. ; liste inchangee ; directive ignoree"));
    EXPECT_FALSE(ha::LBLUSER4);
    EXPECT_EQ(ha::NLBL4, 2);
    EXPECT_EQ(values(ha::XLBLUSER4), (std::vector<int>{1, 2}));
    EXPECT_FALSE(rc::LFT3C);
    EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
    EXPECT_EQ(rc::NSUPERDIA, 0);
    // Lowered by hand because the refusal raised it and SetUp does not run between the cases of a
    // loop.
    modd_alloc_fordiachro::LPBREAD = false;
    EXPECT_EQ(unread(), c.rest);
    const Lines j = journal();
    EXPECT_EQ(Lines(j.begin() + static_cast<long>(before), j.end()), c.journal);
  }
}

TEST_F(Dialogue, TheEndOfInputDuringAQuestionEndsTheDialogue) {
  for (const std::string answers : {"", "2\n5\n"}) {
    SCOPED_TRACE(answers);
    // The lists are globals, so an earlier test may or may not have allocated this one. The state
    // is noted beforehand and compared instead of being assumed. The first input ends before the
    // count, the second after one of two values.
    const bool allocated = ha::XLBLUSER1.allocated();
    const Lines out = answer("LBLUSER1=T LFT3C=T", answers);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2], free_form({" *PB fin des entrees pendant la question de ", "LBLUSER1"}));
    EXPECT_FALSE(ha::LBLUSER1);
    EXPECT_EQ(ha::XLBLUSER1.allocated(), allocated);
    EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
    modd_alloc_fordiachro::LPBREAD = false;
  }
}

}  // namespace
