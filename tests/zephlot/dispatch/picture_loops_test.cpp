// The loop driver of the dispatcher: the order in which a kind of picture
// sees its processes, N indices, times and levels in the list and range
// forms, the indices published for the plot routines, the end of the loops
// after a refusal or a failure in the middle of a pass, the time-distance
// table, and the start values of the dispatcher's record.
#include "zephlot/dispatch/picture_loops.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/directives/request_decoding.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/main/inidef.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace dw = modd_dispatch_work;
namespace d = zephlot::dispatch;
using Lines = std::vector<std::string>;

// Part 1 of a group of 3 times, 2 N indices and 3 processes, with the
// dates and times of its records.
void group() {
  zephlot::reset_request_state();
  al::XVAR.resize(2, 2, 6, 3, 2, 3);
  al::XVAR.fill(0.f);
  al::XTRAJT.resize(3, 1);
  al::XDATIME.resize(16, 3);
  for (int t = 1; t <= 3; ++t) {
    al::XTRAJT(t, 1) = 600.f * static_cast<float>(t);
    for (int word = 1; word <= 16; ++word) al::XDATIME(word, t) = static_cast<float>(100 * t + word);
  }
  rc::NSUPERDIA = 1;
  rc::LANIMT = rc::LANIMK = rc::LPRDAT = false;
  rc::NBNDIA(1) = 2;
  al::LPBREAD = false;
}

void processes(std::vector<int> list) {
  rc::NBPROCDIA(1) = static_cast<int>(list.size());
  for (std::size_t j = 0; j < list.size(); ++j) rc::NPROCDIA(static_cast<int>(j) + 1, 1) = list[j];
}

void time_list(std::vector<int> list) {
  rc::LTINCRDIA(1, 1) = false;
  rc::NBTIMEDIA(1, 1) = static_cast<int>(list.size());
  for (std::size_t j = 0; j < list.size(); ++j) rc::NTIMEDIA(static_cast<int>(j) + 1, 1, 1) = list[j];
}

void time_range(int first, int last, int step) {
  rc::LTINCRDIA(1, 1) = true;
  rc::NBTIMEDIA(1, 1) = 3;
  rc::NTIMEDIA(1, 1, 1) = first, rc::NTIMEDIA(2, 1, 1) = last, rc::NTIMEDIA(3, 1, 1) = step;
}

std::string n(int v) { return std::to_string(v); }

// A kind of picture that writes down what the loops ask of it, with the
// indices published when it draws.
class Recorder final : public d::PictureKind {
 public:
  Lines calls;
  int n_count = 1;
  const d::LevelLoop *loop = nullptr;
  bool outside = false;                                // the levels outside the times
  int refused_process = 0;                             // process_head refuses it
  std::function<bool(const d::Pass &)> on_draw;        // the drawing, when it does more than record

  int n_indices(const d::Pass &) const override { return n_count; }
  const d::LevelLoop *levels() const override { return loop; }
  bool levels_outside_times() const override { return outside; }
  bool process_head(const d::Pass &p) override {
    calls.push_back("process " + n(p.process) + " (NLOOPP " + n(rc::NLOOPP) + ")");
    return p.process != refused_process;
  }
  void n_index_head(const d::Pass &p) override { calls.push_back(" N " + n(p.jloopn)); }
  bool time_field(const d::Pass &p) override {
    calls.push_back("  time " + n(p.jloopt) + " record " + n(p.nloopt) + " column " + n(p.slot) +
                    (p.first_time ? " first" : "") + (p.last_time ? " last" : "") + " (NLOOPT " +
                    n(modd_pt_for_ch_fordiachro::NLOOPT) + ")");
    return true;
  }
  bool draw(const d::Pass &p) override {
    std::string line = "   draw";
    if (p.level) {
      line += " level " + n(p.level->iz) + (p.first_level ? " first" : "") + (p.last_level ? " last" : "");
      line += loop->model ? " (NLOOPK " + n(rc::NLOOPK) + ")" : " (XLOOPZ " + n(static_cast<int>(rc::XLOOPZ)) + ")";
    }
    calls.push_back(line);
    return on_draw ? on_draw(p) : true;
  }
  void end_of_frame(const d::Pass &) override { calls.push_back("   end of frame"); }
  void after_times(const d::Pass &) override { calls.push_back(" after the times"); }
};

