// Sum and difference of two parts of a request, and the title of the pair.
#include "zephlot/data/diff_oper.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "loading_fixture.hpp"
#include "support/format.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/records/modd_alloc2_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

namespace fx = fixtures;
namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace al2 = modd_alloc2_fordiachro;
namespace fd = modd_files_diachro;
using Field = support::FArray<float, 6>;
using loading::has_line;
using loading::joined;

// The same value as XSPVAL, so the fields written with it are read back as having missing points.
constexpr double kMissing = 999.;

// Each coordinate adds its own share, so a value taken at a wrong index shows up: x = 20000, z =
// 1000, t = 3600 gives 10 + 2 + 1 + 1 = 14. The low x are missing.
double fa(const fx::Point &p) { return p.x < 15000. ? kMissing : 10. + p.x / 10000. + p.z / 1000. + p.t / 3600.; }
// Missing only late and high up, at places chosen by other coordinates than those of fa. A pair
// can therefore have a gap from either operand.
double fb(const fx::Point &p) { return p.t > 8000. && p.z > 2000. ? kMissing : 1. + p.x / 5000. - p.t / 7200.; }
// Depends on time alone: 0.25, 0.5 and 0.75 at the three times, all exact in a float.
double fc(const fx::Point &p) { return 0.25 * p.t / 3600.; }

// The groups differ in what a pair has to cope with: A and B have gaps, U lies on grid 2 and the
// other cartesian groups on grid 1, SUB holds fewer levels, and MA and MB are mask groups with two
// N indices.
fx::ModelDescription sum_file(const std::string &base) {
  fx::ModelDescription d;
  d.base = base;
  fx::Group sub = fx::cart_group("SUB", {loading::process("TS", 1, [](const fx::Point &p) { return p.z / 1000.; })});
  // Three stored levels, 2 to 4, so that index 1 of this field is model level 2.
  sub.box.kl = 2, sub.box.kh = 4;
  d.groups = {
      fx::cart_group("A", {loading::process("TA", 1, fa)}),
      fx::cart_group("B", {loading::process("TB", 1, fb)}),
      fx::cart_group("C", {loading::process("TC", 1, fc)}),
      fx::cart_group("D", {loading::process("TD", 1, fc)}),
      fx::cart_group("U", {loading::process("TU", 2, [](const fx::Point &p) { return p.x / 1000.; })}),
      sub,
      fx::mask_group("MA", {fx::budget_process(1, "TMA")}, 2),
      fx::mask_group("MB", {fx::budget_process(2, "TMB")}, 2),
  };
  return d;
}

