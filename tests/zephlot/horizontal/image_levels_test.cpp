// Contour levels of the horizontal image: each level mode, the terminal
// dialogue of mode 2 with its journal, the limits of the tables and of the
// package, the labelled levels, dash patterns and label form.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/zephlot/horizontal/image_fixture.hpp"
#include "zephlot/records/modd_hach.hpp"

namespace {

using image_test::Field;
using image_test::ImageTest;
namespace rc = modd_resolvcar;

// Reads the record of the latest draw, so check values before drawing again: after a second draw()
// the same call describes the second picture.
const zephlot::ImageRecord &drawn() { return zephlot::last_image(); }

std::vector<float> expected(std::initializer_list<float> v) { return v; }

// The size check comes first because a failed ASSERT leaves this helper at once, before the loop
// could index past the shorter list. It leaves only the helper: the calling test runs on.
void expect_levels(const std::vector<float> &got, const std::vector<float> &want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k) EXPECT_FLOAT_EQ(got[k], want[k]) << "level " << k + 1;
}

// ---- Mode 1: minimum, maximum and interval.

struct StepCase {
  const char *name;
  float min, max, step;
  std::vector<float> levels;
};

// The range 1 to 8 by 3 stops at 7, since 10 would pass the maximum. Equal bounds are the one case
// here where an interval of zero is accepted: the mode stays 1 and the single level is 5.
TEST_F(ImageTest, ModeOneStepsFromTheMinimumToTheMaximum) {
  const StepCase cases[] = {
      {"0..10 by 2", 0.f, 10.f, 2.f, {0.f, 2.f, 4.f, 6.f, 8.f, 10.f}},
      // Computed from the first level: the fourth is exactly 0.
      {"-0.3..0.3 by 0.1", -0.3f, 0.3f, 0.1f, {-0.3f, -0.2f, -0.1f, 0.f, 0.1f, 0.2f, 0.3f}},
      {"range off the step", 1.f, 8.f, 3.f, {1.f, 4.f, 7.f}},
      // The last level is tested in single precision: 10 x 0.1 is 1.
      {"0..1 by 0.1", 0.f, 1.f, 0.1f, {0.f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.f}},
      {"equal bounds", 5.f, 5.f, 0.f, {5.f}},
  };
  for (const StepCase &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the start values, so nothing set for one range leaks into the next.
    // The metafile opened by SetUp stays open throughout.
    fresh();
    modn_ncar::NIMNMX = 1;
    rc::XISOMIN = c.min;
    rc::XISOMAX = c.max;
    rc::XDIAINT = c.step;
    // The field spans more than every range in the table, so the levels found can only come from
    // the three settings and not from the extremes of the field.
    Field p = ramp(-20.f, 20.f);
    draw(p);
    EXPECT_EQ(drawn().mode, 1);
    expect_levels(drawn().values, c.levels);
  }
}

TEST_F(ImageTest, ModeOneWithAnIntervalOfTheWrongSignLetsThePackageChoose) {
  // All three registered for the variable, so the lookup keeps them.
  rc::CISOMN = {"TH"};
  rc::XISOMN = {0.f};
  rc::CISOMX = {"TH"};
  rc::XISOMX = {10.f};
  // From 0 to 10, a step of -2 moves away from the maximum and a step of 0 never reaches it. The
  // mode of the record becomes -1 while NIMNMX stays 1.
  for (const float step : {-2.f, 0.f}) {
    SCOPED_TRACE(step);
    rc::CISOINT = {"TH"};
    rc::XISOINT = {step};
    modn_ncar::NIMNMX = 1;
    Field p = ramp(0.f, 10.f);
    const auto out = draw(p);
    EXPECT_EQ(lines_with(out, "INCOMPATIBLE AVEC MIN").size(), 1u);
    EXPECT_EQ(drawn().mode, -1);
    EXPECT_GT(drawn().count, 1);
    EXPECT_TRUE(std::is_sorted(drawn().values.begin(), drawn().values.end()));
    EXPECT_EQ(modn_ncar::NIMNMX, 1) << "the setting itself is kept";
  }
}

// Unlike an interval registered for the variable, a zero in the global XDIAINT overwrites NIMNMX
// itself, so later pictures stay in the automatic mode too.
TEST_F(ImageTest, ModeOneWithAGlobalIntervalOfZeroIsForcedToTheAutomaticMode) {
  modn_ncar::NIMNMX = 1;
  rc::XISOMIN = 0.f;
  rc::XISOMAX = 10.f;
  rc::XDIAINT = 0.f;
  Field p = ramp(0.f, 10.f);
  const auto out = draw(p);
  EXPECT_EQ(lines_with(out, " NIMNMX FORCE A LA VALEUR -1").size(), 1u);
  EXPECT_EQ(modn_ncar::NIMNMX, -1);
  EXPECT_EQ(drawn().mode, -1);
  EXPECT_GT(drawn().count, 1);
}