TEST(PictureLoops, AKindSeesItsProcessesNIndicesTimesAndLevelsInOrder) {
  // The list form: positions in the list, the record of each, one picture
  // per time.
  group();
  processes({3, 1});
  time_list({3, 1});
  Recorder list;
  ASSERT_TRUE(d::run_picture_loops(1, list));
  EXPECT_EQ(list.calls, (Lines{"process 3 (NLOOPP 3)",
                               " N 1",
                               "  time 1 record 3 column 1 first (NLOOPT 3)",
                               "   draw",
                               "   end of frame",
                               "  time 2 record 1 column 2 last (NLOOPT 1)",
                               "   draw",
                               "   end of frame",
                               " after the times",
                               "process 1 (NLOOPP 1)",
                               " N 1",
                               "  time 1 record 3 column 1 first (NLOOPT 3)",
                               "   draw",
                               "   end of frame",
                               "  time 2 record 1 column 2 last (NLOOPT 1)",
                               "   draw",
                               "   end of frame",
                               " after the times"}));

  // The range form over two N indices, with model levels: the times are
  // the record indices, the columns count the passes; every level of every
  // time is one picture with its end of frame.
  group();
  processes({2});
  time_range(1, 3, 2);
  rc::NBLVLKDIA(1, 1) = 2, rc::NLVLKDIA(1, 1, 1) = 4, rc::NLVLKDIA(2, 1, 1) = 5;
  d::LevelLoop model;
  ASSERT_TRUE(d::build_level_loop(1, model));
  Recorder range;
  range.n_count = 2;
  range.loop = &model;
  ASSERT_TRUE(d::run_picture_loops(1, range));
  Lines one_n = {"  time 1 record 1 column 1 first (NLOOPT 1)",
                 "   draw level 4 first (NLOOPK 1)",
                 "   end of frame",
                 "   draw level 5 last (NLOOPK 2)",
                 "   end of frame",
                 "  time 3 record 3 column 2 last (NLOOPT 3)",
                 "   draw level 4 first (NLOOPK 1)",
                 "   end of frame",
                 "   draw level 5 last (NLOOPK 2)",
                 "   end of frame",
                 " after the times"};
  Lines expected = {"process 2 (NLOOPP 2)", " N 1"};
  expected.insert(expected.end(), one_n.begin(), one_n.end());
  expected.push_back(" N 2");
  expected.insert(expected.end(), one_n.begin(), one_n.end());
  EXPECT_EQ(range.calls, expected);

  // The levels outside the times: each level with all its times.
  Recorder by_level;
  by_level.loop = &model;
  by_level.outside = true;
  ASSERT_TRUE(d::run_picture_loops(1, by_level));
  EXPECT_EQ(by_level.calls, (Lines{"process 2 (NLOOPP 2)",
                                   " N 1",
                                   "  time 1 record 1 column 1 first (NLOOPT 1)",
                                   "   draw level 4 first (NLOOPK 1)",
                                   "   end of frame",
                                   "  time 3 record 3 column 2 last (NLOOPT 3)",
                                   "   draw level 4 first (NLOOPK 1)",
                                   "   end of frame",
                                   "  time 1 record 1 column 1 first (NLOOPT 1)",
                                   "   draw level 5 last (NLOOPK 2)",
                                   "   end of frame",
                                   "  time 3 record 3 column 2 last (NLOOPT 3)",
                                   "   draw level 5 last (NLOOPK 2)",
                                   "   end of frame",
                                   " after the times"}));

  // Level values publish XLOOPZ; a time that has nothing to draw is left
  // after its field.
  group();
  processes({1});
  time_list({2});
  rc::LZINCRDIA(1) = true, rc::NBLVLZDIA(1) = 3;
  rc::XLVLZDIA(1, 1) = 1000.f, rc::XLVLZDIA(2, 1) = 2000.f, rc::XLVLZDIA(3, 1) = 500.f;
  d::LevelLoop values;
  ASSERT_TRUE(d::build_level_loop(1, values));
  Recorder heights;
  heights.loop = &values;
  ASSERT_TRUE(d::run_picture_loops(1, heights));
  EXPECT_EQ(Lines(heights.calls.begin() + 3, heights.calls.end() - 1),
            (Lines{"   draw level 1000 first (XLOOPZ 1000)", "   end of frame", "   draw level 1500 (XLOOPZ 1500)",
                   "   end of frame", "   draw level 2000 last (XLOOPZ 2000)", "   end of frame"}));
}

