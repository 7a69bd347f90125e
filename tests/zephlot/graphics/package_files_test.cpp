// The package's file routines as the program supplies them: the same
// counts, bytes and positions as the system's read and seek on the same
// file, an unchanged file read from the disk once per session, a changed
// one again, and descriptors the routines did not open read from the disk.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/scratch_dir.hpp"
#include "zephlot/graphics/package_files.hpp"

namespace {

using PackageFiles = fixtures::ScratchDirTest;

void write_file(const std::string &name, const std::string &bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// 41 bytes: ten words and one byte more.
std::string sample_bytes() {
  std::string s;
  for (int k = 0; k < 41; ++k) s += static_cast<char>(k * 7 + 3);
  return s;
}

struct Step {
  enum Kind { Bytes, Words, Seek } kind;
  int n;       // bytes or words to read, or the offset
  int whence;  // for a seek
};

// Each step through the routines and through the system calls on a
// descriptor of its own: the same status and the same bytes.
TEST_F(PackageFiles, ReadsAndSeeksAsTheSystemDoes) {
  write_file("data", sample_bytes());
  const Step steps[] = {
      {Step::Words, 3, 0},         {Step::Bytes, 5, 0},       {Step::Seek, 2, SEEK_CUR},
      {Step::Words, 2, 0},         {Step::Seek, 0, SEEK_SET}, {Step::Bytes, 0, 0},
      {Step::Words, 10, 0},        {Step::Words, 1, 0},  // a part of a word is left: a failure
      {Step::Seek, -3, SEEK_END},  {Step::Bytes, 10, 0},  // fewer bytes than asked
      {Step::Bytes, 4, 0},                                // at the end
      {Step::Seek, -50, SEEK_SET}, {Step::Seek, 100, SEEK_SET}, {Step::Bytes, 4, 0},
      {Step::Seek, -1, SEEK_CUR},  {Step::Bytes, 1, 0},
  };
  int fd = -1, status = -2;
  ngofro_("data", &fd, &status);
  ASSERT_EQ(status, 0);
  const int plain = ::open("data", O_RDONLY);
  ASSERT_GE(plain, 0);
  int n = 0;
  for (const Step &s : steps) {
    SCOPED_TRACE(n++);
    std::vector<char> got(64, 0), want(64, 0);
    int status_got = 0;
    long status_want = 0;
    int count = s.n, whence = s.whence;
    if (s.kind == Step::Bytes) {
      ngrdch_(&fd, got.data(), &count, &status_got);
      status_want = ::read(plain, want.data(), static_cast<std::size_t>(s.n));
    } else if (s.kind == Step::Words) {
      ngrdfl_(&fd, got.data(), &count, &status_got);
      const long r = ::read(plain, want.data(), 4 * static_cast<std::size_t>(s.n));
      status_want = r % 4 != 0 ? -1 : r > 0 ? r / 4 : r;
    } else {
      ngseek_(&fd, &count, &whence, &status_got);
      status_want = ::lseek(plain, s.n, s.whence);
    }
    EXPECT_EQ(status_got, status_want);
    EXPECT_EQ(got, want);
  }
  ngclfi_(&fd);
  ::close(plain);
}

TEST_F(PackageFiles, AnUnchangedFileIsReadOnceAChangedOneAgain) {
  write_file("data", sample_bytes());
  const auto first_words = [](int n) {
    int fd = -1, status = -1, count = n;
    ngofro_("data", &fd, &status);
    EXPECT_EQ(status, 0);
    std::vector<std::int32_t> words(static_cast<std::size_t>(n), 0);
    ngrdin_(&fd, words.data(), &count, &status);
    EXPECT_EQ(status, n);
    ngclfi_(&fd);
    return words;
  };
  const int before = zephlot::package_file_loads();
  const std::vector<std::int32_t> once = first_words(2);
  EXPECT_EQ(zephlot::package_file_loads(), before + 1);
  EXPECT_EQ(first_words(2), once);
  EXPECT_EQ(zephlot::package_file_loads(), before + 1);
  // Another content (and length): read again.
  write_file("data", std::string(12, '\1'));
  EXPECT_EQ(first_words(3), std::vector<std::int32_t>(3, 0x01010101));
  EXPECT_EQ(zephlot::package_file_loads(), before + 2);
}

TEST_F(PackageFiles, AMissingFileAndAnotherDescriptor) {
  int fd = 12345, status = 0;
  ngofro_("absent", &fd, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(fd, 12345);
  // A descriptor of the program's own is read and moved on the disk.
  write_file("data", sample_bytes());
  int own = ::open("data", O_RDONLY), count = 4;
  ASSERT_GE(own, 0);
  char bytes[4] = {};
  ngrdch_(&own, bytes, &count, &status);
  EXPECT_EQ(status, 4);
  EXPECT_EQ(std::string(bytes, 4), sample_bytes().substr(0, 4));
  EXPECT_EQ(::lseek(own, 0, SEEK_CUR), 4);
  ngclfi_(&own);
  EXPECT_EQ(::fcntl(own, F_GETFD), -1);
}

}  // namespace
