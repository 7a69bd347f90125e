// Writing, rewriting, reading and listing records.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <utility>

#include "fixtures/zdx_fixture.hpp"
#include "support/units.hpp"
#include "zdx/zdx.hpp"
#include "zdx/zdx_state.hpp"
#include "zdx_test_util.hpp"

namespace zdxtest {
namespace {

using Records = ZdxTest;

std::int64_t position_of(int unit, const std::string &name) {
  int krep = 0, klong = 0;
  std::int64_t kposex = 0;
  zdx::zdxnfo(krep, unit, name, klong, kposex);
  EXPECT_EQ(krep, 0);
  return kposex;
}

// Names of the listing from its start, in index order.
std::vector<std::string> listing(int unit) {
  std::vector<std::string> names;
  int krep = 0, klong = 0;
  std::int64_t kposex = 0;
  zdx::zdxpos(krep, unit);
  for (;;) {
    std::string name(16, ' ');
    zdx::zdxcas(krep, unit, name, klong, kposex, true);
    EXPECT_EQ(krep, 0);
    if (klong == 0 || krep != 0) break;
    names.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
  }
  return names;
}

// Reproducible draws below N from SEED (xorshift).
auto draws(std::uint64_t seed) {
  return [x = seed](std::uint64_t n) mutable {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x % n;
  };
}

TEST_F(Records, RewritesAndHoleReuseKeepEveryOtherRecord) {
  open_ok(30, "rw.zdx", "NEW", 10);
  std::map<std::string, std::vector<std::int64_t>> expect;
  auto put = [&](const std::string &n, std::vector<std::int64_t> v) {
    write_ok(30, n, v);
    expect[n] = std::move(v);
  };
  put("A", pattern(10, 1));
  put("B", pattern(10, 2));
  put("C", pattern(10, 3));
  const std::int64_t pb = position_of(30, "B");
  put("B", pattern(10, 4));  // same length: in place
  EXPECT_EQ(position_of(30, "B"), pb);
  put("B", pattern(6, 5));  // shorter: in place
  EXPECT_EQ(position_of(30, "B"), pb);
  put("B", pattern(9, 6));  // longer, but within its old room: in place
  EXPECT_EQ(position_of(30, "B"), pb);
  put("B", pattern(25, 7));  // longer than its room: moves to the end
  const std::int64_t pc = position_of(30, "C");
  EXPECT_EQ(position_of(30, "B"), pc + 10);
  // The old space of B (10 words) is a hole; the smallest fitting hole takes
  // a new record.
  put("D", pattern(8, 8));
  EXPECT_EQ(position_of(30, "D"), pb);
  put("C", pattern(10, 9));
  put("E", pattern(40, 10));  // no hole fits: at the end
  EXPECT_EQ(listing(30), (std::vector<std::string>{"A", "D", "C", "B", "E"}));
  for (const auto &[n, v] : expect) EXPECT_EQ(read_ok(30, n), v) << n;
  close_ok(30);
  EXPECT_EQ(fixtures::read_zdx_file("rw.zdx"), expect);
  // Rewrites: 2 in place (B, C), 1 shorter, 2 longer; no hole left.
  EXPECT_EQ(disk_word("rw.zdx", 1, 10), 2);
  EXPECT_EQ(disk_word("rw.zdx", 1, 11), 1);
  EXPECT_EQ(disk_word("rw.zdx", 1, 12), 2);
  EXPECT_EQ(disk_word("rw.zdx", 1, 21), 0);
  EXPECT_EQ(disk_word("rw.zdx", 1, 6), 5);
  EXPECT_EQ(disk_word("rw.zdx", 1, 7), 8);
  EXPECT_EQ(disk_word("rw.zdx", 1, 8), 40);
  EXPECT_EQ(disk_word("rw.zdx", 1, 9), 10 + 8 + 10 + 25 + 40);
}

TEST_F(Records, SmallestFittingHoleWinsAndTheFirstOnATie) {
  open_ok(38, "holes.zdx", "NEW", 20);
  const std::pair<const char *, std::size_t> first[] = {{"A", 10}, {"B", 20}, {"C", 15}, {"D", 20}, {"E", 5}};
  for (auto [n, len] : first) write_ok(38, n, pattern(len, n[0]));
  const std::int64_t pb = position_of(38, "B"), pc = position_of(38, "C");
  // B, C and D move to the end: holes of 20, 15 and 20 words.
  for (const char *n : {"B", "C", "D"}) write_ok(38, n, pattern(200, n[0] + 1));
  write_ok(38, "X", pattern(16, 1));  // fits 20 and 20: the first
  EXPECT_EQ(position_of(38, "X"), pb);
  write_ok(38, "Y", pattern(15, 2));  // exactly 15
  EXPECT_EQ(position_of(38, "Y"), pc);
  EXPECT_EQ(listing(38), (std::vector<std::string>{"A", "X", "Y", "E", "B", "C", "D"}));
  close_ok(38);
  auto back = fixtures::read_zdx_file("holes.zdx");
  EXPECT_EQ(back.size(), 7u);
  EXPECT_EQ(back["X"], pattern(16, 1));
  EXPECT_EQ(back["Y"], pattern(15, 2));
  EXPECT_EQ(back["D"], pattern(200, 'D' + 1));
  EXPECT_EQ(back["E"], pattern(5, 'E'));
  // One hole is left (D's old space).
  EXPECT_EQ(disk_word("holes.zdx", 1, 21), 1);
}

TEST_F(Records, LastRecordGrowsInPlaceAndShorterRewriteCanGrowBack) {
  open_ok(31, "grow.zdx", "NEW", 10);
  write_ok(31, "A", pattern(10, 1));
  write_ok(31, "B", pattern(10, 2));
  const std::int64_t pb = position_of(31, "B");
  write_ok(31, "B", pattern(1000, 3));  // last entry of the index: grows in place
  EXPECT_EQ(position_of(31, "B"), pb);
  write_ok(31, "A", pattern(4, 4));
  write_ok(31, "A", pattern(10, 5));  // back into its own words
  EXPECT_EQ(position_of(31, "A"), 1537);
  EXPECT_EQ(read_ok(31, "A"), pattern(10, 5));
  EXPECT_EQ(read_ok(31, "B"), pattern(1000, 3));
  close_ok(31);
  // The smallest length is recomputed at close after a rewrite of the
  // record that held it.
  EXPECT_EQ(disk_word("grow.zdx", 1, 7), 10);
  EXPECT_EQ(disk_word("grow.zdx", 1, 8), 1000);
}

TEST_F(Records, EmptiedHoleIsRemovedAtClose) {
  open_ok(32, "cmp.zdx", "NEW", 20);
  for (int i = 1; i <= 4; ++i) write_ok(32, "R" + std::to_string(i), pattern(10, i));
  write_ok(32, "X", pattern(10, 5));
  for (int i = 6; i <= 9; ++i) write_ok(32, "R" + std::to_string(i), pattern(10, i));
  write_ok(32, "X", pattern(30, 50));   // moves: entry 5 becomes a hole of 10 words
  write_ok(32, "R4", pattern(20, 40));  // grows into the whole hole, which is emptied
  EXPECT_EQ(zdx_state::unit(zdx_state::open_list[0]).emptied_count, 1);
  close_ok(32);
  EXPECT_EQ(disk_word("cmp.zdx", 1, 6), 9);
  EXPECT_EQ(disk_word("cmp.zdx", 1, 21), 0);
  const std::vector<std::string> names = {"R1", "R2", "R3", "R4", "R6", "R7", "R8", "R9", "X"};
  for (std::size_t j = 0; j < names.size(); ++j)
    EXPECT_EQ(disk_name("cmp.zdx", 2, static_cast<std::int64_t>(j) + 1), pad(names[j], 16));
  auto back = fixtures::read_zdx_file("cmp.zdx");
  EXPECT_EQ(back["R4"], pattern(20, 40));
  EXPECT_EQ(back["X"], pattern(30, 50));
  EXPECT_EQ(back["R6"], pattern(10, 6));
}

// Two holes emptied, the later entry first: the close removes both, and the
// file opens again.
TEST_F(Records, EmptiedHolesAreAllRemovedAtClose) {
  open_ok(33, "cmp2.zdx", "NEW", 20);
  const std::vector<std::string> order = {"R1", "R2", "R3", "R4", "X", "R6", "R7", "Y", "R9"};
  for (std::size_t j = 0; j < order.size(); ++j) write_ok(33, order[j], pattern(10, static_cast<std::int64_t>(j)));
  write_ok(33, "Y", pattern(30, 80));   // entry 8 becomes a hole
  write_ok(33, "R7", pattern(20, 70));  // and is emptied
  write_ok(33, "X", pattern(30, 50));   // entry 5 becomes a hole
  write_ok(33, "R4", pattern(20, 40));  // and is emptied
  EXPECT_EQ(zdx_state::unit(zdx_state::open_list[0]).emptied_count, 2);
  close_ok(33);
  EXPECT_EQ(disk_word("cmp2.zdx", 1, 6), 9);
  EXPECT_EQ(disk_word("cmp2.zdx", 1, 21), 0);
  const std::vector<std::string> names = {"R1", "R2", "R3", "R4", "R6", "R7", "R9", "Y", "X"};
  for (std::size_t j = 0; j < names.size(); ++j)
    EXPECT_EQ(disk_name("cmp2.zdx", 2, static_cast<std::int64_t>(j) + 1), pad(names[j], 16));
  auto back = fixtures::read_zdx_file("cmp2.zdx");
  EXPECT_EQ(back.size(), 9u);
  EXPECT_EQ(back["R4"], pattern(20, 40));
  EXPECT_EQ(back["R7"], pattern(20, 70));
  EXPECT_EQ(back["X"], pattern(30, 50));
  EXPECT_EQ(back["Y"], pattern(30, 80));
}

TEST_F(Records, ListingSkipsHolesAndFollowsTheLastAccess) {
  open_ok(33, "list.zdx", "NEW", 10);
  for (const char *n : {"A", "B", "C", "D"}) write_ok(33, n, pattern(5, n[0]));
  write_ok(33, "B", pattern(50, 1));  // moves: a hole at entry 2
  int krep = 0, klong = 0;
  std::int64_t kposex = 0;
  std::string name(16, ' ');
  zdx::zdxpos(krep, 33);
  // Without moving on, the same record comes back.
  zdx::zdxcas(krep, 33, name, klong, kposex, false);
  EXPECT_EQ(name, pad("A", 16));
  zdx::zdxcas(krep, 33, name, klong, kposex, false);
  EXPECT_EQ(name, pad("A", 16));
  EXPECT_EQ(klong, 5);
  EXPECT_EQ(kposex, 1537);
  EXPECT_EQ(listing(33), (std::vector<std::string>{"A", "C", "D", "B"}));
  // After the end, the end again until the position is reset.
  for (int i = 0; i < 2; ++i) {
    zdx::zdxcas(krep, 33, name, klong, kposex, true);
    EXPECT_EQ(krep, 0);
    EXPECT_EQ(name, pad("", 16));
    EXPECT_EQ(klong, 0);
  }
  // After reading a record, the listing goes on after it.
  read_ok(33, "C");
  zdx::zdxcas(krep, 33, name, klong, kposex, true);
  EXPECT_EQ(name, pad("D", 16));
  // A variable too short for the name: -24, blank, lengths given, no move.
  // (The new record fits in the hole left by B: it takes entry 2.)
  write_ok(33, "TWELVECHARSX", pattern(3, 9));
  EXPECT_EQ(listing(33), (std::vector<std::string>{"A", "TWELVECHARSX", "C", "D", "B"}));
  zdx::zdxpos(krep, 33);
  zdx::zdxcas(krep, 33, name, klong, kposex, true);
  std::string shortname(8, 'Z');
  zdx::zdxcas(krep, 33, shortname, klong, kposex, true);
  EXPECT_EQ(krep, -24);
  EXPECT_EQ(shortname, std::string(8, ' '));
  EXPECT_EQ(klong, 3);
  zdx::zdxcas(krep, 33, name, klong, kposex, true);
  EXPECT_EQ(krep, 0);
  EXPECT_EQ(name, pad("TWELVECHARSX", 16));
  close_ok(33);
}

TEST_F(Records, EmptyIndexListsAndSearchesNothing) {
  open_ok(34, "empty.zdx", "NEW");
  int krep = -9, klong = -9;
  std::int64_t kposex = -9;
  zdx::zdxnfo(krep, 34, "NONE", klong, kposex);
  EXPECT_EQ(krep, 0);
  EXPECT_EQ(klong, 0);
  EXPECT_EQ(kposex, 0);
  std::string name(16, 'Q');
  zdx::zdxcas(krep, 34, name, klong, kposex, true);
  EXPECT_EQ(krep, 0);
  EXPECT_EQ(name, std::string(16, ' '));
  close_ok(34);
}

TEST_F(Records, ReadLengthRulesAndNameForms) {
  open_ok(35, "len.zdx", "NEW");
  write_ok(35, "ABC", pattern(20, 1));
  std::vector<std::int64_t> buf(30, 7);
  int krep = 0;
  zdx::zdxlec(krep, 35, "ABC   ", buf, 20);  // trailing blanks do not count
  EXPECT_EQ(krep, 0);
  zdx::zdxlec(krep, 35, "ABC", buf, 21);
  EXPECT_EQ(krep, -22);
  zdx::zdxlec(krep, 35, "ABC", buf, 19);
  EXPECT_EQ(krep, -21);
  std::vector<std::int64_t> want = pattern(20, 1);
  EXPECT_TRUE(std::equal(want.begin(), want.begin() + 19, buf.begin()));
  // -22 leaves the array alone.
  std::vector<std::int64_t> untouched(30, 7);
  zdx::zdxlec(krep, 35, "ABC", untouched, 30);
  EXPECT_EQ(krep, -22);
  EXPECT_EQ(untouched, std::vector<std::int64_t>(30, 7));
  zdx::zdxlec(krep, 35, "ABCDEFGHIJKLMNOPQ", buf, 20);
  EXPECT_EQ(krep, -15);
  zdx::zdxlec(krep, 35, "    ", buf, 20);
  EXPECT_EQ(krep, -18);
  zdx::zdxlec(krep, 35, "ABC", std::span<std::int64_t>(buf.data(), 10), 20);  // array too small
  EXPECT_EQ(krep, -14);
  int klong = 0;
  std::int64_t kposex = 0;
  zdx::zdxnfo(krep, 35, "ABCDEFGHIJKLMNOPQ", klong, kposex);
  EXPECT_EQ(krep, -15);
  close_ok(35);
}

TEST_F(Records, ReservedPagesFollowTheExpectedCount) {
  struct Case {
    int knbarp;
    std::int64_t p;
  } cases[] = {{0, 1}, {-5, 1}, {256, 1}, {257, 2}, {1000000, 100}};
  for (const Case &c : cases) {
    fs::remove("p.zdx");
    open_ok(36, "p.zdx", "NEW", c.knbarp);
    close_ok(36);
    EXPECT_EQ(disk_word("p.zdx", 1, 20), c.p) << c.knbarp;
    EXPECT_EQ(fs::file_size("p.zdx"), static_cast<std::uintmax_t>(2 * c.p + 1) * 4096) << c.knbarp;
  }
  // With P = 2 the first data follow records 1 to 5.
  fs::remove("p.zdx");
  open_ok(36, "p.zdx", "NEW", 300);
  write_ok(36, "X", {1});
  EXPECT_EQ(position_of(36, "X"), 5 * 512 + 1);
  close_ok(36);
}

TEST_F(Records, ManyRecordsAcrossOverflowPagesReadBackAfterReopen) {
  // 2000 records on P = 1: 7 overflow pages, more than the 4 reserved slots.
  fixtures::Records recs;
  for (int i = 0; i < 2000; ++i) recs.emplace_back("N" + std::to_string(i), pattern(1 + i % 37, i));
  fixtures::write_zdx_file("many.zdx", recs, 37, 1);
  EXPECT_EQ(disk_word("many.zdx", 1, 6), 2000);
  auto back = fixtures::read_zdx_records("many.zdx");
  ASSERT_EQ(back.size(), recs.size());
  EXPECT_EQ(back, recs);
  // Random access on a reopened file, and rewrites across pages.
  open_ok(37, "many.zdx", "OLD");
  for (int i : {1999, 0, 1000, 255, 256, 257, 1500})
    EXPECT_EQ(read_ok(37, "N" + std::to_string(i)), pattern(1 + i % 37, i)) << i;
  write_ok(37, "N3", pattern(500, 77));
  write_ok(37, "NEWONE", pattern(5, 78));
  close_ok(37);
  auto again = fixtures::read_zdx_file("many.zdx");
  EXPECT_EQ(again.size(), 2001u);
  EXPECT_EQ(again["N3"], pattern(500, 77));
  EXPECT_EQ(again["N1999"], pattern(1 + 1999 % 37, 1999));
}

TEST_F(Records, PagesReplaceEachOtherWhenThePoolIsFull) {
  namespace st = zdx_state;
  // Unit 40 takes the whole pool: 244 pages in memory.
  open_ok(40, "big.zdx", "NEW", 1);
  for (int i = 0; i < 245 * 256; ++i) write_ok(40, "B" + std::to_string(i), {i});
  EXPECT_EQ(st::pool_count, 240);
  // Unit 41 then has its 4 reserved slots only.
  open_ok(41, "small.zdx", "NEW", 1);
  for (int i = 0; i < 6 * 256 + 10; ++i) write_ok(41, "S" + std::to_string(i), pattern(2, i));
  int r41 = 0;
  for (int i = 0; i < st::open_count; ++i)
    if (st::numero[static_cast<std::size_t>(st::open_list[static_cast<std::size_t>(i)])] == 41)
      r41 = st::open_list[static_cast<std::size_t>(i)];
  const st::UnitRecord &u = st::unit(r41);
  EXPECT_EQ(u.page_count, 4);
  EXPECT_EQ(st::slots[static_cast<std::size_t>(u.page_list[1])].page, 1);
  EXPECT_EQ(st::slots[static_cast<std::size_t>(u.page_list[static_cast<std::size_t>(u.last_page_pos)])].page, 7);
  for (int i = 0; i < 6 * 256 + 10; i += 97) EXPECT_EQ(read_ok(41, "S" + std::to_string(i)), pattern(2, i));
  close_ok(41);
  close_ok(40);
  auto back = fixtures::read_zdx_file("small.zdx");
  ASSERT_EQ(back.size(), 6u * 256u + 10u);
  for (int i = 0; i < 6 * 256 + 10; ++i) ASSERT_EQ(back["S" + std::to_string(i)], pattern(2, i)) << i;
  EXPECT_EQ(fixtures::read_zdx_file("big.zdx").size(), 245u * 256u);
}

TEST_F(Records, IndexFullAfterTheLastOverflowPage) {
  // P = 1 and F = 1: at most 1 + 512 - 22 pages of 256 entries.
  open_ok(42, "full.zdx", "NEW", 1);
  const int capacity = 256 * (1 + 512 - 22);
  int krep = 0;
  for (int i = 0; i < capacity; ++i) {
    std::int64_t w = i;
    zdx::zdxecr(krep, 42, "F" + std::to_string(i), std::span<const std::int64_t>(&w, 1), 1);
    ASSERT_EQ(krep, 0) << i;
  }
  std::int64_t w = -1;
  zdx::zdxecr(krep, 42, "ONEMORE", std::span<const std::int64_t>(&w, 1), 1);
  EXPECT_EQ(krep, -17);
  // An existing record can still be rewritten.
  zdx::zdxecr(krep, 42, "F7", std::span<const std::int64_t>(&w, 1), 1);
  EXPECT_EQ(krep, 0);
  close_ok(42);
  auto back = fixtures::read_zdx_file("full.zdx");
  EXPECT_EQ(back.size(), static_cast<std::size_t>(capacity));
  EXPECT_EQ(back["F7"], std::vector<std::int64_t>{-1});
  EXPECT_EQ(back["F" + std::to_string(capacity - 1)], std::vector<std::int64_t>{capacity - 1});
}

TEST_F(Records, WholeRecordsRunStraightToTheFileButTheLastTwenty) {
  open_ok(43, "run.zdx", "NEW");
  std::vector<std::int64_t> run = pattern(30 * 512, 3);
  write_ok(43, "RUN", run);
  // Records 4 to 13 are in the file, 14 to 33 still in buffers.
  EXPECT_EQ(fs::file_size("run.zdx"), 13u * 4096u);
  EXPECT_EQ(read_ok(43, "RUN"), run);
  close_ok(43);
  EXPECT_EQ(fs::file_size("run.zdx"), 33u * 4096u);
  EXPECT_EQ(fixtures::read_zdx_file("run.zdx")["RUN"], run);
}

TEST_F(Records, SuccessiveRecordsShareTheirPartialRecords) {
  open_ok(44, "seq.zdx", "NEW", 100);
  std::map<std::string, std::vector<std::int64_t>> expect;
  for (int i = 0; i < 60; ++i) {
    std::string n = "S" + std::to_string(i);
    expect[n] = pattern(static_cast<std::size_t>(1 + (i * 151) % 1300), i);
    write_ok(44, n, expect[n]);
  }
  // Read back in another order while everything is partly in buffers.
  for (int i = 59; i >= 0; i -= 3) EXPECT_EQ(read_ok(44, "S" + std::to_string(i)), expect["S" + std::to_string(i)]);
  close_ok(44);
  EXPECT_EQ(fixtures::read_zdx_file("seq.zdx"), expect);
}

}  // namespace
}  // namespace zdxtest

