// The journal writers' exact lines, the journal name and its open.
#include "zephlot/dialogue/journal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "model_files/fatal_stop.hpp"
#include "model_files/fm_table.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

// Gives each test a journal open on a fixed unit. The scratch directory is set up first because
// journal.txt is a relative name, and the unit is closed before that directory is torn down.
class Journal : public fixtures::ScratchDirTest {
 protected:
  static constexpr int kUnit = 42;
  void SetUp() override {
    fixtures::ScratchDirTest::SetUp();
    ASSERT_EQ(support::units::open_text(kUnit, "journal.txt", "REPLACE"), 0);
  }
  void TearDown() override {
    support::units::close(kUnit);
    fixtures::ScratchDirTest::TearDown();
  }
  // The lines written so far.
  std::vector<std::string> lines() {
    // Closing completes the file before it is read, so a test calls this once, after its last
    // write. TearDown() then closes the same unit again.
    support::units::close(kUnit);
    return fixtures::lines_of(fixtures::slurp("journal.txt"));
  }
};

TEST_F(Journal, TextEntries) {
  // Blanks at both ends are dropped and inner ones kept. A text shorter than 3 characters is
  // right-aligned in 3 columns, so an empty one becomes three blanks.
  zephlot::writedirc(kUnit, "UM _K_2 _FILE1_'run1'   ");
  zephlot::writedirc(kUnit, "");
  zephlot::writedirc(kUnit, "!");
  zephlot::writedirc(kUnit, "   ab  &");
  // 81 characters go in and 80 come out: the z is cut.
  zephlot::writedirc(kUnit, std::string(79, 'x') + "yz");
  EXPECT_EQ(lines(), (std::vector<std::string>{"UM _K_2 _FILE1_'run1'", "   ", "  !", "ab  &",
                                               std::string(79, 'x') + "y"}));
}

// A real answer is journalled as the line typed (journal_lines), which a
// replay reads back as the same value.
TEST_F(Journal, IntegerEntries) {
  // Numbers are right-aligned in 3 columns, and wider ones such as -12345 are written whole, not
  // cut.
  for (int v : {5, 12, 123, -7, -12345}) zephlot::writedirn(kUnit, v);
  EXPECT_EQ(lines(), (std::vector<std::string>{"  5", " 12", "123", " -7", "-12345"}));
}

TEST_F(Journal, IntegerListEntries) {
  const std::vector<int> one = {5}, three = {1, 22, 333}, none = {}, wide = {12345, -1000, 7};
  // The first value takes its own width and later ones 4 columns each. Twenty times 999 gives 3 +
  // 19 * 4 = 79 columns and fits one line. Twenty-one times 1 would need 1 + 20 * 4 = 81, so the
  // last value moves to a second line. Four-digit values fill their columns, so they need an extra
  // separator to stay apart.
  const std::vector<int> twenty(20, 999), twenty_one(21, 1), touching = {1000, 9999};
  zephlot::writediran(kUnit, one);
  zephlot::writediran(kUnit, three);
  zephlot::writediran(kUnit, none);
  zephlot::writediran(kUnit, twenty);
  zephlot::writediran(kUnit, wide);
  zephlot::writediran(kUnit, twenty_one);
  zephlot::writediran(kUnit, touching);
  // Each value has 10 characters, so with one separator between them 7 fit in 80 columns (76), and
  // 30 values take 5 lines.
  const std::vector<int> many_wide(30, -123456789);
  zephlot::writediran(kUnit, many_wide);
  const auto got = lines();
  // An empty list still writes one line, so the total is five single lines, 2 for twenty_one, 1
  // for touching and 5 for many_wide.
  ASSERT_EQ(got.size(), 13u);
  EXPECT_EQ(got[0], "5");
  EXPECT_EQ(got[1], "1  22 333");
  EXPECT_EQ(got[2], "");
  EXPECT_EQ(got[3].size(), 79u);
  // Values that do not fit 4 columns are written whole, lists too long for
  // one line go on over further lines of at most 80 columns: the lines read
  // back as the same values.
  struct Entry {
    std::size_t first_line, line_count;
    const std::vector<int> &sent;
  };
  for (const Entry &e : {Entry{4, 1, wide}, Entry{5, 2, twenty_one}, Entry{7, 1, touching}, Entry{8, 5, many_wide}}) {
    std::vector<support::ListValue> items;
    for (std::size_t k = e.first_line; k < e.first_line + e.line_count; ++k) {
      EXPECT_LE(got[k].size(), 80u) << got[k];
      const auto line_items = support::split_list(got[k]);
      items.insert(items.end(), line_items.begin(), line_items.end());
    }
    // Stops here on a wrong count, since the loop below indexes items by the positions of the
    // values sent.
    ASSERT_EQ(items.size(), e.sent.size()) << got[e.first_line];
    for (std::size_t i = 0; i < e.sent.size(); ++i) {
      int v = 0;
      ASSERT_TRUE(support::read_integer(items[i].text, v));
      EXPECT_EQ(v, e.sent[i]);
    }
  }
  EXPECT_EQ(got[5], "1   1   1   1   1   1   1   1   1   1   1   1   1   1   1   1   1   1   1   1");
  EXPECT_EQ(got[6], "1");
}

