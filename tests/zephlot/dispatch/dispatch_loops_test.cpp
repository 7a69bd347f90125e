// The shared mechanisms of the dispatcher: the choice of the CART branch by
// shape, the time and level loops in their list and range forms, the
// superposition rule, the per-process helpers and the rotation of winds.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/directives/request_decoding.hpp"
#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_memgriuv.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace d = zephlot::dispatch;
using d::CartBranch;

TEST(DispatchShape, TheFirstRowThatHoldsChoosesTheBranch) {
  struct Case {
    bool soundings;
    int ii, ij, ik;
    int nimax, njmax;
    bool licp, ljcp;
    CartBranch branch;
  };
  // A size of 1 does not make a vertical plane by itself: 1 x 8 x 6 is VerticalPlaneY with licp
  // set, 7 x 1 x 6 is VerticalPlaneX with ljcp set, and both are Field3D otherwise. With a single
  // level the flags are not needed, and 1 x 8 x 1 is a profile without them.
  const Case cases[] = {
      {true, 5, 4, 3, 5, 4, false, false, CartBranch::Soundings},
      {false, 1, 1, 1, 50, 40, false, false, CartBranch::PointSeries},  // even on a large grid
      {false, 1, 1, 6, 50, 40, false, false, CartBranch::ColumnProfiles},
      {false, 1, 8, 6, 50, 40, true, false, CartBranch::VerticalPlaneY},
      {false, 1, 8, 6, 50, 40, false, false, CartBranch::Field3D},  // not reduced along I
      {false, 1, 8, 1, 50, 40, false, false, CartBranch::HorizontalProfileY},
      {false, 7, 8, 1, 1, 40, false, false, CartBranch::HorizontalProfileY},  // a grid one point wide
      {false, 7, 8, 1, 50, 40, false, false, CartBranch::Horizontal2D},
      {false, 7, 8, 6, 50, 40, false, false, CartBranch::Field3D},
      {false, 7, 1, 1, 50, 40, false, false, CartBranch::HorizontalProfileX},
      {false, 7, 1, 6, 50, 40, false, false, CartBranch::Field3D},  // not reduced along J
      {false, 7, 1, 6, 50, 40, false, true, CartBranch::VerticalPlaneX},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.ii << "x" << c.ij << "x" << c.ik << " on " << c.nimax << "x" << c.njmax);
    // The bounds run from 2 to nimax + 1 and from 2 to njmax + 1, so they span nimax by njmax
    // points: 50 gives 2 to 51.
    EXPECT_EQ(d::select_cart_branch(c.soundings, c.ii, c.ij, c.ik, 2, c.nimax + 1, 2, c.njmax + 1, c.licp, c.ljcp),
              c.branch);
  }
}

void time_range(int first, int last, int step) {
  // Sets up a request whose single part is a time range. LTINCRDIA marks the form, and the count
  // of 3 then means the three slots first, last and step rather than three times. The reset comes
  // first because it would wipe what is set after it.
  zephlot::reset_request_state();
  rc::LTINCRDIA(1, 1) = true;
  rc::NBTIMEDIA(1, 1) = 3;
  rc::NTIMEDIA(1, 1, 1) = first, rc::NTIMEDIA(2, 1, 1) = last, rc::NTIMEDIA(3, 1, 1) = step;
  al::LPBREAD = false;
}

TEST(DispatchLoops, TimeRangesRunToTheLastTimeTheyReach) {
  d::TimeLoop t;
  time_range(300, 3600, 600);
  // The third argument is the number of times in the group, taken large enough here for the ranges
  // to lie inside it. From 300 by 600 the sixth pass is at 3300 and the next would be 3900, past
  // 3600, so the loop has 6 passes.
  ASSERT_TRUE(d::build_time_loop(1, 1, 4000, t));
  EXPECT_EQ(t.ilenw, 6);
  EXPECT_EQ(t.nloopt, (std::vector<int>{300, 900, 1500, 2100, 2700, 3300}));
  EXPECT_EQ(t.itimend, 3300);
  // The end the range asks for, which the step does not reach.
  EXPECT_EQ(t.asked_end, 3600);
  // A negative step runs downward by the same rule: 600 is the last time reached, as the next
  // would be 0, below the 300 asked for.
  time_range(3600, 300, -600);
  ASSERT_TRUE(d::build_time_loop(1, 1, 4000, t));
  EXPECT_EQ(t.nloopt, (std::vector<int>{3600, 3000, 2400, 1800, 1200, 600}));
  // Reversed: no pass, and nothing is sized negative.
  for (const auto &[first, last, step] : {std::tuple{3600, 300, 600}, std::tuple{5, 4, 2}, std::tuple{4, 5, -1}}) {
    time_range(first, last, step);
    ASSERT_TRUE(d::build_time_loop(1, 1, 4000, t));
    EXPECT_EQ(t.ilenw, 0);
    EXPECT_TRUE(t.nloopt.empty());
  }
  EXPECT_FALSE(al::LPBREAD);
}