namespace zdxtest {
namespace {

// Random writes, rewrites and reads over a few reopenings, against the same
// records kept in memory: few names on a large index, many names over
// overflow pages, and pages of factor 2.
TEST_F(Records, RandomRewritesMatchAModel) {
  struct Case {
    int names, knbarp, factor;
  } cases[] = {{60, 300, 1}, {700, 1, 1}, {700, 1, 2}};
  int unit = 45;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.names);
    ++unit;
    ASSERT_TRUE(zdx::zdx_predefine_factor(unit, c.factor));
    std::map<std::string, std::vector<std::int64_t>> model;
    auto next = draws(12345);
    const std::string file = "rand" + std::to_string(unit) + ".zdx";
    open_ok(unit, file, "NEW", c.knbarp);
    for (int op = 1; op <= 5000; ++op) {
      std::string name = "K" + std::to_string(next(static_cast<std::uint64_t>(c.names)));
      if (next(3) == 0 && model.count(name)) {
        ASSERT_EQ(read_ok(unit, name), model[name]) << op;
      } else {
        // Mostly small records, some across many physical records.
        std::size_t len = next(10) == 0 ? 1 + next(3000) : 1 + next(120);
        model[name] = pattern(len, op);
        write_ok(unit, name, model[name]);
      }
      if (op % 700 == 0) {
        close_ok(unit);
        open_ok(unit, file, "OLD");
      }
    }
    close_ok(unit);
    EXPECT_EQ(fixtures::read_zdx_file(file), model);
    EXPECT_EQ(disk_word(file, 1, 6, c.factor) - disk_word(file, 1, 21, c.factor),
              static_cast<std::int64_t>(model.size()));
  }
}

