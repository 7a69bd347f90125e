// The bytes of ZDX files as the library writes them.
#include <gtest/gtest.h>

#include "fixtures/zdx_fixture.hpp"
#include "zdx_test_util.hpp"

namespace zdxtest {
namespace {

using FileFormat = ZdxTest;

TEST_F(FileFormat, NewFileForOneRecordIsHeaderAndOneIndexPage) {
  open_ok(20, "new.zdx", "NEW", 1);
  // Until its first close a new file reads as modified.
  EXPECT_EQ(disk_word("new.zdx", 1, 3), 1);
  close_ok(20);
  EXPECT_EQ(fs::file_size("new.zdx"), 12288u);
  const std::vector<std::int64_t> header = {512, 16, 0,     22,    3,  0,    0,    0,     0, 0, 0,
                                            0,   256, kDate, kTime, kDate, kTime, 0, 0, 1, 0, 0};
  for (std::size_t k = 0; k < header.size(); ++k)
    EXPECT_EQ(disk_word("new.zdx", 1, static_cast<std::int64_t>(k) + 1), header[k]) << "word " << k + 1;
  for (int k = 23; k <= 512; ++k) EXPECT_EQ(disk_word("new.zdx", 1, k), 0) << "word " << k;
  const std::string bytes = slurp("new.zdx");
  EXPECT_EQ(bytes.substr(4096, 4096), std::string(4096, ' '));
  EXPECT_EQ(bytes.substr(8192, 4096), std::string(4096, '\0'));
  // Words are stored most significant byte first.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\0\0\0\0\0\0\x02\0", 8));
}

TEST_F(FileFormat, FactorTwoDoublesRecordsAndPages) {
  ASSERT_TRUE(zdx::zdx_predefine_factor(21, 2));
  open_ok(21, "f2.zdx", "NEW", 1);
  std::vector<std::int64_t> rec = pattern(700, 1);
  write_ok(21, "R", rec);
  close_ok(21);
  EXPECT_EQ(fs::file_size("f2.zdx"), 4u * 8192u);
  EXPECT_EQ(disk_word("f2.zdx", 1, 1, 2), 1024);
  EXPECT_EQ(disk_word("f2.zdx", 1, 13, 2), 512);
  // The first data word follows the 3 records of 8192 bytes.
  EXPECT_EQ(disk_word("f2.zdx", 3, 2, 2), 3 * 1024 + 1);
  EXPECT_EQ(disk_word("f2.zdx", 4, 700, 2), rec[699]);
}

TEST_F(FileFormat, RecordAcrossPhysicalRecordsLandsWordByWord) {
  open_ok(22, "span.zdx", "NEW", 1);
  write_ok(22, "FIRST", pattern(5, 0));
  std::vector<std::int64_t> big = pattern(600, 2);
  write_ok(22, "BIG", big);
  int krep = 0, klong = 0;
  std::int64_t kposex = 0;
  zdx::zdxnfo(krep, 22, "FIRST", klong, kposex);
  EXPECT_EQ(kposex, 1537);
  zdx::zdxnfo(krep, 22, "BIG", klong, kposex);
  EXPECT_EQ(klong, 600);
  EXPECT_EQ(kposex, 1542);
  EXPECT_EQ(read_ok(22, "BIG"), big);  // from the buffers
  close_ok(22);
  // Words 6 to 512 of record 4, then words 1 to 93 of record 5.
  EXPECT_EQ(disk_word("span.zdx", 4, 6), big[0]);
  EXPECT_EQ(disk_word("span.zdx", 4, 512), big[506]);
  EXPECT_EQ(disk_word("span.zdx", 5, 1), big[507]);
  EXPECT_EQ(disk_word("span.zdx", 5, 93), big[599]);
  EXPECT_EQ(disk_word("span.zdx", 5, 94), 0);  // the rest of a last record is zero
  EXPECT_EQ(disk_word("span.zdx", 3, 1), 5);
  EXPECT_EQ(disk_word("span.zdx", 3, 3), 600);
  EXPECT_EQ(disk_word("span.zdx", 3, 4), 1542);
  EXPECT_EQ(disk_name("span.zdx", 2, 2), "BIG             ");
  open_ok(22, "span.zdx", "OLD");
  EXPECT_EQ(read_ok(22, "BIG"), big);  // from the file
  close_ok(22);
}

TEST_F(FileFormat, OverflowPageFollowsTheDataOfItsFirstRecord) {
  open_ok(23, "ovf.zdx", "NEW", 1);
  for (int i = 1; i <= 257; ++i) write_ok(23, "R" + std::to_string(i), pattern(3, i));
  close_ok(23);
  const std::int64_t r = disk_word("ovf.zdx", 1, 512);  // name record of page 2
  // Entry 257 is position 1 of page 2; its data end in the record just
  // before that page.
  EXPECT_EQ(disk_name("ovf.zdx", r, 1), pad("R257", 16));
  EXPECT_EQ(disk_word("ovf.zdx", r + 1, 1), 3);
  const std::int64_t pos = disk_word("ovf.zdx", r + 1, 2);
  EXPECT_EQ((pos + 3 - 2) / 512 + 1, r - 1);
  EXPECT_EQ(disk_word("ovf.zdx", 1, 6), 257);
  EXPECT_EQ(disk_word("ovf.zdx", 1, 5), r + 1);
  EXPECT_EQ(fs::file_size("ovf.zdx"), static_cast<std::uintmax_t>(r + 1) * 4096);
  auto back = fixtures::read_zdx_file("ovf.zdx");
  ASSERT_EQ(back.size(), 257u);
  for (int i = 1; i <= 257; ++i) EXPECT_EQ(back["R" + std::to_string(i)], pattern(3, i)) << i;
}

}  // namespace
}  // namespace zdxtest