TEST(DispatchLoops, TimeListsAndTheRefusedTimeSelections) {
  d::TimeLoop t;
  zephlot::reset_request_state();
  // Without LTINCRDIA the count is a true number of times. The list keeps the order of the
  // request, 3 before 1, with jloopt holding the positions and nloopt the times. The end asked for
  // is the last one listed, not the largest.
  rc::NBTIMEDIA(1, 1) = 2, rc::NTIMEDIA(1, 1, 1) = 3, rc::NTIMEDIA(2, 1, 1) = 1;
  ASSERT_TRUE(d::build_time_loop(1, 1, 3, t));
  EXPECT_EQ(t.jloopt, (std::vector<int>{1, 2}));
  EXPECT_EQ(t.nloopt, (std::vector<int>{3, 1}));
  EXPECT_EQ(t.ilenw, 2);
  EXPECT_EQ(t.asked_end, 1);
  struct Case {
    // A lambda without captures converts to this plain function pointer, so each case can prepare
    // its own request just before it is tried.
    void (*set)();
    const char *message;
  };
  const Case cases[] = {
      {[] { time_range(1, 3, 0); }, "  oper_process : pas de temps nul dans la plage de temps de la partie 1 ; partie non tracee"},
      {[] { time_range(1, 9, 2); }, "  oper_process : plage de temps 1 a 9 hors des 3 temps du groupe ; partie non tracee"},
      {[] {
         zephlot::reset_request_state();
         rc::NBTIMEDIA(1, 1) = 1, rc::NTIMEDIA(1, 1, 1) = 4;
       },
       "  oper_process : temps 4 absent des 3 temps du groupe ; partie non tracee"},
  };
  for (const Case &c : cases) {
    c.set();
    // Lowered here for all the cases, since the one that lists a single time does not go through
    // time_range.
    al::LPBREAD = false;
    // Gives the refusal something to release. Without an allocated array, the check on the work
    // arrays below would hold whatever build_time_loop did.
    modd_dispatch_work::ZWORK3D.resize(2, 2, 2);
    bool built = true;
    const auto out = fixtures::output_of([&] { built = d::build_time_loop(1, 1, 3, t); });
    EXPECT_FALSE(built);
    EXPECT_EQ(out, (std::vector<std::string>{c.message}));
    EXPECT_TRUE(al::LPBREAD);
    EXPECT_TRUE(modd_dispatch_work::work_arrays_released());
  }
}

// The counterpart of time_range for levels given by value: LZINCRDIA marks the range, and the
// three slots hold first, last and step as real numbers, so a step may have a fraction.
void level_range(float first, float last, float step) {
  zephlot::reset_request_state();
  rc::LZINCRDIA(1) = true;
  rc::NBLVLZDIA(1) = 3;
  rc::XLVLZDIA(1, 1) = first, rc::XLVLZDIA(2, 1) = last, rc::XLVLZDIA(3, 1) = step;
  al::LPBREAD = false;
}

// The real level of each pass, in loop order, to compare with a plain list.
std::vector<float> values(const d::LevelLoop &l) {
  std::vector<float> v;
  for (const d::Level &x : l.levels) v.push_back(x.xloopz);
  return v;
}
// The integer reference of each pass: the model level itself in the model form, the truncated
// value in the two others.
std::vector<int> references(const d::LevelLoop &l) {
  std::vector<int> v;
  for (const d::Level &x : l.levels) v.push_back(x.iz);
  return v;
}