TEST_F(ImageTest, MoreLevelsThanThePackageTakesAreCutWithOneMessage) {
  modn_ncar::NIMNMX = 1;
  rc::XISOMIN = 0.f;
  rc::XISOMAX = 1000.f;
  rc::XDIAINT = 1.f;
  Field p = ramp(0.f, 1000.f);
  auto out = draw(p);
  EXPECT_EQ(lines_with(out, "premiers sont traces").size(), 1u);
  // From 0 to 1000 by 1 there would be 1001 levels. The first 256 are kept, 0 to 255, hence the
  // last value of 255.
  EXPECT_EQ(drawn().count, 256);
  EXPECT_FLOAT_EQ(drawn().values.back(), 255.f);

  // A full list of 300 levels without its end value.
  fresh();
  modn_ncar::NIMNMX = 2;
  for (int k = 1; k <= 300; ++k) rc::XISOLEV(k) = static_cast<float>(k);
  out = draw(p);
  EXPECT_EQ(lines_with(out, "premiers sont traces").size(), 1u);
  EXPECT_EQ(drawn().count, 256);
}

// ---- Modes 2 and 3: level lists.

TEST_F(ImageTest, ModeTwoTakesTheVariablesListOrTheGlobalOne) {
  modn_ncar::NIMNMX = 2;
  rc::XISOLEV(1) = 1.f;
  rc::XISOLEV(2) = 2.f;
  rc::XISOLEV(3) = 3.f;
  // The 9999 ends the list and is not a level itself: four entries give three levels.
  rc::XISOLEV(4) = 9999.f;
  Field p = ramp(0.f, 4.f);
  draw(p);
  EXPECT_EQ(drawn().mode, 2);
  expect_levels(drawn().values, expected({1.f, 2.f, 3.f}));

  // A list registered for the variable wins.
  rc::CISOLEVP = {"TH"};
  rc::XISOLEVP.resize(300, 1);
  rc::XISOLEVP(1, 1) = 0.5f;
  rc::XISOLEVP(2, 1) = 1.5f;
  rc::XISOLEVP(3, 1) = 9999.f;
  // The length includes the end value: 0.5, 1.5 and 9999 count as three entries but give two
  // levels.
  rc::NLENP = {3};
  rc::NBISOLEVP = 1;
  // The title now has a unit after the name, and the list registered under TH is still found.
  draw(p, "TH (K) K=2");
  expect_levels(drawn().values, expected({0.5f, 1.5f}));
}

TEST_F(ImageTest, ModeTwoAsksForTheLevelsAndJournalsTheAnswers) {
  modn_ncar::NIMNMX = 2;
  open_journal();
  // The empty line is skipped and not journalled, the blanks around 2.5 are dropped, and the end
  // value is journalled with the levels so that the journal holds a complete answer.
  answers("1.5\n\n 2.5 \n9999.\nNEXT DIRECTIVE\n");
  Field p = ramp(0.f, 4.f);
  const auto out = draw(p);
  EXPECT_EQ(lines_with(out, " NIMNMX=2 . ABSENCE DE VALEURS DANS XISOLEV=").size(), 1u);
  EXPECT_EQ(lines_with(out, "  en cours :TH)").size(), 1u);
  expect_levels(drawn().values, expected({1.5f, 2.5f}));
  EXPECT_EQ(journal_text(), "1.5\n2.5\n9999.\n");
  std::string rest;
  ASSERT_TRUE(zephlot::directive_input().read_line(rest));
  EXPECT_EQ(rest, "NEXT DIRECTIVE") << "the dialogue stops at its end value";
}