TEST(JournalName, DayMonthYearHourMinute) {
  // Every part is cut or padded to two digits: 2009 gives 09 and 5 gives 05, so the name has a
  // constant length of 16.
  EXPECT_EQ(zephlot::journal_name(2009, 3, 7, 14, 5), "dir.070309:14:05");
  EXPECT_EQ(zephlot::journal_name(2031, 12, 31, 0, 0), "dir.311231:00:00");
}

TEST_F(Journal, AnEarlierJournalOfTheSameMinuteIsKept) {
  std::string first, second;
  const int u1 = zephlot::open_journal(first);
  ASSERT_GT(u1, 0);
  EXPECT_EQ(first.rfind("dir.", 0), 0u);
  EXPECT_EQ(first.size(), 16u);
  zephlot::writedirc(u1, "EARLIER RUN");
  support::units::close(u1);

  const int u2 = zephlot::open_journal(second);
  ASSERT_GT(u2, 0);
  EXPECT_NE(second, first);
  // Same minute: the first free suffix (a new minute gives a plain name).
  if (second.compare(0, first.size(), first) == 0) {
    EXPECT_EQ(second, first + ".2");
  }
  zephlot::writedirc(u2, "LATER RUN");
  support::units::close(u2);
  int resp = 0;
  model_files::fmfree(first, first, resp);
  model_files::fmfree(second, second, resp);
  EXPECT_EQ(fixtures::slurp(first), "EARLIER RUN\n");
  EXPECT_EQ(fixtures::slurp(second), "LATER RUN\n");
}

TEST_F(Journal, ADirectoryWhereNoFileCanBeMadeGivesAMessage) {
  // A working directory that has been removed takes no new file, whoever
  // runs the test.
  std::filesystem::create_directory("gone");
  std::filesystem::current_path("gone");
  // The path goes through dir_ because the working directory is now the one being removed.
  std::filesystem::remove(dir_ / "gone");
  std::string name;
  int unit = 0;
  const auto out = fixtures::output_of([&] { unit = zephlot::open_journal(name); });
  // Goes back before the checks, so a failed assertion cannot leave later tests in a removed
  // directory.
  std::filesystem::current_path(dir_);
  EXPECT_EQ(unit, -1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find(" zephlot : ouverture du journal " + name + " impossible"), std::string::npos) << out[0];
}

}  // namespace

namespace {

// Opens no unit itself: start_journal() picks the unit and records it in NDIR.
class JournalOfTheRun : public fixtures::ScratchDirTest {};

TEST_F(JournalOfTheRun, AFatalStopKeepsEveryLineWritten) {
  // The block runs in a child process that ends in fatal_stop(), while this process survives to
  // read the file left behind. Exit status 90 sets a failed start apart from the expected stop.
  EXPECT_EXIT(
      {
        const int unit = zephlot::start_journal();
        if (unit <= 0 || modd_resolvcar::NDIR != unit) std::_Exit(90);
        zephlot::writedirc(unit, "UM _K_2");
        zephlot::writedirn(unit, 5);  // an answer, not flushed yet
        model_files::fatal_stop();
      },
      ::testing::ExitedWithCode(model_files::kFatalExitStatus), "");
  std::vector<std::filesystem::path> journals;
  // The name depends on the clock, so the journal is found by its prefix.
  for (const auto &f : std::filesystem::directory_iterator(".")) {
    if (f.path().filename().string().rfind("dir.", 0) == 0) journals.push_back(f.path());
  }
  ASSERT_EQ(journals.size(), 1u);
  EXPECT_EQ(fixtures::slurp(journals[0].string()), "UM _K_2\n  5\n");
}

TEST_F(JournalOfTheRun, CloseEndsTheJournal) {
  const int unit = zephlot::start_journal();
  ASSERT_GT(unit, 0);
  zephlot::writedirc(unit, "QUIT");
  zephlot::close_journal();
  // -1 marks that no journal is open, which is how the second close can tell there is nothing left
  // to close.
  EXPECT_EQ(modd_resolvcar::NDIR, -1);
  EXPECT_FALSE(support::units::connected(unit));
  zephlot::close_journal();  // a second close finds nothing to do
  // Hooks belong to the whole process, so they are cleared to keep them from reaching later tests.
  model_files::clear_fatal_stop_hooks();
}

}  // namespace