TEST(DispatchLoops, LevelLoopsInTheirThreeForms) {
  d::LevelLoop l;
  // Model levels: the position in the list and the level.
  zephlot::reset_request_state();
  rc::NBLVLKDIA(1, 1) = 3, rc::NLVLKDIA(1, 1, 1) = 3, rc::NLVLKDIA(2, 1, 1) = 5, rc::NLVLKDIA(3, 1, 1) = 9;
  ASSERT_TRUE(d::build_level_loop(1, l));
  EXPECT_TRUE(l.model);
  EXPECT_EQ(references(l), (std::vector<int>{3, 5, 9}));
  // The third entry of the list is level 9: nloopk holds its position, 3, and iz the level.
  EXPECT_EQ(l.levels.back().nloopk, 3);
  // A value list: the reference is the value truncated.
  zephlot::reset_request_state();
  rc::NBLVLZDIA(1) = 2, rc::XLVLZDIA(1, 1) = 850.5f, rc::XLVLZDIA(2, 1) = 700.f;
  ASSERT_TRUE(d::build_level_loop(1, l));
  EXPECT_FALSE(l.model);
  EXPECT_EQ(values(l), (std::vector<float>{850.5f, 700.f}));
  EXPECT_EQ(references(l), (std::vector<int>{850, 700}));
  // Value ranges run over their real values, never past the end.
  level_range(1000.f, 3000.f, 500.f);
  ASSERT_TRUE(d::build_level_loop(1, l));
  EXPECT_EQ(values(l), (std::vector<float>{1000.f, 1500.f, 2000.f, 2500.f, 3000.f}));
  EXPECT_EQ(references(l), (std::vector<int>{1000, 1500, 2000, 2500, 3000}));
  level_range(1000.f, 2900.f, 500.f);
  ASSERT_TRUE(d::build_level_loop(1, l));
  EXPECT_EQ(values(l), (std::vector<float>{1000.f, 1500.f, 2000.f, 2500.f}));
  // From 1.5 by 1.5 the loop reaches 3 and stops, since 4.5 lies past 3.5. A count made on
  // truncated bounds or steps would give something else.
  level_range(1.5f, 3.5f, 1.5f);
  ASSERT_TRUE(d::build_level_loop(1, l));
  EXPECT_EQ(values(l), (std::vector<float>{1.5f, 3.f}));
  level_range(0.f, 2.f, 0.5f);  // a step with no whole part
  ASSERT_TRUE(d::build_level_loop(1, l));
  EXPECT_EQ(values(l), (std::vector<float>{0.f, 0.5f, 1.f, 1.5f, 2.f}));
  // Truncation makes neighbouring levels share a reference, 0 for both 0 and 0.5, so iz does not
  // identify a level in this form.
  EXPECT_EQ(references(l), (std::vector<int>{0, 0, 1, 1, 2}));
  level_range(3000.f, 1000.f, -1000.f);
  ASSERT_TRUE(d::build_level_loop(1, l));
  EXPECT_EQ(values(l), (std::vector<float>{3000.f, 2000.f, 1000.f}));
  // A step that leads away from the end gives an empty loop and still returns true, as for times.
  level_range(3000.f, 1000.f, 1000.f);
  ASSERT_TRUE(d::build_level_loop(1, l));
  EXPECT_TRUE(l.levels.empty());
  EXPECT_FALSE(al::LPBREAD);
  // No model level at all.
  zephlot::reset_request_state();
  // A negative count of model levels also gives an empty loop without a refusal, so callers have
  // to accept a true result with no level in it.
  rc::NBLVLKDIA(1, 1) = -3;
  ASSERT_TRUE(d::build_level_loop(1, l));
  EXPECT_TRUE(l.levels.empty());
  // A step of 0 is refused.
  level_range(1000.f, 3000.f, 0.f);
  // Starts true so that the false checked below is known to come from the call. The refusal prints
  // two lines, the second telling how to give the step, and raises LPBREAD.
  bool built = true;
  const auto out = fixtures::output_of([&] { built = d::build_level_loop(1, l); });
  EXPECT_FALSE(built);
  EXPECT_EQ(out, (std::vector<std::string>{"  oper_process : pas nul dans la plage de niveaux de la partie 1 ; partie non tracee",
                                           "  donnez le pas de la plage avec _BY_ (par exemple _Z_500_TO_2000_BY_500)"}));
  EXPECT_TRUE(al::LPBREAD);
}

