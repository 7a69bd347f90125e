// The times a part of a request asks for, as every time loop and plot
// reads them.
#include <gtest/gtest.h>

#include <vector>

#include "zephlot/directives/request_decoding.hpp"
#include "zephlot/directives/request_ranges.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

namespace rc = modd_resolvcar;

// Checks how part_times turns the time selection stored for one part and N column into the times a
// loop visits. The two helpers write that selection straight into the global modd_resolvcar
// tables, where LTINCRDIA tells whether NTIMEDIA holds a plain list or a range. Since the tables
// are shared, each test resets the request state first, then fills its slots, then calls
// part_times.
void time_list(int kloop, int n, const std::vector<int> &times) {
  rc::LTINCRDIA(kloop, n) = false;
  rc::NBTIMEDIA(kloop, n) = static_cast<int>(times.size());
  int j = 1;
  for (const int t : times) rc::NTIMEDIA(j++, kloop, n) = t;
}

// The three entries have a fixed order, first, last, step: 2, 8, 3 stands for the times 2, 5, 8.
void time_range(int kloop, int n, int first, int last, int step) {
  rc::LTINCRDIA(kloop, n) = true;
  rc::NBTIMEDIA(kloop, n) = 3;
  rc::NTIMEDIA(1, kloop, n) = first, rc::NTIMEDIA(2, kloop, n) = last, rc::NTIMEDIA(3, kloop, n) = step;
}

TEST(PartTimes, ListsAndRangesInTheOrderTheLoopVisitsThem) {
  struct Case {
    const char *name;
    bool range;
    int first, last, step;
    std::vector<int> list, expected;
    // For a range this is its first entry even when no time is visited, as in 6 to 1 by 2; an
    // empty list gives 0.
    int first_time;
  };
  // The end belongs to the range only if a step lands on it: 1 to 6 by 2 stops at 5. A step of 0
  // or one leading away from the end yields no times.
  const Case cases[] = {
      {"list, in its order", false, 0, 0, 0, {4, 2, 7}, {4, 2, 7}, 4},
      {"empty list", false, 0, 0, 0, {}, {}, 0},
      {"range reaching its end", true, 2, 8, 3, {}, {2, 5, 8}, 2},
      {"range stopping short of its end", true, 1, 6, 2, {}, {1, 3, 5}, 1},
      {"range downwards", true, 6, 1, -2, {}, {6, 4, 2}, 6},
      {"range of one time", true, 3, 3, 1, {}, {3}, 3},
      {"range running away from its end", true, 6, 1, 2, {}, {}, 6},
      {"range of step 0", true, 2, 5, 0, {}, {}, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    zephlot::reset_request_state();
    if (c.range) {
      time_range(2, 3, c.first, c.last, c.step);
    } else {
      time_list(2, 3, c.list);
    }
    // Part and column differ, so exchanged indices would read a slot this case did not fill.
    const zephlot::PartTimes p = zephlot::part_times(2, 3);
    EXPECT_EQ(p.range, c.range);
    EXPECT_EQ(p.times(), c.expected);
    EXPECT_EQ(p.count(), static_cast<int>(c.expected.size()));
    EXPECT_EQ(p.first_time(), c.first_time);
    if (c.range) {
      EXPECT_EQ(p.last, c.last);
    }
  }
}

TEST(PartTimes, PartAndColumnAreClampedToTheTables) {
  zephlot::reset_request_state();
  time_list(1, 1, {5, 6});
  time_list(rc::kMaxParts, rc::kNColumns, {9});
  // Both indices are raised to 1, the lowest entry, and so find the list 5, 6.
  EXPECT_EQ(zephlot::part_times(0, -4).times(), (std::vector<int>{5, 6}));
  EXPECT_EQ(zephlot::part_times(rc::kMaxParts + 7, rc::kNColumns + 1).times(), (std::vector<int>{9}));
  // A list count beyond the list's entries reads the entries it has.
  rc::NBTIMEDIA(1, 1) = rc::kMaxListEntries + 50;
  EXPECT_EQ(zephlot::part_times(1, 1).count(), rc::kMaxListEntries);
}

// A range that no group resolved may run far: it is counted and read time
// by time without being listed.
TEST(PartTimes, ARangeIsCountedWithoutBeingListed) {
  zephlot::reset_request_state();
  // The count is (2000000001 - 3) / 2 + 1 = 1000000000, and both it and the last time still fit a
  // 32-bit int.
  time_range(1, 1, 3, 2000000001, 2);
  const zephlot::PartTimes p = zephlot::part_times(1, 1);
  EXPECT_EQ(p.count(), 1000000000);
  EXPECT_EQ(p.time(0), 3);
  // time() counts from 0, so the last index is count() - 1: 3 + 999999999 * 2 = 2000000001.
  EXPECT_EQ(p.time(p.count() - 1), 2000000001);
  EXPECT_EQ(p.first_time(), 3);
}

}  // namespace