// Records whose words after a head come from another file, in its byte
// order (zdxecr_copy): the same random writes, rewrites and reopenings as
// with the words in memory give the same file, byte for byte, on pages of
// factor 1 and 2; a file that ends before the words is a failed read.
TEST_F(Records, WordsCopiedFromAFileWriteTheSameFile) {
  struct Case {
    int names, knbarp, factor;
  } cases[] = {{40, 300, 1}, {300, 1, 1}, {300, 1, 2}};
  int unit = 60;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.names);
    // The words of every write, in the order written.
    std::vector<std::pair<std::string, std::vector<std::int64_t>>> writes;
    auto next = draws(777);
    for (int op = 1; op <= 1500; ++op) {
      const std::size_t len = next(8) == 0 ? 1 + next(30000) : 1 + next(700);
      writes.emplace_back("K" + std::to_string(next(static_cast<std::uint64_t>(c.names))), pattern(len, op));
    }
    // The tails in a file of big-endian words, one after the other.
    std::vector<std::size_t> heads, offsets;
    {
      std::ofstream tails("tails.dat", std::ios::binary | std::ios::trunc);
      tails.write("pad", 3);  // offsets need not be aligned
      std::size_t at = 3;
      for (const auto &[name, words] : writes) {
        heads.push_back(std::min<std::size_t>(words.size(), next(4)));
        offsets.push_back(at);
        for (std::size_t k = heads.back(); k < words.size(); ++k) {
          const std::int64_t v = zdx::native_word(words[k]);
          tails.write(reinterpret_cast<const char *>(&v), 8);
          at += 8;
        }
      }
    }
    const int fd = ::open("tails.dat", O_RDONLY);
    ASSERT_GE(fd, 0);
    for (const bool copied : {false, true}) {
      ++unit;
      ASSERT_TRUE(zdx::zdx_predefine_factor(unit, c.factor));
      const std::string file = std::string(copied ? "copied" : "memory") + std::to_string(c.names) + "_" +
                               std::to_string(c.factor) + ".zdx";
      open_ok(unit, file, "NEW", c.knbarp);
      for (std::size_t op = 0; op < writes.size(); ++op) {
        const auto &[name, words] = writes[op];
        int krep = -99;
        if (copied)
          zdx::zdxecr_copy(krep, unit, name, std::span<const std::int64_t>(words.data(), heads[op]), fd,
                           static_cast<std::int64_t>(offsets[op]), static_cast<int>(words.size()));
        else
          zdx::zdxecr(krep, unit, name, words, static_cast<int>(words.size()));
        ASSERT_EQ(krep, 0) << op;
        if (op % 400 == 399) {
          close_ok(unit);
          open_ok(unit, file, "OLD");
        }
      }
      close_ok(unit);
    }
    std::ifstream a("memory" + std::to_string(c.names) + "_" + std::to_string(c.factor) + ".zdx", std::ios::binary);
    std::ifstream b("copied" + std::to_string(c.names) + "_" + std::to_string(c.factor) + ".zdx", std::ios::binary);
    const std::string da((std::istreambuf_iterator<char>(a)), {}), db((std::istreambuf_iterator<char>(b)), {});
    EXPECT_GT(da.size(), 4096u);
    EXPECT_TRUE(da == db) << "the files differ";

    // Words past the end of the other file.
    ++unit;
    open_ok(unit, "short" + std::to_string(unit) + ".zdx", "NEW");
    int krep = 0;
    const std::int64_t head[2] = {1, 2};
    output_of([&] { zdx::zdxecr_copy(krep, unit, "BEYOND", head, fd, 1 << 30, 5000); });
    EXPECT_EQ(krep, support::units::kNoRecord);
    ::close(fd);
  }
}

}  // namespace
}  // namespace zdxtest