TEST(DispatchLoops, ALevelRangeRunsToTheLastLevelItReaches) {
  struct Case {
    float first, last, step;
    std::size_t levels;
  };
  // The decimal steps are the delicate ones. On the stored floats (0.7 - 0.1) / 0.1 comes out just
  // short of 6 in exact arithmetic, so a truncated count could lose the level 0.7 and give 6
  // levels where 7 are expected.
  const Case cases[] = {
      {1000.f, 3000.f, 500.f, 5},  {1000.f, 2900.f, 500.f, 4},  // an end off the step
      {0.1f, 0.7f, 0.1f, 7},       {0.3f, 0.9f, 0.15f, 5},      // steps with rounding
      {1.5f, 3.5f, 1.5f, 2},       {3000.f, 1000.f, -1000.f, 3}, {3000.f, 1000.f, 1000.f, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " to " << c.last << " by " << c.step);
    level_range(c.first, c.last, c.step);
    d::LevelLoop l;
    ASSERT_TRUE(d::build_level_loop(1, l));
    EXPECT_EQ(l.levels.size(), c.levels);
  }
}

TEST(DispatchLoops, TheSuperpositionRule) {
  struct Case {
    int parts;
    std::vector<int> separators;
    bool minus;
    bool lsuper;
  };
  // A separator of 3 is _ON_ and 2 is _MINUS_. One _ON_ is enough to make a superposition even
  // beside a _MINUS_, while a difference of two parts is a single drawing and leaves LSUPER false.
  const Case cases[] = {
      {3, {3, 2}, true, true},   // one _ON_ and one _MINUS_
      {2, {2}, true, false},     // _MINUS_ only
      {2, {3}, false, true},     // _ON_
      {1, {}, false, false},
  };
  for (const Case &c : cases) {
    zephlot::reset_request_state();
    rc::NSUPERDIA = c.parts;
    rc::NBPM = static_cast<int>(c.separators.size());
    for (std::size_t i = 0; i < c.separators.size(); ++i) rc::NUMPM(static_cast<int>(i) + 1) = c.separators[i];
    rc::LMINUS = c.minus;
    // A value that set_superposition would not write itself, so that NSUPER left alone can be told
    // from NSUPER put back to 0.
    modd_super::NSUPER = 7;
    d::set_superposition(1, false);
    EXPECT_EQ(modd_super::LSUPER, c.lsuper) << c.parts;
    // A single part leaves NSUPER to the plot routines in the 2-D branch.
    EXPECT_EQ(modd_super::NSUPER, c.parts > 1 ? 0 : 7);
    // The second argument set to true resets NSUPER for a single part too. The last case is the
    // one that proves it, because with several parts the first call has already put 0 there.
    d::set_superposition(1, true);
    EXPECT_EQ(modd_super::NSUPER, 0);
  }
}

// Builds a group of one process that is also the one being drawn. The texts are padded to 100
// characters, and LUMVM is turned off so that the title comes from the process. A test of a
// composite wind must turn it on after this call.
void one_process(const std::string &title, const std::string &unit, int grid, const std::string &comment) {
  zephlot::reset_request_state();
  rc::LUMVM = false;
  rc::NBPROCDIA(1) = 1, rc::NPROCDIA(1, 1) = 1;
  rc::NLOOPP = 1;
  al::CTITRE.resize(1), al::CUNITE.resize(1), al::CCOMMENT.resize(1), al::NGRIDIA.resize(1);
  al::CTITRE(1) = support::fit(title, 100);
  al::CUNITE(1) = support::fit(unit, 100);
  al::CCOMMENT(1) = support::fit(comment, 100);
  al::NGRIDIA(1) = grid;
}