// The tests play the part of the superposition loop. part fills the request, save_first puts the
// first operand in the modd_alloc2 record, read loads the second, and combine writes the result
// over the second in XVAR. That order is needed, since both operands pass through the same
// loaded-group record. Between two saves, alloc2_fordiachro(3) is called. Expected values are
// computed from desc_, the description the file was written from.
class SumTest : public loading::LoadingTest {
 protected:
  void SetUp() override {
    LoadingTest::SetUp();
    desc_ = sum_file("sums");
    attach(desc_);
    // The text "DEFAULT" marks a title that the user has not set. diff_oper replaces that text
    // only, and lowers LTITDEF in either case.
    modd_tit::CTITB3 = support::fit("DEFAULT", 100);
    modd_tit::LTITDEF = true;
  }
  const fx::Group &group(const std::string &name) const {
    for (const auto &g : desc_.groups)
      if (g.name == name) return g;
    // A misspelt name ends the test here, with the name in the message.
    throw std::runtime_error("no group " + name);
  }
  // Part J of the request: one N index, one process, one time, all levels.
  static void part(int j, const std::string &name, int numpm, int time = 1) {
    rc::CGROUPS(j) = support::fit(name, 16);
    // NUMPM tells how a part is tied to the one before: 0 for the first part, 1 for a sum, 2 for a
    // difference, 3 for "_ON_". It has room for kMaxSeparators entries, so the code is dropped for
    // parts beyond that.
    if (j <= rc::kMaxSeparators) rc::NUMPM(j) = numpm;
    rc::NBNDIA(j) = 1, rc::NNDIA(1, j) = 1;
    rc::NBPROCDIA(j) = 1, rc::NPROCDIA(1, j) = 1;
    rc::NBTIMEDIA(j, 1) = 1, rc::NTIMEDIA(1, j, 1) = time;
    rc::LTINCRDIA(j, 1) = false;
    // A count of zero means that no level was chosen, hence the whole field. Setting the counts
    // again also clears what an earlier case had asked for.
    rc::NBLVLKDIA(j, 1) = 0;
    rc::NBLVLZDIA(j) = 0;
  }
  // With RANGE the list is read as first, last and step: {1, 3, 1} means times 1, 2, 3 and {1, 3,
  // 2} means times 1 and 3.
  static void times(int j, std::vector<int> list, bool range = false) {
    rc::NBTIMEDIA(j, 1) = static_cast<int>(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) rc::NTIMEDIA(static_cast<int>(i) + 1, j, 1) = list[i];
    rc::LTINCRDIA(j, 1) = range;
  }
  static void level(int j, int k) {
    rc::NBLVLKDIA(j, 1) = 1;
    rc::NLVLKDIA(1, j, 1) = k;
  }
  void read(const std::string &name) {
    zephlot::free_loaded_group();
    zephlot::read_diachro(file(), listing(), name);
    // A failed ASSERT leaves only this helper and the calling test goes on, so tests check LPBREAD
    // again after combine.
    ASSERT_FALSE(al::LPBREAD) << name;
  }
  // Saves part J's group as the first operand, as the superposition loop does.
  void save_first(const std::string &name, int j = 1) {
    read(name);
    // The grid of the first operand must be noted while its group is loaded, because the next read
    // replaces NGRIDIA. For the same reason the copy is made before the group is freed.
    al::NGRIDIAM = al::NGRIDIA(rc::NPROCDIA(1, j));
    zephlot::alloc2_fordiachro(1);
    zephlot::free_loaded_group();
  }
  // K is the part number of the second operand; the first operand is part K-1.
  std::vector<std::string> combine(int k) {
    return fx::output_of([&] { zephlot::diff_oper(k); });
  }
  double value(const std::string &g, int i, int j, int k, int t) const {
    return fx::group_value(desc_, group(g), i, j, k, t, 1, 1);
  }
  std::string title() const { return std::string(support::trim_right(modd_tit::CTITB3)); }
  fx::ModelDescription desc_;
};

TEST_F(SumTest, ADifferenceIsFirstMinusSecondWithMissingValuesKept) {
  for (bool minus : {true, false}) {
    SCOPED_TRACE(minus ? "minus" : "plus");
    // The operands are taken at different times, 1 and 3, and the result is stored at the time of
    // the second. Time 3 is also where fb has its gaps, so both operands bring missing points.
    part(1, "A", 0, 1);
    part(2, "B", minus ? 2 : 1, 3);
    rc::LMINUS = minus, rc::LPLUS = !minus;
    save_first("A");
    read("B");
    const auto lines = combine(2);
    ASSERT_FALSE(al::LPBREAD) << joined(lines);
    zephlot::alloc2_fordiachro(3);
    const double s = minus ? -1. : 1.;
    int missing = 0;
    for (int k = 1; k <= al::XVAR.extent(3); ++k)
      for (int j = 1; j <= al::XVAR.extent(2); ++j)
        for (int i = 1; i <= al::XVAR.extent(1); ++i) {
          const double va = value("A", i, j, k, 1), vb = value("B", i, j, k, 3);
          // One missing operand is enough to make the result missing; otherwise 999 would enter
          // the arithmetic and give a plausible but wrong number.
          const bool gap = va == kMissing || vb == kMissing;
          missing += gap;
          const double want = gap ? kMissing : va + s * vb;
          ASSERT_NEAR(al::XVAR(i, j, k, 3, 1, 1), want, 1e-3) << i << "," << j << "," << k;
          // The other times keep the second operand's values.
          ASSERT_NEAR(al::XVAR(i, j, k, 2, 1, 1), value("B", i, j, k, 2), 1e-3);
        }
    EXPECT_GT(missing, 0) << "the fixture has missing values on both sides";
    EXPECT_EQ(modd_tit::CTITB3.size(), 100u);
    modd_tit::CTITB3 = support::fit("DEFAULT", 100);
  }
}

