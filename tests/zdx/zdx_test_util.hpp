// Helpers of the ZDX library tests: a scratch directory per test, a fixed
// clock, raw views of a file, expected message lines and abort capture.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "support/units.hpp"
#include "zdx/zdx.hpp"
#include "zdx/zdx_testing.hpp"

namespace zdxtest {

namespace fs = std::filesystem;
using fixtures::abort_output;
using fixtures::lines_of;
using fixtures::output_of;
using fixtures::slurp;

inline constexpr std::int64_t kDate = 20240315;
inline constexpr std::int64_t kTime = 81502;

class ZdxTest : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    fixtures::ScratchDirTest::SetUp();
    zdx::zdx_reset();
    zdx::zdx_fix_clock(kDate, kTime);
  }
  void TearDown() override {
    zdx::zdx_reset();
    support::units::close_all();
    fixtures::ScratchDirTest::TearDown();
  }
};

// Text blank-padded (or cut) to n characters.
inline std::string pad(const std::string &s, std::size_t n) {
  std::string r = s.substr(0, n);
  r.resize(n, ' ');
  return r;
}

// Word k (1-based) of physical record rec of a file with factor f, decoded
// from its big-endian bytes.
inline std::int64_t disk_word(const std::string &path, std::int64_t rec, std::int64_t k, int f = 1) {
  std::ifstream in(path, std::ios::binary);
  in.seekg((rec - 1) * 4096 * f + (k - 1) * 8);
  unsigned char b[8] = {};
  in.read(reinterpret_cast<char *>(b), 8);
  std::uint64_t v = 0;
  for (unsigned char c : b) v = (v << 8) | c;
  return static_cast<std::int64_t>(v);
}

// Overwrites word k of physical record rec with v (big-endian).
inline void poke_word(const std::string &path, std::int64_t rec, std::int64_t k, std::int64_t v,
                      int f = 1) {
  std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
  io.seekp((rec - 1) * 4096 * f + (k - 1) * 8);
  unsigned char b[8];
  for (int i = 7; i >= 0; --i) {
    b[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(v) & 0xff);
    v = static_cast<std::int64_t>(static_cast<std::uint64_t>(v) >> 8);
  }
  io.write(reinterpret_cast<char *>(b), 8);
}

// Name j (1-based) of the name record rec.
inline std::string disk_name(const std::string &path, std::int64_t rec, std::int64_t j, int f = 1) {
  std::ifstream in(path, std::ios::binary);
  in.seekg((rec - 1) * 4096 * f + (j - 1) * 16);
  std::string s(16, ' ');
  in.read(s.data(), 16);
  return s;
}

// Message lines: the first line of a routine (132 columns) and the error
// line (80 columns) with its marker at both ends.
inline std::string first_line(const std::string &marker, const std::string &routine,
                              const std::string &text) {
  return pad(marker + " " + routine + " - " + text, 132);
}
inline std::string error_line(const std::string &marker, const std::string &routine,
                              const std::string &text) {
  return pad(marker + " " + routine + " - " + pad(text, 63 - routine.size()) + marker, 80);
}
// The lines that end every abort, for its error line.
inline std::vector<std::string> abort_lines(const std::string &error) {
  return {" ABOR2 CALLED", " " + error, " ABORT!!  " + error};
}

// Opens a file, expecting success.
inline void open_ok(int unit, const std::string &name, const char *status, int knbarp = 1,
                    bool lderfa = false, int knimes = 0, bool ldimst = false) {
  int krep = -99, knbari = -99;
  zdx::zdxouv(krep, unit, true, name, status, lderfa, ldimst, knimes, knbarp, knbari);
  ASSERT_EQ(krep, 0) << name << " " << status;
}

inline void write_ok(int unit, const std::string &name, const std::vector<std::int64_t> &words) {
  int krep = -99;
  zdx::zdxecr(krep, unit, name, words, static_cast<int>(words.size()));
  ASSERT_EQ(krep, 0) << name;
}

inline std::vector<std::int64_t> read_ok(int unit, const std::string &name) {
  int krep = -99, klong = 0;
  std::int64_t kposex = 0;
  zdx::zdxnfo(krep, unit, name, klong, kposex);
  EXPECT_EQ(krep, 0) << name;
  std::vector<std::int64_t> words(static_cast<std::size_t>(klong));
  if (klong > 0) {
    zdx::zdxlec(krep, unit, name, words, klong);
    EXPECT_EQ(krep, 0) << name;
  }
  return words;
}

inline void close_ok(int unit, const char *status = "KEEP") {
  int krep = -99;
  zdx::zdxfer(krep, unit, status);
  ASSERT_EQ(krep, 0);
}

// Words of a test record: distinct per seed, with every byte significant.
inline std::vector<std::int64_t> pattern(std::size_t n, std::int64_t seed) {
  std::vector<std::int64_t> v(n);
  std::uint64_t x = 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(seed + 1);
  for (auto &w : v) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    w = static_cast<std::int64_t>(x);
  }
  return v;
}

}  // namespace zdxtest