TEST(DispatchHelpers, TitlesUnitsGridsAndDatesOfTheProcessDrawn) {
  // The title loses its leading blanks and the BIS suffix, the unit keeps its first word, and grid
  // 3 is accepted without a message.
  one_process("  ZSBIS", " m s-1", 3, "");
  EXPECT_TRUE(fixtures::output_of([] { zephlot::loadunitit(1, 1); }).empty());
  EXPECT_EQ(rc::CTITGAL, support::fit("ZS", 40));
  EXPECT_EQ(rc::CUNITGAL, support::fit("m", 22));
  EXPECT_EQ(modd_nmgrid::NMGRID, 3);
  // Grid 9 is not accepted: it is reported and replaced by 1, while the title and unit are still
  // loaded.
  one_process("THETA", "KELVIN", 9, "");
  const auto out = fixtures::output_of([] { zephlot::loadunitit(1, 1); });
  EXPECT_EQ(out, (std::vector<std::string>{"  VALEUR NMGRID ABERRANTE:            9        FORCEE A        :  1"}));
  EXPECT_EQ(modd_nmgrid::NMGRID, 1);
  EXPECT_EQ(rc::CUNITGAL, support::fit("KELVIN", 22));
  // A composite wind is titled by its group.
  one_process("UM", "m/s", 2, "");
  rc::CGROUP = support::fit("UMVM", 16);
  rc::LUMVM = true;
  // With LUMVM on, the group name becomes the title, the unit is left blank and the grid is 1,
  // although the process itself has grid 2.
  zephlot::loadunitit(1, 1);
  rc::LUMVM = false;
  EXPECT_EQ(rc::CTITGAL, support::fit("UMVM", 40));
  EXPECT_EQ(rc::CUNITGAL, std::string(22, ' '));
  EXPECT_EQ(modd_nmgrid::NMGRID, 1);
  // Positions given as latitude and longitude.
  one_process("T", "K", 4, "Positions en Latlon");
  zephlot::latlongrid();
  // NLATLON is the position of "Latlon" in the comment, counted from 1: "Positions en " takes 13
  // characters, so the word starts at 14. It is 0 when the word is absent, as in the next process.
  EXPECT_EQ(rc::NLATLON, 14);
  EXPECT_EQ(modd_nmgrid::NMGRID, 4);
  one_process("T", "K", 1, "x et y");
  zephlot::latlongrid();
  EXPECT_EQ(rc::NLATLON, 0);
  // Dates: current, model, experiment, segment.
  al::XDATIME.resize(16, 2);
  for (int w = 1; w <= 16; ++w) al::XDATIME(w, 2) = static_cast<float>(w);
  // Without storage for the dates the load does nothing and allocates nothing. The array has to be
  // sized by the caller, as is done just below.
  rc::XPRDAT.deallocate();
  zephlot::load_xprdat(1, 2);
  EXPECT_FALSE(rc::XPRDAT.allocated());
  rc::XPRDAT.resize(16, 1);
  zephlot::load_xprdat(1, 2);
  // Each word of time 2 was filled with its own index, so this list reads as the source index of
  // each word: words 13 to 16 go first, then 9 to 12, then 1 to 8 in order. They land in column 1,
  // the first argument, from time 2, the second.
  const float expected[16] = {13, 14, 15, 16, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8};
  for (int w = 1; w <= 16; ++w) EXPECT_EQ(rc::XPRDAT(w, 1), expected[w - 1]) << w;
}

TEST(DispatchRotation, TheWindowEdgesAreTurnedWithTheirRealNeighbours) {
  // A 6 x 4 grid with its halo (8 x 6), loaded whole; u grows with I, v is 0;
  // the window is I 3..4, J 2..3; levels 1 to 4, of which 2 and 3 turn.
  modd_dim1::NIMAX = 6, modd_dim1::NJMAX = 4, modd_dim1::NKMAX = 2;
  modd_parameters::JPHEXT = 1;
  modd_type_and_lh::NIL = 1, modd_type_and_lh::NJL = 1, modd_type_and_lh::NKL = 1, modd_type_and_lh::NKH = 4;
  modd_dim1::NIINF = 3, modd_dim1::NISUP = 4, modd_dim1::NJINF = 2, modd_dim1::NJSUP = 3;
  modd_memgriuv::NGRIU = 2, modd_memgriuv::NGRIV = 3;
  zephlot::reset_request_state();
  rc::LCH = true, rc::LULM = true, rc::LCV = false;
  rc::XANGULVT = 0.f;
  auto &xu = modd_pt_for_ch_fordiachro::XU;
  xu.resize(8, 6, 4, 1, 1, 1);
  al::XVAR.resize(8, 6, 4, 1, 1, 1);
  for (int k = 1; k <= 4; ++k)
    for (int j = 1; j <= 6; ++j)
      for (int i = 1; i <= 8; ++i) xu(i, j, k, 1, 1, 1) = static_cast<float>(i);
  auto &w = modd_dispatch_work::ZWORK3D;
  // The window has its own indices starting at 1. Its column 1 is loaded column 3 and its row 1 is
  // loaded row 2, from NIINF = 3 and NJINF = 2, hence the offsets of 2 and 1 in the copy below.
  w.resize(2, 2, 4);
  for (int k = 1; k <= 4; ++k)
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 2; ++i) w(i, j, k) = xu(2 + i, 1 + j, k, 1, 1, 1);
  zephlot::dispatch::rotate_window_wind(2, 2, 4, 4, 1, 1, 1);
  // These switches are globals, so they are turned off before any check to keep them from reaching
  // later tests.
  rc::LULM = false, rc::LCH = false;
  // At the mass points u is the mean of its two neighbours: the window's last
  // column takes the loaded column beyond the window.
  for (int k = 2; k <= 3; ++k)
    for (int j = 1; j <= 2; ++j) {
      // The first window column is loaded column 3, giving (3 + 4) / 2 = 3.5. The second gives (4
      // + 5) / 2 = 4.5, where 5 comes from loaded column 5, outside the window.
      EXPECT_FLOAT_EQ(w(1, j, k), 3.5f) << k;
      EXPECT_FLOAT_EQ(w(2, j, k), 4.5f) << k;
    }
  // Levels 1 and IKU are left as they are.
  EXPECT_FLOAT_EQ(w(2, 1, 1), 4.f);
  EXPECT_FLOAT_EQ(w(2, 1, 4), 4.f);
  // The temporary arrays of the rotation must be gone on return, while ZWORK3D stays because it
  // holds the result.
  EXPECT_FALSE(modd_dispatch_work::ZTEM1.allocated());
  EXPECT_FALSE(modd_dispatch_work::ZWORK3V.allocated());
}

}  // namespace