TEST_F(SumTest, TheSecondFieldIsMovedOntoTheFirstOnesGrid) {
  part(1, "A", 0, 1);
  part(2, "U", 2, 1);
  rc::LMINUS = true;
  save_first("A");
  read("U");
  const auto lines = combine(2);
  ASSERT_FALSE(al::LPBREAD) << joined(lines);
  // The two numbers are the grid of the first operand, noted by save_first, and that of the
  // second, just read.
  EXPECT_TRUE(has_line(lines, support::free_form({" *** diff_oper NGRIDIAM, NGRIDIA(IP), interpolation ", 1, 2})))
      << joined(lines);
  // The move takes the mean of points i and i+1, so the last i has no right-hand neighbour to
  // compute an expected value from.
  for (int i = 1; i < al::XVAR.extent(1); ++i) {
    const double va = value("A", i, 3, 4, 1);
    const double u = 0.5 * (value("U", i, 3, 4, 1) + value("U", i + 1, 3, 4, 1));
    EXPECT_NEAR(al::XVAR(i, 3, 4, 1, 1, 1), va == kMissing ? kMissing : va - u, 1e-3) << i;
  }
}

TEST_F(SumTest, TheTitleDescribesThePair) {
  // Titles are built from the process titles, TA for group A, with times in seconds. Levels appear
  // only when the two differ, and a list whose first and last times are equal shows that time
  // once, followed by a blank.
  struct Case {
    const char *what;
    std::function<void()> request;
    const char *title;
  } cases[] = {
      {"one time each", [] { part(1, "A", 0, 1), part(2, "B", 2, 2); }, "TA (3600.) - TB (7200.)"},
      {"a sum", [] { part(1, "A", 0, 1), part(2, "B", 1, 1), rc::LMINUS = false, rc::LPLUS = true; },
       "TA (3600.) + TB (3600.)"},
      {"level to level", [] { part(1, "A", 0), part(2, "B", 2), level(1, 2), level(2, 5); },
       "TA (K= 2)(3600.) - TB (K= 5)(3600.)"},
      {"the same level", [] { part(1, "A", 0), part(2, "B", 2), level(1, 3), level(2, 3); }, "TA (3600.) - TB (3600.)"},
      {"time lists", [] { part(1, "A", 0), part(2, "B", 2), times(1, {1, 3}), times(2, {1, 3}); },
       "TA (3600. - 10800.) - TB (3600. - 10800.)"},
      {"a list of one time twice", [] { part(1, "A", 0), part(2, "B", 2), times(1, {2, 2}), times(2, {2, 2}); },
       "TA (7200. ) - TB (7200. )"},
      {"time ranges", [] { part(1, "A", 0), part(2, "B", 2), times(1, {1, 3, 1}, true), times(2, {1, 3, 1}, true); },
       "TA (3600. - 10800.) - TB (3600. - 10800.)"},
      {"range and level", [] {
         // The ranges cover different times, 2 to 3 against 1 to 2. Only the number of steps has
         // to agree.
         part(1, "A", 0), part(2, "B", 2), times(1, {2, 3, 1}, true), times(2, {1, 2, 1}, true), level(1, 1), level(2, 4);
       }, "TA (K= 1)(7200. - 10800.) - TB (K= 4)(3600. - 7200.)"},
      {"a composite wind request", [] { part(1, "MUMVM", 0, 1), part(2, "MUMVM", 2, 2), rc::LMUMVM = true; },
       "MUMVM (3600.) - MUMVM (7200.)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // The flags are set before the request because some cases change them, such as the sum and the
    // composite wind.
    rc::LMINUS = true, rc::LPLUS = false, rc::LMUMVM = false;
    modd_tit::CTITB3 = support::fit("DEFAULT", 100);
    modd_tit::LTITDEF = true;
    c.request();
    // A and B are loaded whatever groups the request names. In the composite case the name MUMVM
    // therefore serves the title only.
    save_first("A");
    read("B");
    const auto lines = combine(2);
    ASSERT_FALSE(al::LPBREAD) << joined(lines);
    zephlot::alloc2_fordiachro(3);
    EXPECT_EQ(title(), c.title);
    EXPECT_FALSE(modd_tit::LTITDEF);
    EXPECT_TRUE(has_line(lines, "  CTITB3 " + modd_tit::CTITB3));
  }
}

TEST_F(SumTest, LevelToLevelCombinesOneLevelIntoTheSecondsLevel) {
  // Level 2 of A and level 5 of B are combined and the result goes to level 5, the level of the
  // second. Level 2 of XVAR must still hold the values of B.
  part(1, "A", 0, 1), part(2, "B", 2, 1), level(1, 2), level(2, 5);
  rc::LMINUS = true;
  save_first("A");
  read("B");
  const auto lines = combine(2);
  ASSERT_FALSE(al::LPBREAD) << joined(lines);
  EXPECT_TRUE(has_line(lines, "  diff_oper1 Niveaux en K de part et d autre de MINUS ")) << joined(lines);
  EXPECT_TRUE(has_line(lines, support::free_form({" K1= ", 2, " K2= ", 5}))) << joined(lines);
  for (int i = 3; i <= 6; ++i) {
    const double va = value("A", i, 2, 2, 1), vb = value("B", i, 2, 5, 1);
    EXPECT_NEAR(al::XVAR(i, 2, 5, 1, 1, 1), va == kMissing || vb == kMissing ? kMissing : va - vb, 1e-3);
    EXPECT_NEAR(al::XVAR(i, 2, 2, 1, 1, 1), value("B", i, 2, 2, 1), 1e-3) << "other levels untouched";
  }

  // Time ranges, traced: the second field's section before and after.
  zephlot::alloc2_fordiachro(3);
  modd_tit::CTITB3 = support::fit("DEFAULT", 100);
  // Two steps on each side, paired in order: time 2 of B goes with time 1 of A, and time 3 with
  // time 2. This is why XVAR2 is read at t - 1 below.
  times(1, {1, 2, 1}, true), times(2, {2, 3, 1}, true);
  rc::NVERBIA = 1;
  save_first("A");
  read("B");
  // The expected lines are built before combine, which overwrites XVAR. The values follow the
  // order of the trace: i fastest, then j, then time.
  std::vector<support::Item> before{" AV "}, after{" AP "};
  for (int t : {2, 3})
    for (int j = 1; j <= al::XVAR.extent(2); ++j)
      for (int i = 1; i <= al::XVAR.extent(1); ++i) {
        const float vb = al::XVAR(i, j, 5, t, 1, 1), va = al2::XVAR2(i, j, 2, t - 1, 1, 1);
        before.emplace_back(vb);
        // The cast keeps both branches of the choice in float, so the missing value is formatted
        // like the field values beside it.
        after.emplace_back(va == kMissing || vb == kMissing ? static_cast<float>(kMissing) : va - vb);
      }
  const auto traced = combine(2);
  // Tracing is turned off before the first ASSERT that could leave the test.
  rc::NVERBIA = 0;
  ASSERT_FALSE(al::LPBREAD) << joined(traced);
  const auto at = std::find(traced.begin(), traced.end(), support::free_form(std::span<const support::Item>(before)));
  ASSERT_NE(at, traced.end()) << joined(traced);
  // Guards the two accesses that follow: the index line and the values after the operation must
  // come right behind the values before it.
  ASSERT_GE(traced.end() - at, 3);
  EXPECT_EQ(at[1], support::free_form({" INDKM1 ", 1, " K ", 2, " NPROCDIA(1,K) ", 1}));
  EXPECT_EQ(at[2], support::free_form(std::span<const support::Item>(after)));
}

// The first operand's level is found at its own N index and counted from
// its own lowest level.
TEST_F(SumTest, TheFirstOperandsLevelIsItsOwn) {
  // SUB holds levels 2 to 4: model level 3 is its second level.
  part(1, "SUB", 0, 1), part(2, "B", 2, 1), level(1, 3), level(2, 3);
  rc::LMINUS = true;
  save_first("SUB");
  read("B");
  auto lines = combine(2);
  ASSERT_FALSE(al::LPBREAD) << joined(lines);
  zephlot::alloc2_fordiachro(3);
  for (int i = 3; i <= 6; ++i) {
    const double vb = value("B", i, 2, 3, 1);
    // Index 2 of SUB is model level 3, so both operands are taken at the same height. SUB has no
    // gaps; only those of B count.
    const double want = vb == kMissing ? kMissing : value("SUB", i, 2, 2, 1) - vb;
    EXPECT_NEAR(al::XVAR(i, 2, 3, 1, 1, 1), want, 1e-3) << i;
  }
  // The levels shown are positions within each field, 2 in SUB and 3 in B, although both were
  // asked as model level 3.
  EXPECT_EQ(title(), "TS (K= 2)(3600.) - TB (K= 3)(3600.)");

  // Mask 2 of MA at level 2 minus mask 1 of MB at level 4: the first
  // operand's selections are those of its N index 2.
  modd_tit::CTITB3 = support::fit("DEFAULT", 100);
  part(1, "MA", 0, 1), part(2, "MB", 2, 1);
  // part and level fill the selections of N index 1 only, so those of N index 2 are written out
  // here. If those of index 1 were used, level 2 of MA would not be found.
  rc::NNDIA(1, 1) = 2;
  rc::NBTIMEDIA(1, 2) = 1, rc::NTIMEDIA(1, 1, 2) = 1, rc::LTINCRDIA(1, 2) = false;
  rc::NBLVLKDIA(1, 2) = 1, rc::NLVLKDIA(1, 1, 2) = 2;
  level(2, 4);
  save_first("MA");
  read("MB");
  // A copy of the second operand, kept because combine writes its result into XVAR.
  const Field second = al::XVAR;
  lines = combine(2);
  ASSERT_FALSE(al::LPBREAD) << joined(lines);
  EXPECT_NEAR(al::XVAR(1, 1, 4, 1, 1, 1),
              fx::group_value(desc_, group("MA"), 1, 1, 2, 1, 2, 1) - fx::group_value(desc_, group("MB"), 1, 1, 4, 1, 1, 1),
              1e-9);
  EXPECT_EQ(al::XVAR(1, 1, 3, 1, 1, 1), second(1, 1, 3, 1, 1, 1));
}

TEST_F(SumTest, MaskGroupsMoveOnlyBetweenMassAndWLevels) {
  struct Case {
    int first, second;
    const char *message;
    bool moved;
  } cases[] = {
      {2, 3, "pas d interpolation", false},
      {1, 4, "interpolation en K sur la grille du 1er processus traite", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message);
    part(1, "MA", 0, 1), part(2, "MA", 1, 1);
    rc::LMINUS = false, rc::LPLUS = true;
    zephlot::alloc2_fordiachro(3);
    save_first("MA");
    // The grids are imposed by hand, each after the step that would overwrite it: NGRIDIAM after
    // save_first and NGRIDIA after read.
    al::NGRIDIAM = c.first;
    read("MA");
    al::NGRIDIA(1) = c.second;
    const auto lines = combine(2);
    ASSERT_FALSE(al::LPBREAD) << joined(lines);
    EXPECT_TRUE(has_line(lines, c.message)) << joined(lines);
    // A sum of the field with itself: twice the field where nothing moved.
    const double v3 = fx::group_value(desc_, group("MA"), 1, 1, 3, 1, 1, 1);
    // From w levels to mass levels: the mean of the level and the next one.
    const double v4 = fx::group_value(desc_, group("MA"), 1, 1, 4, 1, 1, 1);
    // Without a move the sum is twice the value. With one, the second operand at level 3 becomes
    // the mean of its levels 3 and 4 before it is added.
    EXPECT_NEAR(al::XVAR(1, 1, 3, 1, 1, 1), c.moved ? v3 + 0.5 * (v3 + v4) : 2. * v3, 1e-9);
  }
}

TEST_F(SumTest, OperandsFromTwoFiles) {
  attach(sum_file("other"), 2);
  part(1, "A", 0, 1), part(2, "B", 2, 1);
  rc::LMINUS = true;
  // NUMFILECUR selects the file of the next read, so it is set before each operand. When the files
  // differ, the title names the file of each one.
  fd::NUMFILECUR = 1;
  save_first("A");
  fd::NUMFILECUR = 2;
  read("B");
  combine(2);
  EXPECT_FALSE(al::LPBREAD);
  EXPECT_EQ(title(), "TA (sums)(3600.) - TB (other)(3600.)");
}

TEST_F(SumTest, ChainedPairsAndPairsBehindOn) {
  // A - B + C: the second pair starts from the title of the first.
  part(1, "A", 0, 1), part(2, "B", 2, 1), part(3, "C", 1, 2);
  rc::LMINUS = true;
  save_first("A");
  read("B");
  combine(2);
  ASSERT_FALSE(al::LPBREAD);
  // XVAR still holds A - B at this point. The old first operand is released, then the result is
  // saved in its place for the next pair.
  zephlot::alloc2_fordiachro(3);
  zephlot::alloc2_fordiachro(1);  // the result is the next first operand
  read("C");
  // The flags describe the pair in hand and not the whole request, so they change between the two
  // calls.
  rc::LMINUS = false, rc::LPLUS = true;
  auto lines = combine(3);
  ASSERT_FALSE(al::LPBREAD) << joined(lines);
  EXPECT_EQ(title(), "TA (3600.) - TB (3600.)") << "a later pair keeps the first pair's title";
  EXPECT_EQ(std::string(support::trim_right(zephlot::diff_oper_description())),
            "TA (3600.) - TB (3600.) + TC (7200.)");
  for (int i = 3; i <= 6; ++i) {
    const double va = value("A", i, 2, 2, 1), vb = value("B", i, 2, 2, 1);
    // A gap of the first pair stays a gap in the second. The first result lies at time 1 and C is
    // taken at time 2, where the sum is stored.
    const double want = va == kMissing || vb == kMissing ? kMissing : va - vb + value("C", i, 2, 2, 2);
    EXPECT_NEAR(al::XVAR(i, 2, 2, 2, 1, 1), want, 1e-3);
  }

  // A - B + C with one level on each side: a chained pair is combined level
  // to level in the time-range case only, and shows no level.
  for (bool range : {false, true}) {
    SCOPED_TRACE(range ? "ranges" : "single times");
    zephlot::alloc2_fordiachro(3);
    modd_tit::CTITB3 = support::fit("DEFAULT", 100);
    part(1, "A", 0, 1), part(2, "B", 2, 1), part(3, "C", 1, 2);
    level(1, 2), level(2, 2), level(3, 5);
    if (range) times(1, {1, 2, 1}, true), times(2, {1, 2, 1}, true), times(3, {2, 3, 1}, true);
    rc::LMINUS = true, rc::LPLUS = false;
    save_first("A");
    read("B");
    combine(2);
    ASSERT_FALSE(al::LPBREAD);
    zephlot::alloc2_fordiachro(3);
    zephlot::alloc2_fordiachro(1);
    // Kept as a copy to compute the expected sums from: the saved operand is now the result A - B.
    const Field first = al2::XVAR2;
    read("C");
    rc::LMINUS = false, rc::LPLUS = true;
    lines = combine(3);
    ASSERT_FALSE(al::LPBREAD) << joined(lines);
    EXPECT_EQ(std::string(support::trim_right(zephlot::diff_oper_description())),
              range ? "TA (3600. - 7200.) - TB (3600. - 7200.) + TC (7200. - 10800.)"
                    : "TA (3600.) - TB (3600.) + TC (7200.)");
    // Both are 0.5, since C varies with time only. The cases differ in the level of the first
    // result that is used and in the level where the sum is stored.
    const double c5 = value("C", 4, 2, 5, 2), c2 = value("C", 4, 2, 2, 2);
    if (range)  // level 2 of the first result plus level 5 of C, at level 5
      EXPECT_NEAR(al::XVAR(4, 2, 5, 2, 1, 1), first(4, 2, 2, 1, 1, 1) + c5, 1e-3);
    else  // whole K: level by level
      EXPECT_NEAR(al::XVAR(4, 2, 2, 2, 1, 1), first(4, 2, 2, 1, 1, 1) + c2, 1e-3);
  }

  // A - B _ON_ C - D: the description goes on after " , ".
  zephlot::alloc2_fordiachro(3);
  modd_tit::CTITB3 = support::fit("DEFAULT", 100);
  // Code 3 on part 3 starts a new pair behind "_ON_", so C is a first operand again and is saved
  // with part number 3, which selects its process.
  part(1, "A", 0, 1), part(2, "B", 2, 1), part(3, "C", 3, 1), part(4, "D", 2, 3);
  rc::LMINUS = true, rc::LPLUS = false;
  save_first("A");
  read("B");
  combine(2);
  zephlot::alloc2_fordiachro(3);
  save_first("C", 3);
  read("D");
  combine(4);
  ASSERT_FALSE(al::LPBREAD);
  EXPECT_EQ(title(), "TA (3600.) - TB (3600.)");
  EXPECT_EQ(std::string(support::trim_right(zephlot::diff_oper_description())),
            "TA (3600.) - TB (3600.) , TC (3600.) - TD (10800.)");
}

TEST_F(SumTest, AUserTitleIsKept) {
  // LTITDEF is still up from SetUp, so it is the text that protects the title. The flag goes down
  // all the same.
  modd_tit::CTITB3 = support::fit("MY TITLE", 100);
  part(1, "A", 0, 1), part(2, "B", 2, 1);
  rc::LMINUS = true;
  save_first("A");
  read("B");
  combine(2);
  EXPECT_EQ(title(), "MY TITLE");
  EXPECT_FALSE(modd_tit::LTITDEF);
}

TEST_F(SumTest, TheDescriptionOfManyPairsIsCutAtItsEnd) {
  // Titles of 90 characters: ten pairs behind "_ON_" need far more than 800.
  desc_.groups.push_back(fx::cart_group("LONG", {loading::process(std::string(90, 'X'), 1, fc)}));
  desc_.base = "long";
  attach(desc_, 2);
  rc::LMINUS = true;
  for (int pair = 0; pair < 10; ++pair) {
    const int k = 2 * pair + 2;
    // From the second pair on, the first operand carries code 3, so the description keeps growing.
    // Uncut, ten pairs of such titles would take about 2000 characters.
    part(k - 1, "LONG", pair == 0 ? 0 : 3, 1), part(k, "LONG", 2, 1);
    save_first("LONG", k - 1);
    read("LONG");
    combine(k);
    ASSERT_FALSE(al::LPBREAD);
    zephlot::alloc2_fordiachro(3);
  }
  const std::string d = zephlot::diff_oper_description();
  EXPECT_EQ(d.size(), 800u);
  EXPECT_EQ(d.substr(0, 90), std::string(90, 'X'));
  // The last character is not blank, so the text fills the 800 positions and is cut there, not
  // padded.
  EXPECT_EQ(support::len_trim(d), 800u);
}

TEST_F(SumTest, ATimeCurveUsesItsOwnMissingValueAndPutsXspvalBack) {
  rc::LFT = true;
  part(1, "C", 0, 2), part(2, "C", 2, 1);  // C(t=2) = 0.5, C(t=1) = 0.25
  rc::LMINUS = true;
  // With LFT up, XSPVALT takes the place of XSPVAL as the missing value during the operation. 0.25
  // is exact in a float and can be compared for equality.
  rc::XSPVALT = 0.25f;
  save_first("C");
  read("C");
  combine(2);
  ASSERT_FALSE(al::LPBREAD);
  // XSPVAL is shared with the other plots, so the exchange must not outlast the call.
  EXPECT_EQ(modn_ncar::XSPVAL, 999.f);
  EXPECT_EQ(al::XVAR(3, 3, 3, 1, 1, 1), 0.25f) << "0.25 is missing for a time curve";
  // Refused: XSPVAL is put back too.
  rc::NBNDIA(2) = 2;
  zephlot::alloc2_fordiachro(3);
  save_first("C");
  read("C");
  combine(2);
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_EQ(modn_ncar::XSPVAL, 999.f);
}

TEST_F(SumTest, ARefusedPairChangesNothing) {
  struct Case {
    const char *what;
    std::function<void()> request;
    const char *message;
    // Used by each case that names no other group. SUB has three levels, so its extents differ
    // from those of U.
    const char *first = "A";
  } cases[] = {
      {"theta levels", [] { rc::LTK = true; }, "  **Diff_oper Operation IMPOSSIBLE . Seules sont autorisees les differences "},
      {"two N indices", [] { rc::NBNDIA(2) = 2; }, "  NB DE MASQUES (ou STATIONS) DEMANDES > 1 . PAS DE TRACE "},
      {"two altitudes", [] { rc::NBLVLZDIA(1) = rc::NBLVLZDIA(2) = 1, rc::XLVLZDIA(1, 1) = 1000.f, rc::XLVLZDIA(1, 2) = 2000.f; },
       "  **Altitudes demandees : xlvlzdia(1,k-1),xlvlzdia(1,k) "},
      {"two processes", [] { rc::NBPROCDIA(2) = 2; }, "  NB DE PROCESSUS DEMANDES > 1 . PAS DE TRACE "},
      {"lists of other lengths", [] { times(1, {1, 2}), times(2, {1, 2, 3}); },
       "  INTERVALLE DE TEMPS DIFFERENT POUR LES 2 CHAMPS. PAS DE TRACE "},
      {"lists and two processes", [] { times(1, {1, 2}), times(2, {1, 2}), rc::NBPROCDIA(1) = 2; },
       "  NB DE PROCESSUS DEMANDES > 1 . PAS DE TRACE "},
      {"ranges and two processes", [] { times(1, {1, 2, 1}, true), times(2, {1, 2, 1}, true), rc::NBPROCDIA(1) = 2; },
       "  NB DE PROCESSUS DEMANDES > 1 . PAS DE TRACE "},
      {"ranges of other step counts", [] { times(1, {1, 3, 2}, true), times(2, {1, 3, 1}, true); },
       "  INTERVALLE DE TEMPS DIFFERENT POUR LES 2 CHAMPS. PAS DE TRACE "},
      {"a zero step", [] { times(1, {1, 3, 0}, true), times(2, {1, 3, 0}, true); }, "Pas de temps nul"},
      {"a range against a list", [] { times(1, {1, 2, 3}), times(2, {1, 3, 1}, true); }, "liste de temps d un cote"},
      {"other extents", [] {}, "Dimensions differentes des 2 champs", "SUB"},
      {"a level outside the field", [] { level(1, 2), level(2, 50); }, "Niveau hors du champ"},
      {"a time outside the field", [] { rc::NTIMEDIA(1, 2, 1) = 9; }, "Temps hors du champ"},
      {"saved wind components without the second's",
       [] { modd_pt_for_ch_fordiachro::XUMEM.resize(1, 1, 1, 1, 1, 1); }, "Composantes du vent absentes"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // These settings are put back because the cases raise or allocate them: LTK in the first,
    // XUMEM in the last.
    rc::LTK = false, rc::LMINUS = true;
    modd_pt_for_ch_fordiachro::XUMEM.deallocate();
    part(1, c.first, 0, 1), part(2, "U", 2, 1);  // U on another grid: a move would change it
    c.request();
    zephlot::alloc2_fordiachro(3);
    save_first(c.first);
    // The requests assign fixed values, so applying one twice has the same effect as applying it
    // once.
    c.request();  // after the save, for the saved wind components
    read("U");
    const Field before = al::XVAR;
    const auto lines = combine(2);
    EXPECT_TRUE(al::LPBREAD);
    EXPECT_TRUE(has_line(lines, c.message)) << joined(lines);
    // No message about a move may appear: the request is checked before the second field is
    // touched, as U would otherwise be left shifted onto the other grid.
    EXPECT_FALSE(has_line(lines, "interpolation")) << joined(lines);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), al::XVAR.begin()));
    EXPECT_EQ(title(), "DEFAULT");
    // The refusal flag stays up until lowered, and read would fail on it in the next case.
    al::LPBREAD = false;
  }
}

}  // namespace