TEST(PictureLoops, ARefusalOrAFailureEndsTheLoopsWhereItHappens) {
  struct Case {
    const char *what;
    std::vector<int> processes;
    int refused_process;
    int failing_pass;  // the draw of this pass (1, 2, ...) fails; 0 for none
    bool result;
    Lines calls, output;
  };
  const Case cases[] = {
      {"a process the group lacks", {1, 7}, 0, 0, false,
       {"process 1 (NLOOPP 1)", " N 1", "  time 1 record 2 column 1 first (NLOOPT 2)", "   draw", "   end of frame",
        "  time 2 record 3 column 2 last (NLOOPT 3)", "   draw", "   end of frame", " after the times"},
       {"  oper_process : processus 7 absent du groupe ; partie non tracee"}},
      // A refused combination ends the branch, without a failure.
      {"a refused process", {2, 1}, 2, 0, true, {"process 2 (NLOOPP 2)"}, {}},
      {"a failure at the second time", {1, 2}, 0, 2, false,
       {"process 1 (NLOOPP 1)", " N 1", "  time 1 record 2 column 1 first (NLOOPT 2)", "   draw", "   end of frame",
        "  time 2 record 3 column 2 last (NLOOPT 3)", "   draw"},
       {"  refus"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    group();
    processes(c.processes);
    time_list({2, 3});
    Recorder kind;
    kind.refused_process = c.refused_process;
    int pass = 0;
    // Each drawing takes work arrays, as the branches do.
    kind.on_draw = [&](const d::Pass &) {
      dw::ZWORK3D.resize(2, 2, 6), dw::ZTEM2D.resize(2, 3), dw::ZWORKT.resize(3);
      rc::XPRDAT.resize(16, 3);
      if (++pass != c.failing_pass) return true;
      d::fail({{" refus"}});
      return false;
    };
    bool result = !c.result;
    const Lines out = fixtures::output_of([&] { result = d::run_picture_loops(1, kind); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(kind.calls, c.calls);
    EXPECT_EQ(out, c.output);
    EXPECT_EQ(al::LPBREAD, !c.result);
    if (!c.result) {
      EXPECT_TRUE(dw::work_arrays_released());
    }
    dw::release_work_arrays();
  }
  // A time the group lacks refuses the part before its first pass.
  group();
  processes({1});
  time_list({2, 4});
  Recorder kind;
  bool result = true;
  const Lines out = fixtures::output_of([&] { result = d::run_picture_loops(1, kind); });
  EXPECT_FALSE(result);
  EXPECT_EQ(kind.calls, (Lines{"process 1 (NLOOPP 1)", " N 1"}));
  EXPECT_EQ(out, (Lines{"  oper_process : temps 4 absent des 3 temps du groupe ; partie non tracee"}));
}

// What the end of frame of a 3-D picture is handed: which picture is the
// last of the part's loops (for the section-position map), the last time
// and level, and the levels recorded into an animation.
TEST(PictureLoops, TheEndOfFrameIsToldWhereTheLoopsStand) {
  class Ends final : public d::PictureKind {
   public:
    std::vector<zephlot::FrameEnd> ends;
    d::LevelLoop loop;
    bool with_levels = false, outside = false, animated_levels = true;
    int n_count = 1;
    int n_indices(const d::Pass &) const override { return n_count; }
    const d::LevelLoop *levels() const override { return with_levels ? &loop : nullptr; }
    bool levels_outside_times() const override { return outside; }
    bool level_animation_allowed(const d::Pass &) override { return animated_levels; }
    bool draw(const d::Pass &) override { return true; }
    void end_of_frame(const d::Pass &p) override { ends.push_back(p.frame_end()); }
  };
  struct Case {
    const char *name;
    std::vector<int> processes;
    int n_count, levels;
    bool outside, lanimk, animated_levels;
    std::size_t pictures;
  };
  const Case cases[] = {
      {"processes, N indices and times", {3, 1}, 2, 0, false, false, true, 8},
      {"levels at each time", {2}, 1, 3, false, false, true, 6},
      {"levels outside the times", {1, 2}, 2, 2, true, false, true, 16},
      {"an animation over the levels", {1}, 1, 3, false, true, true, 6},
      {"levels the kind does not animate", {1}, 1, 3, false, true, false, 6},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    group();
    processes(c.processes);
    time_list({3, 1});
    rc::NBLVLKDIA(1, 1) = c.levels;
    for (int k = 1; k <= c.levels; ++k) rc::NLVLKDIA(k, 1, 1) = k + 1;
    rc::LANIMK = c.lanimk;
    Ends kind;
    kind.n_count = c.n_count, kind.outside = c.outside, kind.animated_levels = c.animated_levels;
    kind.with_levels = c.levels > 0;
    if (kind.with_levels) {
      ASSERT_TRUE(d::build_level_loop(1, kind.loop));
    }
    ASSERT_TRUE(d::run_picture_loops(1, kind));
    ASSERT_EQ(kind.ends.size(), c.pictures);
    const int levels = std::max(c.levels, 1);
    for (std::size_t j = 0; j < kind.ends.size(); ++j) {
      const zephlot::FrameEnd &e = kind.ends[j];
      SCOPED_TRACE(j);
      EXPECT_EQ(e.kloop, 1);
      EXPECT_EQ(e.last_picture, j + 1 == kind.ends.size());
      // The level of picture J, and its time (the second of the list).
      const int level = static_cast<int>(c.outside ? j / 2 % levels : j % levels);
      const bool second_time = c.outside ? j % 2 == 1 : j / levels % 2 == 1;
      EXPECT_EQ(e.last_level, level == levels - 1);
      EXPECT_EQ(e.last_time, second_time);
      EXPECT_EQ(e.level_animated, c.lanimk && c.animated_levels && c.levels > 0 && !c.outside);
    }
  }
  rc::LANIMK = false;
}

TEST(PictureLoops, ATimeDistanceTableTakesOneColumnPerTimeAndIsReleasedAfterItsDiagram) {
  group();
  rc::LPRDAT = true;
  d::TimeLoop times;
  time_range(1, 3, 2);
  ASSERT_TRUE(d::build_time_loop(1, 1, 3, times));
  d::TimeDistance diagram(dw::ZPROVI2);
  d::Pass pass;
  pass.kloop = 1, pass.times = &times;
  for (int slot = 1; slot <= times.ilenw; ++slot) {
    pass.slot = slot, pass.nloopt = times.nloopt[static_cast<std::size_t>(slot - 1)];
    if (slot == 1) diagram.start(pass, 3);
    // The second time gives two of the three points.
    diagram.collect(pass, slot == 1 ? 3 : 2, [&](int m) { return static_cast<float>(10 * slot + m); });
  }
  ASSERT_EQ(dw::ZPROVI2.extent(1), 3);
  ASSERT_EQ(dw::ZPROVI2.extent(2), 2);
  EXPECT_EQ(dw::ZPROVI2(3, 1), 13.f);
  EXPECT_EQ(dw::ZPROVI2(2, 2), 22.f);
  EXPECT_EQ(dw::ZPROVI2(3, 2), modn_ncar::XSPVAL) << "a point not given stays missing";
  // Column 2 is the time of record 3: its time in seconds and its current
  // date first.
  EXPECT_EQ(dw::ZWORKT(2), 1800.f);
  EXPECT_EQ(rc::XPRDAT(1, 2), 313.f);
  EXPECT_EQ(rc::XPRDAT(9, 1), 101.f);
  // The diagram that cannot be drawn (no grid for its points) fails, and
  // the table goes all the same.
  rc::LPXT = true;
  const Lines out = fixtures::output_of([&] { diagram.draw(pass); });
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("pvfct"), std::string::npos) << out[0];
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_TRUE(dw::work_arrays_released());
}

TEST(DispatchRecord, TheStartValuesLeaveNoWorkArrayNoTextAndNoPart) {
  dw::ZWORK3D.resize(2, 2, 2), dw::ZTEM1.resize(4, 4), dw::ZWORKT.resize(3);
  rc::XPRDAT.resize(16, 1);
  dw::YTEXTE = support::fit("THM K", 40);
  dw::parts_given.push_back({});
  zephlot::inidef();
  EXPECT_TRUE(dw::work_arrays_released());
  EXPECT_EQ(dw::YTEXTE, std::string(40, ' '));
  EXPECT_TRUE(dw::parts_given.empty());
}

}  // namespace