TEST_F(ImageTest, ModeTwoDialogueEndsOnAWordOrTheEndOfInput) {
  struct Case {
    const char *name, *input, *message, *journal;
    std::vector<float> levels;
  } cases[] = {
      // A word is no answer: it ends the list and is read as the next
      // directive.
      {"a word", "1.\n2.\nFIN\n", " zephlot : FIN n'est pas une reponse a la question", " 1.\n 2.\n", {1.f, 2.f}},
      {"not a number", "1.\n2.5.3\n", " Valeur non numerique : 2.5.3", " 1.\n2.5.3\n", {1.f}},
      {"end of input", "1.\n", " Fin des entrees pendant la saisie des niveaux", " 1.\n", {1.f}},
      {"nothing at all", "", " Fin des entrees pendant la saisie des niveaux", "", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    modn_ncar::NIMNMX = 2;
    // Needed in every turn, because journal_text() closes the unit. REPLACE also empties the file,
    // so each case sees only its own answers.
    open_journal();
    answers(c.input);
    Field p = ramp(0.f, 4.f);
    const auto out = draw(p);
    EXPECT_EQ(lines_with(out, c.message).size(), 1u);
    // A refused number such as 2.5.3 is still journalled, but the word FIN is not, since it is
    // handed back as the next directive.
    EXPECT_EQ(journal_text(), c.journal);
    std::string next;
    if (std::string(c.name) == "a word") {
      ASSERT_TRUE(zephlot::directive_input().read_line(next));
      EXPECT_EQ(next, "FIN") << "the word is left to the directives";
    }
    if (c.levels.empty()) {
      EXPECT_EQ(lines_with(out, " image_fordiachro : aucun niveau d'isocontour donne ; dessin abandonne").size(), 1u);
      EXPECT_TRUE(drawn().abandoned) << "no level given: the picture is given up";
    } else {
      EXPECT_EQ(drawn().mode, 2);
      expect_levels(drawn().values, c.levels);
    }
  }
}

TEST_F(ImageTest, ModeTwoDialogueKeepsThePackagesNumberOfLevels) {
  modn_ncar::NIMNMX = 2;
  std::string typed;
  for (int k = 1; k <= 300; ++k) typed += std::to_string(k) + ".\n";
  answers(typed + "9999.\nNEXT\n");
  Field p = ramp(0.f, 300.f);
  const auto out = draw(p);
  EXPECT_EQ(lines_with(out, "les suivants sont ignores").size(), 1u);
  EXPECT_EQ(drawn().count, 256);
  std::string rest;
  ASSERT_TRUE(zephlot::directive_input().read_line(rest));
  // Had reading stopped at level 256, the line "257." would come back here in place of NEXT.
  EXPECT_EQ(rest, "NEXT") << "the answers after the limit are still read, up to the end value";
}

TEST_F(ImageTest, ModeThreeBuildsLevelsAroundTheReference) {
  modn_ncar::NIMNMX = 3;
  rc::XISOREF = 5.f;
  rc::XDIAINT = 2.f;
  Field p = ramp(0.f, 10.f);
  // The rest of the first column still holds 0, so the extremes remain 0 and 10. Steps of 2 from
  // the reference 5 then give 1 to 9, as -1 and 11 fall outside.
  p(1, 1) = modn_ncar::XSPVAL;  // not an extreme
  draw(p);
  EXPECT_EQ(drawn().mode, 3);
  expect_levels(drawn().values, expected({1.f, 3.f, 5.f, 7.f, 9.f}));
}

// ---- Modes -1 and 0: the package's levels.

TEST_F(ImageTest, ModesMinusOneAndZeroLetThePackageChoose) {
  // No mode is set before the first draw: it relies on -1 being the start value of NIMNMX.
  Field p = ramp(0.f, 100.f);
  draw(p);
  EXPECT_EQ(drawn().mode, -1);
  EXPECT_GE(drawn().count, 5);
  EXPECT_TRUE(std::is_sorted(drawn().values.begin(), drawn().values.end()));

  modn_ncar::NIMNMX = 0;
  rc::XDIAINT = 10.f;
  draw(p);
  EXPECT_EQ(drawn().mode, 0);
  // A lower bound only, which leaves open whether the ends 0 and 100 count as levels.
  ASSERT_GE(drawn().count, 8);
  for (float v : drawn().values) EXPECT_FLOAT_EQ(std::fmod(v, 10.f), 0.f) << v;
}

TEST_F(ImageTest, ModeZeroWithATinyIntervalStaysWithinThePackagesLimit) {
  modn_ncar::NIMNMX = 0;
  // An interval of 0.01 over a range of 100 would ask for about 10000 levels, far beyond the limit
  // of 256.
  rc::XDIAINT = 0.01f;
  Field p = ramp(0.f, 100.f);
  draw(p);
  EXPECT_EQ(drawn().mode, 0);
  EXPECT_GT(drawn().count, 0);
  EXPECT_LE(drawn().count, 256);
}

TEST_F(ImageTest, AConstantFieldGetsNoLevel) {
  // The size is that of the window set by fresh(). Unlike ramp(), field() does not look at the
  // window, so the two must be kept equal by hand.
  Field p = field(12, 10, [](int, int) { return 3.f; });
  draw(p);
  EXPECT_EQ(drawn().count, 0);
  EXPECT_TRUE(drawn().constant_field_text.empty()) << "the field has valid values";
}

// ---- Labels, dash patterns, label form.

std::vector<int> labelled_positions() {
  // Positions count from 1, as the level tables do.
  std::vector<int> at;
  for (std::size_t k = 0; k < drawn().labels.size(); ++k)
    if (drawn().labels[k] == 3) at.push_back(static_cast<int>(k + 1));
  return at;
}

TEST_F(ImageTest, EveryOtherLevelIsLabelledFromTheFirstOrTheSecond) {
  modn_ncar::NIMNMX = 1;
  rc::XISOMIN = 0.f;
  rc::XISOMAX = 10.f;
  rc::XDIAINT = 2.f;
  modn_ncar::NULBLL = 1;
  // The field goes past 0 and 10, so the first and last of the six levels lie inside it.
  Field p = ramp(-1.f, 11.f);
  modd_hach::LABEL1 = false;
  draw(p);
  EXPECT_EQ(labelled_positions(), (std::vector<int>{2, 4, 6}));
  modd_hach::LABEL1 = true;
  draw(p);
  EXPECT_EQ(labelled_positions(), (std::vector<int>{1, 3, 5}));
  // NULBLL is the number of levels skipped between two labels: with 2, positions 1 and 4 are
  // labelled, the values 0 and 6.
  modn_ncar::NULBLL = 2;
  draw(p);
  EXPECT_EQ(labelled_positions(), (std::vector<int>{1, 4}));
}

TEST_F(ImageTest, AUserLabelListLabelsItsValuesTimesPowersOfTen) {
  modn_ncar::NIMNMX = 2;
  const float levels[] = {0.05f, 0.5f, 2.5f, 5.f, 50.f, 500.f, 9999.f};
  for (int k = 0; k < 7; ++k) rc::XISOLEV(k + 1) = levels[k];
  modd_hach::LBLUSER1 = true;
  modd_hach::XLBLUSER1.resize(1);
  // The one entry 5 matches 0.05, 0.5, 5, 50 and 500, but not 2.5, the third level.
  modd_hach::XLBLUSER1(1) = 5;
  modd_hach::NLBL1 = 1;
  Field p = ramp(0.f, 600.f);
  draw(p);
  EXPECT_EQ(labelled_positions(), (std::vector<int>{1, 2, 4, 5, 6}));

  // In the package's own levels, each match is announced.
  modn_ncar::NIMNMX = -1;
  Field q = ramp(0.f, 100.f);
  const auto out = draw(q);
  EXPECT_EQ(lines_with(out, " ISO LABELLE ").size(), labelled_positions().size());
  // Keeps the comparison above from passing with no announcement and no label at all.
  EXPECT_FALSE(labelled_positions().empty());

  // An empty list labels nothing.
  modd_hach::NLBL1 = 0;
  modn_ncar::NIMNMX = 2;
  draw(p);
  EXPECT_TRUE(labelled_positions().empty());
}

// A negative NDOT gives its absolute value to the levels below zero, here -2 and -1, and leaves 0
// and 1 solid. The positive 21845 dashes every level, while 0, 1 and 1023 leave all of them solid.
// In 65535 all 16 bits are set, an unbroken line.
TEST_F(ImageTest, DashPatternsFollowTheDotRule) {
  modn_ncar::NIMNMX = 2;
  const float levels[] = {-2.f, -1.f, 0.f, 1.f, 9999.f};
  for (int k = 0; k < 5; ++k) rc::XISOLEV(k + 1) = levels[k];
  struct Case {
    int kndot;
    std::vector<int> dashes;
  } cases[] = {
      {-21845, {21845, 21845, 65535, 65535}},
      {1023, {65535, 65535, 65535, 65535}},
      {0, {65535, 65535, 65535, 65535}},
      {1, {65535, 65535, 65535, 65535}},
      {21845, {21845, 21845, 21845, 21845}},
      {-255, {255, 255, 65535, 65535}},
  };
  Field p = ramp(-3.f, 3.f);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.kndot);
    modn_ncar::NDOT = c.kndot;
    draw(p);
    EXPECT_EQ(drawn().dashes, c.dashes);
  }
}

// With NIOFFD at 0, an NSD of 4 reaches the record as -4, and an NSD of 0 as -6.
TEST_F(ImageTest, LabelFormFollowsNioffdAndNsd) {
  Field p = ramp(0.f, 100.f);
  struct Case {
    int nioffd, nsd, neu, want_nsd;
  } cases[] = {{0, 0, 9, -6}, {0, 4, 9, -4}, {1, 0, -2, 4}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.nioffd * 10 + c.nsd);
    modn_ncar::NIOFFD = c.nioffd;
    rc::NSD = c.nsd;
    draw(p);
    EXPECT_EQ(drawn().neu, c.neu);
    if (c.nioffd == 0) {
      EXPECT_EQ(drawn().nsd, c.want_nsd);
    }
  }
}

}  // namespace
