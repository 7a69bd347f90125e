/*
 * Checks numbered file units by the status codes their calls return and by what is left on disk.
 * Each test works in a temporary directory made the current one, so bare names such as f.dat land
 * there. Connections belong to the whole process, not to a test, which is why teardown closes them
 * all.
 */
#include "support/units.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
namespace u = support::units;

namespace {

class UnitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("units_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // Kept before the change of directory, since teardown must leave dir_ before removing it;
    // otherwise the next test would start in a directory that no longer exists.
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    u::close_all();
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  static std::string slurp(const std::string &name) {
    std::ifstream in(name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_, old_;
};

TEST_F(UnitsTest, OpenStatusesFollowTheFileExistence) {
  struct Case {
    const char *status;
    bool exists;
    int expected;
  } cases[] = {
      {"OLD", false, u::kNoFile},   {"OLD", true, u::kOk},     {"NEW", true, u::kFileExists},
      {"NEW", false, u::kOk},       {"UNKNOWN", false, u::kOk}, {"UNKNOWN", true, u::kOk},
      {"BOGUS", true, u::kBadStatus}, {"OLD    ", true, u::kOk},
  };
  for (const auto &c : cases) {
    // Clears what the previous row left behind, or a row that expects no file would find one.
    fs::remove("f.dat");
    if (c.exists) std::ofstream("f.dat") << "x";
    // The blanks after the file name, like those in one of the statuses, must be ignored.
    EXPECT_EQ(u::open_direct(20, "f.dat  ", c.status, 64), c.expected) << c.status << c.exists;
    // Frees unit 20 for the next row, which would otherwise find it busy.
    u::close(20);
  }
}

// Records count from 1, so record 2 of 16 bytes fills bytes 16 to 31, and writing it alone makes
// the file 32 bytes long.
TEST_F(UnitsTest, DirectRecordsRoundTripAndMissingRecordsFail) {
  ASSERT_EQ(u::open_direct(21, "d.dat", "NEW", 16), u::kOk);
  std::array<char, 16> a{}, b{};
  a.fill('A');
  EXPECT_EQ(u::write_direct(21, 2, a.data()), u::kOk);
  EXPECT_EQ(fs::file_size("d.dat"), 32u);
  EXPECT_EQ(u::read_direct(21, 2, b.data()), u::kOk);
  EXPECT_EQ(a, b);
  EXPECT_EQ(u::read_direct(21, 3, b.data()), u::kNoRecord);
  EXPECT_EQ(u::read_direct(21, 0, b.data()), u::kBadRecordNumber);
  EXPECT_EQ(u::record_bytes(21), 16u);
  // A truncated last record is not read as a whole one.
  ASSERT_EQ(::truncate("d.dat", 24), 0);
  // 24 bytes hold record 1 and only eight bytes of record 2.
  EXPECT_EQ(u::read_direct(21, 2, b.data()), u::kNoRecord);
  EXPECT_EQ(u::read_direct(22, 1, b.data()), u::kNotConnected);
  EXPECT_EQ(u::read_direct(-3, 1, b.data()), u::kBadUnit);
}

TEST_F(UnitsTest, UnitsAndFilesAreConnectedOnce) {
  ASSERT_EQ(u::open_direct(30, "a.dat", "UNKNOWN", 8), u::kOk);
  EXPECT_EQ(u::open_direct(30, "b.dat", "UNKNOWN", 8), u::kUnitBusy);
  // The same file under another spelling is still recognised as connected, and the failed open
  // leaves unit 31 free.
  EXPECT_EQ(u::open_direct(31, "./a.dat", "OLD", 8), u::kFileBusy);
  EXPECT_FALSE(u::connected(31));
  // Unit 6 counts as busy without having been opened here.
  EXPECT_EQ(u::open_direct(6, "c.dat", "UNKNOWN", 8), u::kUnitBusy);
  EXPECT_EQ(u::open_direct(-1, "c.dat", "UNKNOWN", 8), u::kBadUnit);
  bool named = false;
  std::string name;
  EXPECT_EQ(u::inquire_name(30, named, name), u::kOk);
  EXPECT_TRUE(named);
  EXPECT_EQ(name, "a.dat");
  bool exists = false;
  EXPECT_EQ(u::inquire_exists("a.dat   ", exists), u::kOk);
  EXPECT_TRUE(exists);
  EXPECT_EQ(u::inquire_exists("zz.dat", exists), u::kOk);
  EXPECT_FALSE(exists);
}

TEST_F(UnitsTest, CloseKeepsDeletesOrRefuses) {
  ASSERT_EQ(u::open_direct(40, "k.dat", "NEW", 8), u::kOk);
  EXPECT_EQ(u::close(40, "KEEP"), u::kOk);
  EXPECT_TRUE(fs::exists("k.dat"));
  ASSERT_EQ(u::open_direct(40, "k.dat", "OLD", 8), u::kOk);
  EXPECT_EQ(u::close(40, "WHATEVER"), u::kBadStatus);
  // A refused close leaves the unit connected, so the next call can still delete the file.
  EXPECT_TRUE(u::connected(40));
  EXPECT_EQ(u::close(40, "DELETE"), u::kOk);
  EXPECT_FALSE(fs::exists("k.dat"));
  ASSERT_EQ(u::open_direct(41, "", "SCRATCH", 8), u::kOk);
  // Starts as true, so the false expected below can come only from the call.
  bool named = true;
  std::string name;
  u::inquire_name(41, named, name);
  EXPECT_FALSE(named);
  // A scratch file cannot be kept; the plain close that follows is what releases the unit.
  EXPECT_EQ(u::close(41, "KEEP"), u::kBadStatus);
  EXPECT_EQ(u::close(41), u::kOk);
  EXPECT_EQ(u::close(41), u::kOk);  // not connected: nothing to do
}

TEST_F(UnitsTest, TextFirstWriteReplacesOldContentsAppendKeepsThem) {
  std::ofstream("t.txt") << "old 1\nold 2\n";
  ASSERT_EQ(u::open_text(50, "t.txt", "UNKNOWN"), u::kOk);
  EXPECT_EQ(u::write_line(50, "new"), u::kOk);
  EXPECT_EQ(u::write_line(50, ""), u::kOk);
  u::close(50);
  EXPECT_EQ(slurp("t.txt"), "new\n\n");

  ASSERT_EQ(u::open_text(50, "t.txt", "OLD", true), u::kOk);
  EXPECT_EQ(u::write_line(50, "more"), u::kOk);
  u::close(50);
  EXPECT_EQ(slurp("t.txt"), "new\n\nmore\n");

  // Opened without the append flag as at the start, but read first: the old lines must survive,
  // because only a first write replaces them.
  ASSERT_EQ(u::open_text(51, "t.txt", "OLD"), u::kOk);
  std::string line;
  EXPECT_EQ(u::read_line(51, line), u::kOk);
  EXPECT_EQ(line, "new");
  EXPECT_EQ(u::read_line(51, line), u::kOk);
  EXPECT_EQ(line, "");
  EXPECT_EQ(u::read_line(51, line), u::kOk);
  EXPECT_EQ(line, "more");
  EXPECT_EQ(u::read_line(51, line), u::kEndOfFile);
  EXPECT_EQ(u::read_direct(51, 1, line.data()), u::kWrongAccess);
}

// Unlike UNKNOWN, REPLACE empties the file without any write. Direct access does not accept this
// status.
TEST_F(UnitsTest, ReplaceEmptiesAnExistingTextFile) {
  std::ofstream("r.txt") << "stale\n";
  ASSERT_EQ(u::open_text(52, "r.txt", "REPLACE"), u::kOk);
  u::close(52);
  EXPECT_EQ(fs::file_size("r.txt"), 0u);
  EXPECT_EQ(u::open_direct(52, "r.txt", "REPLACE", 8), u::kBadStatus);
}

TEST_F(UnitsTest, StandardOutputIsUnitSix) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(u::write_line(6, " hello"), u::kOk);
  // Flushed before the capture is read, so that no text is still held back by the unit.
  u::flush(6);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " hello\n");
}

}  // namespace