namespace {

// The bounds of a time-by-level table: its rows FIRST to LAST, values
// without meaning left out, widened outward, a constant opened by 1.
TEST(DispatchLoops, TheBoundsOfATableLeaveOutValuesWithoutMeaning) {
  const float spval = modn_ncar::XSPVAL, nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char *name;
    std::vector<float> rows2and3;  // rows 2 and 3 of the two columns, column by column
    float lo, hi;
  };
  // A lone 281.3 opens to 280 and 282 but a lone 0.45 to 0.4 and 0.5, so the widening follows the
  // size of the values. A lone 0 gives -1 to 1, the same as a table with no usable value, so the
  // bounds alone do not tell the two apart.
  const Case cases[] = {
      {"values", {281.3f, 284.6f, 283.f, 286.2f}, 280.f, 287.f},
      {"XSPVAL, 1.E36 and NaN", {281.3f, spval, 1.e36f, nan}, 280.f, 282.f},
      {"one value", {spval, 0.45f, spval, spval}, 0.4f, 0.5f},
      {"a value of 0", {0.f, spval, spval, spval}, -1.f, 1.f},
      {"all missing", {spval, 1.e36f, nan, spval}, -1.f, 1.f},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    support::FArray<float, 2> t(4, 2);
    // Rows 1 and 4, below and above the range, hold far values.
    t(1, 1) = t(1, 2) = -1.e6f, t(4, 1) = t(4, 2) = 1.e6f;
    t(2, 1) = c.rows2and3[0], t(3, 1) = c.rows2and3[1], t(2, 2) = c.rows2and3[2], t(3, 2) = c.rows2and3[3];
    // The last two arguments are the first and last rows to scan, both included. Were row 1 or row
    // 4 read as well, the bounds would jump to about a million.
    d::set_table_bounds(t, 2, 3);
    EXPECT_FLOAT_EQ(rc::XPVMIN, c.lo);
    EXPECT_FLOAT_EQ(rc::XPVMAX, c.hi);
  }
}

}  // namespace

namespace {

TEST(DispatchLoops, TheUnitOfAProcessIsItsFirstWord) {
  struct Case {
    const char *unit, *shown;
  };
  // Leading blanks are skipped and the word ends at the next blank. A word longer than 22
  // characters is cut, so the alphabet stops at V.
  const Case cases[] = {
      {"K", "K"},
      {"  M/S   (VENT HORIZONTAL)", "M/S"},
      {"KG/KG SEC", "KG/KG"},
      {"", ""},
      {"ABCDEFGHIJKLMNOPQRSTUV", "ABCDEFGHIJKLMNOPQRSTUV"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ UNIT", "ABCDEFGHIJKLMNOPQRSTUV"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.unit);
    const std::string shown = d::unit_first_word(c.unit);
    // The size is checked before the trimmed text because trimming would hide a wrong padding:
    // even an empty unit must come back as 22 blanks.
    EXPECT_EQ(shown.size(), 22u);
    EXPECT_EQ(support::trim_right(shown), c.shown);
  }
}

}  // namespace
